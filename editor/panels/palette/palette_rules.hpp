#pragma once
// The palette panel's rules, apart from its widgets: the current index, the grid's shown size,
// click selection, the block plan of a multi-colour drop, the opacity slider's maths and the
// colour-cycle dialog's step values.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/color/palette.hpp"

namespace zek::palette_rules {

using Positions = std::vector<std::optional<PaletteCell>>;

// The first index above 0 whose colour equals `color` (letter case ignored); none for
// "transparent" or a colour outside the palette.
std::optional<int> currentIndexOf(const std::vector<std::string>& palette, std::string_view color);
bool sameColor(std::string_view a, std::string_view b);

// The lowest columns and rows steppers may reach: max(1, right-most placed column + 1) and
// max(1, lowest placed row + 1).
int minGridCols(const Positions& positions);
int minGridRows(const Positions& positions);
// The stored row count, else min(256, max(4, lowest placed row + 2)).
int shownGridRows(const std::optional<int>& stored, const Positions& positions);

struct Selection {
  std::vector<int> indices;  // the multi-selection, in click order
  std::optional<int> anchor;
};
enum class ClickKind { Plain, Toggle, Range };
// The selection after a click on index i; `takeColor` is set when the click counts as a plain
// one (the active slot then takes the swatch's colour). Range clicks fall back to plain when
// one end is placed and the other is not.
struct ClickOutcome {
  Selection selection;
  bool takeColor = false;
};
ClickOutcome clickSwatch(const Selection& before, int i, ClickKind kind,
                         const std::optional<int>& currentIndex, const Positions& positions,
                         int paletteLength);
// The multi-selection's indices that still name a colour (1..length-1), in order.
std::vector<int> validIndices(const std::vector<int>& indices, int paletteLength);

// Each moving index with its new cell, in plan order; none when the block does not fit or
// lands on a colour outside the block. `pressed` is the swatch the drag started on.
using BlockPlan = std::vector<std::pair<int, PaletteCell>>;
std::optional<BlockPlan> blockPlan(const std::vector<int>& moving, int pressed, PaletteCell target,
                                   int cols, const std::optional<int>& storedRows,
                                   const Positions& positions);
// A press becomes a visible drag once it moved this far (|dx| + |dy|).
inline bool dragVisible(int dx, int dy) {
  return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) >= 4;
}

// The opacity row: round(alpha / 255 * 100), and the colour with the alpha byte of a percent
// (bare "#rrggbb" when it is 255).
int alphaPercent(std::string_view color);
std::string withAlphaPercent(std::string_view color, double percent);

// The colour-cycle dialog: the snap chips of the frame durations (quarter, half, whole and
// double, 20..60000, distinct, the first four ascending), the step a text saves as, and the
// rate shown beside it.
std::vector<int> cycleSnapChips(const std::vector<int>& frameDurations);
int cycleStepOf(std::string_view text);
double cycleFpsOf(std::string_view text);

}  // namespace zek::palette_rules
