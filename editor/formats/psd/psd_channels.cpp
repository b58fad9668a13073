#include "formats/psd/psd_channels.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/bytes/zlib_stream.hpp"

namespace zek::psd {

std::size_t unpackRow(std::span<const std::uint8_t> row, std::span<std::uint8_t> out) {
  std::size_t in = 0, written = 0;
  while (in < row.size() && written < out.size()) {
    const int n = static_cast<std::int8_t>(row[in++]);
    if (n >= 0) {
      const std::size_t count = std::min({std::size_t(n) + 1, row.size() - in, out.size() - written});
      std::memcpy(out.data() + written, row.data() + in, count);
      in += static_cast<std::size_t>(n) + 1;
      written += count;
    } else if (n != -128) {
      if (in >= row.size()) break;
      const std::size_t count = std::min(std::size_t(1 - n), out.size() - written);
      std::memset(out.data() + written, row[in++], count);
      written += count;
    }
  }
  return written;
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
    out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(i), row.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
}

Result<std::vector<std::uint8_t>> decodeChannel(int compression, std::span<const std::uint8_t> data,
                                                std::size_t width, std::size_t height) {
  const std::size_t size = width * height;
  std::vector<std::uint8_t> out;
  if (data.empty()) {
    out.assign(size, 0);
    return out;
  }
  switch (static_cast<Compression>(compression)) {
    case Compression::Raw: {
      if (data.size() < size) return fail("raw channel holds " + std::to_string(data.size()) + " of " + std::to_string(size) + " bytes");
      return std::vector<std::uint8_t>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
    }
    case Compression::Rle: {
      ByteReader r(data, ByteOrder::Big);
      std::vector<std::size_t> lengths(height);
      for (auto& length : lengths) length = r.u16();
      if (!r.ok()) return fail("RLE row lengths run past the channel data");
      out.assign(size, 0);
      for (std::size_t y = 0; y < height; ++y) {
        auto row = r.bytes(lengths[y]);
        if (!r.ok()) return fail("RLE row " + std::to_string(y) + " runs past the channel data");
        unpackRow(row, std::span(out).subspan(y * width, width));
      }
      return out;
    }
    case Compression::Zip:
    case Compression::ZipPredicted: {
      auto inflated = inflateExact(data, size);
      if (!inflated) return fail(inflated.error());
      out = std::move(*inflated);
      if (compression == 3)
        for (std::size_t y = 0; y < height; ++y)
          for (std::size_t x = 1; x < width; ++x)
            out[y * width + x] = static_cast<std::uint8_t>(out[y * width + x] + out[y * width + x - 1]);
      return out;
    }
  }
  return fail("unknown channel compression " + std::to_string(compression));
}

}  // namespace zek::psd
