#include "controller/editor_controller.hpp"
#include "core/model/cels.hpp"

namespace zek {

bool EditorController::foldMoveSession() {
  if (!liftedMove_) return false;
  Document& doc = editor_->doc();
  for (const auto& lifted : liftedMove_->layers) {
    Cel* cel = getCel(doc, lifted.layerId, liftedMove_->frameId);
    if (!cel || !cel->pixels) continue;
    Bytes& pixels = *cel->pixels;
    for (std::size_t i = 0; i < lifted.positions.size() && i < lifted.before.size(); ++i) {
      const int at = lifted.positions[i];
      if (at >= 0 && static_cast<std::size_t>(at) < pixels.size()) pixels[at] = lifted.before[i];
    }
  }
  selection_ = std::move(liftedMove_->prevSelection);
  liftedMove_.reset();
  floating_.reset();
  return true;
}

// Steps the open transform session through its own checkpoints; the document history is
// left alone.
bool EditorController::stepTransformHistory(bool forward) {
  if (forward) {
    if (warpHistory_.future.empty()) return false;
    warpHistory_.pushPast(transform_->params);
    transform_->params = std::move(warpHistory_.future.back());
    warpHistory_.future.pop_back();
    return true;
  }
  if (warpHistory_.past.empty()) {
    warpHistory_.reset();
    transform_.reset();
    return true;
  }
  warpHistory_.future.push_back(transform_->params);
  transform_->params = std::move(warpHistory_.past.back());
  warpHistory_.past.pop_back();
  return true;
}

// A lifted move is folded back first and spends the step; an open transform session steps
// through its own checkpoints; only then does the document history move. The toggle takes
// the undo form for the first two.
void EditorController::stepHistory(HistoryStep step) {
  if (foldMoveSession()) {
    sync();
    return;
  }
  if (transform_) {
    stepTransformHistory(step == HistoryStep::Redo);
    return;
  }
  bool changed = false;
  switch (step) {
    case HistoryStep::Undo:
      changed = editor_->undo();
      break;
    case HistoryStep::Redo:
      changed = editor_->redo();
      break;
    case HistoryStep::Toggle:
      changed = editor_->toggleLastState();
      break;
  }
  if (!changed) return;
  keepActiveValid();
  sync();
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
