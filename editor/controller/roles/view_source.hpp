#pragma once
// The active document's view and its followers: the current view, and a listener called once
// with each new view. The window's widgets and the panels around the stage redraw from it. The
// editor controller is one.
#include "controller/view/document_view.hpp"
#include "controller/view/view_subscribers.hpp"

namespace zek {

class ViewSource {
 public:
  virtual ~ViewSource() = default;

  virtual const DocumentViewPtr& view() const = 0;
  virtual ViewSubscription subscribe(ViewListener onViewChanged) = 0;
  virtual void unsubscribe(ViewSubscription id) = 0;
};

}  // namespace zek
