#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>

#include "core/composite/draw_list.hpp"
#include "core/model/layer_tree.hpp"

namespace zek {

namespace {

// The outlines traced last, by layer and frame, with the content and settings they were traced
// from: a flatten whose layer content and outline did not change since reuses them instead of
// tracing again. Shared by every flatten of the process (exports and previews flatten on other
// threads), and held to a byte budget, least recently used first out.
class OutlineCache {
 public:
  OutlineMaps traced(const std::string& layerId, const std::string& frameId, const Bytes& content,
                     int width, int height, const LayerOutline& outline,
                     std::optional<TileMode> tile) {
    {
      std::lock_guard lock(mutex_);
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!it->matches(layerId, frameId, content, width, height, outline, tile)) continue;
        entries_.splice(entries_.begin(), entries_, it);
        return it->maps;
      }
    }
    OutlineMaps maps = outlineMaps(content, width, height, outline, tile);
    Entry entry{layerId, frameId, content, width, height, outline, tile, maps};
    const std::size_t bytes = entry.bytes();
    if (bytes > kBudget / 4) return maps;
    std::lock_guard lock(mutex_);
    entries_.push_front(std::move(entry));
    held_ += bytes;
    while (held_ > kBudget || entries_.size() > kMaxEntries) {
      held_ -= entries_.back().bytes();
      entries_.pop_back();
    }
    return maps;
  }

 private:
  static constexpr std::size_t kBudget = std::size_t{128} << 20;
  static constexpr std::size_t kMaxEntries = 256;

  struct Entry {
    std::string layerId, frameId;
    Bytes content;
    int width = 0, height = 0;
    LayerOutline outline;
    std::optional<TileMode> tile;
    OutlineMaps maps;

    bool matches(const std::string& l, const std::string& f, const Bytes& c, int w, int h,
                 const LayerOutline& o, std::optional<TileMode> t) const {
      return width == w && height == h && tile == t && outline == o && layerId == l &&
             frameId == f && content.size() == c.size() &&
             std::memcmp(content.data(), c.data(), c.size()) == 0;
    }
    std::size_t bytes() const {
      return content.size() + (maps.under ? maps.under->size() : 0) +
             (maps.over ? maps.over->size() : 0);
    }
  };

  std::mutex mutex_;
  std::list<Entry> entries_;  // most recently used first
  std::size_t held_ = 0;
};

OutlineCache& outlineCache() {
  static OutlineCache cache;
  return cache;
}

struct OutlineWalk {
  const Document& doc;
  const std::string& frameId;
  const OverrideMap& overrides;
  ClipMasks* clip;
  std::optional<TileMode> tile;
  std::unordered_map<EntityId, OutlineMaps> out;

  const Bytes* maskOf(const Layer& l) { return clip ? clip->maskFor(l).get() : nullptr; }

  // The layer's pixels with its outline drawn in, when `wanted` (a group's content is made of
  // its children's); a layer's pixels are read only when wanted or traced, so a root layer
  // without an outline costs nothing here.
  IndexBuffer content(const Layer& layer, bool wanted) {
    const bool outlined =
        layer.outline &&
        isValidOutline(*layer.outline, static_cast<int>(doc.palette.colors.size()));
    const bool read = wanted || outlined;
    IndexBuffer r;
    if (isGroup(layer)) {
      for (const Layer* child : childLayers(doc, layer.id)) {
        if (!child->visible) continue;
        IndexBuffer c = content(*child, read);
        if (!c || !read) continue;
        if (isGroup(*child)) c = applyMask(c, maskOf(*child));
        if (!r) r = std::make_shared<Bytes>(canvasLength(doc), 0);
        for (std::size_t i = 0; i < r->size(); ++i) {
          if ((*c)[i]) (*r)[i] = (*c)[i];
        }
      }
    } else if (read) {
      r = applyMask(shownPixels(doc, overrides, layer, frameId), maskOf(layer));
    }
    if (!r || !outlined) return r;
    OutlineMaps maps =
        outlineCache().traced(layer.id, frameId, *r, doc.width, doc.height, *layer.outline, tile);
    if (const Bytes* m = maskOf(layer)) {
      maps.under = applyMask(maps.under, m);
      maps.over = applyMask(maps.over, m);
    }
    out[layer.id] = maps;
    if (maps.empty() || !wanted) return r;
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
    if (!layer.parentId && layer.visible) walk.content(layer, false);
  }
  return std::move(walk.out);
}

}  // namespace zek
