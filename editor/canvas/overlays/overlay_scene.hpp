#pragma once
// What the canvas's vector overlays show and whom they tell: the session data the host hands
// over with every scene (each overlay shows while its data is there) and the callbacks the
// host binds to the controller and the shell. Positions are document pixels.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "canvas/overlays/frame_rules.hpp"
#include "controller/transform/transforms.hpp"
#include "controller/transform/tween_sessions.hpp"
#include "core/model/deformer_params.hpp"

namespace zek {

struct OverlayScene {
  // An open free transform's corners (clockwise from the top-left) and pivot.
  std::optional<Quad> transformCorners;
  Point transformPivot;
  std::optional<std::vector<PuppetPin>> pins;  // a puppet session
  std::optional<MeshData> mesh;                // a mesh or Bézier-mesh session
  std::optional<PathSession> path;             // a path-tween session
  std::optional<DocRect> underlayRect;         // while the reference picture is positioned
  std::optional<ResizeBounds> resizeDraft;     // while the canvas is resized by dragging
};

struct OverlayCallbacks {
  // The free-transform frame.
  std::function<void(const Quad&)> onCornersChange;
  std::function<void(Point)> onPivotChange;
  std::function<void()> onGestureStart;  // the next change saves a checkpoint
  std::function<void()> onOutsideDown;
  // The dormant move frame becomes a transform; false when none started.
  std::function<bool()> onActivate;
  // The reference picture's frame.
  std::function<void(const DocRect&)> onUnderlayRect;
  std::function<void()> onUnderlayDone;
  // Puppet pins.
  std::function<void(Point)> onAddPin;
  std::function<void(int index, Point)> onMovePin;
  // The mesh: edge "h" or "v", handle "h1" or "h2".
  std::function<void(const std::vector<AnchorMove>&)> onMoveAnchors;
  std::function<void(std::string_view edge, int index, std::string_view handle, Point)>
      onMoveHandle;
  std::function<void(std::string_view edge, int index, double t)> onSplitEdge;
  std::function<void(std::string_view edge, int index)> onDeleteLine;
  // The motion path (whole document pixels).
  std::function<void(int x, int y)> onAddPoint;
  std::function<void(int index, int x, int y)> onMovePoint;
  std::function<void()> onRemoveLast;
  // The canvas-resize frame.
  std::function<void(const ResizeBounds&)> onResizeChange;
};

}  // namespace zek
