/*
 * Draws a small square of colour over a checkerboard and names it for tooltips and screen readers.
 * The setters store their value and ask for a repaint, and those that affect the name refresh it
 * through updateLabel. The colour survives while the slot is transparent and shows again when that
 * is switched off.
 */
#include "ui/widgets/swatch_button.hpp"

#include <QPainter>

#include "core/color/color_value.hpp"
#include "ui/widgets/style_sheet.hpp"

namespace zek {

SwatchButton::SwatchButton(const QString& color, int size, QWidget* parent)
    : QAbstractButton(parent), color_(color), size_(size) {
  setFixedSize(size, size);
  setProperty("selected", false);
  updateLabel();
}

void SwatchButton::setColor(const QString& color) {
  color_ = color;
  updateLabel();
  update();
}

void SwatchButton::setSelected(bool selected) {
  selected_ = selected;
  setProperty("selected", selected);
  update();
}

void SwatchButton::setTransparent(bool transparent, const QString& name) {
  transparent_ = transparent;
  transparentName_ = name;
  updateLabel();
  update();
}

void SwatchButton::updateLabel() {
  const QString label = transparent_ ? transparentName_ : color_;
  setAccessibleName(label);
  setToolTip(label);
}

void SwatchButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A 24 px swatch gets cells of 4 px, six to a side; the floor of 2 keeps the loop's step above
  // zero for tiny sizes.
  const int cell = std::max(2, size_ / 6);
  for (int y = 0; y < height(); y += cell)
    for (int x = 0; x < width(); x += cell)
      painter.fillRect(x, y, cell, cell,
                       ((x + y) / cell) % 2 ? style::color(style::Tone::CheckerDark)
                                            : style::color(style::Tone::CheckerLight));
  // An empty colour leaves the bare checkerboard, and a colour with alpha is blended over it, so
  // the squares show through.
  if (!transparent_ && !color_.isEmpty()) {
    const Rgba c = unpackColor(parseHexColor(color_.toStdString()));
    painter.fillRect(rect(), QColor(c.r, c.g, c.b, c.a));
  }
  if (selected_) {
    painter.setPen(QPen(palette().highlight(), 2));
    // A 2 px pen straddles its line, so the rectangle is drawn 1 px in and the ring fills the
    // outer 2 px without being cut off.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

}  // namespace zek
