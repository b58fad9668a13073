#pragma once
// A small Aseprite writer of the tests' own, so that every field the reader takes can be set
// (including the odd values real files carry now and then).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/bytes/byte_writer.hpp"
#include "formats/bytes/zlib_stream.hpp"

namespace zek::asetest {

using Bytes = std::vector<std::uint8_t>;

struct Entry {
  int r = 0, g = 0, b = 0, a = 255;
  const char* name = nullptr;
};

struct TagSpec {
  int from = 0, to = 0, direction = 0, repeat = 0;
  std::array<int, 3> rgb{};
  std::string name;
};

class AseWriter {
 public:
  AseWriter(int width, int height, int depth, int transparentIndex = 0, std::uint32_t flags = 1)
      : width_(width),
        height_(height),
        depth_(depth),
        transparent_(transparentIndex),
        flags_(flags) {}

  // Chunks after this go into a new frame.
  AseWriter& frame(int durationMs = 100) {
    frames_.push_back({durationMs, {}});
    return *this;
  }
  AseWriter& chunk(std::uint16_t type, const Bytes& data) {
    frames_.back().chunks.push_back({type, data});
    return *this;
  }

  AseWriter& layer(const std::string& name, int flags = 3, int type = 0, int childLevel = 0,
                   int blend = 0, int opacity = 255) {
    ByteWriter w = data();
    w.u16(static_cast<std::uint16_t>(flags));
    w.u16(static_cast<std::uint16_t>(type));
    w.u16(static_cast<std::uint16_t>(childLevel));
    w.zeros(4);
    w.u16(static_cast<std::uint16_t>(blend));
    w.u8(static_cast<std::uint8_t>(opacity));
    w.zeros(3);
    string(w, name);
    return chunk(0x2004, w.take());
  }
  // Pixels are width × height × depth/8 bytes; compressed cels hold them as a zlib stream.
  AseWriter& cel(int layer, int x, int y, int w, int h, const Bytes& pixels,
                 bool compressed = false, int opacity = 255) {
    ByteWriter out = celHeader(layer, x, y, opacity, compressed ? 2 : 0);
    out.u16(static_cast<std::uint16_t>(w));
    out.u16(static_cast<std::uint16_t>(h));
    out.bytes(compressed ? *deflateBytes(pixels) : pixels);
    return chunk(0x2005, out.take());
  }
  AseWriter& rawCelData(int layer, int type, const Bytes& rest) {
    ByteWriter out = celHeader(layer, 0, 0, 255, type);
    out.bytes(rest);
    return chunk(0x2005, out.take());
  }
  AseWriter& linkedCel(int layer, int toFrame) {
    ByteWriter out = celHeader(layer, 0, 0, 255, 1);
    out.u16(static_cast<std::uint16_t>(toFrame));
    return chunk(0x2005, out.take());
  }
  AseWriter& palette(std::uint32_t size, std::uint32_t first, const std::vector<Entry>& entries) {
    ByteWriter w = data();
    w.u32(size);
    w.u32(first);
    w.u32(first + static_cast<std::uint32_t>(entries.size()) - 1);
    w.zeros(8);
    for (const Entry& e : entries) {
      w.u16(e.name ? 1 : 0);
      for (int v : {e.r, e.g, e.b, e.a}) w.u8(static_cast<std::uint8_t>(v));
      if (e.name) string(w, e.name);
    }
    return chunk(0x2019, w.take());
  }
  // Packets of (entries to skip, colours).
  AseWriter& oldPalette(const std::vector<std::pair<int, std::vector<Entry>>>& packets) {
    ByteWriter w = data();
    w.u16(static_cast<std::uint16_t>(packets.size()));
    for (const auto& [skip, colors] : packets) {
      w.u8(static_cast<std::uint8_t>(skip));
      w.u8(static_cast<std::uint8_t>(colors.size()));
      for (const Entry& e : colors)
        for (int v : {e.r, e.g, e.b}) w.u8(static_cast<std::uint8_t>(v));
    }
    return chunk(0x0004, w.take());
  }
  AseWriter& tags(const std::vector<TagSpec>& tags) {
    ByteWriter w = data();
    w.u16(static_cast<std::uint16_t>(tags.size()));
    w.zeros(8);
    for (const TagSpec& t : tags) {
      w.u16(static_cast<std::uint16_t>(t.from));
      w.u16(static_cast<std::uint16_t>(t.to));
      w.u8(static_cast<std::uint8_t>(t.direction));
      w.u16(static_cast<std::uint16_t>(t.repeat));
      w.zeros(6);
      for (int v : t.rgb) w.u8(static_cast<std::uint8_t>(v));
      w.u8(0);
      string(w, t.name);
    }
    return chunk(0x2018, w.take());
  }
  AseWriter& slice(const std::string& name, int keys, int flags, int x, int y, int w, int h) {
    ByteWriter out = data();
    out.u32(static_cast<std::uint32_t>(keys));
    out.u32(static_cast<std::uint32_t>(flags));
    out.u32(0);
    string(out, name);
    for (int k = 0; k < keys; ++k) {
      out.u32(static_cast<std::uint32_t>(k));
      out.i32(x);
      out.i32(y);
      out.u32(static_cast<std::uint32_t>(w));
      out.u32(static_cast<std::uint32_t>(h));
      if (flags & 1) out.zeros(16);
      if (flags & 2) out.zeros(8);
    }
    return chunk(0x2022, out.take());
  }
  AseWriter& userData(std::uint32_t flags, std::array<int, 4> rgba = {},
                      const std::string& text = {}) {
    ByteWriter w = data();
    w.u32(flags);
    if (flags & 1) string(w, text);
    if (flags & 2)
      for (int v : rgba) w.u8(static_cast<std::uint8_t>(v));
    return chunk(0x2020, w.take());
  }
  AseWriter& colorProfile(int type) {
    ByteWriter w = data();
    w.u16(static_cast<std::uint16_t>(type));
    w.zeros(14);
    return chunk(0x2007, w.take());
  }

  // The file; `frameCount` replaces the number of frames the header declares.
  Bytes bytes(int frameCount = -1) const {
    ByteWriter out(ByteOrder::Little);
    const auto fileSize = out.placeholderU32();
    out.u16(0xA5E0);
    out.u16(
        static_cast<std::uint16_t>(frameCount < 0 ? static_cast<int>(frames_.size()) : frameCount));
    out.u16(static_cast<std::uint16_t>(width_));
    out.u16(static_cast<std::uint16_t>(height_));
    out.u16(static_cast<std::uint16_t>(depth_));
    out.u32(flags_);
    out.zeros(10);
    out.u8(static_cast<std::uint8_t>(transparent_));
    out.zeros(99);
    for (const auto& f : frames_) {
      const auto frameStart = out.size();
      const auto frameSize = out.placeholderU32();
      out.u16(0xF1FA);
      out.u16(static_cast<std::uint16_t>(std::min<std::size_t>(f.chunks.size(), 0xFFFF)));
      out.u16(static_cast<std::uint16_t>(f.durationMs));
      out.zeros(2);
      out.u32(static_cast<std::uint32_t>(f.chunks.size()));
      for (const auto& c : f.chunks) {
        out.u32(static_cast<std::uint32_t>(c.data.size() + 6));
        out.u16(c.type);
        out.bytes(c.data);
      }
      out.patchU32(frameSize, out.size() - frameStart);
    }
    out.patchU32(fileSize, out.size());
    return out.take();
  }

 private:
  struct Chunk {
    std::uint16_t type;
    Bytes data;
  };
  struct FrameData {
    int durationMs;
    std::vector<Chunk> chunks;
  };

  static ByteWriter data() { return ByteWriter(ByteOrder::Little); }
  static void string(ByteWriter& w, const std::string& s) {
    w.u16(static_cast<std::uint16_t>(s.size()));
    w.text(s);
  }
  static ByteWriter celHeader(int layer, int x, int y, int opacity, int type) {
    ByteWriter w = data();
    w.u16(static_cast<std::uint16_t>(layer));
    w.i16(static_cast<std::int16_t>(x));
    w.i16(static_cast<std::int16_t>(y));
    w.u8(static_cast<std::uint8_t>(opacity));
    w.u16(static_cast<std::uint16_t>(type));
    w.zeros(7);
    return w;
  }

  int width_, height_, depth_, transparent_;
  std::uint32_t flags_;
  std::vector<FrameData> frames_;
};

}  // namespace zek::asetest
