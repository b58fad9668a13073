#include "controller/editor_controller.hpp"
#include "core/model/layer_tree.hpp"

namespace zek {

void EditorController::sync() {
  const Document& doc = editor_->doc();
  if (doc.width != attachedSize_.width || doc.height != attachedSize_.height) {
    dropSizeBoundState();
    attachedSize_ = {doc.width, doc.height};
  }
}

void EditorController::refreshStrokeComposite() {}

// Everything that holds positions of the canvas: after a resize it would write or show
// pixels at positions of the old size.
void EditorController::dropSizeBoundState() {
  selection_.reset();
  floating_.reset();
  liftedMove_.reset();
  transform_.reset();
  warpHistory_.reset();
  strokeRefresh_.cancel();
  stroke_.reset();
}

void EditorController::afterChange() {
  keepActiveValid();
  sync();
}

void EditorController::keepActiveValid() {
  const Document& doc = editor_->doc();
  if (!findLayer(doc, activeLayerId_))
    activeLayerId_ = doc.layers.empty() ? EntityId() : doc.layers.back().id;
  bool frameFound = false;
  for (const auto& f : doc.frames) frameFound = frameFound || f.id == activeFrameId_;
  if (!frameFound) activeFrameId_ = doc.frames.empty() ? EntityId() : doc.frames.back().id;
}

}  // namespace zek
