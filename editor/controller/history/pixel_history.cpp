#include "controller/history/pixel_history.hpp"

#include "core/history/cel_commands.hpp"
#include "ops/op_support.hpp"

namespace zek {

bool recordPixelDelta(DocumentEditor& editor, const EntityId& layerId, const EntityId& frameId,
                      std::vector<std::uint32_t> positions, std::vector<std::uint8_t> before,
                      std::vector<std::uint8_t> after) {
  EditCommand pixels = pixelDeltaCommand(layerId, frameId, std::move(positions),
                                         std::move(before), std::move(after));
  std::vector<EditCommand> rebake = spanRefreshCommands(editor.doc(), layerId, frameId);
  if (rebake.empty()) {
    editor.pushApplied(std::move(pixels));
    return true;
  }
  std::vector<EditCommand> steps;
  steps.push_back(std::move(pixels));
  for (EditCommand& command : rebake) {
    command.apply(editor.doc());
    steps.push_back(std::move(command));
  }
  editor.pushApplied(compositeCommand(std::move(steps), "pixelDelta+tween"));
  return false;
}

}  // namespace zek
