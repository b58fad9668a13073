#include "formats/aseprite/aseprite_chunks.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "core/color/color_value.hpp"
#include "core/util/rounding.hpp"

namespace zek::aseprite {

namespace {

// Red, green and blue of "#rrggbb" in either case; none for any other text.
std::optional<std::array<int, 3>> hexRgb(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  if (!std::all_of(text.begin() + 1, text.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  const Rgba c = unpackColor(parseHexColor(text));
  return std::array<int, 3>{c.r, c.g, c.b};
}

int layerFlags(const Layer& layer) {
  return (layer.visible ? 1 : 0) | (layer.locked ? 0 : 2) |
         (isGroup(layer) && layer.collapsed ? 32 : 0);
}

int tagDirection(const std::string& direction) {
  return direction == "reverse" ? 1 : direction == "pingpong" ? 2 : 0;
}

void colorProfile(ByteWriter& out) {
  const auto chunk = beginChunk(out, kColorProfile);
  out.u16(1);  // sRGB
  out.u16(0);
  out.u32(0);
  out.zeros(8);
  endChunk(out, chunk);
}

void palette(ByteWriter& out, const std::vector<ColorValue>& colors) {
  const auto chunk = beginChunk(out, kPalette);
  const auto n = static_cast<std::uint32_t>(colors.size());
  out.u32(n);
  out.u32(0);
  out.u32(n == 0 ? 0 : n - 1);
  out.zeros(8);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    out.u16(0);
    const Rgba c = i == 0 ? Rgba{} : unpackColor(colors[i]);
    for (int channel : {c.r, c.g, c.b, c.a}) out.u8(channel);
  }
  endChunk(out, chunk);
}

void layer(ByteWriter& out, const Layer& layer, int level) {
  const auto chunk = beginChunk(out, kLayer);
  out.u16(layerFlags(layer));
  out.u16(isGroup(layer) ? 1 : 0);
  out.u16(level);
  out.u16(0);
  out.u16(0);
  out.u16(0);  // blend mode normal
  const double opacity = std::isfinite(layer.opacity) ? std::clamp(layer.opacity, 0.0, 1.0) : 1;
  out.u8(static_cast<std::uint8_t>(roundHalfUp(opacity * 255)));
  out.zeros(3);
  putString(out, layer.name);
  endChunk(out, chunk);
}

void label(ByteWriter& out, const std::array<int, 3>& rgb) {
  const auto chunk = beginChunk(out, kUserData);
  out.u32(2);  // has a colour
  for (int channel : rgb) out.u8(channel);
  out.u8(255);
  endChunk(out, chunk);
}

std::optional<std::size_t> frameIndex(const Document& doc, const EntityId& id) {
  for (std::size_t i = 0; i < doc.frames.size(); ++i)
    if (doc.frames[i].id == id) return i;
  return std::nullopt;
}

bool tags(ByteWriter& out, const Document& doc) {
  struct Written {
    std::size_t from, to;
    const FrameTag* tag;
  };
  std::vector<Written> list;
  for (const FrameTag& tag : doc.tags) {
    const auto a = frameIndex(doc, tag.fromFrameId), b = frameIndex(doc, tag.toFrameId);
    if (a && b) list.push_back({std::min(*a, *b), std::max(*a, *b), &tag});
  }
  if (list.empty()) return false;
  const auto chunk = beginChunk(out, kTags);
  out.u16(static_cast<std::uint16_t>(list.size()));
  out.zeros(8);
  for (const Written& w : list) {
    out.u16(static_cast<std::uint16_t>(w.from));
    out.u16(static_cast<std::uint16_t>(w.to));
    out.u8(tagDirection(w.tag->direction));
    out.u16(0);  // repeat
    out.zeros(6);
    for (int channel : hexRgb(w.tag->color).value_or(std::array<int, 3>{})) out.u8(channel);
    out.u8(0);
    putString(out, w.tag->name);
  }
  endChunk(out, chunk);
  return true;
}

void slice(ByteWriter& out, const Slice& slice) {
  const auto chunk = beginChunk(out, kSlice);
  out.u32(1);  // one key
  out.u32(0);
  out.u32(0);
  putString(out, slice.name);
  out.u32(0);  // from frame 0
  out.i32(slice.x);
  out.i32(slice.y);
  out.u32(static_cast<std::uint32_t>(std::max(0, slice.w)));
  out.u32(static_cast<std::uint32_t>(std::max(0, slice.h)));
  endChunk(out, chunk);
}

void celHeader(ByteWriter& out, int layerIndex, const Rect& box, int type) {
  out.u16(layerIndex);
  out.i16(box.x);
  out.i16(box.y);
  out.u8(255);
  out.u16(type);
  out.i16(0);  // z-index
  out.zeros(5);
}

}  // namespace

std::size_t beginChunk(ByteWriter& out, int type) {
  const std::size_t size = out.placeholderU32();
  out.u16(static_cast<std::uint16_t>(type));
  return size;
}

void endChunk(ByteWriter& out, std::size_t size) {
  out.patchU32(size, out.size() - size);
}

void putString(ByteWriter& out, const std::string& text) {
  const std::size_t length = out.placeholderU16();
  out.text(text);
  out.patchLengthU16(length);
}

int writeDocumentChunks(ByteWriter& out, const Document& doc, const std::vector<int>& levels) {
  colorProfile(out);
  palette(out, doc.palette.colors);
  int chunks = 2;
  for (std::size_t i = 0; i < doc.layers.size(); ++i) {
    layer(out, doc.layers[i], levels[i]);
    ++chunks;
    if (const auto rgb = doc.layers[i].label ? hexRgb(*doc.layers[i].label) : std::nullopt) {
      label(out, *rgb);
      ++chunks;
    }
  }
  if (tags(out, doc)) ++chunks;
  for (const Slice& s : doc.slices) slice(out, s);
  return chunks + static_cast<int>(doc.slices.size());
}

void writeImageCel(ByteWriter& out, int layerIndex, const Rect& box, const Bytes& zlibRows) {
  const auto chunk = beginChunk(out, kCel);
  celHeader(out, layerIndex, box, 2);
  out.u16(box.w);
  out.u16(box.h);
  out.bytes(zlibRows);
  endChunk(out, chunk);
}

void writeLinkedCel(ByteWriter& out, int layerIndex, const Rect& box, int framePosition) {
  const auto chunk = beginChunk(out, kCel);
  celHeader(out, layerIndex, box, 1);
  out.u16(framePosition);
  endChunk(out, chunk);
}

}  // namespace zek::aseprite
