/*
 * Paints the picker's two surfaces and turns presses and drags on them into numbers. The owner
 * hands in mode and position through present, which refills the small bitmap if it is out of date
 * and asks for a repaint; paintEvent then stretches the bitmap and draws the ring on top. Input
 * goes the other way, through onPick, and moves nothing here: the ring shifts once the owner calls
 * present with the new position.
 */
#include "ui/widgets/picker_surfaces.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "core/color/color_value.hpp"

namespace zek {
namespace {

QRgb rgbOf(const std::string& hex) {
  const Rgba c = unpackColor(parseHexColor(hex));
  return qRgb(c.r, c.g, c.b);
}

void drawCursor(QPainter& painter, QPointF at) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(at, 5, 5);
}

}  // namespace

// 112 px high: over a laptop's short window the palette's grid still shows under the picker.
PickerSquare::PickerSquare(QWidget* parent) : QWidget(parent) {
  setMinimumSize(144, 112);
  setAccessibleName("square");
}

void PickerSquare::present(PickerMode mode, const PickerPosition& position) {
  position_ = position;
  mode_ = mode;
  // The bitmap depends on mode and hue alone, so moving about at one hue refills nothing. Both
  // drawn fields start empty, which makes the first call fill it.
  if (drawnMode_ != mode || drawnHue_ != position.h) {
    // Row 0 is y = 1 and row 71 is y = 0; dividing by 71 rather than 72 lets the last column and
    // row reach the ends exactly.
    for (int r = 0; r < 72; ++r)
      for (int c = 0; c < 72; ++c)
        image_.setPixel(c, r, rgbOf(colorAtPosition(mode, {position.h, c / 71.0, 1 - r / 71.0})));
    drawnMode_ = mode;
    drawnHue_ = position.h;
  }
  setAccessibleDescription(QString::fromStdString(squareValueText(mode, position)));
  update();
}

void PickerSquare::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(rect(), image_);
  drawCursor(painter, {position_.x * width(), (1 - position_.y) * height()});
}

void PickerSquare::pick(QPointF point) {
  // Widget y grows downwards and the position's y upwards, so it is flipped here just as
  // paintEvent flips it back.
  if (onPick) onPick(squareAxis(point.x(), width()), 1 - squareAxis(point.y(), height()));
}

void PickerSquare::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pick(event->position());  // the grab keeps moves here
}

void PickerSquare::mouseMoveEvent(QMouseEvent* event) {
  // A move event has no button() of its own; the held ones are in buttons().
  if (event->buttons() & Qt::LeftButton) pick(event->position());
}

HueStrip::HueStrip(QWidget* parent) : QWidget(parent) {
  setMinimumSize(16, 112);
}

void HueStrip::present(PickerMode mode, double hue) {
  hue_ = hue;
  // The strip runs through the whole hue range, so a new hue only moves the ring and a new mode
  // alone refills the bitmap.
  if (drawnMode_ != mode) {
    const bool hsv = mode == PickerMode::Hsv;
    for (int i = 0; i < 64; ++i)
      image_.setPixel(0, i,
                      rgbOf(colorAtPosition(hsv ? PickerMode::Hsv : PickerMode::Okhsl,
                                            {i / 63.0, 1, hsv ? 1 : 0.65})));
    drawnMode_ = mode;
  }
  setAccessibleDescription(QString::fromStdString(hueValueText(hue)));
  update();
}

void HueStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(rect(), image_);
  drawCursor(painter, {width() / 2.0, hue_ * height()});
}

void HueStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onPick)
    onPick(stripHue(event->position().y(), height()));
}

void HueStrip::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) && onPick)
    onPick(stripHue(event->position().y(), height()));
}

}  // namespace zek
