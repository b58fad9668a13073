// The timed previews: colour cycling at each colour change, and the wave session's poses at
// the frame durations. Each loop keeps one pending timer on the scheduler.
#include <cmath>

#include "controller/editor_controller.hpp"
#include "core/animation/color_cycling.hpp"

namespace zek {

void EditorController::toggleCyclePreview() {
  PreviewState& p = previewState_;
  p.cycleStartMs = nowMs();
  p.cycleOn = !p.cycleOn;
  if (!p.cycleOn) {
    if (p.cycleTimer) services_.scheduler.cancelTimer(*p.cycleTimer);
    p.cycleTimer.reset();
    p.cyclePicture.reset();
  } else {
    runCycleLoop();
  }
  republish();
}

void EditorController::restartPreviewLoops() {
  PreviewState& p = previewState_;
  if (tweens_.wave) {
    if (p.waveTimer) services_.scheduler.cancelTimer(*p.waveTimer);
    p.waveTimer.reset();
    p.waveStep = 0;
    runWaveLoop(++p.waveGeneration);
  } else if (p.waveTimer || p.wavePicture) {
    stopWaveLoop();
  }
  if (p.cycleOn) runCycleLoop();
}

void EditorController::runCycleLoop() {
  PreviewState& p = previewState_;
  if (p.cycleTimer) services_.scheduler.cancelTimer(*p.cycleTimer);
  p.cycleTimer.reset();
  if (!p.cycleOn) return;
  const Document& doc = attached_.doc();
  const double t = static_cast<double>(nowMs() - p.cycleStartMs);
  auto picture = cyclePicture(doc, attached_.frameId, t);
  if (!picture) {
    p.cyclePicture.reset();
    return;
  }
  p.cyclePicture = std::make_shared<const Bytes>(std::move(*picture));
  const int delay = static_cast<int>(std::ceil(nextCycleChangeMs(doc, t)));
  p.cycleTimer = services_.scheduler.startTimer(delay, [this] {
    previewState_.cycleTimer.reset();
    runCycleLoop();
    republish();
  });
}

void EditorController::runWaveLoop(std::uint64_t generation) {
  PreviewState& p = previewState_;
  if (generation != p.waveGeneration || !tweens_.wave) return;
  WavePose pose = wavePose(attached_.doc(), *tweens_.wave, p.waveStep);
  if (!pose.picture) {
    p.wavePicture.reset();
    return;
  }
  p.wavePicture = std::make_shared<const Bytes>(std::move(*pose.picture));
  ++p.waveStep;
  p.waveTimer = services_.scheduler.startTimer(pose.delayMs, [this, generation] {
    previewState_.waveTimer.reset();
    runWaveLoop(generation);
    republish();
  });
}

// The loop stops now; its picture goes at the next turn of the event loop.
void EditorController::stopWaveLoop() {
  PreviewState& p = previewState_;
  if (p.waveTimer) services_.scheduler.cancelTimer(*p.waveTimer);
  p.waveTimer.reset();
  const std::uint64_t generation = ++p.waveGeneration;
  services_.scheduler.post([this, alive = std::weak_ptr<bool>(alive_), generation] {
    if (alive.expired() || generation != previewState_.waveGeneration) return;
    previewState_.wavePicture.reset();
    republish();
  });
}

}  // namespace zek
