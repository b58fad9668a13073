#pragma once
// What animation playback reads of the active document at each step and the one thing it
// changes: the frames and tags of the current view, the active frame, and the move to the
// next frame. The editor controller is one; playback given this sees nothing else of it.
#include <vector>

#include "controller/view/document_view.hpp"
#include "core/model/document.hpp"

namespace zek {

class PlaybackDocument {
 public:
  virtual ~PlaybackDocument() = default;

  // The current view's frames and tags. Making another frame active publishes a new view, so
  // what these answered before that call is gone after it.
  virtual const std::vector<Frame>& frames() const = 0;
  virtual const std::vector<TagRow>& tags() const = 0;
  virtual const EntityId& activeFrameId() const = 0;
  // An id that names no frame does nothing; no document change.
  virtual void setActiveFrame(const EntityId& frameId) = 0;
};

}  // namespace zek
