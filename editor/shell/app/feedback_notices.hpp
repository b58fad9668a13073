#pragma once
// How the controller's two feedback channels show as notices: the string key, the kind and
// whether the refusal cue runs.
#include <string_view>

#include "controller/seams/edit_feedback.hpp"
#include "shell/app/notices.hpp"

namespace zek {

struct FeedbackNotice {
  std::string_view key;
  NoticeKind kind;
  bool refusal;   // a refused edit: the canvas shows its refusal cue
  bool withName;  // the text takes the layer's name
};

FeedbackNotice editFeedbackNotice(EditFeedbackCode code);
FeedbackNotice inkFeedbackNotice(InkFeedbackCode code);

}  // namespace zek
