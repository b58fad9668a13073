#include "formats/aseprite/aseprite_export.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/composite/clip.hpp"
#include "core/model/cels.hpp"
#include "core/util/rounding.hpp"
#include "formats/aseprite/aseprite_chunks.hpp"
#include "formats/bytes/zlib_stream.hpp"

namespace zek {

namespace {

using aseprite::writeImageCel;
using aseprite::writeLinkedCel;

// Number of ancestor groups, walking the parent chain until a missing or repeated id.
std::vector<int> childLevels(const Document& doc) {
  std::map<EntityId, const Layer*> byId;
  for (const Layer& layer : doc.layers) byId.emplace(layer.id, &layer);
  std::vector<int> levels;
  for (const Layer& layer : doc.layers) {
    std::set<EntityId> seen{layer.id};
    int level = 0;
    for (auto parent = layer.parentId; parent;) {
      const auto found = byId.find(*parent);
      if (found == byId.end() || !seen.insert(*parent).second) break;
      ++level;
      parent = found->second->parentId;
    }
    levels.push_back(level);
  }
  return levels;
}

std::uint16_t durationWord(double ms) {
  const double rounded = roundHalfUp(ms);
  return std::isfinite(rounded) ? static_cast<std::uint16_t>(std::clamp(rounded, 1.0, 65535.0))
                                : 100;
}

// What the format's fields can hold: cel positions are SHORTs, counts and indices WORDs.
Status checkLimits(const Document& doc) {
  if (doc.width < 1 || doc.height < 1 || doc.width > 32767 || doc.height > 32767)
    return fail("an Aseprite file holds canvases of 1 to 32767 pixels a side, not " +
                std::to_string(doc.width) + "x" + std::to_string(doc.height));
  if (doc.frames.size() > 65535)
    return fail("an Aseprite file holds at most 65535 frames, not " +
                std::to_string(doc.frames.size()));
  if (doc.layers.size() > 65535)
    return fail("an Aseprite file holds at most 65535 layers, not " +
                std::to_string(doc.layers.size()));
  return {};
}

Bytes boxRows(const Bytes& pixels, int width, const Rect& box) {
  Bytes rows;
  rows.reserve(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h));
  for (int y = box.y; y < box.y + box.h; ++y) {
    const auto start = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width + box.x;
    rows.insert(rows.end(), start, start + box.w);
  }
  return rows;
}

struct FirstUse {
  std::optional<Rect> box;
  int frame = 0;
};

}  // namespace

std::optional<Rect> contentBox(const Bytes& indices, int width, int height) {
  if (width <= 0 || height <= 0 ||
      indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return std::nullopt;
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = indices.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if (row[x] == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return std::nullopt;
  return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Result<Bytes> encodeAseprite(const Document& doc) {
  return encodeAseprite(doc, [](const Bytes& raw) { return deflateBytes(raw); });
}

Result<Bytes> encodeAseprite(const Document& doc, const Compressor& compress) {
  if (auto limits = checkLimits(doc); !limits) return fail(limits.error());
  const std::size_t frameCount = doc.frames.size();
  std::vector<ByteWriter> bodies(frameCount, ByteWriter(ByteOrder::Little));
  std::vector<std::uint32_t> chunkCounts(frameCount, 0);
  const std::vector<int> levels = childLevels(doc);
  if (frameCount > 0) chunkCounts[0] = aseprite::writeDocumentChunks(bodies[0], doc, levels);

  for (std::size_t li = 0; li < doc.layers.size(); ++li) {
    const Layer& layer = doc.layers[li];
    if (isGroup(layer)) continue;
    const bool derived = dependsOnOtherLayers(doc, layer);
    std::map<std::string, FirstUse> uses;
    for (std::size_t fi = 0; fi < frameCount; ++fi) {
      const auto cel = doc.cels.find(celKey(layer.id, doc.frames[fi].id));
      if (cel == doc.cels.end()) continue;
      // Terrain and clipping make a frame's picture depend on more than the cel's image, so
      // those pictures are keyed per frame and never linked.
      IndexBuffer pixels = cel->second.pixels;
      std::string key = cel->second.imageId;
      if (derived) {
        if (IndexBuffer shown = clippedLayerPixels(doc, layer.id, doc.frames[fi].id); shown)
          pixels = shown;
        key += '\0' + std::to_string(fi);
      }
      auto [use, first] = uses.try_emplace(key);
      if (first) {
        if (pixels) use->second.box = contentBox(*pixels, doc.width, doc.height);
        use->second.frame = static_cast<int>(fi);
        if (!use->second.box) continue;
        auto packed = compress(boxRows(*pixels, doc.width, *use->second.box));
        if (!packed) return fail(packed.error());
        writeImageCel(bodies[fi], static_cast<int>(li), *use->second.box, *packed);
      } else {
        if (!use->second.box) continue;
        writeLinkedCel(bodies[fi], static_cast<int>(li), *use->second.box, use->second.frame);
      }
      ++chunkCounts[fi];
    }
  }

  ByteWriter out(ByteOrder::Little);
  const std::size_t fileSize = out.placeholderU32();
  out.u16(0xA5E0);
  out.u16(static_cast<std::uint16_t>(frameCount));
  out.u16(static_cast<std::uint16_t>(doc.width));
  out.u16(static_cast<std::uint16_t>(doc.height));
  out.u16(8);  // indexed
  out.u32(1);  // layer opacity is valid
  out.u16(frameCount ? durationWord(doc.frames[0].durationMs) : 100);
  out.u32(0);
  out.u32(0);
  out.u8(0);  // transparent index
  out.zeros(3);
  out.u16(static_cast<std::uint16_t>(std::min<std::size_t>(doc.palette.colors.size(), 65535)));
  out.u8(1);
  out.u8(1);
  out.i16(0);
  out.i16(0);
  out.u16(16);
  out.u16(16);
  out.zeros(84);
  for (std::size_t fi = 0; fi < frameCount; ++fi) {
    const ByteWriter& body = bodies[fi];
    if (!body.ok()) return fail(body.error());
    const std::size_t frameSize = out.placeholderU32();
    out.u16(0xF1FA);
    out.u16(static_cast<std::uint16_t>(std::min<std::uint32_t>(chunkCounts[fi], 65535)));
    out.u16(durationWord(doc.frames[fi].durationMs));
    out.zeros(2);
    out.u32(chunkCounts[fi]);
    out.bytes(body.data());
    out.patchU32(frameSize, out.size() - frameSize);
  }
  out.patchU32(fileSize, out.size());
  if (!out.ok()) return fail(out.error());
  return out.take();
}

}  // namespace zek
