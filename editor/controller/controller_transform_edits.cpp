// The overlays' edits of the open transform session and what they draw of it. An edit that changes
// the parameters shows a new preview.
#include "controller/actions/transform_actions.hpp"
#include "core/model/cels.hpp"

namespace zek {
namespace {

template <class Kind>
const Kind* sessionParams(const std::optional<TransformSession>& s) {
  return s ? std::get_if<Kind>(&s->params) : nullptr;
}

}  // namespace

void TransformActions::setTransformPivot(double x, double y) {
  transforms_.setPivot(x, y);
}

void TransformActions::setTransformCorners(const std::vector<Point>& corners) {
  if (transforms_.setCorners(corners)) host_.republish();
}

void TransformActions::addPin(double x, double y) {
  if (transforms_.addPin(x, y)) host_.republish();
}

void TransformActions::movePin(int index, double x, double y) {
  if (transforms_.movePin(index, x, y)) host_.republish();
}

void TransformActions::moveMeshAnchors(const std::vector<AnchorMove>& moves) {
  if (transforms_.moveMeshAnchors(moves)) host_.republish();
}

void TransformActions::setMeshDivisions(double cols, double rows) {
  const Document& doc = host_.attached().doc();
  if (transforms_.setMeshDivisions(cols, rows, doc.width, doc.height)) host_.republish();
}

void TransformActions::setMeshHandles(bool on) {
  if (transforms_.setMeshHandles(on)) host_.republish();
}

void TransformActions::splitMeshEdge(std::string_view edge, int index, double t) {
  const Document& doc = host_.attached().doc();
  if (transforms_.splitMeshEdge(edge, index, t, doc.width, doc.height)) host_.republish();
}

void TransformActions::deleteMeshLine(std::string_view edge, int index) {
  const Document& doc = host_.attached().doc();
  if (transforms_.deleteMeshLine(edge, index, doc.width, doc.height)) host_.republish();
}

void TransformActions::moveMeshHandle(std::string_view edge, int index, std::string_view handle,
                                      double x, double y) {
  if (transforms_.moveMeshHandle(edge, index, handle, x, y)) host_.republish();
}

std::optional<std::string> TransformActions::transformKind() const {
  const auto& s = transforms_.session();
  if (!s) return std::nullopt;
  return std::string(deformerKind(s->params));
}

std::optional<std::array<Point, 4>> TransformActions::transformCorners() const {
  const auto* ft = sessionParams<FreeTransformParams>(transforms_.session());
  if (!ft) return std::nullopt;
  return ft->corners;
}

std::optional<std::array<Point, 4>> TransformActions::transformSrcCorners() const {
  const auto* ft = sessionParams<FreeTransformParams>(transforms_.session());
  if (!ft) return std::nullopt;
  return ft->srcCorners;
}

std::optional<Point> TransformActions::transformPivot() const {
  const auto& s = transforms_.session();
  if (!s) return std::nullopt;
  return s->pivot;
}

int TransformActions::transformTargetCount() const {
  const auto& s = transforms_.session();
  return s ? static_cast<int>(s->targets.size()) : 0;
}

std::optional<EntityId> TransformActions::transformTweenId() const {
  const auto& s = transforms_.session();
  return s ? s->tweenId : std::nullopt;
}

bool TransformActions::transformTweenPending() const {
  const auto& s = transforms_.session();
  return s && s->tweenRange;
}

std::optional<std::vector<PuppetPin>> TransformActions::puppetPins() const {
  const auto* puppet = sessionParams<PuppetParams>(transforms_.session());
  if (!puppet) return std::nullopt;
  return puppet->pins;
}

}  // namespace zek
