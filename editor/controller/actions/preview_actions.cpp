// Live previews beside edits made past the controller, and their end on history steps and
// re-attaching.
#include "controller/editor_controller.hpp"

namespace zek {

void EditorController::besidePreviews(const std::function<void()>& edit) {
  if (!previews_.any()) {
    settleSessions();
    return edit();
  }
  Document& doc = attached_.doc();
  const LivePreviews::Lifted lifted = previews_.lift(doc);
  settleSessions();
  edit();
  previews_.reapply(attached_.doc(), lifted);
  editor().touch();
}

bool EditorController::dropPreviews() {
  if (!previews_.cancelAll(attached_.doc())) return false;
  editor().touch();
  return true;
}

}  // namespace zek
