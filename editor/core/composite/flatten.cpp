#include "core/composite/flatten.hpp"

#include <array>
#include <cstring>

#include "core/color/color_value.hpp"
#include "core/util/rounding.hpp"

namespace zek {

namespace {

// Index → (r, g, b, a′) with the entry's opacity applied to the alpha.
std::array<Rgba, 256> entryColors(const Palette& palette, double t) {
  std::array<Rgba, 256> lut{};
  const std::size_t n = std::min<std::size_t>(palette.colors.size(), 256);
  for (std::size_t k = 1; k < n; ++k) {
    Rgba c = unpackColor(palette.colors[k]);
    if (t != 1) c.a = static_cast<int>(roundHalfUp(c.a * t));
    lut[k] = c;
  }
  return lut;
}

void drawEntry(Bytes& out, const Bytes& px, const std::array<Rgba, 256>& lut) {
  const std::size_t n = std::min(px.size(), out.size() / 4);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t k = px[i];
    if (k == 0) continue;
    const Rgba& c = lut[k];
    if (c.a == 0) continue;
    std::uint8_t* d = &out[i * 4];
    if (c.a == 255) {
      d[0] = static_cast<std::uint8_t>(c.r), d[1] = static_cast<std::uint8_t>(c.g);
      d[2] = static_cast<std::uint8_t>(c.b), d[3] = 255;
      continue;
    }
    const Rgba o = unpackColor(
        blendOver(packColor(c.r, c.g, c.b, c.a), d[3] ? packColor(d[0], d[1], d[2], d[3]) : 0));
    d[0] = static_cast<std::uint8_t>(o.r), d[1] = static_cast<std::uint8_t>(o.g);
    d[2] = static_cast<std::uint8_t>(o.b), d[3] = static_cast<std::uint8_t>(o.a);
  }
}

}  // namespace

Bytes flattenRgba(const Document& doc, const std::string& frameId, const OverrideMap& overrides,
                  bool useOpacity) {
  Bytes out(canvasLength(doc) * 4, 0);
  for (const DrawEntry& e : buildDrawList(doc, frameId, overrides, nullptr)) {
    const double t = useOpacity ? e.opacity : 1;
    if (t <= 0 || !e.pixels) continue;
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
