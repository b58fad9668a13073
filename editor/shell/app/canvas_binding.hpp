#pragma once
// The window's binding of its canvas. The canvas's edits reach the controller as the canvas
// host's own would (`ControllerEdits`), with the shell's rules where they differ: a picked
// colour returns to the shell's last drawing tool, the text draft keeps the options bar's
// font and scale, a commit may be refused with a notice, and a transform started from the
// move frame returns to the move tool. The canvas's requests of the window (the zoom, the
// status bar, the commands of its context menus, the reference picture, the resize draft)
// reach the stage, the reference picture and the shell.
#include <QPointF>
#include <optional>
#include <string>

#include "canvas/host/controller_edits.hpp"
#include "canvas/input/canvas_window.hpp"
#include "shell/app/canvas_shell.hpp"

namespace zek {

class CanvasBinding final : public ControllerEdits, public CanvasWindow {
 public:
  explicit CanvasBinding(CanvasBindingParts parts);

  void pickColor(int x, int y) override;
  void setTextDraft(const std::string& text) override;
  void stampText(int x, int y) override;
  void commitTransform() override;
  bool activateMoveFrame() override;

  void hoverPixel(std::optional<PixelPoint> pixel) override;
  void selectionDragSize(std::optional<PixelPoint> size) override;
  void zoomStep(int x, int y, bool out) override;
  void zoomToMarquee(int x0, int y0, int x1, int y1) override;
  void zoomScrub(int x, int y, int pixelSize) override;
  void sampleScreen() override;
  void runCommand(const std::string& name) override;
  void toggleUnderlay() override;
  void adjustUnderlay() override;
  void underlayToWindow() override;
  void removeUnderlay() override;
  void setUnderlayRect(const DocRect& rect) override;
  void underlayAdjusted() override;
  void setResizeDraft(const ResizeBounds& bounds) override;

 private:
  // A window point in the stage's viewport.
  QPointF stagePoint(int x, int y) const;

  CanvasShell& shell_;
  CommandRunner& commands_;
  StageView& stage_;
  const QWidget& window_;
  ReferenceUnderlay& underlay_;
  TextStamp& textDraft_;
};

}  // namespace zek
