#pragma once
// A reference picture in a floating window: zoom by any factor, turned and mirrored for the
// view only, smooth or hard pixels, an eyedropper while that tool is active, and the way to
// lay the picture under the canvas.
#include <QImage>
#include <memory>

#include "canvas/floats/float_frame.hpp"
#include "core/raster/rgba_image.hpp"

namespace zek {

struct ReferenceFloatState {
  FloatFrameState frame;
  std::string name;
  std::shared_ptr<const RgbaImage> source;
  bool smooth = true;
};

class ReferenceFloatWindow : public FloatFrame {
  Q_OBJECT

 public:
  explicit ReferenceFloatWindow(FloatServices services, QWidget* parent = nullptr);

  void setState(ReferenceFloatState state);
  std::vector<CanvasMenuRow> menuRows() override;

 signals:
  // Smooth or hard pixels.
  void smoothRequested(bool on);
  // The picture to be laid under the canvas.
  void placeRequested();

 protected:
  FloatSize contentSize() const override;
  FloatWindow::Kind kind() const override { return FloatWindow::Kind::Image; }
  void drawContent(QPainter& painter) override;
  std::optional<std::string> pickColor(FloatPixel pixel) override;
  QString titleText() const override { return QString::fromStdString(state_.name); }
  QString barHint() const override { return QString::fromStdString(text("float.refBarHint")); }
  QString closeHint() const override { return QString::fromStdString(text("float.refCloseHint")); }
  std::vector<FooterItem> footerItems() override { return orientationItems(); }

 private:
  ReferenceFloatState state_;
  std::shared_ptr<const RgbaImage> drawnSource_;
  QImage drawn_;
};

}  // namespace zek
