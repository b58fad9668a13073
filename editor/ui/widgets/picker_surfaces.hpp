#pragma once
// The colour picker's square (saturation across, value or lightness up) and hue strip:
// small bitmaps stretched to the widget; a primary-button press or drag picks a point.
#include <QImage>
#include <QWidget>
#include <functional>

#include "ui/widgets/color_models.hpp"

namespace zek {

class PickerSquare : public QWidget {
 public:
  explicit PickerSquare(QWidget* parent = nullptr);

  std::function<void(double x, double y)> onPick;
  void present(PickerMode mode, const PickerPosition& position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void pick(QPointF point);

  QImage image_{72, 72, QImage::Format_RGB32};
  PickerMode mode_ = PickerMode::Okhsl;
  std::optional<double> drawnHue_;
  std::optional<PickerMode> drawnMode_;
  PickerPosition position_;
};

class HueStrip : public QWidget {
 public:
  explicit HueStrip(QWidget* parent = nullptr);

  std::function<void(double h)> onPick;
  void present(PickerMode mode, double hue);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QImage image_{1, 64, QImage::Format_RGB32};
  std::optional<PickerMode> drawnMode_;
  double hue_ = 0;
};

}  // namespace zek
