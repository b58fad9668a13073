#include <algorithm>

#include "controller/stroke/stroke_ink.hpp"
#include "core/color/palette_lookup.hpp"

namespace zek {

namespace {

std::optional<int> shadeValue(StrokeInk& ink, const ActiveStroke& changes,
                              std::optional<ShadeRecord>* shade, int at, std::uint8_t old) {
  if (changes.changed(at)) return std::nullopt;  // one ramp step per stroke
  ShadeRecord scratch;
  ShadeRecord& record = shade ? (*shade ? **shade : shade->emplace()) : scratch;
  record.alt = ink.alt;
  const auto found = std::find(ink.ramp.begin(), ink.ramp.end(), old);
  if (found == ink.ramp.end()) {
    record.sawOutside = true;
    return std::nullopt;
  }
  record.sawRamp = true;
  const auto pos = found - ink.ramp.begin();
  const auto last = static_cast<std::ptrdiff_t>(ink.ramp.size()) - 1;
  return ink.ramp[static_cast<std::size_t>(
      std::clamp<std::ptrdiff_t>(pos + (ink.alt ? 1 : -1), 0, last))];
}

std::optional<int> blendValue(StrokeInk& ink, Palette& palette, const ActiveStroke& changes,
                              bool& paletteFull, int at, std::uint8_t old) {
  if (changes.changed(at)) return std::nullopt;
  auto memo = ink.mixed.find(old);
  if (memo == ink.mixed.end()) {
    const ColorValue base = old < palette.colors.size() ? palette.colors[old] : 0;
    const ColorValue mixed = base == 0 ? ink.blendColor : blendOver(ink.blendColor, base);
    memo = ink.mixed.emplace(old, findOrAddColor(palette, mixed)).first;
  }
  if (memo->second < 0) {
    paletteFull = true;
    return std::nullopt;
  }
  return memo->second;
}

}  // namespace

std::optional<int> inkValue(StrokeInk& ink, Palette& palette, const ActiveStroke& changes,
                            std::optional<ShadeRecord>* shade, bool& paletteFull, int at, int x,
                            int y, std::uint8_t old, int value) {
  switch (ink.kind) {
    case InkKind::Solid:
      return value;
    case InkKind::Dither:
      if (ditherMaskAt(*ink.dither, x, y)) return ink.paint;
      return ink.ditherOff;
    case InkKind::Shade:
      return shadeValue(ink, changes, shade, at, old);
    case InkKind::Blend:
      return blendValue(ink, palette, changes, paletteFull, at, old);
  }
  return value;
}

}  // namespace zek
