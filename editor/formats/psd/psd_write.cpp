// Writing a Photoshop document: 8-bit RGB, RLE channels, layers trimmed to their pixels, groups
// as section dividers, the layers' animation states as metadata, the composite as image data.

#include <algorithm>

#include "core/util/rounding.hpp"
#include "core/util/utf16.hpp"
#include "formats/bytes/byte_writer.hpp"
#include "formats/psd/psd_channels.hpp"
#include "formats/psd/psd_descriptor.hpp"
#include "formats/psd/psd_document.hpp"

namespace zek {

namespace {

struct Bounds {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// One record of the flat list, bottom to top, with its channel planes.
struct Flat {
  const PsdLayer* layer = nullptr;
  int section = 0;  // 0 layer, 1 open group, 2 closed group, 3 end of a group
  Bounds bounds;
  std::array<Bytes, 4> planes;  // alpha, red, green, blue (channel ids -1, 0, 1, 2)
};

Bounds opaqueBounds(const PsdImage& image) {
  Bounds b{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] != 0) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x + 1);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y + 1);
      }
  if (b.right <= b.left) return {};
  return {image.left + b.left, image.top + b.top, image.left + b.right, image.top + b.bottom};
}

Flat flatLayer(const PsdLayer& layer) {
  Flat flat{&layer, 0, {}, {}};
  if (!layer.image || layer.image->empty()) return flat;
  const PsdImage& image = *layer.image;
  flat.bounds = opaqueBounds(image);
  const std::size_t n = static_cast<std::size_t>(flat.bounds.width()) * flat.bounds.height();
  for (auto& plane : flat.planes) plane.resize(n);
  std::size_t i = 0;
  for (int y = flat.bounds.top; y < flat.bounds.bottom; ++y)
    for (int x = flat.bounds.left; x < flat.bounds.right; ++x, ++i) {
      const std::uint8_t* p =
          image.rgba.data() +
          (static_cast<std::size_t>(y - image.top) * image.width + (x - image.left)) * 4;
      flat.planes[0][i] = p[3];
      for (int c = 0; c < 3; ++c) flat.planes[static_cast<std::size_t>(c) + 1][i] = p[c];
    }
  return flat;
}

void flatten(const std::vector<PsdLayer>& layers, std::vector<Flat>& out) {
  for (const PsdLayer& layer : layers) {
    if (!layer.isGroup) {
      out.push_back(flatLayer(layer));
      continue;
    }
    out.push_back({&layer, 3, {}, {}});
    flatten(layer.children, out);
    out.push_back({&layer, layer.opened ? 1 : 2, {}, {}});
  }
}

// The channel data: compression 1, the row lengths, the packed rows.
Bytes rleChannel(const Bytes& plane, int width, int height) {
  ByteWriter w(ByteOrder::Big);
  w.u16(1);
  std::vector<std::uint8_t> rows;
  std::vector<std::uint16_t> lengths;
  for (int y = 0; y < height; ++y) {
    const std::size_t before = rows.size();
    psd::packRow(std::span(plane).subspan(static_cast<std::size_t>(y) * width,
                                          static_cast<std::size_t>(width)),
                 rows);
    lengths.push_back(static_cast<std::uint16_t>(rows.size() - before));
  }
  for (auto length : lengths) w.u16(length);
  w.bytes(rows);
  return w.take();
}

void block(ByteWriter& w, std::string_view key, auto body) {
  w.text("8BIM");
  w.text(key);
  const auto length = w.placeholderU32();
  body();
  w.padTo(2, length + 4);
  w.patchLengthU32(length);
}

void writeStates(ByteWriter& w, const PsdLayer& layer) {
  block(w, "shmd", [&] {
    w.u32(1);
    w.text("8BIM");
    w.text("mlst");
    w.u8(0);
    w.zeros(3);
    const auto length = w.placeholderU32();
    w.u32(16);
    psd::writeDescriptorStart(w, "null", 2);
    psd::writeLong(w, "LaID", layer.id);
    psd::writeListStart(w, "LaSt", static_cast<std::uint32_t>(layer.frameStates.size()));
    for (const PsdFrameState& state : layer.frameStates) {
      w.text("Objc");
      psd::writeDescriptorStart(w, "null", state.enable ? 2 : 1);
      if (state.enable) psd::writeBool(w, "enab", *state.enable);
      psd::writeListStart(w, "FrLs", static_cast<std::uint32_t>(state.frames.size()));
      for (int frame : state.frames) {
        w.text("long");
        w.i32(frame);
      }
    }
    w.padTo(4, length + 4);
    w.patchLengthU32(length);
  });
}

void writeRecord(ByteWriter& w, const Flat& flat, const std::vector<Bytes>& channels) {
  const PsdLayer& layer = *flat.layer;
  w.i32(flat.bounds.top);
  w.i32(flat.bounds.left);
  w.i32(flat.bounds.bottom);
  w.i32(flat.bounds.right);
  w.u16(4);
  for (int c = 0; c < 4; ++c) {
    w.i16(static_cast<std::int16_t>(c - 1));
    w.u32(static_cast<std::uint32_t>(channels[static_cast<std::size_t>(c)].size()));
  }
  w.text("8BIM");
  w.text(flat.section == 1 || flat.section == 2 ? "pass" : psdBlendModeKey(layer.blendMode));
  w.u8(static_cast<std::uint8_t>(std::clamp(roundHalfUp(layer.opacity * 255), 0.0, 255.0)));
  w.u8(flat.section != 3 && layer.clipping ? 1 : 0);
  w.u8(layer.hidden && flat.section != 3 ? 2 : 0);
  w.u8(0);
  const auto extra = w.placeholderU32();
  w.u32(0);  // no mask
  w.u32(0);  // no blending ranges
  const std::string name = flat.section == 3 ? "</Layer group>" : layer.name;
  const std::u16string wide = toUtf16(name);
  std::string legacy;
  for (char16_t c : wide) legacy.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  legacy.resize(std::min<std::size_t>(legacy.size(), 255));
  const auto nameStart = w.size();
  w.u8(static_cast<std::uint8_t>(legacy.size()));
  w.text(legacy);
  w.padTo(4, nameStart);
  block(w, "luni", [&] {
    w.u32(static_cast<std::uint32_t>(wide.size()));
    for (char16_t c : wide) w.u16(c);
  });
  if (flat.section != 0) {
    block(w, "lsct", [&] {
      w.u32(static_cast<std::uint32_t>(flat.section));
      if (flat.section != 3) {
        w.text("8BIM");
        w.text("pass");
      }
    });
  }
  if (flat.section != 3) {
    block(w, "lclr", [&] {
      w.u16(static_cast<std::uint16_t>(psdColorIndex(layer.color)));
      w.zeros(6);
    });
    if (layer.id > 0) block(w, "lyid", [&] { w.u32(static_cast<std::uint32_t>(layer.id)); });
    if (!layer.frameStates.empty()) writeStates(w, layer);
  }
  w.patchLengthU32(extra);
}

}  // namespace

Result<Bytes> writePsd(const PsdDocument& doc) {
  if (doc.width < 1 || doc.height < 1) return fail("cannot write an empty canvas");
  ByteWriter w(ByteOrder::Big);
  w.text("8BPS");
  w.u16(1);
  w.zeros(6);
  w.u16(4);  // red, green, blue and the composite's transparency
  w.u32(static_cast<std::uint32_t>(doc.height));
  w.u32(static_cast<std::uint32_t>(doc.width));
  w.u16(8);
  w.u16(3);
  w.u32(0);  // no colour mode data
  w.u32(0);  // an empty resource section, for resources added later

  std::vector<Flat> flats;
  flatten(doc.layers, flats);
  const auto section = w.placeholderU32();
  if (flats.size() > 0x7FFF) return fail("more than 32767 layers and groups");
  if (!flats.empty()) {
    const auto info = w.placeholderU32();
    w.i16(static_cast<std::int16_t>(-static_cast<int>(flats.size())));
    std::vector<std::vector<Bytes>> channels;
    for (const Flat& flat : flats) {
      std::vector<Bytes> data;
      for (const Bytes& plane : flat.planes)
        data.push_back(rleChannel(plane, flat.bounds.width(), flat.bounds.height()));
      writeRecord(w, flat, data);
      channels.push_back(std::move(data));
    }
    for (const auto& data : channels)
      for (const Bytes& channel : data) w.bytes(channel);
    w.padTo(2, info + 4);
    w.patchLengthU32(info);
  } else {
    w.u32(0);
  }
  w.u32(0);  // no global layer mask
  w.patchLengthU32(section);

  // The composite: RLE, every row length of the four channels first, then their rows. The
  // negative layer count above says that the fourth channel is the composite's transparency,
  // and with it readers take the colours as composed over white.
  const std::size_t pixels = static_cast<std::size_t>(doc.width) * doc.height;
  const bool overWhite = !flats.empty();
  std::array<Bytes, 4> planes;
  for (auto& plane : planes) plane.assign(pixels, 0);
  if (doc.composite && doc.composite->rgba.size() >= pixels * 4)
    for (std::size_t i = 0; i < pixels; ++i) {
      const std::uint8_t* p = doc.composite->rgba.data() + 4 * i;
      for (std::size_t c = 0; c < 3; ++c)
        planes[c][i] = overWhite ? psd::matteOverWhite(p[c], p[3]) : p[c];
      planes[3][i] = p[3];
    }
  w.u16(1);
  std::vector<std::uint8_t> rows;
  std::vector<std::uint16_t> lengths;
  for (const Bytes& plane : planes)
    for (int y = 0; y < doc.height; ++y) {
      const std::size_t before = rows.size();
      psd::packRow(std::span(plane).subspan(static_cast<std::size_t>(y) * doc.width,
                                            static_cast<std::size_t>(doc.width)),
                   rows);
      lengths.push_back(static_cast<std::uint16_t>(rows.size() - before));
    }
  for (auto length : lengths) w.u16(length);
  w.bytes(rows);
  if (!w.ok()) return fail(w.error());
  return w.take();
}

}  // namespace zek
