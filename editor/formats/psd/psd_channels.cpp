#include "formats/psd/psd_channels.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/util/rounding.hpp"
#include "formats/bytes/zlib_stream.hpp"

namespace zek::psd {

std::size_t unpackRow(std::span<const std::uint8_t> row, std::span<std::uint8_t> out) {
  // A run is at most 128 bytes. Where 128 bytes fit (and, for a literal, can be read), it is
  // moved eight bytes at a time, rounded up, and the pointer advances by the run's length only:
  // the bytes beyond it are written again by the runs that follow. Short runs, the common case
  // in pixel art, then cost a store or two instead of a call each.
  constexpr std::size_t kBlock = 128;
  const std::uint8_t* in = row.data();
  const std::uint8_t* const inEnd = in + row.size();
  std::uint8_t* dst = out.data();
  std::uint8_t* const dstEnd = dst + out.size();
  while (in < inEnd && dst < dstEnd) {
    const int n = static_cast<std::int8_t>(*in++);
    const auto room = static_cast<std::size_t>(dstEnd - dst);
    if (n >= 0) {
      const std::size_t length = static_cast<std::size_t>(n) + 1;
      const auto left = static_cast<std::size_t>(inEnd - in);
      if (room >= kBlock && left >= kBlock) {
        for (std::size_t k = 0; k < length; k += 8) std::memcpy(dst + k, in + k, 8);
        dst += length;
      } else {
        const std::size_t count = std::min({length, left, room});
        std::memcpy(dst, in, count);
        dst += count;
        if (length > left) break;
      }
      in += length;
    } else if (n != -128) {
      if (in == inEnd) break;
      const std::uint8_t value = *in++;
      const std::size_t length = static_cast<std::size_t>(1 - n);
      if (room >= kBlock) {
        const std::uint64_t eight = value * std::uint64_t{0x0101010101010101};
        for (std::size_t k = 0; k < length; k += 8) std::memcpy(dst + k, &eight, 8);
        dst += length;
      } else {
        const std::size_t count = std::min(length, room);
        std::memset(dst, value, count);
        dst += count;
      }
    }
  }
  const auto written = static_cast<std::size_t>(dst - out.data());
  if (written < out.size()) std::memset(dst, 0, out.size() - written);  // a row that ends early
  return written;
}

std::uint8_t matteOverWhite(std::uint8_t color, std::uint8_t alpha) {
  // (c·a + 255·(255 − a)) / 255 is never halfway between two bytes.
  return static_cast<std::uint8_t>((unsigned{color} * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

std::uint8_t unmatteFromWhite(std::uint8_t stored, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  const double color = 255.0 - (255.0 - stored) * 255.0 / alpha;
  return static_cast<std::uint8_t>(std::clamp(roundHalfUp(color), 0.0, 255.0));
}

void packRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  const std::size_t n = row.size();
  while (i < n) {
    std::size_t run = 1;
    while (i + run < n && run < 128 && row[i + run] == row[i]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<std::uint8_t>(257 - run));  // -(run - 1)
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // A literal stretch up to the next run of at least three (two equal bytes inside a literal
    // cost no more than a run of their own).
    std::size_t end = i + 1;
    while (end < n && end - i < 128 &&
           !(end + 2 < n && row[end] == row[end + 1] && row[end] == row[end + 2]))
      ++end;
    out.push_back(static_cast<std::uint8_t>(end - i - 1));
    out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(i),
               row.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
}

Status decodeChannelPart(int compression, std::span<const std::uint8_t> data, std::size_t width,
                         std::size_t height, ChannelPart part, std::vector<std::uint8_t>& out,
                         std::vector<std::uint8_t>& row) {
  const std::size_t partWidth = part.x1 - part.x0, partHeight = part.y1 - part.y0;
  out.resize(partWidth * partHeight);
  if (data.empty()) {
    std::fill(out.begin(), out.end(), 0);
    return {};
  }
  // Copies the part's columns of one full row of the channel (none for a part without columns,
  // whose buffers may not exist).
  auto keep = [&](const std::uint8_t* full, std::size_t y) {
    if (partWidth == 0) return;
    std::memcpy(out.data() + (y - part.y0) * partWidth, full + part.x0, partWidth);
  };
  switch (static_cast<Compression>(compression)) {
    case Compression::Raw: {
      if (data.size() < width * height)
        return fail("raw channel holds " + std::to_string(data.size()) + " of " +
                    std::to_string(width * height) + " bytes");
      for (std::size_t y = part.y0; y < part.y1; ++y) keep(data.data() + y * width, y);
      return {};
    }
    case Compression::Rle: {
      ByteReader r(data, ByteOrder::Big);
      auto lengths = r.bytes(2 * height);
      if (!r.ok()) return fail("RLE row lengths run past the channel data");
      row.resize(part.x1);
      for (std::size_t y = 0; y < height; ++y) {
        auto packed = r.bytes((std::size_t{lengths[2 * y]} << 8) | lengths[2 * y + 1]);
        if (!r.ok()) return fail("RLE row " + std::to_string(y) + " runs past the channel data");
        if (y < part.y0 || y >= part.y1) continue;
        unpackRow(packed, row);  // up to the part's right edge
        keep(row.data(), y);
      }
      return {};
    }
    case Compression::Zip:
    case Compression::ZipPredicted: {
      auto inflated = inflateExact(data, width * height);
      if (!inflated) return fail(inflated.error());
      std::vector<std::uint8_t>& full = *inflated;
      if (compression == 3)
        for (std::size_t y = 0; y < height; ++y)
          for (std::size_t x = 1; x < width; ++x)
            full[y * width + x] =
                static_cast<std::uint8_t>(full[y * width + x] + full[y * width + x - 1]);
      for (std::size_t y = part.y0; y < part.y1; ++y) keep(full.data() + y * width, y);
      return {};
    }
  }
  return fail("unknown channel compression " + std::to_string(compression));
}

Result<std::vector<std::uint8_t>> decodeChannel(int compression, std::span<const std::uint8_t> data,
                                                std::size_t width, std::size_t height) {
  std::vector<std::uint8_t> out, row;
  Status status =
      decodeChannelPart(compression, data, width, height, {0, 0, width, height}, out, row);
  if (!status) return fail(status.error());
  return out;
}

}  // namespace zek::psd
