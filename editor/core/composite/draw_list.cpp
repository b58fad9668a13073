#include "core/composite/draw_list.hpp"

#include <algorithm>

#include "core/model/layer_tree.hpp"

namespace zek {

std::vector<DrawEntry> buildDrawList(const Document& doc, const std::string& frameId,
                                     const OverrideMap& given, const LayerFilter* filter) {
  const OverrideMap overrides = withTerrainRenders(doc, frameId, given);
  auto clip = buildClipMasks(doc, frameId, overrides);
  const auto outlines = layerOutlines(doc, frameId, overrides, clip.get());
  // A group's over entries wait for the position of its last descendant; first use order.
  std::vector<std::pair<std::size_t, std::vector<DrawEntry>>> pending;
  auto pendingAt = [&](std::size_t u) {
    return std::find_if(pending.begin(), pending.end(),
                        [u](const auto& p) { return p.first == u; });
  };
  std::vector<DrawEntry> list;
  const std::size_t n = doc.layers.size();
  const std::vector<EffectiveLayerFlags> flags = effectiveLayerFlags(doc);
  for (std::size_t u = 0; u < n; ++u) {
    const Layer& layer = doc.layers[u];
    const bool included = !filter || filter->count(layer.id);
    const bool shown = flags[u].visible;
    const double p = isGroup(layer) ? 1 : layer.opacity;
    const OutlineMaps* o = nullptr;
    if (included && shown) {
      auto it = outlines.find(layer.id);
      if (it != outlines.end() && !it->second.empty()) o = &it->second;
    }
    if (o && o->under) list.push_back({o->under, p, nullptr});
    if (included && shown && !isGroup(layer)) {
      if (IndexBuffer px = shownPixels(doc, overrides, layer, frameId)) {
        list.push_back({std::move(px), p, clip ? clip->maskFor(layer) : nullptr});
      }
    }
    if (o && o->over) {
      if (isGroup(layer)) {
        const std::size_t target = std::min(u + descendantLayers(doc, layer.id).size(), n - 1);
        auto it = pendingAt(target);
        if (it == pending.end()) {
          pending.push_back({target, {}});
          it = pending.end() - 1;
        }
        it->second.insert(it->second.begin(), DrawEntry{o->over, p, nullptr});
      } else {
        list.push_back({o->over, p, nullptr});
      }
    }
    if (auto it = pendingAt(u); it != pending.end()) {
      for (auto& e : it->second) list.push_back(std::move(e));
      pending.erase(it);
    }
  }
  for (auto& [pos, entries] : pending) {
    for (auto& e : entries) list.push_back(std::move(e));
  }
  return list;
}

}  // namespace zek
