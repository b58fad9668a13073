#pragma once
// What the agent listener reads of the active document and asks of it: what an op run past
// the controller reaches (`OpDocument`: the attached editor, with a lifted move folded back
// first, the edit beside the live previews, the view's rebuild after it, the active layer and
// frame), the view's rebuild alone, the live selection, the current colours and custom
// brushes. The editor controller is one; a context given this sees nothing else of it.
#include "controller/roles/op_document.hpp"
#include "controller/selection/selection_move.hpp"
#include "controller/tools/tool_settings.hpp"

namespace zek {

class AgentDocument : public OpDocument {
 public:
  // Rebuilds the view from the document for the active frame.
  virtual void sync() = 0;
  // Puts lifted pixels back where they were and drops them; false when nothing was lifted.
  // Does not rebuild the view.
  virtual bool foldMoveSession() = 0;
  virtual const SelectionAndMove& selectionAndMove() const = 0;
  virtual const ToolSettings& tools() const = 0;
};

}  // namespace zek
