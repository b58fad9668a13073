// The move tool: lifting pixels off the move targets into floating pixels, a copy drag,
// arming the tool on the layer under the pointer, its transform and its frame.
#include "controller/actions/move_actions.hpp"
#include "core/composite/text_grid.hpp"
#include "core/editing/layer_pick.hpp"
#include "core/model/layer_tree.hpp"
#include "core/selection/bounds.hpp"

namespace zek {

namespace {

std::vector<EntityId> visibleImageLayers(const Document& doc) {
  std::vector<EntityId> out;
  for (const auto& layer : doc.layers)
    if (!isGroup(layer) && isEffectivelyVisible(doc, layer)) out.push_back(layer.id);
  return out;
}

// The positions a lift considers: the selected pixels on the canvas in selection order, or
// every pixel in row order.
std::vector<int> liftPositions(const Document& doc, const SelectionMaskRecord* record) {
  std::vector<int> out;
  if (record) {
    for (const auto& p : record->points) out.push_back(p.y * doc.width + p.x);
    return out;
  }
  out.resize(cellCount(doc.width, doc.height));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(i);
  return out;
}

}  // namespace

std::size_t MoveActions::existingSelectedLayers() const {
  std::size_t count = 0;
  for (const auto& id : host_.selectedLayerIds())
    if (findLayer(host_.attached().doc(), id)) ++count;
  return count;
}

std::vector<EntityId> MoveActions::moveTargets(std::optional<bool> allLayers) const {
  const Document& doc = host_.attached().doc();
  if (allLayers.value_or(host_.tools().moveScope() == "all")) return visibleImageLayers(doc);
  return moveScopeLayers(doc, host_.selectedLayerIds(), host_.attached().layerId);
}

std::optional<PixelPoint> MoveActions::beginMove(int x, int y, bool pick,
                                                 std::optional<bool> allLayers) {
  if (host_.selectionAndMove().floating()) return std::nullopt;
  Document& doc = host_.attached().doc();
  if (pick)
    if (auto under = topLayerAt(doc, host_.attached().frameId, x, y))
      host_.attached().layerId = *under;
  const bool all = allLayers.value_or(host_.tools().moveScope() == "all");
  std::vector<EntityId> candidates =
      all ? visibleImageLayers(doc) : std::vector<EntityId>{host_.attached().layerId};
  const std::size_t before = candidates.size();
  std::erase_if(candidates,
                [&](const EntityId& id) { return host_.celLocked(id, host_.attached().frameId); });
  if (candidates.size() != before) host_.feedback().edit(EditFeedbackCode::LockedSkipped);
  if (candidates.empty()) return std::nullopt;

  const std::vector<int> positions =
      liftPositions(doc, host_.selectionAndMove().mask(doc.width, doc.height));
  LiftedMove lifted{host_.attached().frameId,
                    host_.selectionAndMove().selection().has_value(),
                    host_.selectionAndMove().selection(),
                    {}};
  BoundsAccumulator bounds;
  for (const auto& id : candidates) {
    const Bytes* pixels = canvasPixels(doc, id, host_.attached().frameId);
    if (!pixels) continue;
    LiftedLayer layer{id, {}, {}, {}};
    for (int at : positions) {
      if ((*pixels)[at] == 0) continue;
      layer.positions.push_back(at);
      layer.before.push_back((*pixels)[at]);
      bounds.add(at % doc.width, at / doc.width);
    }
    if (!layer.positions.empty()) lifted.layers.push_back(std::move(layer));
  }
  if (lifted.layers.empty()) {
    const Layer* only = candidates.size() == 1 ? findLayer(doc, candidates.front()) : nullptr;
    if (only)
      host_.feedback().edit(EditFeedbackCode::NothingToMove, only->name);
    else
      host_.feedback().edit(EditFeedbackCode::NothingToMove);
    return std::nullopt;
  }
  const Rect box = *bounds.rect();
  FloatingPixels floating{
      box.x, box.y, box.w, box.h, PixelRows(box.h, std::vector<std::optional<std::string>>(box.w)),
      "move"};
  for (auto& layer : lifted.layers) {
    layer.indices.assign(static_cast<std::size_t>(box.w) * box.h, 0);
    Bytes& pixels = *canvasPixels(doc, layer.layerId, host_.attached().frameId);
    for (std::size_t i = 0; i < layer.positions.size(); ++i) {
      const int at = layer.positions[i];
      const int bx = at % doc.width - box.x, by = at / doc.width - box.y;
      const std::uint8_t v = layer.before[i];
      layer.indices[static_cast<std::size_t>(by) * box.w + bx] = v;
      floating.pixels[by][bx] = v < doc.palette.colors.size()
                                    ? formatHexColor(doc.palette.colors[v])
                                    : std::string("transparent");
      pixels[at] = 0;
    }
  }
  host_.selectionAndMove().setSelection(std::nullopt);
  host_.selectionAndMove().setFloating(std::move(floating), std::move(lifted));
  host_.sync();
  return PixelPoint{box.x, box.y};
}

std::optional<PixelPoint> MoveActions::beginCopyDrag() {
  const Document& doc = host_.attached().doc();
  const Layer* layer = findLayer(doc, host_.attached().layerId);
  if (host_.selectionAndMove().floating() || !layer) return std::nullopt;
  const ColorRows colors = layerColorRows(doc, *layer, host_.attached().frameId);
  const auto& selection = host_.selectionAndMove().selection();
  BoundsAccumulator bounds;
  auto visit = [&](auto&& take) {
    if (selection) {
      for (std::uint64_t key : selection->packed()) {
        const PixelPoint p = Selection::unpack(key);
        if (p.x >= 0 && p.y >= 0 && p.x < doc.width && p.y < doc.height) take(p.x, p.y);
      }
    } else {
      for (int y = 0; y < doc.height; ++y)
        for (int x = 0; x < doc.width; ++x) take(x, y);
    }
  };
  visit([&](int x, int y) {
    if (colors[y][x] != "transparent") bounds.add(x, y);
  });
  const auto box = bounds.rect();
  if (!box) {
    host_.feedback().edit(EditFeedbackCode::NothingToMove, layer->name);
    return std::nullopt;
  }
  FloatingPixels floating{box->x,
                          box->y,
                          box->w,
                          box->h,
                          PixelRows(box->h, std::vector<std::optional<std::string>>(box->w)),
                          "copy"};
  visit([&](int x, int y) {
    if (colors[y][x] != "transparent") floating.pixels[y - box->y][x - box->x] = colors[y][x];
  });
  host_.selectionAndMove().setSelection(std::nullopt);
  host_.selectionAndMove().setFloating(std::move(floating));
  return PixelPoint{box->x, box->y};
}

bool MoveActions::armMoveTarget(int x, int y, bool pick) {
  if (host_.tools().moveScope() == "auto" || pick) {
    auto under = topLayerAt(host_.attached().doc(), host_.attached().frameId, x, y);
    if (!under) {
      host_.selectionAndMove().disarmMove();
      return false;
    }
    host_.attached().layerId = *under;
  }
  host_.selectionAndMove().armMove(host_.attached().frameId);
  return true;
}

bool MoveActions::beginTransformFromMoveFrame() {
  if (host_.tools().moveScope() == "all")
    return transformActions_.beginTransform("freeTransform", moveTargets(true));
  return transformActions_.beginTransform("freeTransform");
}

// With floating pixels, the box of their set entries where they float; otherwise, once the
// move tool has something to take, the union of its targets' content inside the selection.
std::optional<Rect> MoveActions::moveFrameBounds() const {
  if (host_.tools().currentTool() != "move" || transforms_.open()) return std::nullopt;
  if (const auto& floating = host_.selectionAndMove().floating())
    return gridBounds(floating->pixels, floating->width, floating->height, floating->x,
                      floating->y);
  if (!host_.selectionAndMove().moveArmed() && !host_.selectionAndMove().selection() &&
      existingSelectedLayers() < 2)
    return std::nullopt;
  const Document& doc = host_.attached().doc();
  const SelectionMaskRecord* record = host_.selectionAndMove().mask(doc.width, doc.height);
  std::optional<MaskView> mask;
  if (record) mask = MaskView(record->mask);
  BoundsAccumulator acc;
  for (const EntityId& id : moveTargets(std::nullopt)) {
    if (host_.celLocked(id, host_.attached().frameId)) continue;
    const Cel* cel = getCel(doc, id, host_.attached().frameId);
    if (!cel || !cel->pixels) continue;
    if (auto box = contentBounds(*cel->pixels, doc.width, doc.height, mask)) {
      acc.add(box->x, box->y);
      acc.add(box->x + box->w - 1, box->y + box->h - 1);
    }
  }
  return acc.rect();
}

}  // namespace zek
