#pragma once
// What the canvas reads of the active document beside the parts it draws from and edits
// through: the current view and each new one, the active layer and frame, and the two edits
// that join parts: ending a stroke (one undo step, its pending refresh dropped) and changing
// the current tool (which also disarms the move target). The editor controller is one; a
// canvas given this sees nothing else of it.
#include "controller/tools/tool_settings.hpp"
#include "controller/view/document_view.hpp"
#include "controller/view/view_subscribers.hpp"
#include "core/model/document.hpp"

namespace zek {

class CanvasDocument {
 public:
  virtual ~CanvasDocument() = default;

  // The current view; a new one replaces it after every change, and each new one reaches the
  // subscribers.
  virtual const DocumentViewPtr& view() const = 0;
  virtual ViewSubscription subscribe(ViewListener onViewChanged) = 0;
  // The same, for a subscriber that holds the view's pixels between views: `letGo` is called
  // just before a rebuild, so the new composite can take the old one's memory.
  virtual ViewSubscription subscribe(ViewListener onViewChanged, ViewLetGo letGo) = 0;
  virtual void unsubscribe(ViewSubscription id) = 0;
  virtual const EntityId& activeLayerId() const = 0;
  virtual const EntityId& activeFrameId() const = 0;

  // Ends the stroke the stroke engine holds.
  virtual void endStroke() = 0;
  virtual void setCurrentTool(ToolId tool) = 0;
};

}  // namespace zek
