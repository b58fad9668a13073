#pragma once
// Members of the file object that the writer assembles.

#include "core/model/document.hpp"
#include "core/util/json.hpp"

namespace zek::zekfile {

// Appends palette, paletteNames … paletteActiveVariant in file order.
void writePalette(const Palette& palette, Json& file);
Json writeLayer(const Layer& layer);
Json writeMeta(const DocumentMeta& meta);

}  // namespace zek::zekfile
