#include "core/composite/flatten.hpp"

#include <array>
#include <cstring>

#include "core/color/color_value.hpp"
#include "core/util/rounding.hpp"

namespace zek {

namespace {

// One entry's colours: index → r, g, b and the alpha with the entry's opacity applied.
struct EntryColors {
  std::array<std::array<std::uint8_t, 4>, 256> rgba{};
};

EntryColors entryColors(const Palette& palette, double t) {
  EntryColors lut;
  const std::size_t n = std::min<std::size_t>(palette.colors.size(), 256);
  for (std::size_t k = 1; k < n; ++k) {
    const Rgba c = unpackColor(palette.colors[k]);
    const int a = t == 1 ? c.a : static_cast<int>(roundHalfUp(c.a * t));
    lut.rgba[k] = {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                   static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(a)};
  }
  return lut;
}

// n / d rounded half up, for n >= 0 and d > 0.
inline std::uint32_t divRound(std::uint32_t n, std::uint32_t d) {
  return (2 * n + d) / (2 * d);
}

// Straight-alpha "over" on exact integer products: the alpha is round(a + A·(255 − a) / 255),
// each channel round((c·a + C·A·(255 − a) / 255) / alpha), halves going up.
inline void blendPixel(std::uint8_t* d, const std::array<std::uint8_t, 4>& c) {
  const std::uint32_t a = c[3], A = d[3], rest = A * (255 - a);  // rest / 255 = A·(255 − a) / 255
  if (A == 0) {
    std::memcpy(d, c.data(), 4);
    return;
  }
  if (A == 255) {  // the alpha stays 255; the products share the constant denominator 255
    for (int i = 0; i < 3; ++i)
      d[i] = static_cast<std::uint8_t>(divRound(c[i] * a + d[i] * (255 - a), 255));
    return;
  }
  const std::uint32_t out = divRound(a * 255 + rest, 255);
  const std::uint32_t den = 255 * out;
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t v = divRound(255 * c[i] * a + d[i] * rest, den);
    d[i] = static_cast<std::uint8_t>(std::min<std::uint32_t>(v, 255));
  }
  d[3] = static_cast<std::uint8_t>(out);
}

void drawEntry(Bytes& out, const Bytes& px, const EntryColors& lut) {
  const std::size_t n = std::min(px.size(), out.size() / 4);
  std::uint8_t* dst = out.data();
  // Opaque colours and index 0 are a select without branches; only translucent ones blend.
  std::array<std::uint32_t, 256> word{};
  std::array<std::uint8_t, 256> kind{};  // 0 keep, 1 replace, 2 blend
  for (int k = 1; k < 256; ++k) {
    std::memcpy(&word[k], lut.rgba[k].data(), 4);
    kind[k] = lut.rgba[k][3] == 0 ? 0 : lut.rgba[k][3] == 255 ? 1 : 2;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t k = px[i];
    if (kind[k] == 2) {
      blendPixel(dst + i * 4, lut.rgba[k]);
      continue;
    }
    std::uint32_t cur;
    std::memcpy(&cur, dst + i * 4, 4);
    cur = kind[k] ? word[k] : cur;
    std::memcpy(dst + i * 4, &cur, 4);
  }
}

}  // namespace

Bytes flattenRgba(const Document& doc, const std::string& frameId, const OverrideMap& overrides,
                  bool useOpacity) {
  Bytes out(canvasLength(doc) * 4, 0);
  for (const DrawEntry& e : buildDrawList(doc, frameId, overrides, nullptr)) {
    // An opacity from a file may be anything: NaN draws nothing, above 1 counts as 1.
    const double t = useOpacity ? std::min(e.opacity, 1.0) : 1;
    if (!(t > 0) || !e.pixels) continue;
    drawEntry(out, *e.pixels, entryColors(doc.palette, t));
  }
  return out;
}

Bytes flattenFrame(const Document& doc, const std::string& frameId) {
  return flattenRgba(doc, frameId, {}, false);
}

Bytes flattenFrameWithOpacity(const Document& doc, const std::string& frameId) {
  return flattenRgba(doc, frameId, {}, true);
}

Bytes flattenFrameWithOverrides(const Document& doc, const std::string& frameId,
                                const std::vector<LayerPixelsOverride>& overrides) {
  OverrideMap map;
  for (const auto& o : overrides) map[o.layerId] = o.pixels;
  return flattenRgba(doc, frameId, map, true);
}

Bytes flattenFrameIndices(const Document& doc, const std::string& frameId,
                          const LayerFilter* filter) {
  Bytes out(canvasLength(doc), 0);
  for (const DrawEntry& e : buildDrawList(doc, frameId, {}, filter)) {
    if (!e.pixels) continue;
    const std::size_t n = std::min(e.pixels->size(), out.size());
    for (std::size_t i = 0; i < n; ++i) {
      if ((*e.pixels)[i]) out[i] = (*e.pixels)[i];
    }
  }
  return out;
}

std::string rgbaColorTextAt(const Bytes& rgba, std::size_t pixel) {
  const std::size_t i = pixel * 4;
  if (i + 4 > rgba.size() || rgba[i + 3] == 0) return "transparent";
  return formatHexColor(packColor(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]));
}

}  // namespace zek
