#pragma once
// Commands that replace the palette's colours, the ramps and the palette variants.
#include <optional>
#include <string>
#include <vector>

#include "core/history/edit_command.hpp"

namespace zek {

using PaletteNames = std::vector<std::optional<std::string>>;
using PalettePositions = std::vector<std::optional<PaletteCell>>;

// Sets the palette's colours (and its names and positions, when given) to copies of the after
// lists; undo to the before lists. Variants, grid size and the active variant are left alone.
EditCommand setPaletteCommand(std::vector<ColorValue> beforeColors,
                              std::vector<ColorValue> afterColors,
                              std::optional<PaletteNames> beforeNames = std::nullopt,
                              std::optional<PaletteNames> afterNames = std::nullopt,
                              std::optional<PalettePositions> beforePositions = std::nullopt,
                              std::optional<PalettePositions> afterPositions = std::nullopt);

EditCommand setRampsCommand(std::vector<Ramp> before, std::vector<Ramp> after);

// Sets the palette's variants (none = no variant list); the active variant id is left alone.
EditCommand setVariantsCommand(std::optional<std::vector<PaletteVariant>> before,
                               std::optional<std::vector<PaletteVariant>> after);

}  // namespace zek
