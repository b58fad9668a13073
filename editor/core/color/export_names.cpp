/*
 * Cleans the title and the variant names into file names, base colours first, then looks for the
 * first name that repeats. A collision is only reported: the list stays complete and the names are
 * not altered to avoid it.
 */
#include "core/color/export_names.hpp"

#include <unordered_set>

#include "core/util/utf16.hpp"

namespace zek {

std::string fileNamePart(std::string_view text) {
  std::string out = trimSpaces(text);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    // Different names can become equal here: "a/b" and "a?b" both turn into "a_b", which the later
    // check reports.
    if (u < 32 || std::string_view("/\\?%*:|\"<>").find(c) != std::string_view::npos) c = '_';
  }
  return out;
}

VariantExportNames variantExportNames(const Palette& palette, std::string_view title,
                                      std::string_view extension) {
  std::string base = fileNamePart(title);
  // Only the file name gets this fallback; the item's name keeps the title as given.
  if (base.empty()) base = "untitled";
  const std::string ext(extension);
  VariantExportNames out;
  out.items.push_back({std::nullopt, std::string(title), base + "." + ext});
  for (const auto& v : variantsOf(palette))
    out.items.push_back({v.id, v.name, base + "_" + fileNamePart(v.name) + "." + ext});

  std::unordered_set<std::u16string> taken;
  for (const auto& item : out.items) {
    std::u16string folded = toUtf16(item.filename);
    // Folds ASCII letters only, so names that differ in the case of an accented letter count as
    // distinct.
    for (char16_t& c : folded)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (!taken.insert(folded).second) {
      out.collision = item.filename;
      break;
    }
  }
  return out;
}

}  // namespace zek
