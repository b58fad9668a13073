/*
 * Finds the Orientation tag in an Exif block and redraws a picture upright by it. exifOrientation
 * checks the prefix, takes the byte order from the TIFF header, then walks the first directory
 * until the tag turns up. applyExifOrientation picks a row of kMappings by that number and fills
 * the new picture pixel by pixel. Malformed input ends as orientation 1, which leaves the picture
 * as it is.
 */
#include "formats/image/exif_orientation.hpp"

#include <array>
#include <cstring>

namespace zek {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
// Offsets inside the block count from here, not from the start of the payload.
constexpr std::size_t kTiffStart = 6;  // after "Exif\0\0"

struct TiffReader {
  std::span<const std::uint8_t> tiff;
  bool bigEndian = false;

  // Compares by subtraction, since `at + n` could wrap around for an offset taken from the file.
  bool has(std::size_t at, std::size_t n) const {
    return at <= tiff.size() && n <= tiff.size() - at;
  }
  // Does no bounds check, so call has() first. Little-endian bytes 12 01 are taken last to first
  // and give 0x0112.
  std::uint32_t read(std::size_t at, int bytes) const {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
      const std::uint8_t b = tiff[at + static_cast<std::size_t>(bigEndian ? i : bytes - 1 - i)];
      v = (v << 8) | b;
    }
    return v;
  }
};

// Source pixel of target pixel (x, y) of a w × h source, per orientation.
struct Mapping {
  bool swaps;
  // sx = a·x + b·y + c·(w-1) + d·(h-1) …, written out as small functions below.
  void (*source)(int x, int y, int w, int h, int& sx, int& sy);
};

// Indexed by orientation - 1. For orientation 6 and a 4 × 3 source, target (0, 0) reads source (0,
// 2) and target (2, 0) reads (0, 0): a quarter turn clockwise.
const std::array<Mapping, 8> kMappings = {{
    {false, [](int x, int y, int, int, int& sx, int& sy) { sx = x, sy = y; }},
    {false, [](int x, int y, int w, int, int& sx, int& sy) { sx = w - 1 - x, sy = y; }},
    {false, [](int x, int y, int w, int h, int& sx, int& sy) { sx = w - 1 - x, sy = h - 1 - y; }},
    {false, [](int x, int y, int, int h, int& sx, int& sy) { sx = x, sy = h - 1 - y; }},
    {true, [](int x, int y, int, int, int& sx, int& sy) { sx = y, sy = x; }},
    {true, [](int x, int y, int, int h, int& sx, int& sy) { sx = y, sy = h - 1 - x; }},
    {true, [](int x, int y, int w, int h, int& sx, int& sy) { sx = w - 1 - y, sy = h - 1 - x; }},
    {true, [](int x, int y, int w, int, int& sx, int& sy) { sx = w - 1 - y, sy = x; }},
}};

}  // namespace

int exifOrientation(std::span<const std::uint8_t> app1) {
  // The 8 bytes beyond the prefix cover the TIFF header, so the reads up to the directory offset
  // stay in bounds.
  if (app1.size() < kTiffStart + 8 || std::memcmp(app1.data(), "Exif\0\0", 6) != 0) return 1;
  TiffReader r{app1.subspan(kTiffStart)};
  if (std::memcmp(r.tiff.data(), "MM\0*", 4) == 0) {
    r.bigEndian = true;
  } else if (std::memcmp(r.tiff.data(), "II*\0", 4) != 0) {
    return 1;
  }
  const std::size_t ifd = r.read(4, 4);
  if (!r.has(ifd, 2)) return 1;
  const std::size_t count = r.read(ifd, 2);
  for (std::size_t i = 0; i < count; ++i) {
    // Entries are 12 bytes after a 2-byte count: a directory at 8 has them at 10, 22, 34.
    const std::size_t entry = ifd + 2 + i * 12;
    if (!r.has(entry, 12)) return 1;
    if (r.read(entry, 2) != kOrientationTag) continue;
    // A SHORT value sits in the first two bytes of the value field.
    if (r.read(entry + 2, 2) != 3) return 1;
    const std::uint32_t value = r.read(entry + 8, 2);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

RgbaImage applyExifOrientation(RgbaImage image, int orientation) {
  if (orientation <= 1 || orientation > 8) return image;
  const Mapping& m = kMappings[static_cast<std::size_t>(orientation - 1)];
  // Mappings run from target to source, so the target's size must be settled first; a quarter turn
  // swaps the sides.
  RgbaImage out{m.swaps ? image.height : image.width, m.swaps ? image.width : image.height, {}};
  out.rgba.resize(out.byteCount());
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sx = 0, sy = 0;
      m.source(x, y, image.width, image.height, sx, sy);
      std::memcpy(out.rgba.data() + (static_cast<std::size_t>(y) * out.width + x) * 4,
                  image.rgba.data() + (static_cast<std::size_t>(sy) * image.width + sx) * 4, 4);
    }
  }
  return out;
}

}  // namespace zek
