#include "agent/listener/controller_context.hpp"

#include "core/editing/selection_mask.hpp"

namespace zek {

AgentContext controllerAgentContext(EditorController& controller, AgentShellHooks hooks) {
  EditorController* c = &controller;
  AgentContext context;
  // An agent reads and edits the document as its history knows it: a move in progress is
  // folded back first, so that no agent sees or saves the holes it leaves.
  context.editor = [c]() -> DocumentEditor& {
    if (c->foldMoveSession()) c->sync();
    return c->editor();
  };
  context.afterChange = [c] { c->afterChange(); };
  context.getActive = [c] { return ActiveIds{c->activeLayerId(), c->activeFrameId()}; };
  context.getSelection = [c]() -> std::optional<SelectionPixels> {
    const Document& doc = c->editor().doc();
    auto record = selectionToMask(c->selectionAndMove().selection(), doc.width, doc.height);
    if (!record) return std::nullopt;
    return SelectionPixels{std::move(record->points), record->bounds};
  };
  context.getDescribeContext =
      [get = std::move(hooks.getDescribeContext)]() -> std::shared_ptr<const DescribeContext> {
    return get ? get() : nullptr;
  };
  context.getCustomBrushes = [c] { return c->tools().customBrushes(); };
  context.getColors = [c] {
    return ActiveColors{c->tools().currentColor(), c->tools().backgroundColor()};
  };
  context.foldMoveSession = [c] { c->foldMoveSession(); };
  context.besidePreviews = [c](const std::function<void()>& edit) { c->besidePreviews(edit); };
  context.setReference = std::move(hooks.setReference);
  context.getHost = [get = std::move(hooks.getHost)]() -> DocumentHost* {
    return get ? get() : nullptr;
  };
  return context;
}

}  // namespace zek
