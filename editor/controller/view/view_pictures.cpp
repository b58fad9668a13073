#include <algorithm>
#include <cstring>

#include "controller/view/view_passes.hpp"
#include "core/composite/layer_pixels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/selection/bounds.hpp"
#include "core/selection/mask_rle.hpp"
#include "core/util/bytes.hpp"

namespace zek {

namespace {

// The layer a cel names. With few cels beside many layers each is looked up in the document's
// own index (a build after adding layers to a long list reads only the cels); else the layers
// are indexed once for the pass, keyed by views of the document's own ids.
class CelLayers {
 public:
  explicit CelLayers(const Document& doc) : doc_(doc) {
    if (doc.cels.size() * 4 < doc.layers.size()) return;
    index_.reserve(doc.layers.size());
    for (const Layer& l : doc.layers) index_.emplace(l.id, &l);
    indexed_ = true;
  }
  const Layer* find(const EntityId& id) const {
    if (!indexed_) return findLayer(doc_, id);
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
  }

 private:
  const Document& doc_;
  std::unordered_map<std::string_view, const Layer*> index_;
  bool indexed_ = false;
};

using NameSet = std::unordered_set<std::string_view>;

std::span<const std::uint8_t> pixelsOf(const IndexBuffer& buffer) {
  return buffer ? std::span<const std::uint8_t>(*buffer) : std::span<const std::uint8_t>();
}

std::uint8_t largestIndex(const std::uint8_t* pixels, std::size_t n) {
  std::uint8_t most = 0;
  for (std::size_t i = 0; i < n; ++i) most = std::max(most, pixels[i]);
  return most;
}

// The largest index inside the rectangle of a canvas-size picture.
std::uint8_t largestIndexIn(std::span<const std::uint8_t> pixels, int width, const Rect& rect) {
  std::uint8_t most = 0;
  for (int y = rect.y; y < rect.y + rect.h; ++y)
    most = std::max(most, largestIndex(pixels.data() + static_cast<std::size_t>(y) * width + rect.x,
                                       static_cast<std::size_t>(rect.w)));
  return most;
}

// A fresh entry: a copy of the pixels drawn with the palette list, none when blank.
PictureEntry makeEntry(std::span<const std::uint8_t> pixels, int width, int height,
                       const PaletteHex& palette) {
  PictureEntry entry;
  entry.maxIndex = largestIndex(pixels.data(), pixels.size());
  const auto bounds = contentBounds(pixels, width, height);
  if (!bounds) return entry;
  entry.bounds = std::make_shared<const Rect>(*bounds);
  // Made mutable: the cache may take it back as a spare buffer once no view holds it.
  entry.image = std::make_shared<const PictureRecord>(
      PictureRecord{std::make_shared<Bytes>(pixels.begin(), pixels.end()), palette});
  return entry;
}

// The rectangle inside `area` where the picture (all zeros when null) and the pixels differ.
std::optional<Rect> differingIn(const std::uint8_t* picture, std::span<const std::uint8_t> pixels,
                                int width, const Rect& area) {
  const auto w = static_cast<std::size_t>(width);
  BoundsAccumulator box;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * w;
    int x = area.x;
    const int end = area.x + area.w;
    auto differs = [&](int at) {
      const std::uint8_t was = picture ? picture[row + at] : 0;
      return was != pixels[row + at];
    };
    while (x < end && !differs(x)) ++x;
    if (x == end) continue;
    int last = end - 1;
    while (!differs(last)) --last;
    box.add(x, y);
    box.add(last, y);
  }
  return box.rect();
}

bool rowClear(std::span<const std::uint8_t> pixels, int width, int y, int x0, int x1) {
  const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
  for (int x = x0; x < x1; ++x)
    if (row[x]) return false;
  return true;
}

bool columnClear(std::span<const std::uint8_t> pixels, int width, int x, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    if (pixels[static_cast<std::size_t>(y) * width + x]) return false;
  return true;
}

// The rectangle of the non-zero pixels after those inside `changed` were written, from the one
// before: what the rectangle now holds joined with the old bounds, then narrowed side by side
// while a side's line is clear (only pixels inside `changed` can have been cleared).
std::optional<Rect> boundsAfter(std::span<const std::uint8_t> pixels, int width,
                                const RectPtr& before, const Rect& changed) {
  BoundsAccumulator box;
  for (int y = changed.y; y < changed.y + changed.h; ++y) {
    const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
    int x = changed.x;
    const int end = changed.x + changed.w;
    while (x < end && !row[x]) ++x;
    if (x == end) continue;
    int last = end - 1;
    while (!row[last]) --last;
    box.add(x, y);
    box.add(last, y);
  }
  std::optional<Rect> out = before ? unionRect(*before, box.rect()) : box.rect();
  if (!out || !before) return out;
  const bool overlaps = changed.x < before->x + before->w && before->x < changed.x + changed.w &&
                        changed.y < before->y + before->h && before->y < changed.y + changed.h;
  if (!overlaps) return out;
  int x0 = out->x, y0 = out->y, x1 = out->x + out->w, y1 = out->y + out->h;
  while (y0 < y1 && rowClear(pixels, width, y0, x0, x1)) ++y0;
  while (y1 > y0 && rowClear(pixels, width, y1 - 1, x0, x1)) --y1;
  if (y0 == y1) return std::nullopt;
  while (x0 < x1 && columnClear(pixels, width, x0, y0, y1)) ++x0;
  while (x1 > x0 && columnClear(pixels, width, x1 - 1, y0, y1)) --x1;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The entry after the image's pixels changed inside `area` only, its pixels copied into the
// spare buffer when it is free; none when nothing there differs from the cached picture.
// `changed` is set to where they differ.
std::optional<PictureEntry> patchedEntry(const PictureEntry& entry,
                                         std::span<const std::uint8_t> pixels, int width,
                                         int height, const Rect& area, const PaletteHex& palette,
                                         SpareBuffer& spare, std::optional<Rect>& changed) {
  const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  const Rect inside{x0, y0, std::min(area.x + area.w, width) - x0,
                    std::min(area.y + area.h, height) - y0};
  if (inside.w <= 0 || inside.h <= 0) return std::nullopt;
  const std::shared_ptr<const Bytes> old = entry.image ? entry.image->pixels : nullptr;
  changed = differingIn(old ? old->data() : nullptr, pixels, width, inside);
  if (!changed) return std::nullopt;
  PictureEntry out;
  out.maxIndex = std::max(entry.maxIndex, largestIndexIn(pixels, width, *changed));
  const auto bounds = boundsAfter(pixels, width, entry.bounds, *changed);
  if (!bounds) {
    retireBuffer(spare, old, entry.bounds ? std::optional<Rect>(*entry.bounds) : std::nullopt);
    return out;
  }
  std::shared_ptr<Bytes> next;
  if (entry.image.use_count() == 1 && old.use_count() == 2 && old->size() == pixels.size()) {
    // No view holds the picture any more (each was let go before the build): it is written in
    // place, under a new record, as no one sees it change. The cache made it mutable (see
    // nextBuffer); a spare that followed it now differs from it where it was written too.
    next = std::const_pointer_cast<Bytes>(old);
    if (spare.differs && spare.of.lock() == old)
      spare.differs = unionRect(*spare.differs, *changed);
  } else {
    next = nextBuffer(spare, old, pixels.size(), *changed, width, 1);
  }
  copyRect(pixels.data(), *next, *changed, width, 1);
  out.bounds = std::make_shared<const Rect>(*bounds);
  out.image = std::make_shared<const PictureRecord>(PictureRecord{std::move(next), palette});
  return out;
}

// A digest of the pixels, for telling whether a cel shared as its picture was written since
// without keeping a copy to compare with.
std::uint64_t pixelDigest(std::span<const std::uint8_t> pixels) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ pixels.size();
  auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * 0xff51afd7ed558ccdULL;
    h ^= h >> 29;
  };
  std::size_t i = 0;
  for (; i + 8 <= pixels.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, pixels.data() + i, 8);
    mix(word);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, pixels.data() + i, pixels.size() - i);
  mix(tail);
  return h;
}

// The cel's own buffer as the picture, for the first build of a cache: nothing has changed
// yet, so there is nothing to compare with.
PictureEntry sharedEntry(const IndexBuffer& buffer, int width, int height,
                         const PaletteHex& palette) {
  PictureEntry entry;
  entry.sharedDigest = pixelDigest(*buffer);
  entry.maxIndex = largestIndex(buffer->data(), buffer->size());
  const auto bounds = contentBounds(*buffer, width, height);
  if (!bounds) return entry;
  entry.bounds = std::make_shared<const Rect>(*bounds);
  entry.image = std::make_shared<const PictureRecord>(PictureRecord{buffer, palette});
  return entry;
}

// Whether a shared entry's image changed and where: with the caller's word (`onlyImages`) an
// image it does not list is unchanged and one it lists changed in its rectangle; else the
// pixels changed when their digest did or the cel holds another buffer, anywhere (a rectangle
// of none), as no copy tells where.
std::optional<std::optional<Rect>> sharedChange(const PictureEntry& entry, const Cel& cel,
                                                std::span<const std::uint8_t> pixels, int width,
                                                int height, const ImageChanges* onlyImages) {
  if (onlyImages) {
    const auto listed = onlyImages->find(cel.imageId);
    if (listed == onlyImages->end()) return std::nullopt;
    if (!listed->second) return listed->second;
    const Rect& area = *listed->second;
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const Rect inside{x0, y0, std::min(area.x + area.w, width) - x0,
                      std::min(area.y + area.h, height) - y0};
    if (inside.w <= 0 || inside.h <= 0) return std::nullopt;
    return std::optional<Rect>(inside);
  }
  const bool sameBuffer = !entry.image || entry.image->pixels.get() == cel.pixels.get();
  if (sameBuffer && pixels.size() == cellCount(width, height) &&
      pixelDigest(pixels) == *entry.sharedDigest)
    return std::nullopt;
  return std::optional<std::optional<Rect>>(std::in_place, std::nullopt);
}

// The entry after the image's pixels changed inside `inside` only, for an entry that shared
// the cel's buffer: the pixels copied (a view handed out from now on keeps what it showed),
// the bounds and the largest index grown from the rectangle instead of read over the whole
// picture again.
PictureEntry copiedAfterWrite(const PictureEntry& entry, std::span<const std::uint8_t> pixels,
                              int width, const Rect& inside, const PaletteHex& palette) {
  PictureEntry out;
  out.maxIndex = std::max(entry.maxIndex, largestIndexIn(pixels, width, inside));
  const auto bounds = boundsAfter(pixels, width, entry.bounds, inside);
  if (!bounds) return out;
  out.bounds = std::make_shared<const Rect>(*bounds);
  out.image = std::make_shared<const PictureRecord>(
      PictureRecord{std::make_shared<Bytes>(pixels.begin(), pixels.end()), palette});
  return out;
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

// The rectangle of each layer that has cels, handing out the cached record again while it is
// unchanged: a build reads the layers that have cels, not the whole list.
void cropPass(ViewCache& cache, const std::unordered_map<EntityId, std::optional<Rect>>& rects,
              DocumentView& view) {
  view.layerCrops.reserve(rects.size());
  for (const auto& [layerId, rect] : rects) {
    auto [cached, added] = cache.crops.try_emplace(layerId);
    const std::optional<Rect> old =
        cached->second ? std::optional<Rect>(*cached->second) : std::nullopt;
    if (added || !rectEqual(old, rect))
      cached->second = rect ? std::make_shared<const Rect>(*rect) : nullptr;
    view.layerCrops.emplace(layerId, cached->second);
  }
  // Every layer with cels has its entry now: more entries are those of layers without any.
  if (cache.crops.size() > view.layerCrops.size())
    std::erase_if(cache.crops, [&](const auto& e) { return !view.layerCrops.count(e.first); });
}

}  // namespace

void picturePass(const Document& doc, ViewCache& cache, const ImageChanges* onlyImages,
                 ImageChanges& changedImages) {
  const bool first = cache.images.empty() && !onlyImages;
  const CelLayers layers(doc);
  NameSet seen;
  seen.reserve(doc.cels.size());
  for (const auto& [key, cel] : doc.cels) {
    const Layer* layer = layers.find(cel.layerId);
    if (layer && isTerrain(*layer)) {
      seen.insert(cel.imageId);
      continue;
    }
    if (!seen.insert(cel.imageId).second) continue;  // linked cels share one entry
    const auto pixels = pixelsOf(cel.pixels);
    auto cached = cache.images.find(cel.imageId);
    const auto listed = onlyImages ? onlyImages->find(cel.imageId) : ImageChanges::const_iterator();
    if (cached != cache.images.end() && cached->second.sharedDigest) {
      const auto change =
          sharedChange(cached->second, cel, pixels, doc.width, doc.height, onlyImages);
      if (!change) continue;
      const bool sameBuffer = cached->second.image
                                  ? cached->second.image->pixels.get() == cel.pixels.get()
                                  : pixels.size() == cellCount(doc.width, doc.height);
      if (*change && sameBuffer)
        cached->second =
            copiedAfterWrite(cached->second, pixels, doc.width, **change, cache.paletteHex);
      else
        cached->second = makeEntry(pixels, doc.width, doc.height, cache.paletteHex);
      changedImages[cel.imageId] = *change;
      continue;
    }
    if (cached != cache.images.end() && onlyImages && listed == onlyImages->end()) continue;
    if (cached != cache.images.end() && onlyImages && listed->second &&
        pixels.size() == cellCount(doc.width, doc.height)) {
      if (cache.spareImageId != cel.imageId) {
        cache.spareImage = {};
        cache.spareImageId = cel.imageId;
      }
      std::optional<Rect> changed;
      auto patched = patchedEntry(cached->second, pixels, doc.width, doc.height, *listed->second,
                                  cache.paletteHex, cache.spareImage, changed);
      if (!patched) continue;
      cached->second = std::move(*patched);
      changedImages[cel.imageId] = changed;
      continue;
    }
    if (cached != cache.images.end() && stillMatches(cached->second, pixels)) continue;
    std::optional<Rect> changed;
    if (cached != cache.images.end())
      changed = changedSince(cached->second, pixels, doc.width, doc.height);
    if (first && pixels.size() == cellCount(doc.width, doc.height)) {
      cache.images[cel.imageId] = sharedEntry(cel.pixels, doc.width, doc.height, cache.paletteHex);
    } else {
      cache.images[cel.imageId] = makeEntry(pixels, doc.width, doc.height, cache.paletteHex);
    }
    changedImages[cel.imageId] = changed;
  }
  std::erase_if(cache.images, [&](const auto& e) { return !seen.count(e.first); });
}

void celPass(const Document& doc, ViewCache& cache, const ImageChanges& changedImages,
             DocumentView& view, FrameChanges& changedFrames) {
  const CelLayers layers(doc);
  NameSet frames;
  for (const Frame& f : doc.frames) frames.insert(f.id);
  NameSet present;
  present.reserve(doc.cels.size());
  view.cels.reserve(doc.cels.size());
  std::unordered_map<EntityId, std::optional<Rect>> rects;
  for (const auto& [key, cel] : doc.cels) {
    const Layer* layer = layers.find(cel.layerId);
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
  cropPass(cache, rects, view);
}

}  // namespace zek
