#pragma once
// What the Aseprite reader collects from a file: the header, layers, frames with their cels,
// the palette, tags and slices, and notes on what it passed over.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/util/result.hpp"
#include "formats/import/import_result.hpp"

namespace zek {

struct AsepriteLayer {
  int type = 0;   // 0 image, 1 group, 2 tilemap
  int flags = 0;  // 1 visible, 2 editable, 8 background, 32 collapsed, 64 reference layer
  int childLevel = 0;
  int blendMode = 0;
  double opacity = 1;  // the byte / 255
  std::string name;
  std::optional<std::array<int, 3>> userColor;
};

struct AsepriteCel {
  int layerIndex = 0;
  int x = 0, y = 0;
  int width = 0, height = 0;
  int opacity = 255;
  std::optional<int> link;              // the frame position a linked cel takes its pixels from
  std::shared_ptr<const Bytes> pixels;  // width × height × bytes per pixel, or none
};

struct AsepriteFrame {
  int durationMs = 100;
  std::vector<AsepriteCel> cels;
};

struct AsepriteTag {
  int from = 0, to = 0;
  int direction = 0;
  int repeat = 0;
  std::array<int, 3> rgb{};
  std::string name;
};

struct AsepriteSlice {
  std::string name;
  std::int64_t x = 0, y = 0, w = 0, h = 0;
};

struct AsepriteFile {
  int width = 0, height = 0;
  int depth = 32;  // 8 indexed, 16 greyscale with alpha, 32 RGBA
  int transparentIndex = 0;
  bool layerOpacityValid = false;
  std::vector<AsepriteLayer> layers;
  std::vector<AsepriteFrame> frames;
  // 0xRRGGBBAA as the file holds them, colours of alpha 0 too; at most 256 entries are kept.
  std::vector<ColorValue> palette;
  std::vector<AsepriteTag> tags;
  std::vector<AsepriteSlice> slices;
  ImportReport report;
};

// Fails with the reader's message: "not an Aseprite file (bad magic)", "bad color depth <n>",
// "empty canvas", "no frames", "bad frame magic (frame <i>)", a size beyond the limits, or the
// message of a read past the end or of the decompressor.
Result<AsepriteFile> parseAseprite(std::span<const std::uint8_t> bytes);

// Blend modes 0 to 18 by name; any other number is "#" and the number.
std::string asepriteBlendModeName(int mode);

}  // namespace zek
