#include "controller/editor_controller.hpp"
#include "controller/history/pixel_history.hpp"
#include "controller/stroke/cel_checks.hpp"

namespace zek {

void EditorController::endStroke() {
  strokes_.end();
  strokeRefresh_.cancel();
}

void EditorController::commitChanges(const EntityId& layerId, const EntityId& frameId,
                                     const ActiveStroke& changes) {
  std::vector<std::uint32_t> positions;
  std::vector<std::uint8_t> before, after;
  for (int at : changes.order) {
    positions.push_back(static_cast<std::uint32_t>(at));
    before.push_back(changes.before.at(at));
    after.push_back(changes.after.at(at));
  }
  if (recordPixelDelta(editor(), layerId, frameId, std::move(positions), std::move(before),
                       std::move(after)))
    syncAfterPixels(layerId, frameId);
  else
    sync();
}

bool EditorController::celLocked(const EntityId& layerId, const EntityId& frameId) const {
  return zek::celLocked(attached_.doc(), layerId, frameId);
}

bool EditorController::activeLayerHidden() const {
  return layerHidden(attached_.doc(), attached_.layerId);
}

void EditorController::setCurrentTool(ToolId tool) {
  if (tool != "move") selection_.disarmMove();
  tools_.setCurrentTool(std::move(tool));
}

}  // namespace zek
