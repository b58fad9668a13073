#pragma once
// zlib streams inside Aseprite cels and Photoshop channels.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/util/result.hpp"

namespace zek {

// Inflates a zlib stream that must give exactly `expectedSize` bytes: a stream that gives more
// stops there and fails, one that ends short fails. The output grows with what the stream
// actually gives, so a short stream that promises much allocates little.
Result<std::vector<std::uint8_t>> inflateExact(std::span<const std::uint8_t> compressed,
                                               std::size_t expectedSize);

// A zlib stream of the bytes at the given level (0–9, -1 for zlib's default).
Result<std::vector<std::uint8_t>> deflateBytes(std::span<const std::uint8_t> bytes, int level = -1);

}  // namespace zek
