#pragma once
// A frame as pictures: straight-alpha RGBA with or without layer opacity, the index image, the
// colour under one point. Layer opacity is a viewing aid of the editor's own views only:
// exports use flattenFrame and flattenFrameIndices, which draw every pixel fully opaque.
#include <optional>
#include <string>
#include <vector>

#include "core/composite/draw_list.hpp"

namespace zek {

// RGBA bytes, width × height × 4, from the document's own palette (pass withPaletteVariant
// for another colouring); an index beyond the palette draws nothing.
Bytes flattenRgba(const Document& doc, const std::string& frameId, const OverrideMap& overrides,
                  bool useOpacity = false);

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

// The colour text of the topmost visible index at (x, y) (no outlines, no opacity); none off
// the canvas.
std::optional<std::string> colorAt(const Document& doc, const std::string& frameId, int x, int y);

// "transparent" when the pixel's alpha is 0, else the hex text of its four bytes.
std::string rgbaColorTextAt(const Bytes& rgba, std::size_t pixel);

}  // namespace zek
