#pragma once
// Animation playback on the scheduler: each frame stays max(20, its duration) ms, inside the
// loop range when one is set, in the direction of the tag that spans exactly that range.
// Steps are timed from the moment playback began, not from the last tick, so a long
// animation keeps its pace however late a tick runs.
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller/roles/playback_document.hpp"
#include "controller/seams/clock.hpp"
#include "controller/seams/scheduler.hpp"
#include "controller/view/document_view.hpp"
#include "core/animation/playback.hpp"
#include "core/model/document.hpp"

namespace zek {

struct LoopRange {
  EntityId fromId;
  EntityId toId;
  friend bool operator==(const LoopRange&, const LoopRange&) = default;
};

// The frame's position in the list; −1 when it is not there.
int positionOf(const std::vector<Frame>& frames, const EntityId& id);
// The loop's frame positions (smaller first), none when either frame is gone.
std::optional<FrameRange> loopIndices(const std::optional<LoopRange>& loop,
                                      const std::vector<Frame>& frames);
// The direction of the tag whose first and last frames are exactly the loop's, else forward.
std::string loopDirection(const std::optional<FrameRange>& loop, const std::vector<TagRow>& tags);
// How long a frame is shown.
double frameShowMs(const std::vector<Frame>& frames, int index);
// The duration of a new frame at a frame rate: round(1000 ÷ fps).
int frameMsForFps(int fps);

class Playback : public QObject {
  Q_OBJECT

 public:
  // Reads the frames, tags and active frame of `document` at each step; it must outlive this.
  Playback(Scheduler& scheduler, const Clock& clock, PlaybackDocument& document);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  bool playing() const { return playing_; }
  void play();
  void stop();
  void toggle() { playing() ? stop() : play(); }

  int fps() const { return fps_; }
  // The new rate only; the caller retimes the frames (frameMsForFps of the old and new rate).
  void setFps(int fps) { fps_ = fps; }
  const std::optional<LoopRange>& loopRange() const { return loop_; }
  void setLoopRange(std::optional<LoopRange> loop) { loop_ = std::move(loop); }

 signals:
  // Playback started or stopped, whoever started or stopped it.
  void stateChanged();

 private:
  void schedule();
  void step();

  Scheduler& scheduler_;
  const Clock& clock_;
  PlaybackDocument& document_;
  int fps_ = 10;
  std::optional<LoopRange> loop_;
  int pingpong_ = 1;
  int index_ = 0;
  double due_ = 0;  // clock time of the next step
  // Playing from play() to stop(), also while a step shows its frame (its timer has fired and
  // the next one is not started yet).
  bool playing_ = false;
  std::optional<TimerId> timer_;
};

}  // namespace zek
