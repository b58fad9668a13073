#include "formats/psd/psd_resources.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/json.hpp"
#include "core/util/rounding.hpp"
#include "formats/bytes/byte_reader.hpp"
#include "formats/bytes/byte_writer.hpp"
#include "formats/psd/psd_descriptor.hpp"

namespace zek {

namespace {

std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

bool startsWith(std::span<const std::uint8_t> b, std::size_t at, std::string_view text) {
  return at + text.size() <= b.size() &&
         std::equal(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// A padded section: its length, then the content and zeros up to a multiple of 4.
template <class Body>
void paddedSection(ByteWriter& w, Body body) {
  const auto length = w.placeholderU32();
  body();
  w.padTo(4, length + 4);
  w.patchLengthU32(length);
}

}  // namespace

std::optional<std::pair<std::size_t, std::size_t>> findImageResources(
    std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 30 || !startsWith(bytes, 0, "8BPS")) return std::nullopt;
  const std::uint64_t lengthAt = 30 + std::uint64_t{be32(bytes, 26)};
  if (lengthAt + 4 > bytes.size()) return std::nullopt;
  const std::uint64_t start = lengthAt + 4;
  const std::uint64_t end = start + be32(bytes, static_cast<std::size_t>(lengthAt));
  if (end > bytes.size()) return std::nullopt;
  return std::pair{static_cast<std::size_t>(start), static_cast<std::size_t>(end)};
}

std::optional<std::size_t> findAnimationBlock(std::span<const std::uint8_t> bytes) {
  auto section = findImageResources(bytes);
  if (!section) return std::nullopt;
  const auto [start, end] = *section;
  std::size_t at = start;
  while (end - at >= 12) {
    if (!startsWith(bytes, at, "8BIM")) return std::nullopt;
    const std::size_t nameLength = bytes[at + 6];
    const std::size_t sizeAt = at + 6 + ((nameLength + 2) & ~std::size_t{1});
    if (sizeAt + 4 > end) return std::nullopt;
    const std::uint64_t size = be32(bytes, sizeAt);
    const std::size_t data = sizeAt + 4;
    if (size >= 4 && data + 4 <= end && startsWith(bytes, data, "mani")) return at + 4;
    const std::uint64_t next = data + ((size + 1) & ~std::uint64_t{1});
    if (next > end) return std::nullopt;
    at = static_cast<std::size_t>(next);
  }
  return std::nullopt;
}

std::optional<Bytes> retaggedTimelineBlock(std::span<const std::uint8_t> bytes) {
  auto idAt = findAnimationBlock(bytes);
  if (!idAt || ((bytes[*idAt] << 8) | bytes[*idAt + 1]) == kPsdTimelineResourceId)
    return std::nullopt;
  Bytes copy(bytes.begin(), bytes.end());
  copy[*idAt] = kPsdTimelineResourceId >> 8;
  copy[*idAt + 1] = kPsdTimelineResourceId & 0xFF;
  return copy;
}

Bytes prepareTimelineBlock(const Bytes& bytes) {
  auto copy = retaggedTimelineBlock(bytes);
  return copy ? std::move(*copy) : bytes;
}

std::optional<PsdTimeline> parseTimelineData(std::span<const std::uint8_t> data) {
  ByteReader r(data, ByteOrder::Big);
  if (r.text(4) != "mani" || r.text(4) != "IRFR") return std::nullopt;
  ByteReader blocks = r.take(r.u32());
  std::optional<Json> descriptor;
  while (blocks.ok() && blocks.remaining() >= 12 && !descriptor) {
    if (blocks.text(4) != "8BIM") return std::nullopt;
    const std::string_view key = blocks.text(4);
    const std::uint32_t length = blocks.u32();
    ByteReader body = blocks.take(length);
    blocks.skip(std::min<std::size_t>((4 - length % 4) % 4, blocks.remaining()));
    if (key != "AnDs") continue;
    body.skip(4);  // version
    Json d = psd::readDescriptor(body);
    if (!body.ok()) return std::nullopt;
    descriptor = std::move(d);
  }
  if (!descriptor) return std::nullopt;
  PsdTimeline timeline;
  if (auto it = descriptor->find("FrIn"); it != descriptor->end() && it->is_array()) {
    for (const Json& f : *it) {
      if (!f.is_object()) continue;
      PsdTimelineFrame frame;
      frame.id = psd::descriptorInt(f.value("FrID", Json()), 0);
      if (auto d = f.find("FrDl"); d != f.end() && d->is_number())
        frame.delay = d->get<double>() / 100;
      timeline.frames.push_back(frame);
    }
  }
  if (auto it = descriptor->find("FSts"); it != descriptor->end() && it->is_array()) {
    for (const Json& a : *it) {
      std::vector<int> ids;
      if (a.is_object())
        if (auto fr = a.find("FsFr"); fr != a.end() && fr->is_array())
          for (const Json& id : *fr) ids.push_back(psd::descriptorInt(id, 0));
      timeline.animations.push_back(std::move(ids));
    }
  }
  return timeline;
}

Bytes psdTimelineResource(const std::vector<double>& durationsMs, int activeFrame,
                          std::vector<int> frameNumbers) {
  const auto n = static_cast<std::uint32_t>(durationsMs.size());
  if (frameNumbers.size() != durationsMs.size()) {
    frameNumbers.clear();
    for (std::uint32_t i = 1; i <= n; ++i) frameNumbers.push_back(static_cast<int>(i));
  }
  ByteWriter data(ByteOrder::Big);
  data.text("mani");
  data.text("IRFR");
  paddedSection(data, [&] {
    data.text("8BIM");
    data.text("AnDs");
    paddedSection(data, [&] {
      data.u32(16);
      psd::writeDescriptorStart(data, "null", 3);
      psd::writeLong(data, "AFSt", 0);
      psd::writeListStart(data, "FrIn", n);
      for (std::uint32_t i = 0; i < n; ++i) {
        data.text("Objc");
        psd::writeDescriptorStart(data, "null", 3);
        psd::writeLong(data, "FrID", frameNumbers[i]);
        const double hundredths = std::max(0.0, roundHalfUp(durationsMs[i] / 10));
        psd::writeLong(data, "FrDl", static_cast<std::int32_t>(std::min(hundredths, 2147483647.0)));
        psd::writeDouble(data, "FrGA", 90.0);
      }
      psd::writeListStart(data, "FSts", 1);
      data.text("Objc");
      psd::writeDescriptorStart(data, "null", 4);
      psd::writeLong(data, "FsID", 0);
      psd::writeLong(data, "AFrm", std::max(0, activeFrame));
      psd::writeListStart(data, "FsFr", n);
      for (std::uint32_t i = 0; i < n; ++i) {
        data.text("long");
        data.i32(frameNumbers[i]);
      }
      psd::writeLong(data, "LCnt", 0);
    });
    data.text("8BIM");
    data.text("Roll");
    paddedSection(data, [&] { data.zeros(8); });
  });
  ByteWriter block(ByteOrder::Big);
  block.text("8BIM");
  block.u16(kPsdTimelineResourceId);
  block.u16(0);  // the empty name, padded
  block.u32(static_cast<std::uint32_t>(data.size()));
  block.bytes(data.data());
  if (data.size() % 2) block.u8(0);
  return block.take();
}

Bytes insertImageResource(const Bytes& psd, const Bytes& block) {
  auto section = findImageResources(psd);
  if (!section) return psd;
  const auto [start, end] = *section;
  const std::uint64_t length = std::uint64_t{end - start} + block.size();
  if (length > 0xFFFFFFFFu) return psd;
  Bytes out;
  out.reserve(psd.size() + block.size());
  out.insert(out.end(), psd.begin(), psd.begin() + static_cast<std::ptrdiff_t>(end));
  out.insert(out.end(), block.begin(), block.end());
  out.insert(out.end(), psd.begin() + static_cast<std::ptrdiff_t>(end), psd.end());
  for (int i = 0; i < 4; ++i)
    out[start - 4 + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(length >> (24 - 8 * i));
  return out;
}

}  // namespace zek
