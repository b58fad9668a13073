#include "controller/editor_controller.hpp"
#include "core/editing/selection_mask.hpp"

namespace zek {

// Every member reads the controller when called, so the listener always sees the latest
// editor, selection and colours.
AgentContext EditorController::agentContext() {
  AgentContext c;
  c.editor = [this]() -> DocumentEditor& { return editor(); };
  c.afterChange = [this] { afterChange(); };
  c.getActive = [this] { return ActiveIds{attached_.layerId, attached_.frameId}; };
  c.getSelection = [this]() -> std::optional<SelectionPixels> {
    const Document& doc = attached_.doc();
    auto record = selectionToMask(selection_.selection(), doc.width, doc.height);
    if (!record) return std::nullopt;
    return SelectionPixels{std::move(record->points), record->bounds};
  };
  c.getDescribeContext = [this]() -> std::shared_ptr<const DescribeContext> {
    return setup_.getDescribeContext ? setup_.getDescribeContext() : nullptr;
  };
  c.getCustomBrushes = [this] { return tools_.customBrushes(); };
  c.getColors = [this] { return ActiveColors{tools_.currentColor(), tools_.backgroundColor()}; };
  c.foldMoveSession = [this] { foldMoveSession(); };
  c.setReference = setup_.setReference;
  c.getHost = [this]() -> DocumentHost* { return setup_.getHost ? setup_.getHost() : nullptr; };
  return c;
}

}  // namespace zek
