#pragma once
// The stage: the scrollable area in the middle of the window that holds the canvas at its
// pixel size, with room around it so that any part of the canvas can be scrolled to the
// centre. Wheel (and Control-wheel, pinch) zoom around the pointer. The canvas widget fills
// the visible area and is told the pixel size and where the canvas's top-left lies in it.
#include <QAbstractScrollArea>
#include <functional>
#include <string>

#include "shell/stage/stage_input.hpp"
#include "shell/stage/stage_model.hpp"

namespace zek {

class StageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit StageView(QWidget* parent = nullptr);

  // The widget that draws the canvas; it fills the viewport.
  void setCanvasWidget(QWidget* canvas);
  QWidget* canvasWidget() const { return canvas_; }
  // The setting zoom.wheel and zoom.center ("cursor" or "view"), read at each turn.
  void setZoomSettings(std::function<std::string()> wheel, std::function<std::string()> centre) {
    wheelSetting_ = std::move(wheel);
    centreSetting_ = std::move(centre);
  }

  const StageModel& model() const { return model_; }
  int pixelSize() const { return model_.pixelSize(); }
  // The canvas's top-left in viewport coordinates.
  QPoint canvasOffset() const;

  void setCanvasSize(int width, int height);
  // The zoom entries: each keeps a point in place as its rule says, then updates the view.
  void setZoom(int size, std::optional<QPointF> pointer, std::optional<ZoomAnchorMode> mode);
  void zoomInStep();
  void zoomOutStep();
  void fit();
  void zoomToMarquee(QPointF a, QPointF b);  // viewport points
  // The canvas was dragged (the hand tool, Space) so that its top-left lies at this viewport
  // point: the stage scrolls to match, within its area.
  void panTo(QPoint canvasOffset);
  void restore(int pixelSize, std::optional<StageScroll> scroll);

 signals:
  // After every change: the pixel size and the canvas's top-left (viewport coordinates),
  // which the canvas widget takes.
  void placed(int pixelSize, QPoint canvasOffset);
  // After every change of the pixel size or the canvas's place.
  void viewChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  ZoomAnchorMode settingMode() const;
  // Bars, the canvas widget's place and size from the model.
  void apply();

  StageModel model_;
  StageWheel wheel_;
  QWidget* canvas_ = nullptr;
  std::function<std::string()> wheelSetting_;
  std::function<std::string()> centreSetting_;
  bool applying_ = false;
  double pinchBase_ = 0;
  double pinchScale_ = 1;
};

}  // namespace zek
