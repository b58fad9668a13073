#pragma once
// A small Photoshop writer of the tests' own: 8-bit RGB, raw channels, and in each layer
// record the mask data, mask channels and tagged blocks exactly as given, so that what the
// editor's writer never writes (effects, vector masks, fill opacity, artboards, mask
// parameters, real user masks) can be read.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formats/bytes/byte_writer.hpp"
#include "formats/psd/psd_descriptor.hpp"

namespace zek::psdtest {

using Bytes = std::vector<std::uint8_t>;

struct Block {
  std::string key;
  Bytes data;
};

// A mask channel (-2, or -3 for the real user mask): its bytes as stored, raw.
struct MaskChannel {
  int id = -2;
  Bytes values;
};

struct LayerSpec {
  std::string name;
  int left = 0, top = 0, width = 0, height = 0;
  std::uint8_t red = 0, green = 0, blue = 0;  // every pixel, opaque
  bool hidden = false;
  Bytes mask;  // the layer's mask data, after its length
  std::vector<Block> blocks;
  std::vector<MaskChannel> maskChannels;  // after the colour channels
};

inline Bytes psdFile(int width, int height, const std::vector<LayerSpec>& layers) {
  ByteWriter w(ByteOrder::Big);
  w.text("8BPS");
  w.u16(1);
  w.zeros(6);
  w.u16(3);
  w.u32(static_cast<std::uint32_t>(height));
  w.u32(static_cast<std::uint32_t>(width));
  w.u16(8);
  w.u16(3);
  w.u32(0);  // colour mode data
  w.u32(0);  // image resources
  const auto section = w.placeholderU32();
  const auto info = w.placeholderU32();
  w.i16(static_cast<std::int16_t>(layers.size()));
  for (const LayerSpec& layer : layers) {
    w.i32(layer.top);
    w.i32(layer.left);
    w.i32(layer.top + layer.height);
    w.i32(layer.left + layer.width);
    w.u16(static_cast<std::uint16_t>(4 + layer.maskChannels.size()));
    for (int id : {-1, 0, 1, 2}) {
      w.i16(static_cast<std::int16_t>(id));
      w.u32(static_cast<std::uint32_t>(2 + layer.width * layer.height));
    }
    for (const MaskChannel& channel : layer.maskChannels) {
      w.i16(static_cast<std::int16_t>(channel.id));
      w.u32(static_cast<std::uint32_t>(2 + channel.values.size()));
    }
    w.text("8BIMnorm");
    w.u8(255);
    w.u8(0);
    w.u8(layer.hidden ? 2 : 0);
    w.u8(0);
    const auto extra = w.placeholderU32();
    w.u32(static_cast<std::uint32_t>(layer.mask.size()));
    w.bytes(layer.mask);
    w.u32(0);  // blending ranges
    const std::size_t nameAt = w.size();
    w.u8(static_cast<std::uint8_t>(layer.name.size()));
    w.text(layer.name);
    w.padTo(4, nameAt);
    for (const Block& block : layer.blocks) {
      w.text("8BIM");
      w.text(block.key);
      w.u32(static_cast<std::uint32_t>(block.data.size()));
      w.bytes(block.data);
      if (block.data.size() % 2) w.u8(0);
    }
    w.patchLengthU32(extra);
  }
  for (const LayerSpec& layer : layers) {
    for (std::uint8_t value : {std::uint8_t{255}, layer.red, layer.green, layer.blue}) {
      w.u16(0);
      w.bytes(Bytes(static_cast<std::size_t>(layer.width * layer.height), value));
    }
    for (const MaskChannel& channel : layer.maskChannels) {
      w.u16(0);
      w.bytes(channel.values);
    }
  }
  w.patchLengthU32(info);
  w.u32(0);  // global mask info
  w.patchLengthU32(section);
  w.u16(0);
  w.zeros(static_cast<std::size_t>(width * height * 3));
  return w.take();
}

// A descriptor key of any length, and its value's type.
inline void key(ByteWriter& w, const std::string& text, const char* type) {
  w.u32(text.size() == 4 ? 0 : static_cast<std::uint32_t>(text.size()));
  w.text(text);
  w.text(type);
}

// An effect object {enab}, as an item of a descriptor or of a list (`key` empty).
inline void effect(ByteWriter& w, const std::string& name, bool enabled) {
  if (!name.empty())
    key(w, name, "Objc");
  else
    w.text("Objc");
  psd::writeDescriptorStart(w, "null", 1);
  psd::writeBool(w, "enab", enabled);
}

// A block holding a descriptor of `items` items written by `body`, after `versionBytes`
// bytes of versions, the last the descriptor's version 16.
template <class Body>
Bytes descriptorBlock(std::size_t versionBytes, std::uint32_t items, Body body) {
  ByteWriter w(ByteOrder::Big);
  w.zeros(versionBytes - 4);
  w.u32(16);
  psd::writeDescriptorStart(w, "null", items);
  body(w);
  return w.take();
}

}  // namespace zek::psdtest
