#pragma once
// The transform, keyframe and deformer sessions' actions: one part of the editor controller,
// reached as `transformActions()`, over the controller's transform state (read on
// `transforms()`). A session is the open, not yet applied warp of layers of the active frame:
// while one is open the canvas shows its preview, undo and redo step through its own
// checkpoints, and the document is untouched until the commit, one undo step. Keyframe
// sessions are transform sessions whose commit adds or updates a pose span.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/actions/action_host.hpp"
#include "controller/transform/transforms.hpp"
#include "controller/transform/tween_sessions.hpp"
#include "core/model/deformer_params.hpp"
#include "core/model/geometry.hpp"

namespace zek {

class TransformActions {
 public:
  // The controller's host, its transform state and its path and wave sessions (a tween span
  // opened here may be a path or wave session).
  TransformActions(ActionHost& host, Transforms& transforms, TweenSessions& tweens)
      : host_(host), transforms_(transforms), tweens_(tweens) {}
  TransformActions(const TransformActions&) = delete;
  TransformActions& operator=(const TransformActions&) = delete;

  // The state the actions change: the session, its checkpoints and its mesh.
  const Transforms& transforms() const { return transforms_; }

  // Transform sessions (controller_transform.cpp, controller_transform_edits.cpp).
  // kind "freeTransform", "mesh", "bezierMesh" or "puppet"; without ids the move tool's
  // layers. False when nothing can be transformed (reported).
  bool beginTransform(std::string_view kind,
                      const std::optional<std::vector<EntityId>>& layerIds = std::nullopt);
  // The transform state is lent read-only: its changes go through the members here, most of
  // which keep the preview in step.
  // The next dragged change saves a checkpoint (one per gesture).
  void armWarpCheckpoint() { transforms_.arm(); }
  void setTransformPivot(double x, double y);
  void setTransformCorners(const std::vector<Point>& corners);
  void addPin(double x, double y);
  void movePin(int index, double x, double y);
  void moveMeshAnchors(const std::vector<AnchorMove>& moves);
  void setMeshDivisions(double cols, double rows);
  void setMeshHandles(bool on);
  // edge "h" or "v"; handle "h1" or "h2".
  void splitMeshEdge(std::string_view edge, int index, double t);
  void deleteMeshLine(std::string_view edge, int index);
  void moveMeshHandle(std::string_view edge, int index, std::string_view handle, double x,
                      double y);
  // None, or the op's error text (the session then stays open).
  std::optional<std::string> commitTransform();
  void cancelTransform();
  // A one-layer session becomes `count` in-between frames after its frame.
  void generateInbetweens(int count);
  // What the overlays draw of the session (none without one).
  std::optional<std::string> transformKind() const;
  std::optional<std::array<Point, 4>> transformCorners() const;
  std::optional<std::array<Point, 4>> transformSrcCorners() const;
  std::optional<Point> transformPivot() const;
  int transformTargetCount() const;
  std::optional<EntityId> transformTweenId() const;
  bool transformTweenPending() const;
  std::optional<std::vector<PuppetPin>> puppetPins() const;

  // Keyframe sessions (controller_keyframes.cpp) and the saved deformers
  // (controller_deformers.cpp). A keyframe session posing the later end; its commit adds the span.
  void beginTweenSpanSession(const EntityId& layerId, const EntityId& from, const EntityId& to,
                             std::string_view kind);
  // The open transform session becomes a pose span over the frames; none, or a message.
  std::optional<std::string> createTweenSpan(const EntityId& layerId, const EntityId& from,
                                             const EntityId& to);
  bool openTweenSpan(const EntityId& tweenId);
  void saveCurrentDeformer();
  bool editDeformer(const EntityId& deformerId);
  void applyDeformerToLayer(const EntityId& deformerId);
  void duplicateDeformer(const EntityId& deformerId);
  void renameDeformer(const EntityId& deformerId, const std::string& name);
  void deleteDeformer(const EntityId& deformerId);

 private:
  // Opens a transform session on the layer with the given source and parameters.
  void openKeyframeSession(TransformSession session);
  // The pose span op for a session; none or the op's error text, the session kept on error.
  std::optional<std::string> commitTweenRange(const EntityId& layerId, const TweenRange& range);

  ActionHost& host_;
  Transforms& transforms_;
  TweenSessions& tweens_;
};

}  // namespace zek
