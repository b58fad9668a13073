#pragma once
// Members of the file object that the writer assembles.

#include <nlohmann/json.hpp>

#include "core/model/document.hpp"

namespace zek::zekfile {

// Appends palette, paletteNames … paletteActiveVariant in file order.
void writePalette(const Palette& palette, nlohmann::ordered_json& file);
nlohmann::ordered_json writeLayer(const Layer& layer);
nlohmann::ordered_json writeMeta(const DocumentMeta& meta);

}  // namespace zek::zekfile
