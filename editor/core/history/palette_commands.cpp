#include "core/history/palette_commands.hpp"

#include "core/history/assign_command.hpp"

namespace zek {

namespace {

struct PaletteLists {
  std::vector<ColorValue> colors;
  std::optional<PaletteNames> names;
  std::optional<PalettePositions> positions;
};

void putLists(Palette& palette, const PaletteLists& lists) {
  palette.colors = lists.colors;
  if (lists.names) palette.names = *lists.names;
  if (lists.positions) palette.positions = *lists.positions;
}

}  // namespace

EditCommand setPaletteCommand(std::vector<ColorValue> beforeColors,
                              std::vector<ColorValue> afterColors,
                              std::optional<PaletteNames> beforeNames,
                              std::optional<PaletteNames> afterNames,
                              std::optional<PalettePositions> beforePositions,
                              std::optional<PalettePositions> afterPositions) {
  return assignCommand(
      "setPalette",
      PaletteLists{std::move(beforeColors), std::move(beforeNames), std::move(beforePositions)},
      PaletteLists{std::move(afterColors), std::move(afterNames), std::move(afterPositions)},
      [](Document& doc, const PaletteLists& lists) { putLists(doc.palette, lists); });
}

EditCommand setRampsCommand(std::vector<Ramp> before, std::vector<Ramp> after) {
  return assignCommand("setRamps", std::move(before), std::move(after),
                       [](Document& doc, const std::vector<Ramp>& r) { doc.ramps = r; });
}

EditCommand setVariantsCommand(std::optional<std::vector<PaletteVariant>> before,
                               std::optional<std::vector<PaletteVariant>> after) {
  return assignCommand("setVariants", std::move(before), std::move(after),
                       [](Document& doc, const std::optional<std::vector<PaletteVariant>>& v) {
                         doc.palette.variants = v;
                       });
}

}  // namespace zek
