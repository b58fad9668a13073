#include "controller/editor_controller.hpp"

namespace zek {

void EditorController::startStroke() {
  if (auto refusal = paintRefusal()) {
    feedback_.edit(*refusal);
    return;
  }
  stroke_ = ActiveStroke{};
  stroke_->layerId = activeLayerId_;
  stroke_->frameId = activeFrameId_;
}

}  // namespace zek
