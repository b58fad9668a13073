#pragma once
// The active document as an op run past the controller's action parts reaches it: the
// attached editor the op runs on, beside the live previews, the view rebuilt after it, and
// the active layer and frame the op may name. The dock's deformer list runs its ops through
// it (a saved deformer applied to the active cel, duplicated or renamed), and the agent
// listener its requests (`AgentDocument`). The editor controller is one.
#include <functional>

#include "core/history/document_editor.hpp"
#include "core/model/document.hpp"

namespace zek {

class OpDocument {
 public:
  virtual ~OpDocument() = default;

  virtual DocumentEditor& editor() = 0;
  // Runs the edit on the document without the live previews, open sessions settled first.
  virtual void besidePreviews(const std::function<void()>& edit) = 0;
  // After an edit made past the controller: keeps the active layer and frame valid and
  // rebuilds the view.
  virtual void afterChange() = 0;
  virtual const EntityId& activeLayerId() const = 0;
  virtual const EntityId& activeFrameId() const = 0;
};

}  // namespace zek
