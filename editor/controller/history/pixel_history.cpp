#include "controller/history/pixel_history.hpp"

#include "core/history/cel_commands.hpp"
#include "ops/op_support.hpp"

namespace zek {

std::vector<EditCommand> pixelDeltaSteps(DocumentEditor& editor, const EntityId& layerId,
                                         const EntityId& frameId, PixelChanges changes) {
  std::vector<EditCommand> steps;
  steps.push_back(pixelDeltaCommand(layerId, frameId, std::move(changes.positions),
                                    std::move(changes.before), std::move(changes.after)));
  for (EditCommand& command : spanRefreshCommands(editor.doc(), layerId, frameId)) {
    command.apply(editor.doc());
    steps.push_back(std::move(command));
  }
  return steps;
}

bool recordPixelDelta(DocumentEditor& editor, const EntityId& layerId, const EntityId& frameId,
                      PixelChanges changes) {
  std::vector<EditCommand> steps = pixelDeltaSteps(editor, layerId, frameId, std::move(changes));
  if (steps.size() == 1) {
    editor.pushApplied(std::move(steps.front()));
    return true;
  }
  editor.pushApplied(compositeCommand(std::move(steps), "pixelDelta+tween"));
  return false;
}

}  // namespace zek
