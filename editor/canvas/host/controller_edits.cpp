/*
 * Forwards canvas gestures to the controller parts that carry them out. Most methods are a single
 * call; the exceptions are picking a colour, stamping text and turning the move frame into a
 * transform, which combine calls or check first. The only state kept here is the text draft and
 * the last drawing tool, which the host updates through followTool at each scene build.
 */
#include "canvas/host/controller_edits.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace zek {

namespace {

// The tools the eyedropper may return to. The eraser is not among them, so going from pen to
// eraser to eyedropper leads back to the pen.
constexpr std::array<std::string_view, 9> kDrawingTools{
    "pen", "fill", "gradient", "line", "polyline", "rect", "rect-fill", "ellipse", "ellipse-fill"};

// The font the canvas's own text draft is stamped in.
constexpr std::string_view kStampFont = "k5x7";

}  // namespace

// Other tools leave the remembered one alone, which is how it survives the switch to the
// eyedropper itself.
void ControllerEdits::followTool(const std::string& tool) {
  if (std::find(kDrawingTools.begin(), kDrawingTools.end(), tool) != kDrawingTools.end())
    lastDrawingTool_ = tool;
}

void ControllerEdits::startStroke() {
  parts_.strokes.start();
}

void ControllerEdits::drawPixel(int x, int y, bool erase, bool alt) {
  parts_.strokes.setPixel(x, y, erase, alt);
}

// Ends through the document port, although the stroke starts and draws on the stroke engine.
void ControllerEdits::endStroke() {
  parts_.document.endStroke();
}

void ControllerEdits::fill(int x, int y) {
  parts_.canvas.fill(x, y);
}

void ControllerEdits::pickColor(int x, int y) {
  const auto color = parts_.canvas.getPixelColor(x, y);
  // No colour at all, like a transparent pixel, leaves both the foreground and the tool unchanged.
  if (!color || *color == "transparent") return;
  parts_.tools.setCurrentColor(*color);
  // Picking while another tool is current changes the colour and keeps that tool.
  if (parts_.tools.currentTool() == "eyedropper") parts_.document.setCurrentTool(lastDrawingTool_);
}

void ControllerEdits::drawShape(int x0, int y0, int x1, int y1,
                                const std::optional<LinePattern>& pattern) {
  parts_.canvas.drawShape(x0, y0, x1, y1, pattern);
}

void ControllerEdits::drawGradient(int x0, int y0, int x1, int y1) {
  parts_.canvas.drawGradient(x0, y0, x1, y1);
}

// Pairs the draft with the fixed stamp font and leaves the stamp's other fields at their defaults.
// The host uses the same value for its preview, so preview and stamp agree.
TextStamp ControllerEdits::textStamp() const {
  return {textDraft_, std::string(kStampFont)};
}

void ControllerEdits::stampText(int x, int y) {
  if (!textDraft_.empty()) parts_.canvas.stampText(x, y, textStamp());
}

void ControllerEdits::setSelection(std::optional<Selection> selection) {
  parts_.selection.setSelection(std::move(selection));
}

void ControllerEdits::selectSimilar(int x, int y, SelectionMode mode) {
  parts_.selectionActions.selectSimilarAt(x, y, mode);
}

void ControllerEdits::previewSimilar(int x, int y, SelectionMode mode, double tolerance) {
  parts_.selectionActions.previewSimilar(x, y, mode, tolerance);
}

// Previewing, committing and cancelling are separate calls: previewSimilar goes through the
// selection actions, while the outcome is settled on the selection state.
void ControllerEdits::commitSimilarPreview() {
  parts_.selection.commitPreview();
}

void ControllerEdits::cancelSimilarPreview() {
  parts_.selection.cancelPreview();
}

// Clearing is setting an empty selection, the same path as setSelection with no value.
void ControllerEdits::clearSelection() {
  parts_.selection.setSelection(std::nullopt);
}

void ControllerEdits::invertSelection() {
  parts_.selectionActions.invertSelection();
}

std::optional<PixelPoint> ControllerEdits::beginMove(int x, int y, bool pick,
                                                     std::optional<bool> allLayers) {
  return parts_.move.beginMove(x, y, pick, allLayers);
}

std::optional<PixelPoint> ControllerEdits::beginCopyDrag() {
  return parts_.move.beginCopyDrag();
}

bool ControllerEdits::armMoveTarget(int x, int y, bool pick) {
  return parts_.move.armMoveTarget(x, y, pick);
}

void ControllerEdits::disarmMoveTarget() {
  parts_.selection.disarmMove();
}

// Moving touches just the selection state; putting the pixels down or dropping them goes through
// the clipboard actions below.
void ControllerEdits::moveFloating(int x, int y) {
  parts_.selection.moveFloatingTo(x, y);
}

void ControllerEdits::commitFloating() {
  parts_.clipboard.commitFloating();
}

void ControllerEdits::cancelFloating() {
  parts_.clipboard.cancelFloating();
}

void ControllerEdits::moveSymmetryCenter(double ax2, double by2) {
  parts_.symmetry.moveSymmetryCenter(ax2, by2);
}

void ControllerEdits::resetSymmetryCenter() {
  parts_.symmetry.resetSymmetryCenter();
}

void ControllerEdits::createSlice(const Rect& r) {
  parts_.slices.addSlice({r.x, r.y, r.w, r.h, std::nullopt});
}

// Sends only the four rectangle fields, keyed by name.
void ControllerEdits::updateSlice(const EntityId& id, const Rect& r) {
  parts_.slices.updateSlice(id, Json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}});
}

void ControllerEdits::selectSlice(const std::optional<EntityId>& id) {
  parts_.slices.setSelectedSliceId(id);
}

// Copies the fixed set of corners into the list the transform actions take, keeping their order.
void ControllerEdits::setCorners(const Quad& corners) {
  parts_.transformActions.setTransformCorners({corners.begin(), corners.end()});
}

void ControllerEdits::setPivot(Point pivot) {
  parts_.transformActions.setTransformPivot(pivot.x, pivot.y);
}

// Arms the warp checkpoint at the start of a gesture, before the calls that move corners, pins or
// mesh points.
void ControllerEdits::startGesture() {
  parts_.transformActions.armWarpCheckpoint();
}

void ControllerEdits::commitTransform() {
  parts_.transformActions.commitTransform();
}

// The order matters: floating pixels are committed first, then the transform begins, then the
// checkpoint is armed and the tool changes. When no transform can begin, the answer is false and
// the tool stays, but pixels that were floating have already gone through the commit.
bool ControllerEdits::activateMoveFrame() {
  if (parts_.selection.floating()) parts_.clipboard.commitFloating();
  if (!parts_.move.beginTransformFromMoveFrame()) return false;
  parts_.transformActions.armWarpCheckpoint();
  parts_.document.setCurrentTool("transform");
  return true;
}

void ControllerEdits::addPin(Point at) {
  parts_.transformActions.addPin(at.x, at.y);
}

void ControllerEdits::movePin(int index, Point to) {
  parts_.transformActions.movePin(index, to.x, to.y);
}

// Takes the whole batch of anchor moves in one call, unlike movePin, which moves one point at a
// time.
void ControllerEdits::moveAnchors(const std::vector<AnchorMove>& moves) {
  parts_.transformActions.moveMeshAnchors(moves);
}

void ControllerEdits::moveHandle(std::string_view edge, int index, std::string_view handle,
                                 Point to) {
  parts_.transformActions.moveMeshHandle(edge, index, handle, to.x, to.y);
}

void ControllerEdits::splitEdge(std::string_view edge, int index, double t) {
  parts_.transformActions.splitMeshEdge(edge, index, t);
}

void ControllerEdits::deleteLine(std::string_view edge, int index) {
  parts_.transformActions.deleteMeshLine(edge, index);
}

// Motion path points belong to the tween session, not to the transform, and are given in whole
// cells.
void ControllerEdits::addPathPoint(int x, int y) {
  parts_.tweenSessionActions.addPathPoint(x, y);
}

void ControllerEdits::movePathPoint(int index, int x, int y) {
  parts_.tweenSessionActions.movePathPoint(index, x, y);
}

void ControllerEdits::removeLastPathPoint() {
  parts_.tweenSessionActions.removeLastPathPoint();
}

}  // namespace zek
