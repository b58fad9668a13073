#pragma once
// The time-lapse of a drawing: a snapshot of the shown frame after every recorded edit, kept
// per tab and appended to a file in the folder .zek/timelapse of the home folder for tabs saved
// to a file; and the frame plan and encoders of its export.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "core/util/result.hpp"

namespace zek {

struct TimelapseSnapshot {
  double t = 0;  // milliseconds since the epoch
  int w = 0;
  int h = 0;
  std::vector<ColorValue> palette;
  std::vector<std::int64_t> runs;  // run lengths of the frame's palette indices
};

struct TimelapseRecorderInputs {
  std::function<DocumentEditor*()> editor;  // the active tab's
  std::function<EntityId()> activeFrameId;
  std::function<bool()> recordSetting;  // timelapse.record
  std::function<std::string()> activeTabId;
  std::function<std::optional<std::string>()> activeFilePath;
  // Appends text to a file through the shell's scoped file access.
  std::function<void(const std::string& path, const std::string& text)> appendText;
};

class TimelapseRecorder {
 public:
  explicit TimelapseRecorder(TimelapseRecorderInputs inputs);
  // The active tab's snapshots and pause flag.
  std::vector<TimelapseSnapshot> snapshots() const;
  bool paused() const;
  void setPaused(bool paused);
  void clear();
};

// The snapshot indices shown, one per video frame.
std::vector<int> planTimelapseFrames(int snapshotCount, std::optional<double> targetSeconds,
                                     double fps);
Result<Bytes> encodeTimelapseGif(const std::vector<TimelapseSnapshot>& snapshots,
                                 const std::vector<int>& plan, double fps, int scale = 1);
void canEncodeMp4(std::function<void(bool)> done);
void encodeTimelapseMp4(const std::vector<TimelapseSnapshot>& snapshots,
                        const std::vector<int>& plan, double fps, int scale,
                        const std::string& background, std::function<void(Result<Bytes>)> done);

}  // namespace zek
