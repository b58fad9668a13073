#include <algorithm>
#include <cstring>

#include "formats/timelapse/timelapse_export.hpp"
#include "formats/timelapse/timelapse_mp4.hpp"

namespace zek {

namespace {

// The background of snapshot pixel (x, y): checker squares are 4 snapshot pixels wide.
int backgroundAt(const std::string& background, int x, int y) {
  if (background == "black") return 0;
  if (background == "checker") return (x / 4 + y / 4) % 2 == 0 ? 255 : 217;
  return 255;
}

}  // namespace

Bytes composeTimelapseFrame(const TimelapseSnapshot& snapshot, int width, int height, int scale,
                            const std::string& background, int codedWidth, int codedHeight) {
  scale = std::max(1, scale);
  // One composed colour per snapshot pixel, then spread over its scale × scale block; the extra
  // even-size column and row repeat the last background pixel.
  const Bytes picture = snapshotRgba(snapshot, width, height, 1);
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t p = static_cast<std::size_t>(y) * width + x;
      const int bg = backgroundAt(background, x, y);
      const int a = picture[p * 4 + 3];
      for (int c = 0; c < 3; ++c)
        cells[p * 3 + c] = static_cast<std::uint8_t>(
            a == 0 ? bg : (picture[p * 4 + c] * a + bg * (255 - a) + 127) / 255);
    }
  }
  Bytes frame(static_cast<std::size_t>(codedWidth) * codedHeight * 3);
  for (int Y = 0; Y < codedHeight; ++Y) {
    const int y = std::min(height - 1, Y / scale);
    std::uint8_t* row = frame.data() + static_cast<std::size_t>(Y) * codedWidth * 3;
    const bool rowInside = Y < height * scale;
    if (Y > 0 && std::min(height - 1, (Y - 1) / scale) == y &&
        (Y - 1 < height * scale) == rowInside) {
      std::memcpy(row, row - static_cast<std::size_t>(codedWidth) * 3,
                  static_cast<std::size_t>(codedWidth) * 3);
      continue;
    }
    for (int X = 0; X < codedWidth; ++X) {
      const int x = std::min(width - 1, X / scale);
      const bool inside = rowInside && X < width * scale;
      const std::size_t p = static_cast<std::size_t>(y) * width + x;
      for (int c = 0; c < 3; ++c)
        row[X * 3 + c] =
            inside ? cells[p * 3 + c] : static_cast<std::uint8_t>(backgroundAt(background, x, y));
    }
  }
  return frame;
}

}  // namespace zek
