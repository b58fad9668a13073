// Gesture previews: shapes, polylines and gradients painted as cells with the tile wrap and
// the symmetry copies; the brush outline; the text preview.
#include <QPainterPath>
#include <functional>
#include <optional>

#include "canvas/geometry/canvas_colors.hpp"
#include "canvas/geometry/cell_outline.hpp"
#include "canvas/render/overlay_painter.hpp"
#include "core/raster/gradient.hpp"
#include "core/symmetry/symmetry.hpp"

namespace zek {

QColor canvasColor(std::string_view text) {
  const CanvasRgba c = splitColorText(text);
  return QColor(c.r, c.g, c.b, c.a);
}

QPen dashedPen(const QColor& color, double width, double on, double off, double offset) {
  QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setDashPattern({on / width, off / width});
  pen.setDashOffset(offset / width);
  return pen;
}

void paintOverlaysPasses(QPainter& painter, const OverlayInput& in);  // overlay_guides.cpp

namespace {

using ColorOf = std::function<std::optional<QColor>(int x, int y)>;

// Each cell wrapped on the tiled axes, then with its symmetry images.
void paintCells(QPainter& p, const OverlayInput& in, const PixelPoints& cells,
                const ColorOf& colorOf) {
  const CanvasScene& s = in.scene;
  const int d = in.pixelSize;
  const CompiledSymmetryPtr group = compileSymmetry(s.symmetry);
  SymmetryImageBuffer images;
  for (const PixelPoint& c : cells) {
    const auto color = colorOf(c.x, c.y);
    if (!color) continue;
    const std::int64_t at = wrapIndex(c.x, c.y, s.width, s.height, s.tile);
    if (at < 0) continue;
    const int x = static_cast<int>(at % s.width), y = static_cast<int>(at / s.width);
    const int n = group ? symmetryImages(*group, x, y, s.width, s.height, images, s.tile) : 1;
    if (!group) images[0] = x, images[1] = y;
    for (int i = 0; i < n; ++i) p.fillRect(images[2 * i] * d, images[2 * i + 1] * d, d, d, *color);
  }
}

void shapePreview(QPainter& p, const OverlayInput& in) {
  const CanvasScene& s = in.scene;
  const GestureState& g = in.gestures.state();
  if (!s.currentColor) return;
  const QColor ink = canvasColor(*s.currentColor);
  if (g.shape && isShapeTool(s.currentTool)) {
    const auto shape = shapeOfTool(s.currentTool);
    const SnappedLine geometry = in.gestures.lineGeometry(*shape, g.shape->anchor, g.shape->cursor,
                                                          g.shape->constrain, g.shape->fromCenter);
    const bool filled = s.currentTool.ends_with("-fill");
    std::optional<QColor> bg;
    if (filled && s.shapeDither && s.shapeDither->bg != "transparent")
      bg = canvasColor(s.shapeDither->bg);
    const DitherMask* mask = filled && s.shapeDither ? s.shapeDither->mask : nullptr;
    paintCells(p, in, geometryCells(s.currentTool, geometry),
               [&](int x, int y) -> std::optional<QColor> {
                 if (!mask || ditherMaskAt(*mask, x, y)) return ink;
                 return bg;
               });
  }
  if (g.polyline && s.currentTool == "polyline") {
    const SnappedLine geometry = in.gestures.lineGeometry(
        "line", g.polyline->anchor, g.polyline->cursor, g.polyline->constrain, false);
    paintCells(p, in, geometryCells("line", geometry),
               [&](int, int) -> std::optional<QColor> { return ink; });
  }
}

void gradientPreview(QPainter& p, const OverlayInput& in) {
  const CanvasScene& s = in.scene;
  const auto& g = in.gestures.state().gradient;
  if (!g || s.currentTool != "gradient" || !s.gradientSpec || s.gradientSpec->colors.size() < 2)
    return;
  const ShapeCorners c = constrainDrag("line", g->anchor, g->cursor, {g->constrain, false});
  const int d = in.pixelSize;
  const PixelPoint from{c.x0, c.y0}, to{c.x1, c.y1};
  if (!(from == to)) {
    const auto& colors = s.gradientSpec->colors;
    std::vector<QColor> qcolors;
    for (const std::string& c : colors) qcolors.push_back(canvasColor(c));
    const bool onlySelected = s.selection && !s.selection->empty();
    const int n = static_cast<int>(colors.size());
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        if (onlySelected && !s.selection->contains(x, y)) continue;
        const int k = gradientStep(x, y, from, to, n, s.gradientSpec->bands);
        if (k < 0 || k >= n || colors[k] == "transparent") continue;
        p.fillRect(x * d, y * d, d, d, qcolors[k]);
      }
    }
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(canvasColor(canvas_colors::accent), 1));
  p.drawLine(QPointF((from.x + 0.5) * d, (from.y + 0.5) * d),
             QPointF((to.x + 0.5) * d, (to.y + 0.5) * d));
  p.setRenderHint(QPainter::Antialiasing, false);
}

void brushOutline(QPainter& p, const OverlayInput& in) {
  const CanvasScene& s = in.scene;
  const GestureState& g = in.gestures.state();
  const bool pen = s.currentTool == "pen";
  if (!s.brush || (!pen && s.currentTool != "eraser") || !g.hover) return;
  if ((g.stroke && pen) || g.shape || s.floating || g.selection) return;
  const int d = in.pixelSize;
  std::vector<PixelPoint> cells;
  Selection set;
  for (const BrushCell& c : brushCells(*s.brush)) {
    const int x = g.hover->x + c.x, y = g.hover->y + c.y;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
    if (set.add(x, y)) cells.push_back({x, y});
  }
  if (pen && s.currentColor) {
    QColor fill = canvasColor(*s.currentColor);
    p.setOpacity(0.5);
    for (const PixelPoint& c : cells) p.fillRect(c.x * d, c.y * d, d, d, fill);
    p.setOpacity(1);
  }
  QPainterPath path;
  for (const GuideLine& l :
       cellOutline(cells, d, [&](int x, int y) { return set.contains(x, y); })) {
    path.moveTo(l.x0, l.y0);
    path.lineTo(l.x1, l.y1);
  }
  p.strokePath(path, QPen(canvasColor(canvas_colors::white), 2));
  p.strokePath(path, QPen(canvasColor(canvas_colors::ink), 1));
}

void textPreview(QPainter& p, const OverlayInput& in) {
  const CanvasScene& s = in.scene;
  const GestureState& g = in.gestures.state();
  if (s.currentTool != "text" || !s.textPreview || !s.currentColor || g.selection || s.floating)
    return;
  const auto anchor = g.pendingText ? g.pendingText : g.hover;
  if (!anchor) return;
  const int d = in.pixelSize;
  const QColor color = canvasColor(*s.currentColor);
  p.setOpacity(0.6);
  for (const PixelPoint& o : s.textPreview->points) {
    const int x = anchor->x + o.x, y = anchor->y + o.y;
    if (x >= 0 && y >= 0 && x < s.width && y < s.height) p.fillRect(x * d, y * d, d, d, color);
  }
  p.setOpacity(1);
}

}  // namespace

void paintOverlays(QPainter& painter, const OverlayInput& in) {
  shapePreview(painter, in);
  gradientPreview(painter, in);
  paintOverlaysPasses(painter, in);
}

void paintPointerPreviews(QPainter& painter, const OverlayInput& in) {
  brushOutline(painter, in);
  textPreview(painter, in);
}

}  // namespace zek
