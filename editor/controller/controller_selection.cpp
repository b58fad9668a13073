// The selection actions: whole canvas, a cel's opaque pixels, the complement, the magic wand
// and its live preview, and the pixels of one palette index.
#include "controller/actions/selection_actions.hpp"
#include "core/composite/flatten.hpp"
#include "core/selection/pickers.hpp"

namespace zek {

namespace {

bool onCanvas(const Document& doc, int x, int y) {
  return x >= 0 && y >= 0 && x < doc.width && y < doc.height;
}

// What the wand samples: every layer's top-most index, or the active cel (blank without one).
Bytes wandBuffer(const Document& doc, const EntityId& layerId, const EntityId& frameId,
                 bool allLayers) {
  if (allLayers) return flattenFrameIndices(doc, frameId);
  const Bytes* pixels = canvasPixels(doc, layerId, frameId);
  return pixels ? *pixels : Bytes(cellCount(doc.width, doc.height), 0);
}

}  // namespace

void SelectionActions::selectAll() {
  const Document& doc = host_.attached().doc();
  Selection all;
  for (int y = 0; y < doc.height; ++y)
    for (int x = 0; x < doc.width; ++x) all.appendDistinct(Selection::pack(x, y));
  host_.selectionAndMove().setSelection(std::move(all));
}

void SelectionActions::selectCelOpaque(const EntityId& layerId, const EntityId& frameId,
                                       SelectionMode mode) {
  const Document& doc = host_.attached().doc();
  const Bytes* pixels = canvasPixels(doc, layerId, frameId);
  if (!pixels) return;
  Selection opaque = selectOpaque(*pixels, doc.width, doc.height);
  if (opaque.empty()) return;
  host_.selectionAndMove().combine(opaque, mode);
}

void SelectionActions::invertSelection() {
  const Document& doc = host_.attached().doc();
  host_.selectionAndMove().setSelection(
      complementSelection(host_.selectionAndMove().selection(), doc.width, doc.height));
}

void SelectionActions::selectSimilarAt(int x, int y, SelectionMode mode) {
  const Document& doc = host_.attached().doc();
  if (!onCanvas(doc, x, y)) return;
  const Bytes buffer = wandBuffer(doc, host_.attached().layerId, host_.attached().frameId,
                                  host_.tools().wandSampleAllLayers());
  const std::size_t at = static_cast<std::size_t>(y) * doc.width + x;
  const Selection region =
      host_.tools().wandContiguous()
          ? floodSelect(buffer, doc.width, doc.height, x, y, tileModeOf(doc.tile))
          : selectIndex(buffer, doc.width, doc.height, buffer[at]);
  host_.selectionAndMove().combine(region, mode);
}

void SelectionActions::previewSimilar(int x, int y, SelectionMode mode, double tolerance) {
  const Document& doc = host_.attached().doc();
  if (!onCanvas(doc, x, y)) return;
  const Bytes buffer = wandBuffer(doc, host_.attached().layerId, host_.attached().frameId,
                                  host_.tools().wandSampleAllLayers());
  const std::size_t at = static_cast<std::size_t>(y) * doc.width + x;
  const IndexSet indices = similarColorIndices(doc.palette.colors, buffer[at], tolerance);
  const Selection region =
      host_.tools().wandContiguous()
          ? floodSelectIndices(buffer, doc.width, doc.height, x, y, indices, tileModeOf(doc.tile))
          : selectIndices(buffer, doc.width, doc.height, indices);
  host_.selectionAndMove().previewFrom(region, mode);
}

int SelectionActions::selectPaletteIndex(int index, SelectionMode mode) {
  const Document& doc = host_.attached().doc();
  const Bytes* pixels = canvasPixels(doc, host_.attached().layerId, host_.attached().frameId);
  if (!pixels || index < 0 || index > 255) return 0;
  Selection found = selectIndex(*pixels, doc.width, doc.height, index);
  if (found.empty()) return 0;
  const int count = static_cast<int>(found.size());
  host_.selectionAndMove().combine(found, mode);
  return count;
}

}  // namespace zek
