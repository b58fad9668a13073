#pragma once
// The rules of the time-lapse dialog in plain C++: the statistics, the export choices and what
// they resolve to, which controls are enabled, the preview position and the two-press clear.
// The Qt dialog only draws this model and forwards presses to it.
#include <optional>
#include <string>
#include <vector>

#include "formats/timelapse/timelapse_export.hpp"
#include "formats/timelapse/timelapse_stats.hpp"

namespace zek {

struct TimelapseDialogInputs {
  std::vector<TimelapseSnapshot> snapshots;
  bool paused = false;
  bool recordingEnabled = true;  // the setting timelapse.record
  bool canExport = true;         // inside the desktop shell
  bool canMp4 = false;
  std::optional<std::string> exporting;  // the format being exported
};

class TimelapseDialogModel {
 public:
  explicit TimelapseDialogModel(TimelapseDialogInputs inputs);
  const TimelapseDialogInputs& inputs() const { return in_; }
  void setExporting(std::optional<std::string> format) { in_.exporting = std::move(format); }
  void setPaused(bool paused) { in_.paused = paused; }
  // After a clear: no snapshots, the first (none) selected, the preview stopped.
  void cleared();

  // Statistics; none without snapshots (shown as "—").
  std::optional<TimelapseSpan> span() const;
  std::optional<std::string> sizeText() const;

  // Choices.
  std::string format;                 // "mp4" or "gif"
  std::optional<int> lengthSec = 30;  // none: every snapshot
  std::optional<int> scale;           // none: auto
  std::string background = "white";

  int resolvedScale() const;
  std::vector<int> plan() const;
  // The plan line's frames, fps, width and height.
  struct PlanLine {
    int frames = 0, fps = 0, width = 0, height = 0;
  };
  PlanLine planLine() const;
  TimelapseExportOptions exportOptions() const;

  bool mp4Available() const { return in_.canMp4; }
  bool exportEnabled() const;
  // The string key of the export button's tooltip when it is disabled for a reason shown.
  std::optional<std::string> exportHintKey() const;
  bool recordChecked() const { return !in_.paused && in_.recordingEnabled; }
  bool recordEnabled() const { return in_.recordingEnabled; }

  // Preview: the selected snapshot (initially the last), stepping with wrap-around.
  int selected = 0;
  bool playing = false;
  void step();
  void scrub(int index);
  std::string positionText() const;

  // Clear: the first press arms; a press while armed clears (answers true) and disarms.
  bool armed = false;
  bool clearEnabled() const { return !in_.snapshots.empty() && !in_.exporting; }
  bool pressClear();

 private:
  TimelapseDialogInputs in_;
};

}  // namespace zek
