#pragma once
// What a stroke tells its owner while it paints and when it ends: the editor controller is the
// one observer (it refreshes the canvas once per display frame and records the stroke in the
// history).
#include "controller/stroke/active_stroke.hpp"
#include "core/model/document.hpp"

namespace zek {

class StrokeObserver {
 public:
  virtual ~StrokeObserver() = default;
  // The open stroke painted pixels: its refresh is wanted on the next display frame.
  virtual void strokePainted() = 0;
  // A finished stroke's changes of one cel, to be recorded as one step with a rebuilt view.
  virtual void strokeCommitted(const EntityId& layerId, const EntityId& frameId,
                               const ActiveStroke& changes) = 0;
};

}  // namespace zek
