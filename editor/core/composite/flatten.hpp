#pragma once
// A frame as pictures: straight-alpha RGBA with or without layer opacity, the index image, the
// colour under one point. Layer opacity is a viewing aid of the editor's own views only:
// exports use flattenFrame and flattenFrameIndices, which draw every pixel fully opaque.
#include <optional>
#include <string>
#include <vector>

#include "core/composite/draw_list.hpp"
#include "core/util/rect.hpp"

namespace zek {

// RGBA bytes, width × height × 4, from the document's own palette (pass withPaletteVariant
// for another colouring); an index beyond the palette draws nothing.
Bytes flattenRgba(const Document& doc, const std::string& frameId, const OverrideMap& overrides,
                  bool useOpacity = false);

// flattenRgba over a rectangle only: inside the rectangle (clamped to the canvas) `out`, an RGBA
// buffer of the canvas size, gets exactly the bytes flattenRgba gives there; outside it stays
// as it was. A buffer of another size is left alone.
void flattenRgbaRegion(const Document& doc, const std::string& frameId,
                       const OverrideMap& overrides, bool useOpacity, const Rect& rect, Bytes& out);

// How far, in pixels along either axis, a change of one cel pixel can change the composite:
// 0 without outlines, else the outline widths added up (a group's outline traces its
// children's). None when the change can reach around the canvas (outlines under a tile mode).
std::optional<int> compositeReach(const Document& doc);

Bytes flattenFrame(const Document& doc, const std::string& frameId);
Bytes flattenFrameWithOpacity(const Document& doc, const std::string& frameId);

struct LayerPixelsOverride {
  EntityId layerId;
  IndexBuffer pixels;
};
Bytes flattenFrameWithOverrides(const Document& doc, const std::string& frameId,
                                const std::vector<LayerPixelsOverride>& overrides);

// The topmost non-zero index per pixel (translucent or not), outlines and clipping included.
Bytes flattenFrameIndices(const Document& doc, const std::string& frameId,
                          const LayerFilter* filter = nullptr);
// flattenFrameIndices over a rectangle only: the indices of the rectangle (clamped to the
// canvas) row by row, exactly those the whole flatten gives there.
Bytes flattenFrameIndicesRect(const Document& doc, const std::string& frameId, const Rect& rect);

// The colour text of the topmost visible index at (x, y) (no outlines, no opacity); none off
// the canvas.
std::optional<std::string> colorAt(const Document& doc, const std::string& frameId, int x, int y);

// "transparent" when the pixel's alpha is 0, else the hex text of its four bytes.
std::string rgbaColorTextAt(const Bytes& rgba, std::size_t pixel);

}  // namespace zek
