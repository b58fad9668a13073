#include <algorithm>
#include <cstring>

#include "core/composite/entry_painter.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/outline.hpp"

namespace zek {

// The draw list is built over the whole canvas (clip masks and outlines look beyond the
// rectangle); only the drawing is limited to it.
void flattenRgbaRegion(const Document& doc, const std::string& frameId,
                       const OverrideMap& overrides, bool useOpacity, const Rect& rect,
                       Bytes& out) {
  const std::size_t count = canvasLength(doc);
  if (count == 0 || out.size() != count * 4) return;
  const std::int64_t x0 = std::max<std::int64_t>(rect.x, 0), y0 = std::max<std::int64_t>(rect.y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{rect.x} + rect.w, doc.width);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{rect.y} + rect.h, doc.height);
  if (x0 >= x1 || y0 >= y1) return;
  const auto width = static_cast<std::size_t>(doc.width), run = static_cast<std::size_t>(x1 - x0);
  // The rectangle starts clear: the first entry drawn writes every pixel of it as over clear
  // pixels, and a rectangle no entry reaches is cleared at the end.
  bool clear = true;
  for (const DrawEntry& e : buildDrawList(doc, frameId, overrides, nullptr)) {
    const double t = drawOpacity(e, useOpacity);
    if (!(t > 0) || e.pixels->size() < count) continue;
    const EntryPainter painter(doc.palette, t);
    for (std::int64_t y = y0; y < y1; ++y) {
      const std::size_t start = static_cast<std::size_t>(y) * width + x0;
      if (clear) {
        painter.drawOverClear(out.data(), e, start, run);
      } else {
        painter.draw(out.data(), e, start, run);
      }
    }
    clear = false;
  }
  if (!clear) return;
  for (std::int64_t y = y0; y < y1; ++y)
    std::memset(out.data() + (static_cast<std::size_t>(y) * width + x0) * 4, 0, run * 4);
}

Bytes flattenFrameIndicesRect(const Document& doc, const std::string& frameId, const Rect& rect) {
  const std::size_t count = canvasLength(doc);
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{rect.x} + rect.w, doc.width));
  const int y1 =
      static_cast<int>(std::min<std::int64_t>(std::int64_t{rect.y} + rect.h, doc.height));
  if (count == 0 || x0 >= x1 || y0 >= y1) return {};
  const auto width = static_cast<std::size_t>(doc.width), run = static_cast<std::size_t>(x1 - x0);
  Bytes out(run * static_cast<std::size_t>(y1 - y0), 0);
  for (const DrawEntry& e : buildDrawList(doc, frameId, {}, nullptr)) {
    if (!e.pixels) continue;
    // A short picture draws what it holds, as in the whole flatten.
    const std::size_t n = std::min(e.pixels->size(), count);
    const std::uint8_t* px = e.pixels->data();
    const std::uint8_t* clip = e.clip ? e.clip->data() : nullptr;
    for (int y = y0; y < y1; ++y) {
      const std::size_t start = static_cast<std::size_t>(y) * width + x0;
      if (start >= n) break;
      const std::size_t end = std::min(start + run, n);
      std::uint8_t* to = out.data() + static_cast<std::size_t>(y - y0) * run;
      if (clip)
        for (std::size_t i = start; i < end; ++i)
          to[i - start] = px[i] && clip[i] ? px[i] : to[i - start];
      else
        for (std::size_t i = start; i < end; ++i) to[i - start] = px[i] ? px[i] : to[i - start];
    }
  }
  return out;
}

std::optional<int> compositeReach(const Document& doc) {
  const int paletteLength = static_cast<int>(doc.palette.colors.size());
  int reach = 0;
  for (const Layer& l : doc.layers)
    if (l.outline && isValidOutline(*l.outline, paletteLength)) reach += l.outline->width;
  if (reach > 0 && tileModeOf(doc.tile)) return std::nullopt;
  return reach;
}

}  // namespace zek
