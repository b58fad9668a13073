// The overlays' edits of the open transform session, what they draw of it, and the move
// frame. An edit that changes the parameters shows a new preview.
#include "controller/editor_controller.hpp"
#include "core/model/cels.hpp"
#include "core/selection/bounds.hpp"

namespace zek {
namespace {

template <class Kind>
const Kind* sessionParams(const std::optional<TransformSession>& s) {
  return s ? std::get_if<Kind>(&s->params) : nullptr;
}

}  // namespace

void EditorController::setTransformPivot(double x, double y) {
  transforms_.setPivot(x, y);
}

void EditorController::setTransformCorners(const std::vector<Point>& corners) {
  if (transforms_.setCorners(corners)) republish();
}

void EditorController::addPin(double x, double y) {
  if (transforms_.addPin(x, y)) republish();
}

void EditorController::movePin(int index, double x, double y) {
  if (transforms_.movePin(index, x, y)) republish();
}

void EditorController::moveMeshAnchors(const std::vector<AnchorMove>& moves) {
  if (transforms_.moveMeshAnchors(moves)) republish();
}

void EditorController::setMeshDivisions(double cols, double rows) {
  const Document& doc = attached_.doc();
  if (transforms_.setMeshDivisions(cols, rows, doc.width, doc.height)) republish();
}

void EditorController::setMeshHandles(bool on) {
  if (transforms_.setMeshHandles(on)) republish();
}

void EditorController::splitMeshEdge(std::string_view edge, int index, double t) {
  const Document& doc = attached_.doc();
  if (transforms_.splitMeshEdge(edge, index, t, doc.width, doc.height)) republish();
}

void EditorController::deleteMeshLine(std::string_view edge, int index) {
  const Document& doc = attached_.doc();
  if (transforms_.deleteMeshLine(edge, index, doc.width, doc.height)) republish();
}

void EditorController::moveMeshHandle(std::string_view edge, int index, std::string_view handle,
                                      double x, double y) {
  if (transforms_.moveMeshHandle(edge, index, handle, x, y)) republish();
}

std::optional<std::string> EditorController::transformKind() const {
  const auto& s = transforms_.session();
  if (!s) return std::nullopt;
  return std::string(deformerKind(s->params));
}

std::optional<std::array<Point, 4>> EditorController::transformCorners() const {
  const auto* ft = sessionParams<FreeTransformParams>(transforms_.session());
  if (!ft) return std::nullopt;
  return ft->corners;
}

std::optional<std::array<Point, 4>> EditorController::transformSrcCorners() const {
  const auto* ft = sessionParams<FreeTransformParams>(transforms_.session());
  if (!ft) return std::nullopt;
  return ft->srcCorners;
}

std::optional<Point> EditorController::transformPivot() const {
  const auto& s = transforms_.session();
  if (!s) return std::nullopt;
  return s->pivot;
}

int EditorController::transformTargetCount() const {
  const auto& s = transforms_.session();
  return s ? static_cast<int>(s->targets.size()) : 0;
}

std::optional<EntityId> EditorController::transformTweenId() const {
  const auto& s = transforms_.session();
  return s ? s->tweenId : std::nullopt;
}

bool EditorController::transformTweenPending() const {
  const auto& s = transforms_.session();
  return s && s->tweenRange;
}

std::optional<std::vector<PuppetPin>> EditorController::puppetPins() const {
  const auto* puppet = sessionParams<PuppetParams>(transforms_.session());
  if (!puppet) return std::nullopt;
  return puppet->pins;
}

// With floating pixels, the box of their set entries where they float; otherwise, once the
// move tool has something to take, the union of its targets' content inside the selection.
std::optional<Rect> EditorController::moveFrameBounds() const {
  if (tools_.currentTool() != "move" || transforms_.open()) return std::nullopt;
  if (const auto& floating = selection_.floating())
    return gridBounds(floating->pixels, floating->width, floating->height, floating->x,
                      floating->y);
  if (!selection_.moveArmed() && !selection_.selection() && existingSelectedLayers() < 2)
    return std::nullopt;
  const Document& doc = attached_.doc();
  const SelectionMaskRecord* record = selection_.mask(doc.width, doc.height);
  std::optional<MaskView> mask;
  if (record) mask = MaskView(record->mask);
  BoundsAccumulator acc;
  for (const EntityId& id : moveTargets(std::nullopt)) {
    if (celLocked(id, attached_.frameId)) continue;
    const Cel* cel = getCel(doc, id, attached_.frameId);
    if (!cel || !cel->pixels) continue;
    if (auto box = contentBounds(*cel->pixels, doc.width, doc.height, mask)) {
      acc.add(box->x, box->y);
      acc.add(box->x + box->w - 1, box->y + box->h - 1);
    }
  }
  return acc.rect();
}

}  // namespace zek
