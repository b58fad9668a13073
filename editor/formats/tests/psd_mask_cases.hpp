#pragma once
// Layer mask records as Photoshop writes them, one opaque red layer of 4 × 1 pixels each: a
// pixel mask, the vector mask drawn into the mask channel (flag bit 3), or both (the pixel
// mask then in channel -3, the real user mask), each with or without a density and a feather,
// in records of 20 bytes, 36 bytes (the real user mask's fields after the first) and more (the
// parameters after those). Each case gives the layer's alpha once imported and what the
// import report names of it.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "psd_test_writer.hpp"

namespace zek::psdtest {

// The fields of one mask channel in the record: its pixels x from left to left + width (of the
// one row), its value outside them, its flags.
struct MaskFields {
  int left = 0, width = 4;
  std::uint8_t background = 0;
  std::uint8_t flags = 0;
};

struct MaskParameters {
  std::optional<int> userDensity;
  std::optional<double> userFeather;
  std::optional<int> vectorDensity;
  std::optional<double> vectorFeather;
};

inline constexpr std::uint8_t kMaskOff = 2, kDrawnVector = 8, kHasParameters = 16;

// The mask data of `size` bytes (zeros after the fields).
inline Bytes maskRecord(std::size_t size, MaskFields first,
                        std::optional<MaskFields> real = std::nullopt,
                        std::optional<MaskParameters> parameters = std::nullopt) {
  ByteWriter w(ByteOrder::Big);
  auto rect = [&](const MaskFields& f) {
    for (int v : {0, f.left, 1, f.left + f.width}) w.i32(v);
  };
  rect(first);
  w.u8(first.background);
  w.u8(static_cast<std::uint8_t>(first.flags | (parameters ? kHasParameters : 0)));
  if (real) {
    w.u8(real->flags);
    w.u8(real->background);
    rect(*real);
  }
  if (parameters) {
    const MaskParameters& p = *parameters;
    w.u8(static_cast<std::uint8_t>((p.userDensity ? 1 : 0) | (p.userFeather ? 2 : 0) |
                                   (p.vectorDensity ? 4 : 0) | (p.vectorFeather ? 8 : 0)));
    if (p.userDensity) w.u8(static_cast<std::uint8_t>(*p.userDensity));
    if (p.userFeather) w.f64(*p.userFeather);
    if (p.vectorDensity) w.u8(static_cast<std::uint8_t>(*p.vectorDensity));
    if (p.vectorFeather) w.f64(*p.vectorFeather);
  }
  Bytes out = w.take();
  if (out.size() > size) throw std::logic_error("mask fields longer than the record");
  out.resize(size, 0);
  return out;
}

// A vector mask block (version 3, its flags: 4 switches it off) whose path is the rectangle
// of the canvas's one row from x0 to x1 of 4 pixels: a fill rule record, the initial fill rule,
// a closed subpath of four corner knots (each its control points and anchor, y before x, in
// 8.24 fractions of the canvas).
inline Bytes vectorMaskBlock(int x0, int x1, bool off = false) {
  ByteWriter w(ByteOrder::Big);
  w.u32(3);
  w.u32(off ? 4 : 0);
  auto record = [&](std::uint16_t selector, std::uint16_t value) {
    w.u16(selector);
    w.u16(value);
    w.zeros(22);
  };
  record(6, 0);
  record(8, 0);
  record(0, 4);
  const std::int32_t one = 1 << 24;
  const int corners[4][2] = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
  for (const auto& [x, y] : corners) {
    w.u16(1);
    for (int point = 0; point < 3; ++point) {
      w.i32(y * one);
      w.i32(x * one / 4);
    }
  }
  return w.take();
}

struct MaskCase {
  std::string name;
  Bytes record;
  std::vector<MaskChannel> channels;
  std::vector<Block> blocks;
  std::vector<int> alpha;             // of the imported layer, pixel by pixel
  std::vector<std::string> reported;  // the report's skippedData entries of the layer
};

inline std::vector<MaskCase> maskCases() {
  const Bytes gradient = {0, 64, 128, 255};
  const Bytes shape = {0, 0, 255, 255};
  // Both masks: the drawn vector mask over x 0–1 (shown outside), the pixel mask over x 2–3.
  const MaskFields vector{0, 2, 255, kDrawnVector}, pixel{2, 2, 255, 0};
  const std::vector<MaskChannel> both = {{-2, {0, 255}}, {-3, {64, 0}}};
  // The vector mask's shape: x 2–3 drawn alone, x 1–3 beside the pixel mask.
  const std::vector<Block> vmsk = {{"vmsk", vectorMaskBlock(2, 4)}},
                           vmskBeside = {{"vmsk", vectorMaskBlock(1, 4)}};
  return {
      {"pixel 20", maskRecord(20, {}), {{-2, gradient}}, {}, {0, 64, 128, 255}, {}},
      {"pixel density 128, 20",
       maskRecord(20, {}, {}, MaskParameters{128}),
       {{-2, gradient}},
       {},
       {127, 159, 191, 255},
       {}},
      {"pixel feather, 28",
       maskRecord(28, {}, {}, MaskParameters{{}, 2.5}),
       {{-2, gradient}},
       {},
       {0, 64, 128, 255},
       {"maskFeather"}},
      // The real user mask's fields are there, its channel is not.
      {"pixel density 128, 40",
       maskRecord(40, {}, MaskFields{}, MaskParameters{128}),
       {{-2, gradient}},
       {},
       {127, 159, 191, 255},
       {}},
      {"pixel density 64 feather, 48",
       maskRecord(48, {}, MaskFields{}, MaskParameters{64, 1.5}),
       {{-2, gradient}},
       {},
       {191, 207, 223, 255},
       {"maskFeather"}},
      {"vector drawn, 20",
       maskRecord(20, {0, 4, 0, kDrawnVector}),
       {{-2, shape}},
       vmsk,
       {0, 0, 255, 255},
       {}},
      {"vector drawn density 64, 20",
       maskRecord(20, {0, 4, 0, kDrawnVector}, {}, MaskParameters{{}, {}, 64}),
       {{-2, shape}},
       vmsk,
       {191, 191, 255, 255},
       {}},
      {"vector drawn density 128 feather, 48",
       maskRecord(48, {0, 4, 0, kDrawnVector}, MaskFields{0, 4, 255, 0},
                  MaskParameters{{}, {}, 128, 2.6}),
       {{-2, shape}},
       vmsk,
       {127, 127, 255, 255},
       {"maskFeather"}},
      {"vector drawn, switched off",
       maskRecord(20, {0, 4, 0, kDrawnVector}),
       {{-2, shape}},
       {{"vmsk", vectorMaskBlock(2, 4, true)}},
       {255, 255, 255, 255},
       {}},
      {"vector not drawn", {}, {}, vmsk, {255, 255, 255, 255}, {"vectorMask"}},
      {"both, 36", maskRecord(36, vector, pixel), both, vmskBeside, {0, 255, 64, 0}, {}},
      {"both densities 128 and 64, 40",
       maskRecord(40, vector, pixel, MaskParameters{128, {}, 64}),
       both,
       vmskBeside,
       {191, 255, 159, 127},
       {}},
      {"both, pixel mask off",
       maskRecord(36, vector, MaskFields{2, 2, 255, kMaskOff}),
       both,
       vmskBeside,
       {0, 255, 255, 255},
       {}},
      {"both, pixel mask feather, 48",
       maskRecord(48, vector, pixel, MaskParameters{{}, 2.5}),
       both,
       vmskBeside,
       {0, 255, 64, 0},
       {"maskFeather"}},
  };
}

// The case's file: a 4 × 1 canvas, the red layer named after the case.
inline Bytes maskCaseFile(const MaskCase& c) {
  LayerSpec layer{c.name, 0, 0, 4, 1, 255, 0, 0, false, c.record, c.blocks, c.channels};
  return psdFile(4, 1, {layer});
}

}  // namespace zek::psdtest
