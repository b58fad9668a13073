#include "core/composite/clip.hpp"

#include <algorithm>

#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/terrain/terrain.hpp"

namespace zek {

namespace {
constexpr int kMaxClipDepth = 32;
}

ClipMasks::ClipMasks(const Document& doc, const std::string& frameId, const OverrideMap& overrides)
    : doc_(doc), frameId_(frameId), overrides_(overrides) {}

const ClipMask& ClipMasks::blank() {
  if (!blank_) blank_ = std::make_shared<const Bytes>(canvasLength(doc_), 0);
  return blank_;
}

const ClipMask& ClipMasks::coverage(const Layer& layer) {
  if (auto it = coverage_.find(layer.id); it != coverage_.end()) return it->second;
  // Entered before computing so that a cycle in the tree reads an empty coverage.
  coverage_[layer.id] = blank();
  ClipMask out;
  if (isGroup(layer)) {
    auto bytes = std::make_shared<Bytes>(canvasLength(doc_), 0);
    for (const Layer* child : childLayers(doc_, layer.id)) {
      if (!child->visible) continue;
      const ClipMask c = coverage(*child);
      const ClipMask m = maskFor(*child);
      Bytes& o = *bytes;
      const Bytes& cv = *c;
      for (std::size_t i = 0; i < o.size(); ++i) o[i] |= cv[i] != 0 && (!m || (*m)[i] != 0);
    }
    out = std::move(bytes);
  } else if (IndexBuffer px = shownPixels(doc_, overrides_, layer, frameId_)) {
    out = std::move(px);
  } else {
    out = blank();
  }
  return coverage_[layer.id] = std::move(out);
}

const ClipMask& ClipMasks::maskFor(const Layer& layer) {
  if (auto it = masks_.find(layer.id); it != masks_.end()) return it->second;
  masks_[layer.id] = nullptr;
  std::vector<const Layer*> chain{&layer};
  for (const Layer* a : ancestorGroups(doc_, layer)) chain.push_back(a);
  ClipMask result;
  std::shared_ptr<Bytes> own;  // made only when two bases meet
  for (const Layer* member : chain) {
    if (!member->clipped) continue;
    const Layer* base = clipBaseOf(doc_, *member);
    if (!base) continue;
    const ClipMask baseMask = isEffectivelyVisible(doc_, *base) ? coverage(*base) : blank();
    if (!result) {
      result = baseMask;
      continue;
    }
    if (!own) {
      own = std::make_shared<Bytes>(result->size(), 0);
      for (std::size_t i = 0; i < own->size(); ++i) (*own)[i] = (*result)[i] != 0;
      result = own;
    }
    for (std::size_t i = 0; i < own->size(); ++i) (*own)[i] &= (*baseMask)[i] != 0;
  }
  return masks_[layer.id] = std::move(result);
}

bool anyLayerClipped(const Document& doc) {
  return std::any_of(doc.layers.begin(), doc.layers.end(),
                     [](const Layer& l) { return l.clipped; });
}

std::unique_ptr<ClipMasks> buildClipMasks(const Document& doc, const std::string& frameId,
                                          const OverrideMap& overrides) {
  if (!anyLayerClipped(doc)) return nullptr;
  return std::make_unique<ClipMasks>(doc, frameId, overrides);
}

namespace {

bool coversAt(const Document& doc, const Layer& b, const std::string& frameId, std::size_t p,
              int depth) {
  if (depth > kMaxClipDepth || !isEffectivelyVisible(doc, b)) return false;
  if (isGroup(b)) {
    for (const Layer* c : childLayers(doc, b.id)) {
      if (coversAt(doc, *c, frameId, p, depth + 1) && passesClipAt(doc, *c, frameId, p)) {
        return true;
      }
    }
    return false;
  }
  if (isTerrain(b)) {
    if (!getCel(doc, b.id, frameId) || doc.width <= 0) return false;
    const int x = static_cast<int>(p % doc.width), y = static_cast<int>(p / doc.width);
    return terrainPixelAt(doc, b, frameId, x, y) != 0;
  }
  IndexBuffer px = canvasCelPixels(doc, b, frameId);
  return px && p < px->size() && (*px)[p] != 0;
}

}  // namespace

bool passesClipAt(const Document& doc, const Layer& layer, const std::string& frameId,
                  std::size_t p) {
  std::vector<const Layer*> chain{&layer};
  for (const Layer* a : ancestorGroups(doc, layer)) chain.push_back(a);
  for (const Layer* member : chain) {
    if (!member->clipped) continue;
    const Layer* base = clipBaseOf(doc, *member);
    if (base && !coversAt(doc, *base, frameId, p, 0)) return false;
  }
  return true;
}

IndexBuffer clippedLayerPixels(const Document& doc, const std::string& layerId,
                               const std::string& frameId) {
  const Layer* layer = findLayer(doc, layerId);
  if (!layer) {
    const Cel* cel = getCel(doc, layerId, frameId);
    return cel ? cel->pixels : nullptr;
  }
  IndexBuffer px = layerPixels(doc, *layer, frameId);
  const OverrideMap overrides = withTerrainRenders(doc, frameId, {});
  auto clip = buildClipMasks(doc, frameId, overrides);
  return clip ? applyMask(px, clip->maskFor(*layer).get()) : px;
}

bool dependsOnOtherLayers(const Document& doc, const Layer& layer) {
  if (isTerrain(layer) || layer.clipped) return true;
  const auto ancestors = ancestorGroups(doc, layer);
  return std::any_of(ancestors.begin(), ancestors.end(), [](const Layer* a) { return a->clipped; });
}

}  // namespace zek
