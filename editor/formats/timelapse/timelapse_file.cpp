// Snapshots, their run-length code and the recording file's lines.
#include <algorithm>
#include <charconv>

#include "core/composite/flatten.hpp"
#include "formats/timelapse/timelapse.hpp"

namespace zek {

TimelapseRuns TimelapseRuns::fromList(const std::vector<std::uint32_t>& list) {
  TimelapseRuns runs;
  for (std::size_t i = 0; i + 1 < list.size(); i += 2)
    runs.add(static_cast<std::uint8_t>(list[i]), list[i + 1]);
  return runs;
}

void TimelapseRuns::add(std::uint8_t value, std::uint32_t count) {
  bytes_.push_back(value);
  while (count >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(count | 0x80));
    count >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(count));
  ++runs_;
}

std::vector<std::uint32_t> TimelapseRuns::list() const {
  std::vector<std::uint32_t> out;
  out.reserve(runs_ * 2);
  forEach([&](std::uint8_t value, std::uint32_t count) {
    out.push_back(value);
    out.push_back(count);
  });
  return out;
}

TimelapseRuns runLengthEncode(const Bytes& indices) {
  // Measured first, so that a picture of many short runs is written once into its own size.
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t end = i + 1;
    while (end < indices.size() && indices[end] == indices[i]) ++end;
    bytes += 1;
    for (std::size_t count = end - i; count >= 0x80; count >>= 7) ++bytes;
    bytes += 1;
    i = end;
  }
  TimelapseRuns rle;
  rle.reserveBytes(bytes);
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t end = i + 1;
    while (end < indices.size() && indices[end] == indices[i]) ++end;
    rle.add(indices[i], static_cast<std::uint32_t>(end - i));
    i = end;
  }
  return rle;
}

Bytes runLengthDecode(const TimelapseRuns& rle, std::size_t length) {
  Bytes out(length, 0);
  std::size_t at = 0;
  rle.forEach([&](std::uint8_t value, std::uint32_t run) {
    if (at >= length) return;
    const std::size_t count = std::min<std::size_t>(run, length - at);
    if (value != 0) std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(at), count, value);
    at += count;
  });
  return out;
}

TimelapseSnapshot snapshotOf(const Bytes& indices, int w, int h, std::vector<ColorValue> palette,
                             std::int64_t t) {
  return {t, w, h, std::move(palette), runLengthEncode(indices)};
}

TimelapseSnapshot makeTimelapseSnapshot(const Document& doc, const EntityId& frameId,
                                        std::int64_t t) {
  return snapshotOf(flattenFrameIndices(doc, frameId), doc.width, doc.height, doc.palette.colors,
                    t);
}

bool sameSnapshot(const TimelapseSnapshot& a, const TimelapseSnapshot& b) {
  return a.w == b.w && a.h == b.h && a.palette == b.palette && a.rle == b.rle;
}

std::string timelapseFileName(std::string_view path) {
  // djb2 over UTF-16 code units; the name part is replaced per code unit too.
  std::uint32_t hash = 5381;
  std::string name;
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  for (std::size_t i = 0; i < path.size();) {
    const auto byte = static_cast<unsigned char>(path[i]);
    const std::size_t length = byte < 0x80    ? 1
                               : byte >= 0xF0 ? 4
                               : byte >= 0xE0 ? 3
                               : byte >= 0xC0 ? 2
                                              : 1;
    std::uint32_t code = byte;
    if (length > 1 && i + length <= path.size()) {
      code = byte & (0xFF >> (length + 1));
      for (std::size_t k = 1; k < length; ++k)
        code = code << 6 | (static_cast<unsigned char>(path[i + k]) & 0x3F);
    }
    const bool pair = code >= 0x10000;
    const std::uint32_t units[2] = {pair ? 0xD800 + ((code - 0x10000) >> 10) : code,
                                    pair ? 0xDC00 + ((code - 0x10000) & 0x3FF) : 0};
    for (int u = 0; u < (pair ? 2 : 1); ++u) hash = hash * 33 + units[u];
    if (i >= nameStart) {
      const bool safe = code < 0x80 && (std::isalnum(static_cast<int>(code)) || code == '.' ||
                                        code == '_' || code == '-');
      name += safe ? std::string(1, static_cast<char>(code)) : std::string(pair ? 2 : 1, '_');
    }
    i += std::min(length, path.size() - i);
  }
  char hex[9];
  const auto end = std::to_chars(hex, hex + 8, hash, 16).ptr;
  return name + "-" + std::string(hex, end) + ".rec";
}

namespace {

void appendNumber(std::string& out, std::uint64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

std::string timelapseHeaderLine() {
  return "{\"v\":1}\n";
}

void writeTimelapseLine(const TimelapseSnapshot& s,
                        const std::function<bool(std::string_view)>& sink) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::string out = "{\"t\":";
  if (s.t < 0) out += '-';
  appendNumber(out, static_cast<std::uint64_t>(s.t < 0 ? -s.t : s.t));
  out += ",\"w\":";
  appendNumber(out, static_cast<std::uint64_t>(s.w));
  out += ",\"h\":";
  appendNumber(out, static_cast<std::uint64_t>(s.h));
  out += ",\"palette\":[";
  for (std::size_t i = 0; i < s.palette.size(); ++i) {
    if (i) out += ',';
    appendNumber(out, s.palette[i]);
  }
  out += "],\"rle\":[";
  bool first = true, open = true;
  s.rle.forEach([&](std::uint8_t value, std::uint32_t count) {
    if (!open) return;
    if (!first) out += ',';
    first = false;
    appendNumber(out, value);
    out += ',';
    appendNumber(out, count);
    if (out.size() < kPiece) return;
    open = sink(out);
    out.clear();
  });
  if (!open) return;
  out += "]}\n";
  sink(out);
}

std::string timelapseLine(const TimelapseSnapshot& s) {
  std::string line;
  writeTimelapseLine(s, [&](std::string_view piece) {
    line += piece;
    return true;
  });
  return line;
}

}  // namespace zek
