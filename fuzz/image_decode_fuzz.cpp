// Feeds arbitrary bytes to the picture decoders (PNG, JPEG, GIF, WebP).

#include <cstddef>
#include <cstdint>

#include "image_decode_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zek::fuzzcheck::checkImageBytes(std::span<const std::uint8_t>(data, size));
  return 0;
}
