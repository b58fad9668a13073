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

// The merged image of a document with transparency holds each colour composed over white, as
// every reader of the format expects: c·a + 255·(1 − a), rounded to the nearest byte. Reading
// undoes that, 255 − (255 − s)·255 / a rounded half up and held to 0–255; a transparent pixel
// reads as 0. Eight bits keep what they can: a colour comes back exact at alpha 255 and for
// channel values 0 and 255, and otherwise within ⌈127.5 / a⌉ of what was written (1 at alpha
// 153, 2 at 64; at alpha 1 only 0 and 255 remain).
std::uint8_t matteOverWhite(std::uint8_t color, std::uint8_t alpha);
std::uint8_t unmatteFromWhite(std::uint8_t stored, std::uint8_t alpha);

// PackBits: one RLE row into `out` (cut at its size; what the row does not fill becomes 0).
// Answers the bytes it unpacked.
std::size_t unpackRow(std::span<const std::uint8_t> row, std::span<std::uint8_t> out);
// PackBits of one row, as Photoshop writes it.
void packRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out);

}  // namespace zek::psd
