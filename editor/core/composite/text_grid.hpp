#pragma once
// Index buffers as rows of colour texts and back.
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

using ColorRows = std::vector<std::vector<std::string>>;

// Empty and "transparent" give 0; any other text its palette index, appending colours not yet
// in the palette (in place). A colour that a full palette cannot take gets its nearest palette
// colour. A missing row or entry counts as empty.
Bytes hexGridToIndices(Palette& palette, const ColorRows& rows, int width, int height);

// Height rows of width texts; index 0 and indices beyond the palette give "transparent".
ColorRows indicesToColorRows(const Document& doc, const Bytes& buffer);

// indicesToColorRows of layerPixels (a blank buffer when there is none).
ColorRows layerColorRows(const Document& doc, const Layer& layer, const std::string& frameId);

}  // namespace zek
