// The selection actions: whole canvas, a cel's opaque pixels, the complement, the magic wand
// and its live preview, and the pixels of one palette index.
#include "controller/editor_controller.hpp"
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

void EditorController::selectAll() {
  const Document& doc = attached_.doc();
  Selection all;
  for (int y = 0; y < doc.height; ++y)
    for (int x = 0; x < doc.width; ++x) all.appendDistinct(Selection::pack(x, y));
  selection_.setSelection(std::move(all));
}

void EditorController::selectCelOpaque(const EntityId& layerId, const EntityId& frameId,
                                       SelectionMode mode) {
  const Document& doc = attached_.doc();
  const Bytes* pixels = canvasPixels(doc, layerId, frameId);
  if (!pixels) return;
  Selection opaque = selectOpaque(*pixels, doc.width, doc.height);
  if (opaque.empty()) return;
  selection_.combine(opaque, mode);
}

void EditorController::invertSelection() {
  const Document& doc = attached_.doc();
  selection_.setSelection(complementSelection(selection_.selection(), doc.width, doc.height));
}

void EditorController::selectSimilarAt(int x, int y, SelectionMode mode) {
  const Document& doc = attached_.doc();
  if (!onCanvas(doc, x, y)) return;
  const Bytes buffer =
      wandBuffer(doc, attached_.layerId, attached_.frameId, tools_.wandSampleAllLayers());
  const std::size_t at = static_cast<std::size_t>(y) * doc.width + x;
  const Selection region =
      tools_.wandContiguous()
          ? floodSelect(buffer, doc.width, doc.height, x, y, tileModeOf(doc.tile))
          : selectIndex(buffer, doc.width, doc.height, buffer[at]);
  selection_.combine(region, mode);
}

void EditorController::previewSimilar(int x, int y, SelectionMode mode, double tolerance) {
  const Document& doc = attached_.doc();
  if (!onCanvas(doc, x, y)) return;
  const Bytes buffer =
      wandBuffer(doc, attached_.layerId, attached_.frameId, tools_.wandSampleAllLayers());
  const std::size_t at = static_cast<std::size_t>(y) * doc.width + x;
  const IndexSet indices = similarColorIndices(doc.palette.colors, buffer[at], tolerance);
  const Selection region =
      tools_.wandContiguous()
          ? floodSelectIndices(buffer, doc.width, doc.height, x, y, indices, tileModeOf(doc.tile))
          : selectIndices(buffer, doc.width, doc.height, indices);
  selection_.previewFrom(region, mode);
}

int EditorController::selectPaletteIndex(int index, SelectionMode mode) {
  const Document& doc = attached_.doc();
  const Bytes* pixels = canvasPixels(doc, attached_.layerId, attached_.frameId);
  if (!pixels || index < 0 || index > 255) return 0;
  Selection found = selectIndex(*pixels, doc.width, doc.height, index);
  if (found.empty()) return 0;
  const int count = static_cast<int>(found.size());
  selection_.combine(found, mode);
  return count;
}

}  // namespace zek
