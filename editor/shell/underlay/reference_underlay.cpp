#include "shell/underlay/reference_underlay.hpp"

#include "core/util/json.hpp"
#include "shell/underlay/reference_pictures.hpp"

namespace zek {

ReferenceUnderlay::ReferenceUnderlay(FloatWindowStore& store, UnderlayInputs inputs)
    : store_(store), in_(std::move(inputs)) {}

const FloatWindow* ReferenceUnderlay::active() const {
  return store_.placedReference(in_.activeTab());
}

void ReferenceUnderlay::place(const std::string& floatId) {
  const FloatWindow* picture = store_.get(floatId);
  if (!picture || picture->kind != FloatWindow::Kind::Image) return;
  const auto [w, h] = in_.canvasSize();
  store_.placeFloat(floatId, fitUnderlay(w, h, turnedSize(*picture)));
  adjust_ = true;
  emit changed();
}

void ReferenceUnderlay::toggle() {
  const FloatWindow* picture = active();
  if (!picture) return;
  patch({.visible = !picture->placed->visible});
}

void ReferenceUnderlay::adjustStart() {
  const FloatWindow* picture = active();
  if (!picture) return;
  if (!picture->placed->visible) store_.patchPlacement(picture->id, {.visible = true});
  adjust_ = true;
  emit changed();
}

void ReferenceUnderlay::adjustDone() {
  adjust_ = false;
  emit changed();
}

void ReferenceUnderlay::toWindow() {
  if (const FloatWindow* picture = active()) store_.unplaceFloat(picture->id);
  adjustDone();
}

void ReferenceUnderlay::remove() {
  if (const FloatWindow* picture = active()) store_.closeFloat(picture->id);
  adjustDone();
}

void ReferenceUnderlay::setRect(const UnderlayRect& rect) {
  if (const FloatWindow* picture = active()) patch(patchForRect(*picture, rect));
}

void ReferenceUnderlay::patch(const UnderlayPatch& patch) {
  const FloatWindow* picture = active();
  if (!picture) return;
  store_.patchPlacement(picture->id, patch);
  emit changed();
}

Result<Json> ReferenceUnderlay::setReference(const Json& given) {
  const Json params = given.is_object() ? given : Json::object();
  const std::string tab = in_.activeTab();
  const auto png = params.find("png");
  if (png != params.end() && png->is_null()) {
    const bool removed = store_.placedReference(tab) != nullptr;
    store_.clearReference(tab);
    emit changed();
    return Json{{"removed", removed}};
  }
  if (png == params.end() || !png->is_string() || png->get<std::string>().empty())
    return fail(kReferencePngNotText);
  auto picture = decodeBase64Png(png->get<std::string>());
  if (!picture) return fail(picture.error());
  RgbaImage reduced = downscalePicture(std::move(*picture));
  const auto [w, h] = in_.canvasSize();
  const UnderlayPlacement placement = agentPlacement(params, w, h, reduced.width, reduced.height);
  const int width = reduced.width, height = reduced.height;
  store_.placeReference(tab, agentReferenceName(params), std::move(reduced), placement);
  emit changed();
  return Json{{"placed", placementJson(placement)}, {"imageWidth", width}, {"imageHeight", height}};
}

std::optional<UnderlayView> ReferenceUnderlay::canvasView() {
  const FloatWindow* picture = active();
  if (!picture || !picture->placed->visible || !picture->source) return std::nullopt;
  if (drawnSource_.lock() != picture->source) {
    drawn_ = std::make_shared<const QImage>(toQImage(*picture->source));
    drawnSource_ = picture->source;
  }
  const UnderlayRect rect = underlayRect(*picture);
  const UnderlayPlacement& p = *picture->placed;
  UnderlayView view;
  view.source = drawn_;
  view.x = rect.x, view.y = rect.y, view.w = rect.w, view.h = rect.h;
  view.rot = picture->orientation.rot;
  view.flipH = picture->orientation.flipH;
  view.flipV = picture->orientation.flipV;
  view.opacity = p.opacity;
  view.above = p.above;
  view.desaturate = p.desaturate;
  return view;
}

Json ReferenceUnderlay::describe() const {
  const FloatWindow* picture = active();
  return picture ? describedReference(*picture) : Json();
}

}  // namespace zek
