#pragma once
// Channel pixels of a Photoshop document: raw, PackBits run lengths (RLE), zlib with or
// without prediction, one byte per pixel (8 bits per channel).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/util/result.hpp"
#include "formats/bytes/byte_reader.hpp"

namespace zek::psd {

enum class Compression { Raw = 0, Rle = 1, Zip = 2, ZipPredicted = 3 };

// The width × height bytes of one channel from its data (after the compression field). A
// channel without data (a writer's empty channel) reads as zeros; RLE rows are cut at the
// row's width and never read past their stated lengths.
Result<std::vector<std::uint8_t>> decodeChannel(int compression, std::span<const std::uint8_t> data,
                                                std::size_t width, std::size_t height);
// The part x0 ≤ x < x1, y0 ≤ y < y1 of the channel into `out`, (x1 − x0) × (y1 − y0) bytes:
// rows outside it are passed over without unpacking. One buffer serves many channels.
struct ChannelPart {
  std::size_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Status decodeChannelPart(int compression, std::span<const std::uint8_t> data, std::size_t width,
                         std::size_t height, ChannelPart part, std::vector<std::uint8_t>& out,
                         std::vector<std::uint8_t>& row);

// PackBits: one RLE row into `out` (cut at its size; what the row does not fill becomes 0).
// Answers the bytes it unpacked.
std::size_t unpackRow(std::span<const std::uint8_t> row, std::span<std::uint8_t> out);
// PackBits of one row, as Photoshop writes it.
void packRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out);

}  // namespace zek::psd
