#pragma once
// What the canvas's vector overlays show: the session data the host hands over with every
// scene (each overlay shows while its data is there). Positions are document pixels; what the
// overlays change goes to `SessionEdits` (canvas/overlays/session_edits.hpp).
#include <optional>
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

}  // namespace zek
