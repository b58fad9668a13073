// Reading a Photoshop document (big-endian): header, colour mode data, image resources, the
// layer and mask section, and the image data.

#include <string>

#include "formats/psd/psd_channels.hpp"
#include "formats/psd/psd_document.hpp"
#include "formats/psd/psd_read_parts.hpp"
#include "formats/psd/psd_resources.hpp"

namespace zek {

namespace {

// The most channels a Photoshop document holds.
constexpr std::uint16_t kMaxChannels = 56;

// The timeline of resource 4000 when its data is an animation block.
std::optional<PsdTimeline> readResources(ByteReader section) {
  std::optional<PsdTimeline> timeline;
  while (section.ok() && section.remaining() >= 12) {
    if (section.text(4) != "8BIM") break;
    const std::uint16_t id = section.u16();
    const std::uint8_t nameLength = section.u8();
    section.skip(nameLength + ((nameLength + 1) % 2));
    const std::uint32_t size = section.u32();
    auto data = section.bytes(size);
    if (size % 2) section.skip(1);
    if (!section.ok()) break;
    if (id == kPsdTimelineResourceId && !timeline) timeline = parseTimelineData(data);
  }
  return timeline;
}

}  // namespace

Result<PsdDocument> readPsd(std::span<const std::uint8_t> bytes, const PsdReadOptions& options) {
  ByteReader r(bytes, ByteOrder::Big);
  PsdDocument doc;
  const std::string_view signature = r.text(4);
  const std::uint16_t version = r.u16();
  r.skip(6);
  const std::uint16_t channels = r.u16();
  doc.height = static_cast<int>(std::min<std::uint32_t>(r.u32(), 0x7FFFFFFF));
  doc.width = static_cast<int>(std::min<std::uint32_t>(r.u32(), 0x7FFFFFFF));
  doc.depth = r.u16();
  doc.colorMode = r.u16();
  if (!r.ok()) return fail(r.error());
  if (signature != "8BPS") return fail("not a Photoshop document (bad signature)");
  doc.version = version;
  if (version == 2) return doc;  // the caller says what is not supported
  if (version != 1) return fail("unsupported Photoshop version " + std::to_string(version));
  if (doc.width == 0 || doc.height == 0) return fail("empty canvas");
  if (doc.depth != 8 || doc.colorMode != 3) return doc;  // the caller says what is not supported
  if (doc.width > kMaxFileCanvasSide || doc.height > kMaxFileCanvasSide)
    return fail("canvas " + std::to_string(doc.width) + "x" + std::to_string(doc.height) +
                " is larger than " + std::to_string(kMaxFileCanvasSide) + " pixels a side");
  if (channels < 3 || channels > kMaxChannels)
    return fail("an RGB document with " + std::to_string(channels) + " channels (3 to " +
                std::to_string(kMaxChannels) + ")");

  r.skip(r.u32());  // colour mode data
  ByteReader resources = r.take(r.u32());
  if (!r.ok()) return fail(r.error());
  doc.timeline = readResources(resources);

  psd::ReadContext context{options, {}, doc.width, doc.height};
  ByteReader layerSection = r.take(r.u32());
  bool negativeCount = false;
  if (layerSection.remaining() >= 4) {
    ByteReader info = layerSection.take(layerSection.u32());
    if (info.ok() && info.remaining() > 0)
      psd::readLayerInfo(info, context, doc.layers, negativeCount);
    if (!info.ok()) return fail(info.error());
  }
  if (!r.ok()) return fail(r.error());
  if (r.atEnd() || !options.composite) return doc;
  // A negative layer count marks the first extra channel as the composite's transparency, and
  // the colours as composed over white.
  doc.composite = psd::readImageData(r, context, channels, negativeCount);
  if (!r.ok()) return fail(r.error());
  return doc;
}

namespace psd {

std::optional<PsdImage> readImageData(ByteReader& r, ReadContext& context, int channels,
                                      bool overWhite) {
  const auto w = static_cast<std::size_t>(context.width),
             h = static_cast<std::size_t>(context.height);
  const int used = std::min(channels, 4);
  if (!context.budget.take(w * h * (4 + static_cast<std::size_t>(used)))) {
    r.failWith(kTooManyPixels);
    return std::nullopt;
  }
  const std::uint16_t compression = r.u16();
  std::vector<std::vector<std::uint8_t>> planes;
  if (compression == 1) {
    // Every row length of every channel first, then the rows.
    std::vector<std::size_t> lengths(static_cast<std::size_t>(channels) * h);
    for (auto& length : lengths) length = r.u16();
    for (int c = 0; c < used && r.ok(); ++c) {
      std::vector<std::uint8_t> plane(w * h, 0);
      for (std::size_t y = 0; y < h && r.ok(); ++y) {
        auto row = r.bytes(lengths[static_cast<std::size_t>(c) * h + y]);
        unpackRow(row, std::span(plane).subspan(y * w, w));
      }
      planes.push_back(std::move(plane));
    }
  } else if (compression == 0) {
    for (int c = 0; c < used && r.ok(); ++c) {
      auto data = r.bytes(w * h);
      planes.emplace_back(data.begin(), data.end());
    }
  } else {
    // zlib: one stream for all channels, inflated whole.
    if (!context.budget.take(w * h * static_cast<std::size_t>(channels))) {
      r.failWith(kTooManyPixels);
      return std::nullopt;
    }
    auto all = decodeChannel(compression, r.bytes(r.remaining()), w,
                             h * static_cast<std::size_t>(channels));
    if (!all) {
      r.failWith("composite: " + all.error());
      return std::nullopt;
    }
    for (int c = 0; c < used; ++c)
      planes.emplace_back(all->begin() + static_cast<std::ptrdiff_t>(c * w * h),
                          all->begin() + static_cast<std::ptrdiff_t>((c + 1) * w * h));
  }
  if (!r.ok()) return std::nullopt;
  PsdImage image{0, 0, context.width, context.height, Bytes(w * h * 4)};
  const bool unmatte = overWhite && used == 4;
  for (std::size_t i = 0; i < w * h; ++i) {
    const std::uint8_t alpha = used == 4 ? planes[3][i] : 255;
    for (std::size_t c = 0; c < 3; ++c)
      image.rgba[4 * i + c] = unmatte ? unmatteFromWhite(planes[c][i], alpha) : planes[c][i];
    image.rgba[4 * i + 3] = alpha;
  }
  return image;
}

}  // namespace psd

}  // namespace zek
