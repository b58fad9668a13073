#include "canvas/host/controller_edits.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "controller/editor_controller.hpp"

namespace zek {

namespace {

constexpr std::array<std::string_view, 9> kDrawingTools{
    "pen", "fill", "gradient", "line", "polyline", "rect", "rect-fill", "ellipse", "ellipse-fill"};

// The font the canvas's own text draft is stamped in.
constexpr std::string_view kStampFont = "k5x7";

}  // namespace

void ControllerEdits::followTool(const std::string& tool) {
  if (std::find(kDrawingTools.begin(), kDrawingTools.end(), tool) != kDrawingTools.end())
    lastDrawingTool_ = tool;
}

void ControllerEdits::startStroke() {
  controller_.strokes().start();
}

void ControllerEdits::drawPixel(int x, int y, bool erase, bool alt) {
  controller_.strokes().setPixel(x, y, erase, alt);
}

void ControllerEdits::endStroke() {
  controller_.endStroke();
}

void ControllerEdits::fill(int x, int y) {
  controller_.canvasActions().fill(x, y);
}

void ControllerEdits::pickColor(int x, int y) {
  const auto color = controller_.canvasActions().getPixelColor(x, y);
  if (!color || *color == "transparent") return;
  controller_.tools().setCurrentColor(*color);
  if (controller_.tools().currentTool() == "eyedropper")
    controller_.setCurrentTool(lastDrawingTool_);
}

void ControllerEdits::drawShape(int x0, int y0, int x1, int y1,
                                const std::optional<LinePattern>& pattern) {
  controller_.canvasActions().drawShape(x0, y0, x1, y1, pattern);
}

void ControllerEdits::drawGradient(int x0, int y0, int x1, int y1) {
  controller_.canvasActions().drawGradient(x0, y0, x1, y1);
}

TextStamp ControllerEdits::textStamp() const {
  return {textDraft_, std::string(kStampFont)};
}

void ControllerEdits::stampText(int x, int y) {
  if (!textDraft_.empty()) controller_.canvasActions().stampText(x, y, textStamp());
}

void ControllerEdits::setSelection(std::optional<Selection> selection) {
  controller_.selectionAndMove().setSelection(std::move(selection));
}

void ControllerEdits::selectSimilar(int x, int y, SelectionMode mode) {
  controller_.selectionActions().selectSimilarAt(x, y, mode);
}

void ControllerEdits::previewSimilar(int x, int y, SelectionMode mode, double tolerance) {
  controller_.selectionActions().previewSimilar(x, y, mode, tolerance);
}

void ControllerEdits::commitSimilarPreview() {
  controller_.selectionAndMove().commitPreview();
}

void ControllerEdits::cancelSimilarPreview() {
  controller_.selectionAndMove().cancelPreview();
}

void ControllerEdits::clearSelection() {
  controller_.selectionAndMove().setSelection(std::nullopt);
}

void ControllerEdits::invertSelection() {
  controller_.selectionActions().invertSelection();
}

std::optional<PixelPoint> ControllerEdits::beginMove(int x, int y, bool pick,
                                                     std::optional<bool> allLayers) {
  return controller_.moveActions().beginMove(x, y, pick, allLayers);
}

std::optional<PixelPoint> ControllerEdits::beginCopyDrag() {
  return controller_.moveActions().beginCopyDrag();
}

bool ControllerEdits::armMoveTarget(int x, int y, bool pick) {
  return controller_.moveActions().armMoveTarget(x, y, pick);
}

void ControllerEdits::disarmMoveTarget() {
  controller_.selectionAndMove().disarmMove();
}

void ControllerEdits::moveFloating(int x, int y) {
  controller_.selectionAndMove().moveFloatingTo(x, y);
}

void ControllerEdits::commitFloating() {
  controller_.clipboardActions().commitFloating();
}

void ControllerEdits::cancelFloating() {
  controller_.clipboardActions().cancelFloating();
}

void ControllerEdits::moveSymmetryCenter(double ax2, double by2) {
  controller_.symmetryActions().moveSymmetryCenter(ax2, by2);
}

void ControllerEdits::resetSymmetryCenter() {
  controller_.symmetryActions().resetSymmetryCenter();
}

void ControllerEdits::createSlice(const Rect& r) {
  controller_.sliceActions().addSlice({r.x, r.y, r.w, r.h, std::nullopt});
}

void ControllerEdits::updateSlice(const EntityId& id, const Rect& r) {
  controller_.sliceActions().updateSlice(id, Json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}});
}

void ControllerEdits::selectSlice(const std::optional<EntityId>& id) {
  controller_.sliceActions().setSelectedSliceId(id);
}

void ControllerEdits::setCorners(const Quad& corners) {
  controller_.transformActions().setTransformCorners({corners.begin(), corners.end()});
}

void ControllerEdits::setPivot(Point pivot) {
  controller_.transformActions().setTransformPivot(pivot.x, pivot.y);
}

void ControllerEdits::startGesture() {
  controller_.transformActions().armWarpCheckpoint();
}

void ControllerEdits::commitTransform() {
  controller_.transformActions().commitTransform();
}

bool ControllerEdits::activateMoveFrame() {
  if (controller_.selectionAndMove().floating()) controller_.clipboardActions().commitFloating();
  if (!controller_.moveActions().beginTransformFromMoveFrame()) return false;
  controller_.transformActions().armWarpCheckpoint();
  controller_.setCurrentTool("transform");
  return true;
}

void ControllerEdits::addPin(Point at) {
  controller_.transformActions().addPin(at.x, at.y);
}

void ControllerEdits::movePin(int index, Point to) {
  controller_.transformActions().movePin(index, to.x, to.y);
}

void ControllerEdits::moveAnchors(const std::vector<AnchorMove>& moves) {
  controller_.transformActions().moveMeshAnchors(moves);
}

void ControllerEdits::moveHandle(std::string_view edge, int index, std::string_view handle,
                                 Point to) {
  controller_.transformActions().moveMeshHandle(edge, index, handle, to.x, to.y);
}

void ControllerEdits::splitEdge(std::string_view edge, int index, double t) {
  controller_.transformActions().splitMeshEdge(edge, index, t);
}

void ControllerEdits::deleteLine(std::string_view edge, int index) {
  controller_.transformActions().deleteMeshLine(edge, index);
}

void ControllerEdits::addPathPoint(int x, int y) {
  controller_.tweenSessionActions().addPathPoint(x, y);
}

void ControllerEdits::movePathPoint(int index, int x, int y) {
  controller_.tweenSessionActions().movePathPoint(index, x, y);
}

void ControllerEdits::removeLastPathPoint() {
  controller_.tweenSessionActions().removeLastPathPoint();
}

}  // namespace zek
