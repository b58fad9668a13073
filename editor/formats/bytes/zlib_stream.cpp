/*
 * Unpacks and packs zlib streams held in memory. Inflating runs a loop that refills input and
 * output in bounded pieces until the stream ends or a failure is noted, then compares the size
 * reached with the expected one. Deflating is a single call into a buffer sized for the worst
 * case. Both answer zlib errors as failed results.
 */
#include "formats/bytes/zlib_stream.hpp"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace zek {

namespace {

constexpr std::size_t kGrowStep = std::size_t{1} << 20;
// zlib counts available bytes in uInt, so larger buffers are handed over in pieces that fit it.
constexpr std::size_t kMaxChunk = 0x40000000;  // what one zlib call is handed

std::string zlibMessage(const z_stream& stream, int code, const char* what) {
  // zlib leaves msg null for some errors; zError then supplies a general text for the code.
  return std::string(what) + ": " + (stream.msg ? stream.msg : zError(code));
}

}  // namespace

Result<std::vector<std::uint8_t>> inflateExact(std::span<const std::uint8_t> compressed,
                                               std::size_t expectedSize) {
  // Zeroed fields select zlib's default allocators and make the first pass of the loop set up both
  // input and output.
  z_stream stream{};
  int code = inflateInit(&stream);
  if (code != Z_OK) return fail(zlibMessage(stream, code, "cannot inflate"));
  std::vector<std::uint8_t> out;
  std::size_t inputUsed = 0;
  // Once the expected bytes are there, one spare byte shows whether the stream goes on.
  std::uint8_t spare = 0;
  bool pastEnd = false;
  std::string failure;
  for (;;) {
    if (stream.avail_in == 0 && inputUsed < compressed.size()) {
      const std::size_t n = std::min(compressed.size() - inputUsed, kMaxChunk);
      stream.next_in = const_cast<Bytef*>(compressed.data() + inputUsed);
      stream.avail_in = static_cast<uInt>(n);
      inputUsed += n;
    }
    if (stream.avail_out == 0) {
      if (pastEnd) {
        failure =
            "compressed data inflates to more than " + std::to_string(expectedSize) + " bytes";
        break;
      }
      const std::size_t produced = out.size();
      if (produced < expectedSize) {
        // Output about doubles, from 1 MiB up to the expected size: for 5 MiB it grows to 1, 2, 4,
        // then 5 MiB.
        const std::size_t grow =
            std::min({std::max(kGrowStep, produced), expectedSize - produced, kMaxChunk});
        out.resize(produced + grow);
        // Taken after the resize, which may have moved the buffer.
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(grow);
      } else {
        // An expected size of 0 comes here on the first pass, so even an empty result is checked
        // for surplus output.
        pastEnd = true;
        stream.next_out = &spare;
        stream.avail_out = 1;
      }
    }
    code = inflate(&stream, Z_NO_FLUSH);
    // Input left after the end of the stream is ignored.
    if (code == Z_STREAM_END) {
      if (pastEnd && stream.avail_out == 0)
        failure =
            "compressed data inflates to more than " + std::to_string(expectedSize) + " bytes";
      break;
    }
    // Z_BUF_ERROR only means no progress was possible; it is final here because no input is left
    // to supply.
    if (code == Z_BUF_ERROR && stream.avail_in == 0 && inputUsed == compressed.size()) {
      failure = "compressed data ends early";
      break;
    }
    if (code != Z_OK && code != Z_BUF_ERROR) {
      failure = zlibMessage(stream, code, "cannot inflate");
      break;
    }
  }
  const std::size_t produced = pastEnd ? expectedSize : out.size() - stream.avail_out;
  // Each break out of the loop arrives here, so zlib's state is released before a failure is
  // returned.
  inflateEnd(&stream);
  if (!failure.empty()) return fail(failure);
  if (produced != expectedSize)
    return fail("compressed data inflates to " + std::to_string(produced) + " of " +
                std::to_string(expectedSize) + " bytes");
  out.resize(produced);
  return out;
}

Result<std::vector<std::uint8_t>> deflateBytes(std::span<const std::uint8_t> bytes, int level) {
  if (bytes.size() > kMaxChunk) return fail("too much data to compress at once");
  // bound goes in as the capacity of out and comes back as the compressed size, to which out is
  // then cut.
  uLongf bound = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> out(bound);
  const int code = compress2(out.data(), &bound, bytes.data(), static_cast<uLong>(bytes.size()),
                             std::clamp(level, -1, 9));
  if (code != Z_OK) return fail(std::string("cannot deflate: ") + zError(code));
  out.resize(bound);
  return out;
}

}  // namespace zek
