#include "controller/view/view_passes.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "core/terrain/terrain.hpp"
#include "ops/describe.hpp"

namespace zek {

namespace {

LayerRow layerRow(const Document& doc, const Layer& l, const EffectiveLayerFlags& flags) {
  LayerRow row;
  row.id = l.id;
  row.name = l.name;
  row.visible = l.visible;
  row.kind = l.kind;
  if (isTerrain(l) && l.terrain) {
    row.terrain = l.terrain;
    row.terrainError = terrainRefusal(doc, l);
  }
  row.parentId = l.parentId;
  row.collapsed = l.collapsed;
  row.label = l.label;
  row.locked = l.locked;
  row.alphaLocked = l.alphaLocked;
  row.clipped = l.clipped;
  row.canClip = flags.clipBase != nullptr;
  row.outline = l.outline;
  row.opacity = l.opacity;
  return row;
}

std::string colorText(ColorValue value, std::size_t index) {
  return index == 0 ? "transparent" : formatHexColor(value);
}

void fillPalette(const Document& doc, DocumentView& view) {
  const Palette& palette = doc.palette;
  const PaletteVariant* variant = activeVariant(palette);
  const std::size_t n = palette.colors.size();
  for (std::size_t i = 0; i < n; ++i) view.paletteBase.push_back(colorText(palette.colors[i], i));
  view.paletteOverrides = paletteOverrideFlags(palette);
  view.variants = variantRows(palette);
  if (variant) view.activeVariantId = variant->id;
  view.paletteNames = namesOf(palette);
  view.palettePositions = positionsOf(palette);
  view.paletteGridCols = effectiveGridCols(palette);
  view.paletteGridRows = palette.gridRows;
}

}  // namespace

std::vector<bool> paletteOverrideFlags(const Palette& palette) {
  const PaletteVariant* variant = activeVariant(palette);
  std::vector<bool> out(palette.colors.size(), false);
  if (variant)
    for (std::size_t i = 1; i < out.size() && i < variant->colors.size(); ++i)
      out[i] = variant->colors[i].has_value();
  return out;
}

std::vector<VariantRow> variantRows(const Palette& palette) {
  std::vector<VariantRow> out;
  for (const auto& v : variantsOf(palette))
    out.push_back({v.id, v.name, variantOverrideCount(palette, v)});
  return out;
}

std::vector<RampRow> rampRows(const Document& doc) {
  const PaletteVariant* variant = activeVariant(doc.palette);
  const int n = static_cast<int>(doc.palette.colors.size());
  std::vector<RampRow> out;
  for (const Ramp& r : doc.ramps) {
    RampRow row{r.id, r.name, r.indices, {}, r.cycle};
    for (int index : r.indices)
      row.colors.push_back(index < 0 || index >= n
                               ? "transparent"
                               : formatHexColor(effectiveColorAt(doc.palette, variant, index)));
    out.push_back(std::move(row));
  }
  return out;
}

void fillRows(const DocumentEditor& editor, DocumentView& view) {
  const Document& doc = editor.doc();
  const std::vector<EffectiveLayerFlags> flags = effectiveLayerFlags(doc);
  view.layers.reserve(doc.layers.size());
  for (std::size_t i = 0; i < doc.layers.size(); ++i)
    view.layers.push_back(layerRow(doc, doc.layers[i], flags[i]));
  view.canUndo = editor.canUndo();
  view.canRedo = editor.canRedo();
  for (const Deformer& d : doc.deformers)
    view.deformers.push_back({d.id, d.name, std::string(deformerKind(d.params))});
  view.frames = doc.frames;
  const auto groups = linkGroups(doc);
  for (std::size_t k = 0; k < groups.size(); ++k)
    for (const auto& frameId : groups[k].frameIds)
      view.celLinks[celKey(groups[k].layerId, frameId)] =
          std::string("g").append(std::to_string(k));
  for (const TweenSpan& s : doc.tweens) {
    auto frameIds = spanFrameIds(doc, s);
    if (frameIds.empty()) continue;
    view.tweens.push_back(
        {s.id, s.layerId, std::move(frameIds), s.easing, std::string(tweenKind(s))});
  }
  for (const FrameTag& t : doc.tags) {
    const auto frameIds = tagFrameIds(doc, t);
    if (frameIds.empty()) continue;
    const int from = frameIndex(doc, frameIds.front());
    view.tags.push_back(
        {t.id, t.name, from, from + static_cast<int>(frameIds.size()) - 1, t.direction, t.color});
  }
  fillPalette(doc, view);
  view.ramps = rampRows(doc);
  view.slices = doc.slices;
  for (const SavedSelection& s : doc.selections) view.selections.push_back({s.id, s.name, s.mask});
  view.meta = doc.meta;
}

}  // namespace zek
