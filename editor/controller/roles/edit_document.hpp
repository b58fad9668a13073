#pragma once
// What the Edit menu's commands ask of the active document beside the controller's parts
// (the clipboard, selection, canvas, layer and slice actions): undo and redo, a brush from
// the selection, and the layers a refusal names the active one of. The editor controller is
// one.
#include <vector>

#include "controller/state/action_result.hpp"
#include "controller/view/document_view.hpp"

namespace zek {

class EditDocument {
 public:
  virtual ~EditDocument() = default;

  virtual const std::vector<LayerRow>& layers() const = 0;
  virtual const EntityId& activeLayerId() const = 0;

  virtual void undo() = 0;
  virtual void redo() = 0;
  // Undo's toggle mode: back and forth between the last two states.
  virtual void toggleLastState() = 0;
  virtual ActionResult createBrushFromSelection() = 0;
};

}  // namespace zek
