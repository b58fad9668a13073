#pragma once
// The two feedback channels of the controller that the shell shows as notices: the edit
// channel (refused or partial gestures, some with a layer name) and the ink channel (why a
// stroke changed nothing, or could not store a colour), reported at the end of a stroke.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zek {

enum class EditFeedbackCode {
  DrawOnHidden,
  DrawOnLocked,
  DrawOnTween,
  NothingToMove,
  NothingToWarp,
  WarpLockedSkipped,
  LockedSkipped,
};

enum class InkFeedbackCode { Outside, ClampedFront, ClampedBack, BlendPaletteFull };

// "drawOnHidden", "clampedFront", … as the shell's notice table names them.
std::string_view feedbackCodeName(EditFeedbackCode code);
std::string_view feedbackCodeName(InkFeedbackCode code);

struct EditFeedback {
  std::function<void(EditFeedbackCode, std::optional<std::string> layerName)> onEdit;
  std::function<void(InkFeedbackCode)> onInk;

  // Missing callbacks drop the report.
  void edit(EditFeedbackCode code) const;
  void edit(EditFeedbackCode code, std::string layerName) const;
  void ink(InkFeedbackCode code) const;
};

}  // namespace zek
