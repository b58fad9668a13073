#pragma once
// The canvas's edits as calls on the editor controller's parts, each reaching the part that
// owns it: strokes on the stroke engine, the one-shot tools, lifting and putting down pixels
// and the transform session on their actions (they keep the document and the view in step);
// the selection, the wand's preview, the floating pixels' place and the move target on the
// selection and move state; the slice chosen on the slice actions; the end of a stroke and a
// change of tool through the canvas's document port. `CanvasHost` binds one to its view; the
// shell's binding extends it with the window's rules (the colour picked, the text draft with
// its font, a commit that is refused, the tool a transform returns to).
#include <optional>
#include <string>

#include "canvas/host/canvas_parts.hpp"
#include "canvas/input/canvas_edits.hpp"
#include "canvas/overlays/session_edits.hpp"
#include "controller/tools/text_stamp.hpp"

namespace zek {

class ControllerEdits : public CanvasEdits, public SessionEdits {
 public:
  explicit ControllerEdits(const CanvasEditParts& parts) : parts_(parts) {}

  // The tool the eyedropper goes back to: the last drawing tool the canvas was shown with.
  void followTool(const std::string& tool);
  // The draft typed in the canvas's text box as it is stamped (in the stamp font).
  TextStamp textStamp() const;

  void startStroke() override;
  void drawPixel(int x, int y, bool erase, bool alt) override;
  void endStroke() override;
  void fill(int x, int y) override;
  // A picked colour becomes the foreground; the eyedropper tool goes back to the last drawing
  // tool. A transparent pixel changes nothing.
  void pickColor(int x, int y) override;
  void drawShape(int x0, int y0, int x1, int y1,
                 const std::optional<LinePattern>& pattern) override;
  void drawGradient(int x0, int y0, int x1, int y1) override;
  void setTextDraft(const std::string& text) override { textDraft_ = text; }
  // An empty draft stamps nothing.
  void stampText(int x, int y) override;

  void setSelection(std::optional<Selection> selection) override;
  void selectSimilar(int x, int y, SelectionMode mode) override;
  void previewSimilar(int x, int y, SelectionMode mode, double tolerance) override;
  void commitSimilarPreview() override;
  void cancelSimilarPreview() override;
  void clearSelection() override;
  void invertSelection() override;

  std::optional<PixelPoint> beginMove(int x, int y, bool pick,
                                      std::optional<bool> allLayers) override;
  std::optional<PixelPoint> beginCopyDrag() override;
  bool armMoveTarget(int x, int y, bool pick) override;
  void disarmMoveTarget() override;
  void moveFloating(int x, int y) override;
  void commitFloating() override;
  void cancelFloating() override;

  void moveSymmetryCenter(double ax2, double by2) override;
  void resetSymmetryCenter() override;

  void createSlice(const Rect& rect) override;
  void updateSlice(const EntityId& id, const Rect& rect) override;
  void selectSlice(const std::optional<EntityId>& id) override;

  void setCorners(const Quad& corners) override;
  void setPivot(Point pivot) override;
  void startGesture() override;
  void commitTransform() override;
  // The move frame becomes a free transform of what the move tool would take; floating
  // pixels are put down first.
  bool activateMoveFrame() override;
  void addPin(Point at) override;
  void movePin(int index, Point to) override;
  void moveAnchors(const std::vector<AnchorMove>& moves) override;
  void moveHandle(std::string_view edge, int index, std::string_view handle, Point to) override;
  void splitEdge(std::string_view edge, int index, double t) override;
  void deleteLine(std::string_view edge, int index) override;
  void addPathPoint(int x, int y) override;
  void movePathPoint(int index, int x, int y) override;
  void removeLastPathPoint() override;

 protected:
  CanvasEditParts parts_;

 private:
  std::string textDraft_;
  std::string lastDrawingTool_ = "pen";
};

}  // namespace zek
