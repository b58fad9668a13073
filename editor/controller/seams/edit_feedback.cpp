#include "controller/seams/edit_feedback.hpp"

#include <array>

namespace zek {

namespace {
constexpr std::array<std::string_view, 7> editNames = {
    "drawOnHidden",  "drawOnLocked",      "drawOnTween",   "nothingToMove",
    "nothingToWarp", "warpLockedSkipped", "lockedSkipped",
};
constexpr std::array<std::string_view, 4> inkNames = {"outside", "clampedFront", "clampedBack",
                                                      "blendPaletteFull"};
}  // namespace

std::string_view feedbackCodeName(EditFeedbackCode code) {
  return editNames.at(static_cast<std::size_t>(code));
}

void EditFeedback::edit(EditFeedbackCode code) const {
  if (onEdit) onEdit(code, std::nullopt);
}

void EditFeedback::edit(EditFeedbackCode code, std::string layerName) const {
  if (onEdit) onEdit(code, std::move(layerName));
}

void EditFeedback::ink(InkFeedbackCode code) const {
  if (onInk) onInk(code);
}

std::string_view feedbackCodeName(InkFeedbackCode code) {
  return inkNames.at(static_cast<std::size_t>(code));
}

}  // namespace zek
