#include "shell/timelapse/timelapse_dialog_model.hpp"

#include <algorithm>

namespace zek {

TimelapseDialogModel::TimelapseDialogModel(TimelapseDialogInputs inputs) : in_(std::move(inputs)) {
  format = in_.canMp4 ? "mp4" : "gif";
  selected = std::max(0, static_cast<int>(in_.snapshots.size()) - 1);
}

void TimelapseDialogModel::cleared() {
  in_.snapshots.clear();
  playing = false;
  selected = 0;
}

std::optional<TimelapseSpan> TimelapseDialogModel::span() const {
  if (in_.snapshots.empty()) return std::nullopt;
  return timelapseSpan(static_cast<double>(in_.snapshots.back().t - in_.snapshots.front().t));
}

std::optional<std::string> TimelapseDialogModel::sizeText() const {
  if (in_.snapshots.empty()) return std::nullopt;
  return timelapseSizeText(estimateTimelapseBytes(in_.snapshots));
}

int TimelapseDialogModel::resolvedScale() const {
  if (scale) return *scale;
  if (in_.snapshots.empty()) return 1;
  return timelapseAutoScale(in_.snapshots.back().w, in_.snapshots.back().h);
}

std::vector<int> TimelapseDialogModel::plan() const {
  return planTimelapseFrames(static_cast<int>(in_.snapshots.size()),
                             lengthSec ? std::optional<double>(*lengthSec) : std::nullopt,
                             timelapseExportFps);
}

TimelapseDialogModel::PlanLine TimelapseDialogModel::planLine() const {
  const int s = resolvedScale();
  const auto* last = in_.snapshots.empty() ? nullptr : &in_.snapshots.back();
  return {static_cast<int>(plan().size()), static_cast<int>(timelapseExportFps),
          last ? last->w * s : 0, last ? last->h * s : 0};
}

TimelapseExportOptions TimelapseDialogModel::exportOptions() const {
  return {lengthSec ? std::optional<double>(*lengthSec) : std::nullopt, timelapseExportFps,
          resolvedScale(), background};
}

bool TimelapseDialogModel::exportEnabled() const {
  return !in_.snapshots.empty() && !in_.exporting && in_.canExport &&
         (format != "mp4" || in_.canMp4);
}

std::optional<std::string> TimelapseDialogModel::exportHintKey() const {
  if (!in_.canExport) return "timelapse.noExportHint";
  if (format == "mp4" && !in_.canMp4) return "timelapse.noMp4Hint";
  return std::nullopt;
}

void TimelapseDialogModel::step() {
  const int count = static_cast<int>(in_.snapshots.size());
  if (count > 0) selected = (selected + 1) % count;
}

void TimelapseDialogModel::scrub(int index) {
  playing = false;
  selected = std::clamp(index, 0, std::max(0, static_cast<int>(in_.snapshots.size()) - 1));
}

std::string TimelapseDialogModel::positionText() const {
  return std::to_string(selected + 1) + "/" + std::to_string(in_.snapshots.size());
}

bool TimelapseDialogModel::pressClear() {
  if (!armed) {
    armed = true;
    return false;
  }
  armed = false;
  cleared();
  return true;
}

}  // namespace zek
