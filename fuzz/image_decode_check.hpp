#pragma once
// What the picture decoders must hold for any bytes: they never crash, a picture they
// accept lies within the size limits with exactly its pixels' bytes, and its PNG encoding
// decodes to the same pixels. Shared by the fuzz target and the test that replays the
// picture fixtures.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/image/image_codec.hpp"

namespace zek::fuzzcheck {

inline void checkImageBytes(std::span<const std::uint8_t> bytes) {
  auto image = decodeImageBytes(bytes);
  if (!image) return;
  if (!checkImageSize(image->width, image->height)) std::abort();
  if (image->rgba.size() != image->byteCount()) std::abort();
  auto png = encodePng(*image);
  if (!png) std::abort();
  auto again = decodePng(*png);
  if (!again || !(*again == *image)) std::abort();
}

}  // namespace zek::fuzzcheck
