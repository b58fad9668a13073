/*
 * Translates index buffers to rows of colour texts and back, with index 0 standing for
 * "transparent" in both directions. Reading texts may extend the palette, while writing them
 * leaves the document unchanged.
 */
#include "core/composite/text_grid.hpp"

#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/composite/layer_pixels.hpp"

namespace zek {

Bytes hexGridToIndices(Palette& palette, const ColorRows& rows, int width, int height) {
  const int w = std::max(width, 0), h = std::max(height, 0);
  Bytes out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  // Cells are visited row by row, so new colours enter the palette in the order they first appear.
  // Cells without a text keep the 0 the buffer was filled with.
  for (int y = 0; y < h && static_cast<std::size_t>(y) < rows.size(); ++y) {
    const auto& row = rows[y];
    for (int x = 0; x < w && static_cast<std::size_t>(x) < row.size(); ++x) {
      const std::string& text = row[x];
      if (text.empty() || text == "transparent") continue;
      const ColorValue value = parseHexColor(text);
      // A negative result means the palette had no room for the colour.
      int index = findOrAddColor(palette, value);
      // A full palette cannot take the colour: show the closest one rather than a stray slot.
      if (index < 0) index = nearestColorIndex(palette, value);
      out[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(index);
    }
  }
  return out;
}

ColorRows indicesToColorRows(const Document& doc, const Bytes& buffer) {
  const int w = std::max(doc.width, 0), h = std::max(doc.height, 0);
  const auto& colors = doc.palette.colors;
  ColorRows rows(h, std::vector<std::string>(w, "transparent"));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      // A buffer shorter than the canvas reads as 0 past its end, so the result still has the full
      // height and width.
      const int k = i < buffer.size() ? buffer[i] : 0;
      if (k != 0 && static_cast<std::size_t>(k) < colors.size()) {
        rows[y][x] = formatHexColor(colors[k]);
      }
    }
  }
  return rows;
}

ColorRows layerColorRows(const Document& doc, const Layer& layer, const std::string& frameId) {
  IndexBuffer px = layerPixels(doc, layer, frameId);
  return indicesToColorRows(doc, px ? *px : Bytes(canvasLength(doc), 0));
}

}  // namespace zek
