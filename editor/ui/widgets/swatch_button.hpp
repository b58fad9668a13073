#pragma once
// A colour swatch on a checkerboard: a colour text ("#rrggbb" or "#rrggbbaa"), or the
// transparent slot.
#include <QAbstractButton>

#include "ui/widgets/style_sheet.hpp"

namespace zek {

class SwatchButton : public QAbstractButton {
 public:
  explicit SwatchButton(const QString& color = {}, int size = style::kSwatchSize,
                        QWidget* parent = nullptr);

  void setColor(const QString& color);
  QString color() const { return color_; }
  void setSelected(bool selected);
  bool selected() const { return selected_; }
  // The transparent slot is named `name` (in the interface's language).
  void setTransparent(bool transparent, const QString& name);
  bool transparent() const { return transparent_; }
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void updateLabel();

  QString color_;
  int size_;
  bool selected_ = false;
  bool transparent_ = false;
  QString transparentName_;
};

}  // namespace zek
