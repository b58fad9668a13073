#include "controller/editor_controller.hpp"

namespace zek {

// A lifted move is folded back first and spends the step; an open transform session steps
// through its own checkpoints; only then does the document history move, with the live
// previews taken out around it (the steps never held them) and the path and wave sessions
// cancelled. The toggle takes the undo form
// for the first two.
void EditorController::stepHistory(HistoryStep step) {
  if (foldMoveSession()) {
    sync();
    return;
  }
  if (transforms_.open()) {
    transforms_.step(step == HistoryStep::Redo);
    republish();
    return;
  }
  bool changed = false;
  besidePreviews([&] {
    switch (step) {
      case HistoryStep::Undo:
        changed = editor().undo();
        break;
      case HistoryStep::Redo:
        changed = editor().redo();
        break;
      case HistoryStep::Toggle:
        changed = editor().toggleLastState();
        break;
    }
  });
  if (!changed) return;
  keepActiveValid();
  if (!syncAfterStep()) sync();
}

// The one rule for sessions when the document is reached from past the controller or by a
// history step (see besidePreviews): commit the transform, cancel path and wave.
void EditorController::settleSessions() {
  if (transforms_.open() && transformActions_.commitTransform())
    transformActions_.cancelTransform();
  tweens_.path.reset();
  tweenActions_.cancelWaveSession();
}

void EditorController::undo() {
  stepHistory(HistoryStep::Undo);
}
void EditorController::redo() {
  stepHistory(HistoryStep::Redo);
}
void EditorController::toggleLastState() {
  stepHistory(HistoryStep::Toggle);
}

}  // namespace zek
