/*
 * Computes selections, grid sizes, drop plans and number conversions purely from its arguments,
 * keeping no state between calls. Colours are addressed by palette index, and index 0 is left out
 * of colour lookup and of valid selections. A click yields a new selection, validIndices drops
 * entries the palette no longer has, and blockPlan turns a list of moving indices into target
 * cells or refuses the whole move. The cycle functions read the typed text through one shared
 * parser, so the saved step and the displayed rate agree on what counts as a number.
 */
#include "panels/palette/palette_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "core/color/palette_remap.hpp"
#include "core/util/hex.hpp"
#include "core/util/rounding.hpp"
#include "core/util/utf16.hpp"

namespace zek::palette_rules {

bool sameColor(std::string_view a, std::string_view b) {
  // Lengths have to match, so "#FF0000" equals "#ff0000" but not "#ff0000ff", even though that one
  // is opaque.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<int> currentIndexOf(const std::vector<std::string>& palette, std::string_view color) {
  if (sameColor(color, "transparent")) return std::nullopt;
  for (std::size_t i = 1; i < palette.size(); ++i) {
    if (sameColor(palette[i], color)) return static_cast<int>(i);
  }
  return std::nullopt;
}

namespace {
int maxPlaced(const Positions& positions, bool rows) {
  // Stays -1 when nothing is placed, which the callers' additions turn into an empty extent.
  int most = -1;
  for (const auto& p : positions) {
    if (p) most = std::max(most, rows ? p->y : p->x);
  }
  return most;
}
}  // namespace

int minGridCols(const Positions& positions) {
  return std::max(1, maxPlaced(positions, false) + 1);
}
int minGridRows(const Positions& positions) {
  return std::max(1, maxPlaced(positions, true) + 1);
}
int shownGridRows(const std::optional<int>& stored, const Positions& positions) {
  if (stored) return *stored;
  // Adding 2 leaves one free row below the lowest colour: with the lowest in row 5, rows 0 to 6
  // are shown. An empty grid gets 4 rows.
  return std::min(256, std::max(4, maxPlaced(positions, true) + 2));
}

std::vector<int> validIndices(const std::vector<int>& indices, int paletteLength) {
  std::vector<int> out;
  for (int i : indices) {
    if (i >= 1 && i < paletteLength) out.push_back(i);
  }
  return out;
}

ClickOutcome clickSwatch(const Selection& before, int i, ClickKind kind,
                         const std::optional<int>& currentIndex, const Positions& positions,
                         int paletteLength) {
  ClickOutcome out{before, false};
  auto& sel = out.selection.indices;
  if (kind == ClickKind::Toggle) {
    if (auto it = std::find(sel.begin(), sel.end(), i); it != sel.end()) {
      sel.erase(it);
    } else if (validIndices(sel, paletteLength).empty() && before.anchor && *before.anchor != i &&
               *before.anchor >= 1 && *before.anchor < paletteLength) {
      // A plain click leaves only an anchor, so the first toggle after it brings the anchor in: a
      // plain click on 3, then a toggle on 5, selects 3 and 5.
      sel = {*before.anchor, i};
    } else {
      sel.push_back(i);
    }
    out.selection.anchor = i;
    return out;
  }
  if (kind == ClickKind::Range) {
    // The range starts at the anchor, else at the current colour, else at the clicked swatch
    // itself. The anchor is not moved, so a further range click measures from the same start.
    const int start = before.anchor ? *before.anchor : currentIndex ? *currentIndex : i;
    if (auto range = paletteIndicesBetween(positions, paletteLength, start, i)) {
      sel = *range;
      return out;
    }
  }
  // A plain click selects nothing; the swatch is remembered only as the anchor.
  sel.clear();
  out.selection.anchor = i;
  out.takeColor = true;
  return out;
}

std::optional<BlockPlan> blockPlan(const std::vector<int>& moving, int pressed, PaletteCell target,
                                   int cols, const std::optional<int>& storedRows,
                                   const Positions& positions) {
  const int rowLimit = storedRows ? *storedRows : 256;
  auto at = [&](int index) -> std::optional<PaletteCell> {
    return index >= 0 && index < static_cast<int>(positions.size()) ? positions[index]
                                                                    : std::nullopt;
  };
  BlockPlan plan;
  const bool allPlaced =
      std::all_of(moving.begin(), moving.end(), [&](int i) { return at(i).has_value(); });
  if (allPlaced && at(pressed)) {
    // When all are placed, the block keeps its shape: each colour moves by the distance from the
    // pressed swatch to the target. Pressed at (2,1) and dropped on (4,1), a colour at (3,1) goes
    // to (5,1). One cell off the grid cancels the whole plan.
    const PaletteCell origin = *at(pressed);
    for (int i : moving) {
      const PaletteCell cell{at(i)->x + target.x - origin.x, at(i)->y + target.y - origin.y};
      if (cell.x < 0 || cell.x >= cols || cell.y < 0 || cell.y >= rowLimit) return std::nullopt;
      plan.emplace_back(i, cell);
    }
  } else {
    // With an unplaced colour in the block there is no shape to keep, so the cells are filled row
    // by row from the target: with 8 columns and target (6,2), three colours go to (6,2), (7,2)
    // and (0,3).
    int x = target.x, y = target.y;
    for (int i : moving) {
      if (y >= rowLimit) return std::nullopt;
      plan.emplace_back(i, PaletteCell{x, y});
      if (++x >= cols) {
        x = 0;
        ++y;
      }
    }
  }
  for (const auto& [index, cell] : plan) {
    for (std::size_t other = 0; other < positions.size(); ++other) {
      if (positions[other] != cell) continue;
      // Cells held by moving colours count as free because their owners leave, so a block may
      // overlap its old place.
      if (std::find(moving.begin(), moving.end(), static_cast<int>(other)) == moving.end())
        return std::nullopt;
    }
  }
  return plan;
}

int alphaPercent(std::string_view color) {
  int alpha = 255;
  // Only the nine-character form carries alpha; other texts count as opaque. "#00000080" gives 128
  // / 255, shown as 50.
  if (color.size() == 9 && color.front() == '#') alpha = hexPairOrZero(color, 7);
  return static_cast<int>(roundHalfUp(alpha / 255.0 * 100));
}

std::string withAlphaPercent(std::string_view color, double percent) {
  std::string out(color.substr(0, 7));
  const int byte = static_cast<int>(roundHalfUp(percent * 2.55));
  // 40 percent gives byte 102 and the suffix "66". From 100 percent up nothing is appended, and a
  // negative percent is held at 0.
  if (byte < 255) appendHexByte(out, std::clamp(byte, 0, 255));
  return out;
}

std::vector<int> cycleSnapChips(const std::vector<int>& frameDurations) {
  std::set<int> chips;
  for (int d : frameDurations) {
    for (double v : {roundHalfUp(d / 4.0), roundHalfUp(d / 2.0), double(d), 2.0 * d}) {
      // A 50 ms frame offers 25, 50 and 100; its quarter, 13, is below the minimum.
      if (v >= 20 && v <= 60000) chips.insert(static_cast<int>(v));
    }
  }
  std::vector<int> out(chips.begin(), chips.end());
  // The set is already sorted, so the smallest four remain: frames of 40 and 100 give 20, 25, 40
  // and 50.
  if (out.size() > 4) out.resize(4);
  return out;
}

namespace {
// A number field's text as a number: without its surrounding white space, blank is 0 and a
// text that does not read in full as a number is NaN.
double numberOf(std::string_view text) {
  const std::string trimmed = trimSpaces(text);
  if (trimmed.empty()) return 0;
  char* end = nullptr;
  const double v = std::strtod(trimmed.c_str(), &end);
  // The whole text has to be used up: "1e3" reads as 1000, while "12ms" is NaN.
  return end == trimmed.c_str() + trimmed.size() ? v : NAN;
}
}  // namespace

int cycleStepOf(std::string_view text) {
  const double v = numberOf(text);
  if (std::isnan(v) || v == 0) return 100;
  // Clamped before the cast, so a huge entry such as "1e99" becomes 60000 instead of overflowing
  // int.
  return static_cast<int>(std::clamp(roundHalfUp(v), 20.0, 60000.0));
}

double cycleFpsOf(std::string_view text) {
  double v = numberOf(text);
  if (std::isnan(v) || v == 0) v = 100;
  // The floor of 1 keeps the divisor positive, so a negative entry or "0.5" shows 1000.
  return 1000 / std::max(1.0, v);
}

}  // namespace zek::palette_rules
