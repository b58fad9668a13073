// The canvas actions: the colour under a point, clearing, resizing, trimming, centring and
// cropping the canvas, trimming a layer to the selection, mirror and flip, the PNG pixels.
#include "controller/actions/canvas_actions.hpp"
#include "controller/stroke/cel_checks.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"
#include "core/model/layer_tree.hpp"
#include "core/selection/cel_bounds.hpp"
#include "core/terrain/terrain.hpp"
#include "ops/apply_op.hpp"

namespace zek {

namespace {

// The bounds of every cel's content, each image once, terrain cels by their rendering.
std::optional<Rect> documentContentBounds(const Document& doc) {
  std::vector<Cel> cels;
  for (const auto& [key, cel] : doc.cels) {
    const Layer* layer = findLayer(doc, cel.layerId);
    if (layer && isTerrain(*layer)) {
      Cel rendered = cel;
      rendered.imageId += "@" + cel.frameId;
      rendered.pixels = std::make_shared<Bytes>(renderTerrainLayer(doc, *layer, cel.frameId));
      cels.push_back(std::move(rendered));
    } else {
      cels.push_back(cel);
    }
  }
  return celsContentBounds(cels, doc.width, doc.height);
}

}  // namespace

std::optional<std::string> CanvasActions::getPixelColor(int x, int y) const {
  return colorAt(withPaletteVariant(host_.attached().doc(), VariantSelector::active()),
                 host_.attached().frameId, x, y);
}

void CanvasActions::clearCanvas() {
  runPaintOp(activeCelOp("clearLayer"));
}

Result<void> CanvasActions::resizeCanvas(int width, int height, int offsetX, int offsetY) {
  if (host_.foldMoveSession()) host_.sync();
  const OpResult result = applyOp(host_.editor(), Op{{"op", "resizeCanvas"},
                                                     {"width", width},
                                                     {"height", height},
                                                     {"offsetX", offsetX},
                                                     {"offsetY", offsetY}});
  if (!opOk(result)) {
    const auto error = result.find("error");
    return fail(error != result.end() && error->is_string() ? error->get<std::string>()
                                                            : std::string("resizeCanvas failed"));
  }
  host_.selectionAndMove().dropForResize();
  host_.sync();
  return {};
}

Result<bool> CanvasActions::trimCanvas() {
  const auto box = documentContentBounds(host_.attached().doc());
  if (!box) return false;
  auto resized = resizeCanvas(box->w, box->h, -box->x, -box->y);
  if (!resized) return fail(resized.failure());
  return true;
}

Result<bool> CanvasActions::centerContent() {
  const Document& doc = host_.attached().doc();
  const auto box = documentContentBounds(doc);
  if (!box) return false;
  const int dx = (doc.width - box->w) / 2 - box->x;
  const int dy = (doc.height - box->h) / 2 - box->y;
  if (dx == 0 && dy == 0) return true;
  auto resized = resizeCanvas(doc.width, doc.height, dx, dy);
  if (!resized) return fail(resized.failure());
  return true;
}

Result<bool> CanvasActions::cropToSelection() {
  const Document& doc = host_.attached().doc();
  const SelectionMaskRecord* record = host_.selectionAndMove().mask(doc.width, doc.height);
  if (!record) return false;
  const Rect box = record->bounds;
  auto resized = resizeCanvas(box.w, box.h, -box.x, -box.y);
  if (!resized) return fail(resized.failure());
  return true;
}

ActionResult CanvasActions::trimLayerToSelection() {
  Document& doc = host_.attached().doc();
  if (!host_.selectionAndMove().selection()) return ActionResult::Noop;
  if (auto refusal = paintRefusal(doc, host_.attached().layerId, host_.attached().frameId))
    return *refusal == EditFeedbackCode::DrawOnHidden ? ActionResult::Hidden : ActionResult::Locked;
  Bytes* pixels = canvasPixels(doc, host_.attached().layerId, host_.attached().frameId);
  if (!pixels) return ActionResult::Noop;
  const SelectionMaskRecord* record = host_.selectionAndMove().mask(doc.width, doc.height);
  PixelChanges changes;
  for (std::size_t i = 0; i < pixels->size(); ++i) {
    if ((*pixels)[i] == 0 || (record && record->mask[i])) continue;
    changes.add(i, (*pixels)[i], 0);
    (*pixels)[i] = 0;
  }
  if (changes.empty()) return ActionResult::Noop;
  host_.recordPixels(host_.attached().layerId, host_.attached().frameId, std::move(changes));
  return ActionResult::Ok;
}

OpResult CanvasActions::mirrorHalf(const std::string& direction) {
  Op op = activeCelOp("mirrorHalf");
  op["direction"] = direction;
  if (const auto& s = host_.attached().doc().symmetry)
    op["symmetry"] = Op{{"ax2", s->ax2}, {"by2", s->by2}, {"mirrors", s->mirrors}};
  OpResult result = applyOp(host_.editor(), op);
  if (opOk(result)) host_.sync();
  return result;
}

OpResult CanvasActions::flipPixels(const std::string& axis) {
  Op op = activeCelOp("flipPixels");
  op["axis"] = axis;
  if (auto mask = maskParam()) op["mask"] = std::move(*mask);
  OpResult result = applyOp(host_.editor(), op);
  if (opOk(result)) host_.sync();
  return result;
}

Bytes CanvasActions::exportPngPixels() const {
  Bytes out;
  host_.selectionAndMove().readSettled(host_.attached().doc(), [&] {
    out = flattenFrame(withPaletteVariant(host_.attached().doc(), VariantSelector::active()),
                       host_.attached().frameId);
  });
  return out;
}

}  // namespace zek
