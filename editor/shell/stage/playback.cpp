#include "shell/stage/playback.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/rounding.hpp"

namespace zek {

int positionOf(const std::vector<Frame>& frames, const EntityId& id) {
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i].id == id) return static_cast<int>(i);
  return -1;
}

std::optional<FrameRange> loopIndices(const std::optional<LoopRange>& loop,
                                      const std::vector<Frame>& frames) {
  if (!loop) return std::nullopt;
  const int a = positionOf(frames, loop->fromId);
  const int b = positionOf(frames, loop->toId);
  if (a < 0 || b < 0) return std::nullopt;
  return FrameRange{std::min(a, b), std::max(a, b)};
}

std::string loopDirection(const std::optional<FrameRange>& loop, const std::vector<TagRow>& tags) {
  if (loop)
    for (const TagRow& tag : tags)
      if (tag.from == loop->start && tag.to == loop->end) return tag.direction;
  return "forward";
}

double frameShowMs(const std::vector<Frame>& frames, int index) {
  if (index < 0 || index >= static_cast<int>(frames.size())) return 100;
  return std::max(20.0, frames[static_cast<std::size_t>(index)].durationMs);
}

int frameMsForFps(int fps) {
  return static_cast<int>(roundHalfUp(1000.0 / std::max(1, fps)));
}

Playback::Playback(Scheduler& scheduler, const Clock& clock, PlaybackDocument& document)
    : scheduler_(scheduler), clock_(clock), document_(document) {}

Playback::~Playback() {
  blockSignals(true);  // nobody hears of the stop of a playback that is going away
  stop();
}

void Playback::play() {
  if (playing()) return;
  const auto& frames = document_.frames();
  index_ = std::max(0, positionOf(frames, document_.activeFrameId()));
  pingpong_ = 1;
  due_ = static_cast<double>(clock_.nowMs()) + frameShowMs(frames, index_);
  playing_ = true;
  schedule();
  emit stateChanged();
}

void Playback::stop() {
  if (!playing_) return;
  playing_ = false;
  if (timer_) scheduler_.cancelTimer(*timer_);
  timer_.reset();
  emit stateChanged();
}

void Playback::schedule() {
  const double wait = std::max(0.0, due_ - static_cast<double>(clock_.nowMs()));
  timer_ = scheduler_.startTimer(static_cast<int>(std::ceil(wait)), [this] { step(); });
}

void Playback::step() {
  timer_.reset();
  const auto& frames = document_.frames();
  const int count = static_cast<int>(frames.size());
  // The user (or an agent) may have moved the active frame meanwhile: go on from there.
  const int active = positionOf(frames, document_.activeFrameId());
  if (active >= 0) index_ = active;
  const std::optional<FrameRange> loop = loopIndices(loop_, frames);
  const PlaybackStep next =
      nextPlaybackFrame(index_, count, loop, loopDirection(loop, document_.tags()), pingpong_);
  pingpong_ = next.pingpongDir;
  if (next.next >= 0 && next.next < count && next.next != index_) {
    index_ = next.next;
    const EntityId id = frames[static_cast<std::size_t>(index_)].id;  // the view may go
    document_.setActiveFrame(id);
    // Whoever hears of the frame may have stopped playback.
    if (!playing_) return;
  }
  due_ += frameShowMs(document_.frames(), index_);
  schedule();
}

}  // namespace zek
