#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/color/palette.hpp"

namespace zek {

struct VariantExportName {
  std::optional<std::string> variantId;  // none for the base colours
  std::string name;
  std::string filename;
};

struct VariantExportNames {
  std::vector<VariantExportName> items;
  std::optional<std::string> collision;  // the first file name already taken, ignoring case
};

// File names of a per-variant export: "<title>.<ext>", then "<title>_<variant>.<ext>".
VariantExportNames variantExportNames(const Palette& palette, std::string_view title,
                                      std::string_view extension = "png");

// Trimmed, with / \ ? % * : | " < > and control characters replaced by "_".
std::string fileNamePart(std::string_view text);

}  // namespace zek
