#include "controller/view/view_passes.hpp"
#include "core/composite/layer_pixels.hpp"
#include "core/selection/bounds.hpp"
#include "core/selection/mask_rle.hpp"
#include "core/util/bytes.hpp"

namespace zek {

namespace {

// Keyed by views of the document's own ids: a build copies no id it only looks up.
using LayerIndex = std::unordered_map<std::string_view, const Layer*>;
using NameSet = std::unordered_set<std::string_view>;

LayerIndex indexLayers(const Document& doc) {
  LayerIndex out;
  out.reserve(doc.layers.size());
  for (const Layer& l : doc.layers) out.emplace(l.id, &l);
  return out;
}

const Layer* lookup(const LayerIndex& layers, const EntityId& id) {
  auto it = layers.find(id);
  return it == layers.end() ? nullptr : it->second;
}

std::span<const std::uint8_t> pixelsOf(const IndexBuffer& buffer) {
  return buffer ? std::span<const std::uint8_t>(*buffer) : std::span<const std::uint8_t>();
}

// A fresh entry: a copy of the pixels drawn with the palette list, none when blank.
PictureEntry makeEntry(std::span<const std::uint8_t> pixels, int width, int height,
                       const PaletteHex& palette) {
  PictureEntry entry;
  const auto bounds = contentBounds(pixels, width, height);
  if (!bounds) return entry;
  entry.bounds = std::make_shared<const Rect>(*bounds);
  entry.image = std::make_shared<const PictureRecord>(
      PictureRecord{std::make_shared<const Bytes>(pixels.begin(), pixels.end()), palette});
  return entry;
}

bool stillMatches(const PictureEntry& entry, std::span<const std::uint8_t> pixels) {
  return entry.image ? bytesEqual(*entry.image->pixels, pixels) : isAllZero(pixels);
}

// Where the pixels differ from the entry's; none when that is not known (a buffer that is
// not a canvas picture, which no composite draws).
std::optional<Rect> changedSince(const PictureEntry& entry, std::span<const std::uint8_t> pixels,
                                 int width, int height) {
  if (pixels.size() != cellCount(width, height)) return std::nullopt;
  if (entry.image) return differingRect(*entry.image->pixels, pixels, width, height);
  return contentBounds(pixels, width, height);
}

// A frame changed as a whole stays so; pixel changes widen its rectangle.
void markFrame(FrameChanges& frames, std::string_view frameId, const std::optional<Rect>& rect) {
  auto [it, added] = frames.try_emplace(EntityId(frameId), rect);
  if (added) return;
  it->second = rect && it->second ? unionRect(it->second, rect) : std::nullopt;
}

void widen(std::unordered_map<EntityId, std::optional<Rect>>& rects, const EntityId& layerId,
           const RectPtr& bounds) {
  auto& r = rects[layerId];
  if (bounds) r = unionRect(r, *bounds);
}

// Each layer's rectangle, handing out the cached record again while it is unchanged.
void cropPass(const Document& doc, ViewCache& cache,
              const std::unordered_map<EntityId, std::optional<Rect>>& rects, DocumentView& view) {
  NameSet live;
  for (const Layer& l : doc.layers) {
    live.insert(l.id);
    auto found = rects.find(l.id);
    const std::optional<Rect> rect = found == rects.end() ? std::nullopt : found->second;
    auto cached = cache.crops.find(l.id);
    const std::optional<Rect> old = cached != cache.crops.end() && cached->second
                                        ? std::optional<Rect>(*cached->second)
                                        : std::nullopt;
    if (cached == cache.crops.end() || !rectEqual(old, rect))
      cache.crops[l.id] = rect ? std::make_shared<const Rect>(*rect) : nullptr;
    view.layerCrops[l.id] = cache.crops[l.id];
  }
  std::erase_if(cache.crops, [&](const auto& e) { return !live.count(e.first); });
}

}  // namespace

void picturePass(const Document& doc, ViewCache& cache, const IdSet* onlyImages,
                 ImageChanges& changedImages) {
  const LayerIndex layers = indexLayers(doc);
  NameSet seen;
  seen.reserve(doc.cels.size());
  for (const auto& [key, cel] : doc.cels) {
    const Layer* layer = lookup(layers, cel.layerId);
    if (layer && isTerrain(*layer)) {
      seen.insert(cel.imageId);
      continue;
    }
    if (!seen.insert(cel.imageId).second) continue;  // linked cels share one entry
    const auto pixels = pixelsOf(cel.pixels);
    auto cached = cache.images.find(cel.imageId);
    if (cached != cache.images.end() &&
        ((onlyImages && !onlyImages->count(cel.imageId)) || stillMatches(cached->second, pixels)))
      continue;
    std::optional<Rect> changed;
    if (cached != cache.images.end())
      changed = changedSince(cached->second, pixels, doc.width, doc.height);
    cache.images[cel.imageId] = makeEntry(pixels, doc.width, doc.height, cache.paletteHex);
    changedImages[cel.imageId] = changed;
  }
  std::erase_if(cache.images, [&](const auto& e) { return !seen.count(e.first); });
}

void celPass(const Document& doc, ViewCache& cache, const ImageChanges& changedImages,
             DocumentView& view, FrameChanges& changedFrames) {
  const LayerIndex layers = indexLayers(doc);
  NameSet frames;
  for (const Frame& f : doc.frames) frames.insert(f.id);
  NameSet present;
  present.reserve(doc.cels.size());
  view.cels.reserve(doc.cels.size());
  std::unordered_map<EntityId, std::optional<Rect>> rects;
  for (const auto& [key, cel] : doc.cels) {
    const Layer* layer = lookup(layers, cel.layerId);
    if (!layer || !frames.count(cel.frameId)) continue;
    present.insert(key);
    if (isTerrain(*layer)) {
      IndexBuffer rendering = layerPixels(doc, *layer, cel.frameId);
      if (!rendering) rendering = std::make_shared<Bytes>(canvasLength(doc), 0);
      auto thumb = cache.terrainThumbs.find(key);
      const bool reuse = thumb != cache.terrainThumbs.end() && thumb->second.image &&
                         thumb->second.image->palette == cache.paletteHex &&
                         bytesEqual(*thumb->second.image->pixels, *rendering);
      if (!reuse) {
        cache.terrainThumbs[key] = makeEntry(*rendering, doc.width, doc.height, cache.paletteHex);
        markFrame(changedFrames, cel.frameId, std::nullopt);
      }
      const PictureEntry& entry = cache.terrainThumbs[key];
      cache.celImage[key] = cel.imageId;
      if (entry.image) view.cels[key] = entry.image;
      widen(rects, layer->id, entry.bounds);
      continue;
    }
    // A key new to the cache counts as changed too: a cel linked into a frame that had none
    // brings no new image, yet changes that frame.
    auto last = cache.celImage.find(key);
    if (last == cache.celImage.end()) {
      markFrame(changedFrames, cel.frameId, std::nullopt);
      cache.celImage.emplace(key, cel.imageId);
    } else if (last->second != cel.imageId) {
      markFrame(changedFrames, cel.frameId, std::nullopt);
      last->second = cel.imageId;
    } else if (auto changed = changedImages.find(cel.imageId); changed != changedImages.end()) {
      markFrame(changedFrames, cel.frameId, changed->second);
    }
    auto entry = cache.images.find(cel.imageId);
    view.cels[key] = entry == cache.images.end() ? nullptr : entry->second.image;
    if (entry != cache.images.end()) widen(rects, layer->id, entry->second.bounds);
  }
  for (auto it = cache.celImage.begin();
       cache.celImage.size() > present.size() && it != cache.celImage.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    const std::string_view key(it->first);
    const std::string_view frameId = key.substr(key.find(':') + 1);
    if (frames.count(frameId)) markFrame(changedFrames, frameId, std::nullopt);
    it = cache.celImage.erase(it);
  }
  if (!cache.terrainThumbs.empty())
    std::erase_if(cache.terrainThumbs, [&](const auto& e) { return !present.count(e.first); });
  cropPass(doc, cache, rects, view);
}

}  // namespace zek
