// The colour-usage highlight, the selection with its marching ants and refusal shake, the
// floating pixels and the selection draft.
#include <QPainterPath>
#include <cmath>

#include "canvas/geometry/canvas_colors.hpp"
#include "canvas/geometry/cell_outline.hpp"
#include "canvas/render/overlay_painter.hpp"

namespace zek {

namespace {

constexpr int kWhiffMs = 400;

QColor rgba(const CanvasRgba& c) {
  return QColor(c.r, c.g, c.b, c.a);
}

QPainterPath outlinePath(const Selection& set, int d) {
  QPainterPath path;
  for (const GuideLine& l :
       cellOutline(set.points(), d, [&](int x, int y) { return set.contains(x, y); })) {
    path.moveTo(l.x0, l.y0);
    path.lineTo(l.x1, l.y1);
  }
  return path;
}

void colorUsage(QPainter& p, const OverlayInput& in) {
  const auto& usage = in.scene.colorUsage;
  if (!usage || usage->empty()) return;
  const int d = in.pixelSize;
  if (!in.clock.reducedMotion) {
    const std::int64_t t = ((in.clock.nowMs % 2000) + 2000) % 2000;
    if (t % 1000 < 400) {
      const QColor color = canvasColor(t < 1000 ? canvas_colors::alert : canvas_colors::white);
      for (const PixelPoint& c : usage->points()) p.fillRect(c.x * d, c.y * d, d, d, color);
    }
  }
  const QPainterPath path = outlinePath(*usage, d);
  if (d >= 4) {
    p.strokePath(path, dashedPen(canvasColor(canvas_colors::white), 1, 4, 4, 0));
    p.strokePath(path, dashedPen(canvasColor(canvas_colors::alert), 1, 4, 4, 4));
  } else {
    p.strokePath(path, QPen(canvasColor(canvas_colors::alert), 1));
  }
}

void selection(QPainter& p, const OverlayInput& in) {
  const auto& sel = in.scene.selection;
  if (!sel || sel->empty()) return;
  const int d = in.pixelSize;
  const std::int64_t e = in.clock.nowMs - in.clock.whiffStart;
  const bool whiff = in.clock.whiffStart > 0 && e < kWhiffMs;
  p.save();
  if (whiff && !in.clock.reducedMotion)
    p.translate(std::sin(e / 22.0) * 3 * (1 - e / double(kWhiffMs)), 0);
  const QColor fill = rgba(whiff ? canvas_colors::whiffFill : canvas_colors::selectionFill);
  for (const PixelPoint& c : sel->points()) p.fillRect(c.x * d, c.y * d, d, d, fill);
  const QPainterPath path = outlinePath(*sel, d);
  const double phase = in.clock.antsPhase;
  p.strokePath(path, dashedPen(canvasColor(canvas_colors::white), 1.5, 4, 4, -phase));
  p.strokePath(path, dashedPen(canvasColor(whiff ? canvas_colors::alert : canvas_colors::ink), 1.5,
                               4, 4, -phase + 4));
  p.restore();
}

void floatingOnCanvas(QPainter& p, const OverlayInput& in) {
  const auto& f = in.scene.floating;
  if (!f) return;
  const CanvasScene& s = in.scene;
  const int d = in.pixelSize;
  for (int j = 0; j < f->height && j < static_cast<int>(f->pixels.size()); ++j) {
    const auto& row = f->pixels[j];
    for (int i = 0; i < f->width && i < static_cast<int>(row.size()); ++i) {
      if (!row[i]) continue;
      const std::int64_t at = wrapIndex(f->x + i, f->y + j, s.width, s.height, s.tile);
      if (at < 0) continue;
      p.fillRect(static_cast<int>(at % s.width) * d, static_cast<int>(at / s.width) * d, d, d,
                 canvasColor(*row[i]));
    }
  }
}

void selectionDraft(QPainter& p, const OverlayInput& in) {
  const auto& draft = in.gestures.state().selection;
  if (!draft) return;
  const int d = in.pixelSize;
  const QPen pen = dashedPen(canvasColor(canvas_colors::accent), 1.5, 4, 4, -in.clock.antsPhase);
  const QColor fill = rgba(canvas_colors::draftFill);
  if (!draft->lasso) {
    const auto r = in.gestures.selectionRect();
    if (!r) return;
    const QRectF box(r->x0 * d + 0.5, r->y0 * d + 0.5, (r->x1 - r->x0 + 1) * d - 1.0,
                     (r->y1 - r->y0 + 1) * d - 1.0);
    p.fillRect(box, fill);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    return;
  }
  if (draft->points.empty()) return;
  QPolygonF polygon;
  for (const auto& [x, y] : draft->points) polygon << QPointF(x, y);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPolygon(polygon, Qt::OddEvenFill);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(polygon);
  p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

void paintSelectionPasses(QPainter& painter, const OverlayInput& in) {
  colorUsage(painter, in);
  selection(painter, in);
  floatingOnCanvas(painter, in);
  selectionDraft(painter, in);
}

void paintFloatOverflow(QPainter& p, const OverlayInput& in) {
  const auto& f = in.scene.floating;
  if (!f) return;
  const CanvasScene& s = in.scene;
  const int d = in.pixelSize;
  p.setOpacity(0.35);
  for (int j = 0; j < f->height && j < static_cast<int>(f->pixels.size()); ++j) {
    const auto& row = f->pixels[j];
    for (int i = 0; i < f->width && i < static_cast<int>(row.size()); ++i) {
      if (!row[i] || wrapIndex(f->x + i, f->y + j, s.width, s.height, s.tile) >= 0) continue;
      p.fillRect((f->x + i) * d, (f->y + j) * d, d, d, canvasColor(*row[i]));
    }
  }
  p.setOpacity(1);
  if (s.currentTool == "move" && s.moveFrame) return;
  const QColor ink = canvasColor(canvas_colors::ink);
  const double x = f->x * d, y = f->y * d, w = f->width * d, h = f->height * d;
  p.fillRect(QRectF(x + w, y + 3, 3, h), ink);
  p.fillRect(QRectF(x + 3, y + h, w - 3, 3), ink);
  p.setPen(dashedPen(canvasColor(canvas_colors::floatBorder), 1.5, 4, 4, -in.clock.antsPhase));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1));
}

}  // namespace zek
