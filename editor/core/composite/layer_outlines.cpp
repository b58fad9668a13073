#include <algorithm>

#include "core/composite/draw_list.hpp"
#include "core/model/layer_tree.hpp"

namespace zek {

namespace {

struct OutlineWalk {
  const Document& doc;
  const std::string& frameId;
  const OverrideMap& overrides;
  ClipMasks* clip;
  std::optional<TileMode> tile;
  std::unordered_map<EntityId, OutlineMaps> out;

  const Bytes* maskOf(const Layer& l) { return clip ? clip->maskFor(l).get() : nullptr; }

  IndexBuffer content(const Layer& layer) {
    IndexBuffer r;
    if (isGroup(layer)) {
      for (const Layer* child : childLayers(doc, layer.id)) {
        if (!child->visible) continue;
        IndexBuffer c = content(*child);
        if (!c) continue;
        if (isGroup(*child)) c = applyMask(c, maskOf(*child));
        if (!r) r = std::make_shared<Bytes>(canvasLength(doc), 0);
        for (std::size_t i = 0; i < r->size(); ++i) {
          if ((*c)[i]) (*r)[i] = (*c)[i];
        }
      }
    } else {
      r = applyMask(shownPixels(doc, overrides, layer, frameId), maskOf(layer));
    }
    if (!r || !layer.outline ||
        !isValidOutline(*layer.outline, static_cast<int>(doc.palette.colors.size()))) {
      return r;
    }
    OutlineMaps maps = outlineMaps(*r, doc.width, doc.height, *layer.outline, tile);
    if (const Bytes* m = maskOf(layer)) {
      maps.under = applyMask(maps.under, m);
      maps.over = applyMask(maps.over, m);
    }
    out[layer.id] = maps;
    if (maps.empty()) return r;
    auto composed = std::make_shared<Bytes>(r->size(), 0);
    for (std::size_t i = 0; i < composed->size(); ++i) {
      std::uint8_t v = maps.under ? (*maps.under)[i] : 0;
      if ((*r)[i]) v = (*r)[i];
      if (maps.over && (*maps.over)[i]) v = (*maps.over)[i];
      (*composed)[i] = v;
    }
    return composed;
  }
};

}  // namespace

std::unordered_map<EntityId, OutlineMaps> layerOutlines(const Document& doc,
                                                        const std::string& frameId,
                                                        const OverrideMap& overrides,
                                                        ClipMasks* clip) {
  const bool any = std::any_of(doc.layers.begin(), doc.layers.end(),
                               [](const Layer& l) { return l.outline.has_value(); });
  if (!any) return {};
  OutlineWalk walk{doc, frameId, overrides, clip, tileModeOf(doc.tile), {}};
  for (const Layer& layer : doc.layers) {
    if (!layer.parentId && layer.visible) walk.content(layer);
  }
  return std::move(walk.out);
}

}  // namespace zek
