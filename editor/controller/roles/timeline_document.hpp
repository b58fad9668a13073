#pragma once
// What the timeline reads of the active document and asks of it: everything the layer rows
// take (LayerDocument), and the frame, cel and tag actions over the frames, tags, cel links and
// tween spans of the current view (read there: `view()->frames`, `view()->tags`, …). The
// editor controller is one; a timeline given this sees nothing else of it.
#include <optional>
#include <string>
#include <vector>

#include "controller/actions/frame_answers.hpp"
#include "controller/roles/layer_document.hpp"
#include "core/selection/combine.hpp"

namespace zek {

class TimelineDocument : public LayerDocument {
 public:
  // The frame actions, each one undo step. An id that names no frame does nothing; a new
  // frame follows the active one and becomes active.
  virtual void setActiveFrame(const EntityId& frameId) = 0;
  virtual void addFrame(double durationMs) = 0;
  virtual void duplicateFrame(const std::optional<EntityId>& frameId = std::nullopt) = 0;
  virtual void deleteFrame(const EntityId& frameId) = 0;
  // All or nothing.
  virtual void deleteFrames(const std::vector<EntityId>& frameIds) = 0;
  // None, or the op's refusal.
  virtual std::optional<Failure> moveFrames(const std::vector<EntityId>& frameIds,
                                            int position) = 0;
  virtual std::optional<Failure> copyFramesTo(const std::vector<EntityId>& frameIds,
                                              int position) = 0;
  virtual void setFrameDuration(const EntityId& frameId, double durationMs) = 0;

  // The cel actions. Links go to the active frame's picture when it is listed, else to the
  // first listed frame's.
  virtual void linkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds) = 0;
  virtual void unlinkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds) = 0;
  // The number of copied cels; 0 when nothing was copied.
  virtual int copyCelsToClipboard(const EntityId& layerId,
                                  const std::vector<EntityId>& frameIds) = 0;
  // None when the clipboard holds no cels.
  virtual std::optional<ClipboardAnswer> pasteCelsFromClipboard(const EntityId& layerId,
                                                                int startPosition) = 0;
  virtual std::optional<Failure> dropCels(const CelDropSource& source, const CelDropTarget& target,
                                          bool copy) = 0;
  // The cel's non-transparent pixels combined with the selection by the mode (no document
  // change).
  virtual void selectCelOpaque(const EntityId& layerId, const EntityId& frameId,
                               SelectionMode mode) = 0;

  // The tag actions. The new tag's id ("tag-<n>"), or none; none or the op's error text.
  virtual std::optional<EntityId> addTag(const EntityId& fromFrameId,
                                         const EntityId& toFrameId) = 0;
  virtual std::optional<std::string> renameTag(const EntityId& tagId, const std::string& name) = 0;
  virtual void setTagDirection(const EntityId& tagId, const std::string& direction) = 0;
  virtual void deleteTag(const EntityId& tagId) = 0;

  // The tween spans the cel menu changes.
  virtual void setTweenEasing(const EntityId& tweenId, const std::string& easing) = 0;
  virtual void bakeTweenSpan(const EntityId& tweenId) = 0;

  // The colour-cycle preview of the transport bar (a picture of its own in the view, never
  // written into the document).
  virtual bool cyclePreview() const = 0;
  virtual void toggleCyclePreview() = 0;
};

}  // namespace zek
