#include "core/composite/flatten.hpp"

#include "core/color/color_value.hpp"
#include "core/composite/entry_painter.hpp"

namespace zek {

Bytes flattenRgba(const Document& doc, const std::string& frameId, const OverrideMap& overrides,
                  bool useOpacity) {
  Bytes out(canvasLength(doc) * 4, 0);
  for (const DrawEntry& e : buildDrawList(doc, frameId, overrides, nullptr)) {
    const double t = drawOpacity(e, useOpacity);
    if (!(t > 0)) continue;
    EntryPainter(doc.palette, t).draw(out.data(), e, 0, std::min(e.pixels->size(), out.size() / 4));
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
  bool blank = true;
  for (const DrawEntry& e : buildDrawList(doc, frameId, {}, filter)) {
    if (!e.pixels) continue;
    const std::size_t n = std::min(e.pixels->size(), out.size());
    const std::uint8_t* px = e.pixels->data();
    const std::uint8_t* clip = e.clip ? e.clip->data() : nullptr;
    std::uint8_t* to = out.data();
    // Written without branches, so that a picture of many colours flattens as fast as a plain
    // one; the first unclipped picture over the blank buffer is itself.
    if (blank && !clip)
      std::copy(px, px + n, to);
    else if (clip)
      for (std::size_t i = 0; i < n; ++i) to[i] = px[i] && clip[i] ? px[i] : to[i];
    else
      for (std::size_t i = 0; i < n; ++i) to[i] = px[i] ? px[i] : to[i];
    blank = false;
  }
  return out;
}

std::string rgbaColorTextAt(const Bytes& rgba, std::size_t pixel) {
  const std::size_t i = pixel * 4;
  if (i + 4 > rgba.size() || rgba[i + 3] == 0) return "transparent";
  return formatHexColor(packColor(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]));
}

}  // namespace zek
