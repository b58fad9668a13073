#include "core/util/json_fields.hpp"
#include "core/util/utf16.hpp"
#include "formats/zek/read_parts.hpp"

namespace zek::zekfile {
namespace {

std::optional<std::vector<std::optional<std::string>>> readNames(const Json* list,
                                                                 std::size_t count) {
  if (!list || !list->is_array()) return std::nullopt;
  std::vector<std::optional<std::string>> names(count);
  bool any = false;
  for (std::size_t i = 0; i < count && i < list->size(); ++i) {
    const std::string* text = jsonText(&(*list)[i]);
    if (text && !isBlank(*text)) {
      names[i] = trimSpaces(*text);
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return names;
}

std::optional<std::vector<std::optional<PaletteCell>>> readPositions(const Json* list,
                                                                     const Palette& palette) {
  if (!list || !list->is_array()) return std::nullopt;
  const int cols = palette.gridCols.value_or(kDefaultGridCols);
  const int rows = palette.gridRows.value_or(kDefaultGridRows);
  const std::size_t count = palette.colors.size();
  std::vector<std::optional<PaletteCell>> positions(count);
  std::vector<bool> taken(static_cast<std::size_t>(cols * rows), false);
  bool any = false;
  for (std::size_t i = 1; i < count && i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    auto x = jsonIntegerIn(jsonMember(entry, "x"), 0, cols - 1);
    auto y = jsonIntegerIn(jsonMember(entry, "y"), 0, rows - 1);
    if (!x || !y) continue;
    auto cell = static_cast<std::size_t>(*y * cols + *x);
    if (taken[cell]) continue;
    taken[cell] = true;
    positions[i] = PaletteCell{static_cast<int>(*x), static_cast<int>(*y)};
    any = true;
  }
  if (!any) return std::nullopt;
  return positions;
}

std::optional<PaletteVariant> readVariant(const Json& entry, std::size_t count) {
  const std::string* id = jsonText(jsonMember(entry, "id"));
  const std::string* name = jsonText(jsonMember(entry, "name"));
  if (!entry.is_object() || !id || id->empty() || !name || isBlank(*name)) return std::nullopt;
  PaletteVariant variant{*id, trimSpaces(*name), std::vector<std::optional<ColorValue>>(count)};
  const Json* colors = jsonMember(entry, "colors");
  if (colors && colors->is_array()) {
    for (std::size_t i = 1; i < count && i < colors->size(); ++i) {
      const std::string* text = jsonText(&(*colors)[i]);
      if (!text || text->empty()) continue;
      ColorValue value = parseHexColor(*text);
      if (value != 0) variant.colors[i] = value;
    }
  }
  return variant;
}

void readVariants(const Json& file, Palette& palette) {
  const Json* list = jsonMember(file, "paletteVariants");
  if (!list || !list->is_array()) return;
  std::vector<PaletteVariant> variants;
  for (const auto& entry : *list) {
    if (variants.size() >= static_cast<std::size_t>(kMaxPaletteVariants)) break;
    auto variant = readVariant(entry, palette.colors.size());
    if (!variant) continue;
    bool repeated = false;
    for (const auto& kept : variants) repeated = repeated || kept.id == variant->id;
    if (!repeated) variants.push_back(std::move(*variant));
  }
  if (variants.empty()) return;
  const std::string* active = jsonText(jsonMember(file, "paletteActiveVariant"));
  palette.variants = std::move(variants);
  if (active && findVariant(palette, *active)) palette.activeVariantId = *active;
}

}  // namespace

Result<Palette> readPaletteV4(const Json& file, const Json& colors) {
  Palette palette;
  auto values = readPaletteColors(colors);
  if (!values) return fail(values.error());
  palette.colors = std::move(*values);
  palette.names = readNames(jsonMember(file, "paletteNames"), palette.colors.size());
  if (auto cols = jsonIntegerIn(jsonMember(file, "paletteGridCols"), 1, 64)) {
    palette.gridCols = static_cast<int>(*cols);
  }
  if (auto rows = jsonIntegerIn(jsonMember(file, "paletteGridRows"), 1, 256)) {
    palette.gridRows = static_cast<int>(*rows);
  }
  palette.positions = readPositions(jsonMember(file, "palettePositions"), palette);
  readVariants(file, palette);
  return palette;
}

}  // namespace zek::zekfile
