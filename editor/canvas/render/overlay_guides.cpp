// Grids, guides, symmetry axes and slices over the scaled document.
#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <cmath>

#include "canvas/geometry/canvas_colors.hpp"
#include "canvas/geometry/guide_lines.hpp"
#include "canvas/render/overlay_painter.hpp"
#include "core/symmetry/symmetry.hpp"

namespace zek {

void paintPointerPreviews(QPainter& painter, const OverlayInput& in);  // overlay_previews.cpp
void paintSelectionPasses(QPainter& painter, const OverlayInput& in);  // overlay_selection.cpp

namespace {

// Axis-parallel lines as 1-pixel fills on the pixel row or column they cover (a 1-pixel line
// offset by half a pixel covers exactly that row or column).
void axisLines(QPainter& p, const std::vector<GuideLine>& lines, int d, const QColor& color) {
  for (const GuideLine& l : lines) {
    if (l.x0 == l.x1)
      p.fillRect(QRectF(l.x0 * d, std::min(l.y0, l.y1) * d, 1, std::abs(l.y1 - l.y0) * d), color);
    else
      p.fillRect(QRectF(std::min(l.x0, l.x1) * d, l.y0 * d, std::abs(l.x1 - l.x0) * d, 1), color);
  }
}

void slantedLines(QPainter& p, const std::vector<GuideLine>& lines, int d, const QColor& color) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(color, 1));
  for (const GuideLine& l : lines)
    p.drawLine(QPointF(l.x0 * d, l.y0 * d), QPointF(l.x1 * d, l.y1 * d));
  p.setRenderHint(QPainter::Antialiasing, false);
}

void pixelGrid(QPainter& p, const OverlayInput& in) {
  const CanvasScene& s = in.scene;
  const int d = in.pixelSize;
  if (in.gridBaked || !s.showGrid || d < in.look.gridMinZoom) return;
  // One pass of aliased 1-pixel lines through pixel centres: each covers exactly the pixel
  // column or row k·D (one call instead of a fill per line).
  std::vector<QLineF> lines;
  lines.reserve(static_cast<std::size_t>(s.width + s.height + 2));
  const double w = s.width * d - 0.5, h = s.height * d - 0.5;
  for (int k = 0; k <= s.width; ++k) lines.emplace_back(k * d + 0.5, 0.5, k * d + 0.5, h);
  for (int k = 0; k <= s.height; ++k) lines.emplace_back(0.5, k * d + 0.5, w, k * d + 0.5);
  p.setPen(QPen(canvasColor(in.look.gridColor), 1, Qt::SolidLine, Qt::FlatCap));
  p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void guides(QPainter& p, const OverlayInput& in) {
  const CanvasScene& s = in.scene;
  const CanvasLook& look = in.look;
  const int d = in.pixelSize;
  if (s.baseGrid && d >= look.baseGridMinZoom) {
    const auto lines = baseGridLines(s.width, s.height, s.baseGrid->baseSize, s.baseGrid->iso);
    if (s.baseGrid->iso)
      slantedLines(p, lines, d, canvasColor(look.baseGridColor));
    else
      axisLines(p, lines, d, canvasColor(look.baseGridColor));
  }
  if (s.terrainOverlay && d >= look.baseGridMinZoom) {
    const QColor color = canvasColor(look.baseGridColor);
    const TerrainSettings& t = *s.terrainOverlay;
    axisLines(p, baseGridLines(s.width, s.height, t.tile, false), d, color);
    p.setPen(QPen(color, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(
        QRectF(t.baseX * d + 0.5, t.baseY * d + 0.5, 2.0 * t.tile * d - 1, 3.0 * t.tile * d - 1));
  }
  if (s.showIsoGuide && d >= look.isoGuideMinZoom)
    slantedLines(p,
                 isoGuideLines(s.width, s.height, look.isoGuideTileW, look.isoGuideRatioW,
                               look.isoGuideRatioH),
                 d, canvasColor(look.isoGuideColor));
}

void symmetryAxes(QPainter& p, const OverlayInput& in) {
  const CanvasScene& s = in.scene;
  if (!s.symmetry) return;
  const int d = in.pixelSize;
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const SymmetryGuide& g : symmetryGuides(*s.symmetry, s.width, s.height)) {
    const QLineF line(g.x0 * d, g.y0 * d, g.x1 * d, g.y1 * d);
    QPen halo(canvasColor("#ffffff"), 3);
    QColor haloColor(canvas_colors::axisHalo.r, canvas_colors::axisHalo.g,
                     canvas_colors::axisHalo.b, canvas_colors::axisHalo.a);
    halo.setColor(haloColor);
    QPen axis(canvasColor(canvas_colors::accent), 1);
    if (g.derived) {
      halo = dashedPen(haloColor, 3, 3, 3, 0);
      axis = dashedPen(canvasColor(canvas_colors::accent), 1, 3, 3, 0);
    }
    p.setPen(halo);
    p.drawLine(line);
    p.setPen(axis);
    p.drawLine(line);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
}

QFont sliceFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(11);
  return font;
}

// The overlay is clipped to the canvas, and a slice may lie anywhere an int reaches: its sides
// are worked out as doubles, and a side far outside is brought to within kOutlineReach of the
// canvas by whole dash periods (4 on and 3 off at widths 1 and 2 make 7 and 14), so what shows
// of the outline and its dashes is the same while the painter never strokes a side billions of
// points long (which it draws without dashes).
constexpr double kDashPeriod = 14;
constexpr double kOutlineReach = 8 * kDashPeriod;

double broughtNear(double side, double extent) {
  const double low = -kOutlineReach, high = extent + kOutlineReach;
  if (side < low) return side + std::ceil((low - side) / kDashPeriod) * kDashPeriod;
  if (side > high) return side - std::ceil((side - high) / kDashPeriod) * kDashPeriod;
  return side;
}

void sliceRect(QPainter& p, const QSizeF& canvas, double x, double y, double w, double h,
               const QColor& color, double width, bool dashed) {
  const QRectF r(
      QPointF(broughtNear(x + 0.5, canvas.width()), broughtNear(y + 0.5, canvas.height())),
      QPointF(broughtNear(x + 0.5 + w, canvas.width()), broughtNear(y + 0.5 + h, canvas.height())));
  const QColor halo(canvas_colors::sliceHalo.r, canvas_colors::sliceHalo.g,
                    canvas_colors::sliceHalo.b, canvas_colors::sliceHalo.a);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(halo, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.drawRect(r);
  p.setPen(dashed ? dashedPen(color, width, 4, 3, 0)
                  : QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.drawRect(r);
}

void slices(QPainter& p, const OverlayInput& in) {
  const CanvasScene& s = in.scene;
  const bool tool = s.currentTool == "slice";
  const int d = in.pixelSize;
  const QSizeF canvas(double(s.width) * d, double(s.height) * d);
  if ((s.showSlices || tool) && !s.slices.empty()) {
    const QFont font = sliceFont();
    const Slice* selected = nullptr;
    for (const Slice& slice : s.slices) {
      const bool isSelected = s.selectedSliceId && slice.id == *s.selectedSliceId;
      if (isSelected) selected = &slice;
      const QColor color = canvasColor(isSelected ? canvas_colors::accent : canvas_colors::ink);
      const double x = double(slice.x) * d, y = double(slice.y) * d;
      const double w = double(slice.w) * d, h = double(slice.h) * d;
      sliceRect(p, canvas, x, y, w, h, color, isSelected ? 2 : 1, !slice.exported);
      const double above = y - 4.0;
      const QPointF base(x + 1.0, above >= 11 ? above : y + h + 13.0);
      QPainterPath label;
      label.addText(base, font, QString::fromStdString(slice.name));
      p.setRenderHint(QPainter::Antialiasing, true);
      p.strokePath(label, QPen(QColor(255, 255, 255, 217), 3));
      p.fillPath(label, color);
      p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (tool && selected) {
      for (const SliceHandle& h : sliceHandlePoints(*selected, d)) {
        p.fillRect(QRectF(h.x - 4.5, h.y - 4.5, 9, 9), canvasColor(canvas_colors::white));
        p.fillRect(QRectF(h.x - 3.5, h.y - 3.5, 7, 7), canvasColor(canvas_colors::accent));
      }
    }
  }
  if (tool && in.gestures.state().sliceDraft) {
    const Rect& r = *in.gestures.state().sliceDraft;
    sliceRect(p, canvas, double(r.x) * d, double(r.y) * d, double(r.w) * d, double(r.h) * d,
              canvasColor(canvas_colors::accent), 1, false);
  }
}

}  // namespace

void paintOverlaysPasses(QPainter& painter, const OverlayInput& in) {
  pixelGrid(painter, in);
  guides(painter, in);
  symmetryAxes(painter, in);
  slices(painter, in);
  paintPointerPreviews(painter, in);
  paintSelectionPasses(painter, in);
}

}  // namespace zek
