#pragma once
// The passes drawn over the scaled document, in canvas points (the painter's origin is the
// canvas's top-left, its clip the canvas): gesture previews, grids and guides, symmetry axes,
// slices, the brush outline, the text preview, the colour-usage highlight, the selection,
// floating pixels and the selection draft.
#include <QPainter>
#include <cstdint>

#include "canvas/input/canvas_gestures.hpp"
#include "canvas/view/canvas_scene.hpp"

namespace zek {

struct OverlayClock {
  double antsPhase = 0;         // 0 ≤ phase < 8
  std::int64_t nowMs = 0;       // monotonic
  std::int64_t whiffStart = 0;  // 0 = never
  bool reducedMotion = false;
};

struct OverlayInput {
  const CanvasScene& scene;
  const CanvasLook& look;
  const CanvasGestures& gestures;
  int pixelSize = 16;
  OverlayClock clock;
  bool gridBaked = false;  // the pixel grid is already in the scaled picture
};

void paintOverlays(QPainter& painter, const OverlayInput& in);

// The float overflow: the floating pixels' off-canvas part at 0.35 opacity, their shadow and
// their border, in canvas points with no clip.
void paintFloatOverflow(QPainter& painter, const OverlayInput& in);

// A pen of `width` with a dash of `on` and `off` pixels starting at `offset` pixels.
QPen dashedPen(const QColor& color, double width, double on, double off, double offset);
QColor canvasColor(std::string_view text);

}  // namespace zek
