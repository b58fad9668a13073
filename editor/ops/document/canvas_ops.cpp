// The two ops that change the canvas size: resizing (cutting or padding, with an offset) and
// scaling the artwork up by an integer factor. Each records one step holding both states.
#include <limits>
#include <unordered_map>

#include "core/history/canvas_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/raster/index_grid.hpp"
#include "core/selection/bounds.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/json_number.hpp"
#include "core/util/rounding.hpp"
#include "ops/document/document_ops.hpp"
#include "ops/op_args.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_work.hpp"

namespace zek {
namespace {

using M = OpMessage;

// Coordinates that may lie anywhere (slices, base blocks) stay within an int.
int clampedInt(std::int64_t v) {
  // The sum or product has to arrive in 64 bits, or it would overflow before the clamp sees it:
  // 2147483640 + 100 comes in as 2147483740 and leaves as 2147483647.
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// The settings of a layer whose cels are terrain cell grids, or null.
const TerrainSettings* gridSettings(const Document& doc, const EntityId& layerId) {
  const Layer* layer = findLayer(doc, layerId);
  return layer && isTerrain(*layer) && layer->terrain ? &*layer->terrain : nullptr;
}

// The cel map with every distinct image made anew by `remake` (linked cels keep one image id
// and get one shared new buffer).
template <class Remake>
CelMap remadeCels(const Document& doc, Remake remake) {
  std::unordered_map<EntityId, IndexBuffer> made;
  CelMap out;
  for (const auto& [key, cel] : doc.cels) {
    auto it = made.find(cel.imageId);
    if (it == made.end()) {
      // A cel without pixels is passed on as an empty buffer, so `remake` needs no null test.
      static const Bytes none;
      // The first cel met with an image id decides how that image is remade, its layer included;
      // later cels with the same id just take the result.
      it = made.emplace(cel.imageId, remake(cel, cel.pixels ? *cel.pixels : none)).first;
    }
    // The copy keeps the cel's image id and other fields and swaps the buffer alone. The
    // document's own cels and buffers stay as they are, which the state before the step relies on.
    Cel next = cel;
    next.pixels = it->second;
    out.set(key, std::move(next));
  }
  return out;
}

// The state before is read from the document here, so an op must not have changed the document by
// the time it calls this.
OpResult record(OpEditor& editor, const char* name, CanvasState after) {
  editor.apply(canvasCommand(name, canvasStateOf(editor.doc()), std::move(after)));
  return opSuccess(0);
}

}  // namespace

// The new state is built completely beside the document, so each refusal on the way leaves the
// document as it was.
OpResult resizeCanvasOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  const Json* width = args.get("width");
  const Json* height = args.get("height");
  auto w = jsonIntegerIn(width, 1, kMaxEditorCanvasSide);
  auto h = jsonIntegerIn(height, 1, kMaxEditorCanvasSide);
  if (!w || !h) return opFailure(opRefusal(M::CanvasSize, {shownJson(width), shownJson(height)}));
  const Json* offsetX = args.get("offsetX");
  const Json* offsetY = args.get("offsetY");
  // A missing offset means 0, while one that is given but is not an int refuses the op.
  auto dx = offsetX ? asInt(offsetX) : std::optional<int>(0);
  auto dy = offsetY ? asInt(offsetY) : std::optional<int>(0);
  if (!dx || !dy) {
    return opFailure(opRefusal(M::CanvasOffsets, {shownJson(offsetX), shownJson(offsetY)}));
  }
  const int W = static_cast<int>(*w), H = static_cast<int>(*h);
  // Nothing would change, so no history step is recorded. The same size with an offset does go on
  // and shifts the artwork.
  if (W == doc.width && H == doc.height && *dx == 0 && *dy == 0) return opSuccess(0);
  if (auto refusal = pixelBudgetRefusalAt(op, doc, W, H)) return opFailure(*refusal);

  CanvasState after{W, H};
  after.cels = remadeCels(doc, [&](const Cel& cel, const Bytes& old) {
    // Terrain cels hold one entry per tile, not per pixel, so they are shifted between the old and
    // the new grid size instead of the canvas sizes.
    if (const TerrainSettings* t = gridSettings(doc, cel.layerId)) {
      const GridSize from = terrainGridSize(doc.width, doc.height, t->tile);
      const GridSize to = terrainGridSize(W, H, t->tile);
      // Cells can move by whole tiles only, so the pixel offset is rounded: with a tile of 16, an
      // offset of 20 is 1.25 and moves 1 cell, and 24 is 1.5 and moves 2. Dividing as doubles
      // keeps the fraction for the rounding.
      const auto cx = static_cast<std::int64_t>(roundHalfUp(static_cast<double>(*dx) / t->tile));
      const auto cy = static_cast<std::int64_t>(roundHalfUp(static_cast<double>(*dy) / t->tile));
      return std::make_shared<Bytes>(
          shiftedGrid(old, from.cols, from.rows, to.cols, to.rows, cx, cy));
    }
    return std::make_shared<Bytes>(shiftedGrid(old, doc.width, doc.height, W, H, *dx, *dy));
  });
  after.layers = doc.layers;
  for (Layer& layer : after.layers) {
    if (!isTerrain(layer) || !layer.terrain) continue;
    // The base block moves by the exact pixel offset, not by the rounded cell offset, since it is
    // a place in pixels.
    layer.terrain->baseX = clampedInt(std::int64_t{layer.terrain->baseX} + *dx);
    layer.terrain->baseY = clampedInt(std::int64_t{layer.terrain->baseY} + *dy);
  }
  after.slices = doc.slices;
  for (Slice& slice : after.slices) {
    // Slices move with the artwork but keep their size, and are not cut to the new canvas.
    slice.x = clampedInt(std::int64_t{slice.x} + *dx);
    slice.y = clampedInt(std::int64_t{slice.y} + *dy);
  }
  for (const SavedSelection& saved : doc.selections) {
    auto mask = shiftMask(saved.mask, doc.width, doc.height, W, H, *dx, *dy);
    // A selection for which shiftMask yields no mask is dropped; the others keep their id and
    // name.
    if (mask) after.selections.push_back({saved.id, saved.name, std::move(*mask)});
  }
  return record(editor, "resizeCanvas", std::move(after));
}

OpResult scaleDocumentOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  const Json* given = args.get("factor");
  const auto factor = asFinite(given);
  // A factor of 1 is refused rather than treated as no change, and so is a fraction such as 2.5.
  if (!factor || !isIntegral(*factor) || *factor < 2) {
    return opFailure(opRefusal(M::ScaleFactor, {shownJson(given)}));
  }
  // Checked in doubles before anything is allocated: the factor may be any size.
  const double W = doc.width * *factor, H = doc.height * *factor;
  if (W > kMaxEditorCanvasSide || H > kMaxEditorCanvasSide) {
    // The largest factor that still fits, for the message. A 64 by 48 canvas gives 200 / 64 = 3;
    // 120 by 40 gives 1, so no scaling is possible and the other text is used. The 1 in the list
    // prevents a division by zero.
    const int most = kMaxEditorCanvasSide / std::max({doc.width, doc.height, 1});
    const std::string tail = most >= 2 ? opMessage(M::ScaleMaxFactor, {std::to_string(most)})
                                       : opMessage(M::ScaleImpossible);
    return opFailure(opRefusal(M::ScaledTooLarge, {formatNumber(W), formatNumber(H), tail}));
  }
  // Narrowed only after the side check, which for a canvas with a side of at least 1 has bounded
  // the factor by kMaxEditorCanvasSide.
  const int f = static_cast<int>(*factor);
  if (auto refusal = pixelBudgetRefusalAt(op, doc, static_cast<int>(W), static_cast<int>(H), f)) {
    return opFailure(*refusal);
  }
  CanvasState after{static_cast<int>(W), static_cast<int>(H)};
  after.cels = remadeCels(doc, [&](const Cel& cel, const Bytes& old) {
    if (gridSettings(doc, cel.layerId)) return std::make_shared<Bytes>(old);  // the tile grows
    return std::make_shared<Bytes>(scaledGrid(old, doc.width, doc.height, f));
  });
  after.layers = doc.layers;
  for (Layer& layer : after.layers) {
    if (!isTerrain(layer) || !layer.terrain) continue;
    TerrainSettings& t = *layer.terrain;
    // Tile and canvas grow together, so the cell count stays and the copied grids still fit: 64 /
    // 16 is 4 columns, and at factor 2 so is 128 / 32.
    t.tile *= f;
    t.baseX = clampedInt(std::int64_t{t.baseX} * f);
    t.baseY = clampedInt(std::int64_t{t.baseY} * f);
  }
  after.slices = doc.slices;
  for (Slice& s : after.slices) {
    s.x = clampedInt(std::int64_t{s.x} * f);
    s.y = clampedInt(std::int64_t{s.y} * f);
    s.w = clampedInt(std::int64_t{s.w} * f);
    s.h = clampedInt(std::int64_t{s.h} * f);
  }
  for (const SavedSelection& saved : doc.selections) {
    // No selection is dropped here, unlike in a resize, because scaling up pushes nothing off the
    // canvas.
    after.selections.push_back(
        {saved.id, saved.name, scaledGrid(saved.mask, doc.width, doc.height, f)});
  }
  return record(editor, "scaleDocument", std::move(after));
}

}  // namespace zek
