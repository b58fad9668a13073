#pragma once
// What the dock's deformer list runs on the active document beside the controller's parts: an
// op no action part offers (a saved deformer applied to the active cel, duplicated or
// renamed), run on the attached editor beside the live previews, and the view rebuilt after
// it. The editor controller is one.
#include <functional>

#include "core/history/document_editor.hpp"
#include "core/model/document.hpp"

namespace zek {

class DockDocument {
 public:
  virtual ~DockDocument() = default;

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
