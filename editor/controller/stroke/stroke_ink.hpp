#pragma once
// How one pen sample turns the value a brush cell paints into the value written over the
// pixel below it: solid writes it, dither alternates it with an off value by the pattern,
// shade steps the pixel along the active ramp, blend lays a translucent colour over it.
#include <optional>
#include <unordered_map>
#include <vector>

#include "controller/stroke/active_stroke.hpp"
#include "core/raster/dither.hpp"

namespace zek {

enum class InkKind { Solid, Dither, Shade, Blend };

struct StrokeInk {
  InkKind kind = InkKind::Solid;
  int paint = 0;                       // the paint index (dither's on value)
  const DitherMask* dither = nullptr;  // dither only
  std::optional<int> ditherOff;        // none leaves off cells unpainted
  std::vector<int> ramp;               // shade only: the active ramp's indices
  bool alt = false;                    // shade: step toward the ramp's last entry
  ColorValue blendColor = 0;           // blend only: alpha 1–254
  std::unordered_map<int, int> mixed;  // blend: old index → mixed index (-1: no room), per sample
};

// The value to write over `old` at pixel `at` = (x, y), or none to leave the pixel. `changes`
// holds what this stroke (or this one-off sample) changed so far; `shade` is the stroke's
// shade record (null outside a stroke). A blend colour that finds no room in the palette sets
// `paletteFull`.
std::optional<int> inkValue(StrokeInk& ink, Palette& palette, const ActiveStroke& changes,
                            std::optional<ShadeRecord>* shade, bool& paletteFull, int at, int x,
                            int y, std::uint8_t old, int value);

}  // namespace zek
