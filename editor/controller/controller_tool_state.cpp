#include "controller/editor_controller.hpp"

namespace zek {

void EditorController::setCurrentTool(ToolId tool) {
  currentTool_ = std::move(tool);
  if (currentTool_ != "move") moveArmed_ = false;
}

}  // namespace zek
