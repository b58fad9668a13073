#pragma once
// The frame, cel and tag actions of the timeline and the shell, over the frame, cel and tag
// ops and the tween spans: one part of the editor controller, reached as `frameActions()`. Each
// action changes the attached document and rebuilds the controller's view once at its end; members
// answering text answer none or the op's error text.
#include <optional>
#include <string>
#include <vector>

#include "controller/actions/action_host.hpp"
#include "controller/actions/frame_answers.hpp"
#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

class FrameActions {
 public:
  explicit FrameActions(ActionHost& host) : host_(host) {}
  FrameActions(const FrameActions&) = delete;
  FrameActions& operator=(const FrameActions&) = delete;

  // The new frame follows the active one and becomes active.
  void addFrame(double durationMs);
  void duplicateFrame(const std::optional<EntityId>& frameId = std::nullopt);
  void deleteFrame(const EntityId& frameId);
  // One undo step; all or nothing.
  void deleteFrames(const std::vector<EntityId>& frameIds);
  void moveFrame(const EntityId& frameId, int position);
  std::optional<Failure> moveFrames(const std::vector<EntityId>& frameIds, int position);
  std::optional<Failure> copyFramesTo(const std::vector<EntityId>& frameIds, int position);
  void setFrameDuration(const EntityId& frameId, double durationMs);
  // Every frame still at the old duration takes the new one, as one undo step.
  void retimeFrames(double oldMs, double newMs);

  // Links to the active frame's picture when it is listed, else to the first listed frame's.
  void linkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds);
  void unlinkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds);
  // The number of copied cels; 0 when nothing was copied.
  int copyCelsToClipboard(const EntityId& layerId, const std::vector<EntityId>& frameIds);
  // None when the clipboard holds no record of cels.
  std::optional<ClipboardAnswer> pasteCelsFromClipboard(const EntityId& layerId, int startPosition);
  std::optional<Failure> dropCels(const CelDropSource& source, const CelDropTarget& target,
                                  bool copy);

  // The new tag's id ("tag-<n>"), or none.
  std::optional<EntityId> addTag(const EntityId& fromFrameId, const EntityId& toFrameId);
  std::optional<std::string> renameTag(const EntityId& tagId, const std::string& name);
  void setTagDirection(const EntityId& tagId, const std::string& direction);
  void deleteTag(const EntityId& tagId);

  // Tween spans: baked into the cels of their frames, or eased another way.
  void bakeTweenSpan(const EntityId& tweenId);
  void setTweenEasing(const EntityId& tweenId, const std::string& easing);

 private:
  ActionHost& host_;
};

}  // namespace zek
