#include "controller/editor_controller.hpp"
#include "controller/history/pixel_history.hpp"
#include "controller/stroke/cel_checks.hpp"

namespace zek {

void EditorController::endStroke() {
  strokes_.end();
  strokeRefresh_.cancel();
}

void EditorController::strokeCommitted(const EntityId& layerId, const EntityId& frameId,
                                       const ActiveStroke& changes) {
  PixelChanges pixels;
  for (int at : changes.order)
    pixels.add(static_cast<std::size_t>(at), changes.before.at(at), changes.after.at(at));
  recordPixels(layerId, frameId, std::move(pixels));
}

void EditorController::recordPixels(const EntityId& layerId, const EntityId& frameId,
                                    PixelChanges changes) {
  if (recordPixelDelta(editor(), layerId, frameId, std::move(changes)))
    syncAfterPixels(layerId, frameId);
  else
    sync();
}

bool EditorController::celLocked(const EntityId& layerId, const EntityId& frameId) const {
  return zek::celLocked(attached_.doc(), layerId, frameId);
}

void EditorController::setCurrentTool(ToolId tool) {
  if (tool != "move") selection_.disarmMove();
  tools_.setCurrentTool(std::move(tool));
}

}  // namespace zek
