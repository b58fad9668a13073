#include "shell/app/feedback_notices.hpp"

#include <array>
#include <utility>

namespace zek {

namespace {

using enum NoticeKind;

constexpr std::array<std::pair<EditFeedbackCode, FeedbackNotice>, 7> kEdit{{
    {EditFeedbackCode::DrawOnHidden, {"notice.editHidden", Error, true, false}},
    {EditFeedbackCode::DrawOnLocked, {"notice.layerLocked", Error, true, false}},
    {EditFeedbackCode::DrawOnTween, {"notice.tweenLocked", Error, true, false}},
    {EditFeedbackCode::NothingToMove, {"notice.nothingToMove", Error, true, true}},
    {EditFeedbackCode::NothingToWarp, {"notice.nothingToWarp", Error, true, true}},
    {EditFeedbackCode::WarpLockedSkipped, {"notice.warpLockedSkipped", Info, false, false}},
    {EditFeedbackCode::LockedSkipped, {"notice.moveLockedSkipped", Info, false, false}},
}};

constexpr std::array<std::pair<InkFeedbackCode, FeedbackNotice>, 4> kInk{{
    {InkFeedbackCode::Outside, {"notice.shadeOutside", Info, false, false}},
    {InkFeedbackCode::ClampedFront, {"notice.shadeClampedFront", Info, false, false}},
    {InkFeedbackCode::ClampedBack, {"notice.shadeClampedBack", Info, false, false}},
    {InkFeedbackCode::BlendPaletteFull, {"notice.blendPaletteFull", Info, false, false}},
}};

template <class Table, class Code>
FeedbackNotice lookup(const Table& table, Code code) {
  for (const auto& [c, notice] : table)
    if (c == code) return notice;
  return table.back().second;  // any other code reads as the last row
}

}  // namespace

FeedbackNotice editFeedbackNotice(EditFeedbackCode code) {
  return lookup(kEdit, code);
}

FeedbackNotice inkFeedbackNotice(InkFeedbackCode code) {
  return lookup(kInk, code);
}

}  // namespace zek
