// The Edit menu's pixel commands: copy, cut, delete and fill the selection, and paste.
#include <algorithm>

#include "controller/actions/clipboard_actions.hpp"
#include "controller/stroke/cel_checks.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/composite/text_grid.hpp"
#include "core/model/layer_tree.hpp"
#include "core/selection/bounds.hpp"

namespace zek {

namespace {

std::optional<ActionResult> celRefusal(const Document& doc, const EntityId& layerId,
                                       const EntityId& frameId) {
  auto refusal = paintRefusal(doc, layerId, frameId);
  if (!refusal) return std::nullopt;
  return *refusal == EditFeedbackCode::DrawOnHidden ? ActionResult::Hidden : ActionResult::Locked;
}

PixelRows emptyRows(int width, int height) {
  return PixelRows(static_cast<std::size_t>(height),
                   std::vector<std::optional<std::string>>(static_cast<std::size_t>(width)));
}

}  // namespace

ActionResult ClipboardActions::copySelection() {
  const Document& doc = host_.attached().doc();
  if (const auto& selection = host_.selectionAndMove().selection()) {
    const Layer* layer = findLayer(doc, host_.attached().layerId);
    if (!layer) return ActionResult::None;
    BoundsAccumulator keys;
    for (std::uint64_t key : selection->packed()) {
      const PixelPoint p = Selection::unpack(key);
      keys.add(p.x, p.y);
    }
    const Rect box = *keys.rect();
    const ColorRows colors = layerColorRows(doc, *layer, host_.attached().frameId);
    PixelClipboard clip{box.w, box.h, box.x, box.y, emptyRows(box.w, box.h)};
    bool any = false;
    for (std::uint64_t key : selection->packed()) {
      const PixelPoint p = Selection::unpack(key);
      if (p.x < 0 || p.y < 0 || p.x >= doc.width || p.y >= doc.height) continue;
      const std::string& color = colors[p.y][p.x];
      if (color == "transparent") continue;
      clip.pixels[p.y - box.y][p.x - box.x] = color;
      any = true;
    }
    if (!any) return ActionResult::Noop;
    host_.selectionAndMove().setClipboard(std::move(clip));
    return ActionResult::Ok;
  }
  if (const auto& floating = host_.selectionAndMove().floating()) {
    host_.selectionAndMove().setClipboard(
        {floating->width, floating->height, floating->x, floating->y, floating->pixels});
    return ActionResult::Ok;
  }
  if (host_.tools().currentTool() != "move" || transforms_.open()) return ActionResult::None;
  if (!host_.selectionAndMove().moveArmed() && move_.existingSelectedLayers() < 2)
    return ActionResult::None;
  std::vector<const Layer*> targets;
  for (const auto& id : move_.moveTargets(std::nullopt))
    if (!host_.celLocked(id, host_.attached().frameId)) targets.push_back(findLayer(doc, id));
  std::optional<Rect> box;
  for (const Layer* layer : targets) {
    const Bytes* pixels = canvasPixels(doc, layer->id, host_.attached().frameId);
    if (auto bounds = pixels ? contentBounds(*pixels, doc.width, doc.height) : std::nullopt)
      box = unionRect(box, bounds);
  }
  if (!box) return ActionResult::None;
  PixelClipboard clip{box->w, box->h, box->x, box->y, emptyRows(box->w, box->h)};
  for (const auto& layer : doc.layers) {  // bottom first: the top-most layer wins
    if (std::find(targets.begin(), targets.end(), &layer) == targets.end()) continue;
    const Bytes* pixels = canvasPixels(doc, layer.id, host_.attached().frameId);
    if (!pixels) continue;
    for (int y = box->y; y < box->y + box->h; ++y)
      for (int x = box->x; x < box->x + box->w; ++x) {
        const std::uint8_t v = (*pixels)[static_cast<std::size_t>(y) * doc.width + x];
        if (v != 0 && v < doc.palette.colors.size())
          clip.pixels[y - box->y][x - box->x] = formatHexColor(doc.palette.colors[v]);
      }
  }
  host_.selectionAndMove().setClipboard(std::move(clip));
  return ActionResult::Ok;
}

ActionResult ClipboardActions::cutSelection() {
  Document& doc = host_.attached().doc();
  if (!host_.selectionAndMove().selection()) return ActionResult::None;
  if (auto refusal = celRefusal(doc, host_.attached().layerId, host_.attached().frameId))
    return *refusal;
  const Bytes* pixels = canvasPixels(doc, host_.attached().layerId, host_.attached().frameId);
  const SelectionMaskRecord* record = host_.selectionAndMove().mask(doc.width, doc.height);
  const bool any =
      pixels && record &&
      std::any_of(record->points.begin(), record->points.end(),
                  [&](const PixelPoint& p) { return (*pixels)[p.y * doc.width + p.x] != 0; });
  if (!any) return ActionResult::Noop;
  copySelection();
  return eraseSelected();
}

ActionResult ClipboardActions::deleteSelection() {
  if (!host_.selectionAndMove().selection()) return ActionResult::None;
  if (auto refusal =
          celRefusal(host_.attached().doc(), host_.attached().layerId, host_.attached().frameId))
    return *refusal;
  return eraseSelected();
}

ActionResult ClipboardActions::eraseSelected() {
  Document& doc = host_.attached().doc();
  ensureCel(doc, host_.attached().layerId, host_.attached().frameId);
  Bytes* pixels = canvasPixels(doc, host_.attached().layerId, host_.attached().frameId);
  const SelectionMaskRecord* record = host_.selectionAndMove().mask(doc.width, doc.height);
  if (!pixels || !record) return ActionResult::Noop;
  PixelChanges changes;
  for (const auto& p : record->points) {
    const std::size_t at = static_cast<std::size_t>(p.y) * doc.width + p.x;
    if ((*pixels)[at] == 0) continue;
    changes.add(at, (*pixels)[at], 0);
    (*pixels)[at] = 0;
  }
  if (changes.empty()) return ActionResult::Noop;
  host_.selectionAndMove().setSelection(std::nullopt);
  host_.recordPixels(host_.attached().layerId, host_.attached().frameId, std::move(changes));
  return ActionResult::Ok;
}

ActionResult ClipboardActions::fillSelectionWith(const std::string& color) {
  Document& doc = host_.attached().doc();
  if (auto refusal = celRefusal(doc, host_.attached().layerId, host_.attached().frameId))
    return *refusal;
  ensureCel(doc, host_.attached().layerId, host_.attached().frameId);
  Bytes* pixels = canvasPixels(doc, host_.attached().layerId, host_.attached().frameId);
  if (!pixels) return ActionResult::Noop;
  const int index = findOrAddColor(
      doc.palette, parseHexColor(host_.tools().resolvePaintColor(doc.palette, color)));
  if (index < 0) return ActionResult::PaletteFull;
  const Layer* layer = findLayer(doc, host_.attached().layerId);
  const bool alphaLocked = layer && layer->alphaLocked;
  const SelectionMaskRecord* record = host_.selectionAndMove().mask(doc.width, doc.height);
  if (host_.selectionAndMove().selection() && !record)
    return ActionResult::Noop;  // nothing on the canvas
  PixelChanges changes;
  for (std::size_t at = 0; at < pixels->size(); ++at) {
    const std::uint8_t old = (*pixels)[at];
    if ((record && !record->mask[at]) || old == index || (alphaLocked && old == 0)) continue;
    changes.add(at, old, static_cast<std::uint8_t>(index));
    (*pixels)[at] = static_cast<std::uint8_t>(index);
  }
  if (changes.empty()) return ActionResult::Noop;
  host_.recordPixels(host_.attached().layerId, host_.attached().frameId, std::move(changes));
  return ActionResult::Ok;
}

void ClipboardActions::paste() {
  const auto& clip = host_.selectionAndMove().clipboard();
  if (!clip) return;
  commitFloating();
  host_.selectionAndMove().setSelection(std::nullopt);
  if (!transforms_.open()) host_.setCurrentTool("move");
  const Document& doc = host_.attached().doc();
  FloatingPixels pasted;
  pasted.x = std::max(0, std::min(clip->originX, doc.width - clip->width));
  pasted.y = std::max(0, std::min(clip->originY, doc.height - clip->height));
  pasted.width = clip->width;
  pasted.height = clip->height;
  pasted.pixels = clip->pixels;
  host_.selectionAndMove().setFloating(std::move(pasted));
}

}  // namespace zek
