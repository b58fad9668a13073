#pragma once
// What the floating windows on the stage read of the active document: the current view (the
// picture the canvas shows, the frames and tags a window plays) and each new one, the active
// frame, and the attached editor whose document sizes a new window. The editor controller is
// one; the windows given this see nothing else of it.
#include "controller/view/document_view.hpp"
#include "controller/view/view_subscribers.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/document.hpp"

namespace zek {

class FloatDocument {
 public:
  virtual ~FloatDocument() = default;

  virtual const DocumentViewPtr& view() const = 0;
  virtual ViewSubscription subscribe(ViewListener onViewChanged) = 0;
  virtual void unsubscribe(ViewSubscription id) = 0;
  virtual const EntityId& activeFrameId() const = 0;
  virtual const DocumentEditor& editor() const = 0;
};

}  // namespace zek
