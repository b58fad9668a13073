/*
 * Shows one reference picture by answering the frame's questions about size, drawing, picking and
 * menu from a single stored state. New state enters through setState, which refreshes the drawable
 * copy before the frame lays itself out. Drawing uses that copy, while colour picks read the
 * source pixels directly. Menu choices leave as signals and change nothing here.
 */
#include "canvas/floats/reference_float_window.hpp"

#include <QPainter>
#include <cstdio>

#include "core/view/float_zoom.hpp"

namespace zek {

ReferenceFloatWindow::ReferenceFloatWindow(FloatServices services, QWidget* parent)
    : FloatFrame(services, parent) {}

FloatSize ReferenceFloatWindow::contentSize() const {
  // Without a picture the size is 1 × 1, so the frame's arithmetic never gets an empty side;
  // menuRows uses the same fallback.
  if (!state_.source) return {1, 1};
  return {static_cast<double>(state_.source->width), static_cast<double>(state_.source->height)};
}

void ReferenceFloatWindow::setState(ReferenceFloatState state) {
  state_ = std::move(state);
  // Compares pointers, not pixels: the conversion is skipped for the same image object, so changed
  // pixels must arrive as a new object.
  if (state_.source != drawnSource_) {
    drawnSource_ = state_.source;
    const RgbaImage* s = state_.source.get();
    drawn_ =
        s && s->width > 0 && s->height > 0
            ? QImage(s->rgba.data(), s->width, s->height, s->width * 4, QImage::Format_RGBA8888)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied)
            : QImage();
  }
  setAccessibleName(QString::fromStdString(text("float.refWindowAria", {state_.name})));
  setFrameState(state_.frame);
  relayout();
}

void ReferenceFloatWindow::drawContent(QPainter& painter) {
  if (drawn_.isNull()) return;
  const double zoom = frameState().zoom;
  const double w = drawn_.width() * zoom, h = drawn_.height() * zoom;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, state_.smooth);
  painter.drawImage(QRectF(-w / 2, -h / 2, w, h), drawn_);
}

std::optional<std::string> ReferenceFloatWindow::pickColor(FloatPixel p) {
  const RgbaImage* s = state_.source.get();
  if (!s || p.x < 0 || p.y < 0 || p.x >= s->width || p.y >= s->height) return std::nullopt;
  // Widened before multiplying so large pictures don't overflow int. In a 10-wide picture, pixel
  // (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const std::size_t at = (static_cast<std::size_t>(p.y) * s->width + p.x) * 4;
  // A short buffer or a fully transparent pixel yields no colour.
  if (at + 3 >= s->rgba.size() || s->rgba[at + 3] == 0) return std::nullopt;
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", s->rgba[at], s->rgba[at + 1], s->rgba[at + 2]);
  return std::string(text);
}

std::vector<CanvasMenuRow> ReferenceFloatWindow::menuRows() {
  const FloatFrameState& f = frameState();
  const double reset = defaultImageFloatZoom(state_.source ? state_.source->width : 1,
                                             state_.source ? state_.source->height : 1);
  std::vector<CanvasMenuRow> rows;
  rows.push_back(floatMenuRow(
      text("float.pin"), [this] { emit pinToggleRequested(); }, f.pinned));
  // The reset row is disabled when the zoom already equals the default for this picture's size.
  rows.push_back(floatMenuRow(
      text("float.zoomReset", {reset}), [this, reset] { emit zoomRequested(reset); }, false,
      f.zoom == reset));
  rows.push_back(floatMenuRow(
      text("float.smooth"), [this] { emit smoothRequested(!state_.smooth); }, state_.smooth));
  rows.push_back({});
  rows.push_back(floatMenuRow(text("float.placeUnderlay"), [this] { emit placeRequested(); }));
  rows.push_back({});
  for (CanvasMenuRow& r : orientationRows()) rows.push_back(std::move(r));
  rows.push_back({});
  rows.push_back(floatMenuRow(text("float.closeWindow"), [this] { emit closeRequested(); }));
  return rows;
}

}  // namespace zek
