// Reading an Aseprite file: header, frames and chunks (little-endian throughout).

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

#include "core/util/utf16.hpp"
#include "formats/aseprite/aseprite_file.hpp"
#include "formats/aseprite/aseprite_limits.hpp"
#include "formats/bytes/byte_reader.hpp"
#include "formats/bytes/zlib_stream.hpp"
#include "formats/import/import_report.hpp"

namespace zek {

namespace {

constexpr std::uint16_t kFileMagic = 0xA5E0;
constexpr std::uint16_t kFrameMagic = 0xF1FA;
constexpr std::size_t kPaletteSlots = 256;

struct Reading {
  AsepriteFile file;
  std::optional<std::size_t> lastLayer;  // the layer the previous chunk made
  std::vector<ColorValue> oldPalette;
  std::size_t oldPaletteIndex = 0;
  std::vector<std::string> noted;  // skippedData kinds already in the report
  PixelBudget budget;

  void note(const std::string& what) {
    if (std::find(noted.begin(), noted.end(), what) != noted.end()) return;
    noted.push_back(what);
    file.report.push_back(import::skippedData(what));
  }
};

std::string readString(ByteReader& r) {
  const std::uint16_t length = r.u16();
  return toUtf8(toUtf16(r.text(length)));
}

int bytesPerPixel(int depth) {
  return depth / 8;
}

void readLayer(Reading& s, ByteReader& r) {
  AsepriteLayer layer;
  layer.flags = r.u16();
  layer.type = r.u16();
  layer.childLevel = r.u16();
  r.skip(4);
  layer.blendMode = r.u16();
  layer.opacity = r.u8() / 255.0;
  r.skip(3);
  layer.name = readString(r);
  if (!r.ok()) return;
  if (layer.type == 2) s.note("tilemap");
  s.file.layers.push_back(std::move(layer));
  s.lastLayer = s.file.layers.size() - 1;
}

void readCel(Reading& s, ByteReader& r, AsepriteFrame& frame) {
  AsepriteCel cel;
  cel.layerIndex = r.u16();
  cel.x = r.i16();
  cel.y = r.i16();
  cel.opacity = r.u8();
  const std::uint16_t type = r.u16();
  r.skip(7);
  if (type == 0 || type == 2) {
    cel.width = r.u16();
    cel.height = r.u16();
    const std::uint64_t size = std::uint64_t{static_cast<std::uint32_t>(cel.width)} *
                               static_cast<std::uint32_t>(cel.height) * bytesPerPixel(s.file.depth);
    if (!r.ok()) return;
    if (!s.budget.take(size)) return r.failWith(aseprite::kTooManyPixels);
    if (type == 0) {
      auto data = r.bytes(static_cast<std::size_t>(size));
      if (!r.ok()) return;
      cel.pixels = std::make_shared<const Bytes>(data.begin(), data.end());
    } else {
      auto inflated = inflateExact(r.bytes(r.remaining()), static_cast<std::size_t>(size));
      if (!inflated) return r.failWith(inflated.error());
      cel.pixels = std::make_shared<const Bytes>(std::move(*inflated));
    }
  } else if (type == 1) {
    cel.link = r.u16();
  } else {
    s.note("tilemap");
  }
  if (r.ok()) frame.cels.push_back(std::move(cel));
}

void readTags(Reading& s, ByteReader& r) {
  const std::uint16_t count = r.u16();
  r.skip(8);
  for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
    AsepriteTag tag;
    tag.from = r.u16();
    tag.to = r.u16();
    tag.direction = r.u8();
    tag.repeat = r.u16();
    r.skip(6);
    tag.rgb = {r.u8(), r.u8(), r.u8()};
    r.skip(1);
    tag.name = readString(r);
    if (!r.ok()) return;
    if (tag.repeat > 0) s.note("tagRepeat");
    s.file.tags.push_back(std::move(tag));
  }
}

void readPalette(Reading& s, ByteReader& r) {
  auto& palette = s.file.palette;
  const std::uint32_t size = r.u32();
  const std::uint32_t first = r.u32();
  const std::uint32_t last = r.u32();
  r.skip(8);
  if (!r.ok()) return;
  if (palette.size() < std::min<std::size_t>(size, kPaletteSlots))
    palette.resize(std::min<std::size_t>(size, kPaletteSlots), 0);
  for (std::uint64_t i = first; i <= last && r.ok(); ++i) {
    const std::uint16_t flags = r.u16();
    const int red = r.u8(), green = r.u8(), blue = r.u8(), alpha = r.u8();
    if (flags & 1) (void)readString(r);
    if (r.ok() && i < palette.size())
      palette[i] = static_cast<ColorValue>(red) << 24 | static_cast<ColorValue>(green) << 16 |
                   static_cast<ColorValue>(blue) << 8 | static_cast<ColorValue>(alpha);
  }
}

void readOldPalette(Reading& s, ByteReader& r) {
  const std::uint16_t packets = r.u16();
  for (std::uint16_t p = 0; p < packets && r.ok(); ++p) {
    s.oldPaletteIndex += r.u8();
    int count = r.u8();
    if (count == 0) count = 256;
    for (int i = 0; i < count && r.ok(); ++i) {
      const int red = r.u8(), green = r.u8(), blue = r.u8();
      if (!r.ok()) return;
      if (s.oldPaletteIndex < kPaletteSlots) {
        if (s.oldPalette.size() <= s.oldPaletteIndex) s.oldPalette.resize(s.oldPaletteIndex + 1, 0);
        s.oldPalette[s.oldPaletteIndex] = packColor(red, green, blue);
      }
      ++s.oldPaletteIndex;
    }
  }
}

void readSlice(Reading& s, ByteReader& r) {
  const std::uint32_t keys = r.u32();
  const std::uint32_t flags = r.u32();
  r.skip(4);
  AsepriteSlice slice;
  slice.name = readString(r);
  if (keys == 0 || !r.ok()) return;
  r.skip(4);  // the key's frame
  slice.x = r.i32();
  slice.y = r.i32();
  slice.w = r.u32();
  slice.h = r.u32();
  if (!r.ok()) return;
  if (keys > 1 || (flags & 3) != 0) s.file.report.push_back(import::sliceKeysDropped(slice.name));
  s.file.slices.push_back(std::move(slice));
}

void readUserData(Reading& s, ByteReader& r, std::optional<std::size_t> layer) {
  const std::uint32_t flags = r.u32();
  if (flags & 1) (void)readString(r);
  if (flags & 2) {
    const int red = r.u8(), green = r.u8(), blue = r.u8(), alpha = r.u8();
    if (r.ok() && alpha != 0) {
      if (layer)
        s.file.layers[*layer].userColor = std::array<int, 3>{red, green, blue};
      else
        s.note("userData");
    }
  }
  if (r.ok() && (flags & ~std::uint32_t{2}) != 0) s.note("userData");
}

// Reads one chunk's data; the caller moves on by the chunk's size whatever was read.
void readChunk(Reading& s, std::uint16_t type, ByteReader& r, AsepriteFrame& frame) {
  const auto layerBefore = s.lastLayer;
  s.lastLayer.reset();
  switch (type) {
    case 0x2004:
      return readLayer(s, r);
    case 0x2005:
      return readCel(s, r, frame);
    case 0x2007:
      if (r.u16() == 2) s.note("iccProfile");
      return;
    case 0x2018:
      return readTags(s, r);
    case 0x2019:
      return readPalette(s, r);
    case 0x0004:
      return readOldPalette(s, r);
    case 0x2022:
      return readSlice(s, r);
    case 0x2020:
      return readUserData(s, r, layerBefore);
    case 0x2023:
      return s.note("tilemap");
    case 0x2008:
      return s.note("externalFile");
    default:
      return;
  }
}

void readFrame(Reading& s, ByteReader& in, int index) {
  const std::size_t start = in.pos();
  const std::uint32_t size = in.u32();
  const std::uint16_t magic = in.u16();
  if (!in.ok()) return;
  if (magic != kFrameMagic)
    return in.failWith("bad frame magic (frame " + std::to_string(index) + ")");
  if (size < 16)
    return in.failWith("bad frame size " + std::to_string(size) + " (frame " +
                       std::to_string(index) + ")");
  const std::uint16_t oldChunks = in.u16();
  AsepriteFrame frame;
  frame.durationMs = in.u16();
  in.skip(2);
  std::uint32_t chunks = in.u32();
  if (chunks == 0) chunks = oldChunks;
  in.seek(start);
  ByteReader body = in.take(size);
  body.skip(16);
  for (std::uint32_t c = 0; c < chunks && body.ok(); ++c) {
    const std::size_t chunkStart = body.pos();
    const std::uint32_t chunkSize = body.u32();
    const std::uint16_t type = body.u16();
    if (!body.ok()) break;
    if (chunkSize < 6) {
      body.failWith("bad chunk size " + std::to_string(chunkSize) + " (frame " +
                    std::to_string(index) + ")");
      break;
    }
    body.seek(chunkStart);
    ByteReader chunk = body.take(chunkSize);
    chunk.skip(6);
    readChunk(s, type, chunk, frame);
    if (!chunk.ok()) body.failWith(chunk.error());
  }
  if (!body.ok()) return in.failWith(body.error());
  s.file.frames.push_back(std::move(frame));
}

}  // namespace

Result<AsepriteFile> parseAseprite(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes, ByteOrder::Little);
  Reading s;
  AsepriteFile& file = s.file;
  in.skip(4);
  const std::uint16_t magic = in.u16();
  const std::uint16_t frames = in.u16();
  file.width = in.u16();
  file.height = in.u16();
  file.depth = in.u16();
  const std::uint32_t flags = in.u32();
  in.skip(10);
  file.transparentIndex = in.u8();
  in.skip(99);
  if (!in.ok()) return fail(in.error());
  if (magic != kFileMagic) return fail("not an Aseprite file (bad magic)");
  if (file.depth != 8 && file.depth != 16 && file.depth != 32)
    return fail("bad color depth " + std::to_string(file.depth));
  if (file.width == 0 || file.height == 0) return fail("empty canvas");
  if (file.width > kMaxFileCanvasSide || file.height > kMaxFileCanvasSide)
    return fail(aseprite::canvasTooLarge(file.width, file.height));
  if (frames == 0) return fail("no frames");
  file.layerOpacityValid = (flags & 1) != 0;
  for (int i = 0; i < frames && in.ok(); ++i) readFrame(s, in, i);
  if (!in.ok()) return fail(in.error());
  if (file.palette.empty() && !s.oldPalette.empty()) file.palette = s.oldPalette;
  return std::move(s.file);
}

std::string asepriteBlendModeName(int mode) {
  static const std::array<const char*, 19> names = {
      "normal",     "multiply",   "screen",     "overlay",    "darken",    "lighten", "color dodge",
      "color burn", "hard light", "soft light", "difference", "exclusion", "hue",     "saturation",
      "color",      "luminosity", "addition",   "subtract",   "divide"};
  if (mode >= 0 && mode < static_cast<int>(names.size()))
    return names[static_cast<std::size_t>(mode)];
  return std::string("#").append(std::to_string(mode));
}

}  // namespace zek
