#pragma once
// What the agent listener reads of the active document and asks of it: the attached editor
// (with a lifted move folded back first), the view's rebuild after an edit made past the
// controller, the active layer and frame, the live selection, the current colours and custom
// brushes, and running an edit beside the live previews. The editor controller is one; a
// context given this sees nothing else of it.
#include <functional>

#include "controller/selection/selection_move.hpp"
#include "controller/tools/tool_settings.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/document.hpp"

namespace zek {

class AgentDocument {
 public:
  virtual ~AgentDocument() = default;

  virtual DocumentEditor& editor() = 0;
  // Rebuilds the view from the document for the active frame.
  virtual void sync() = 0;
  // After an edit made past the controller: keeps the active layer and frame valid and
  // rebuilds the view.
  virtual void afterChange() = 0;
  // Puts lifted pixels back where they were and drops them; false when nothing was lifted.
  // Does not rebuild the view.
  virtual bool foldMoveSession() = 0;
  // Runs the edit on the document without the live previews, open sessions settled first.
  virtual void besidePreviews(const std::function<void()>& edit) = 0;
  virtual const EntityId& activeLayerId() const = 0;
  virtual const EntityId& activeFrameId() const = 0;
  virtual const SelectionAndMove& selectionAndMove() const = 0;
  virtual const ToolSettings& tools() const = 0;
};

}  // namespace zek
