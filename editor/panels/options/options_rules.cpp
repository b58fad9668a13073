/*
 * Decides what the options bar shows from plain values, without touching a widget: the sections
 * for a tool and their dividers, the active ink and alpha choices, the scrubbed brush size, and
 * the geometry of the small pictures. Each function depends only on its arguments and constant
 * tables, so calls need no order. toolOptionSections relies on toolNameKey to tell whether a tool
 * gets a name section.
 */
#include "panels/options/options_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/raster/brush.hpp"
#include "core/util/rounding.hpp"

namespace zek {
namespace {

using S = OptionSection;

bool among(std::string_view tool, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), tool) != set.end();
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kNames = {{
    {"pen", "tool.pen"},
    {"eraser", "tool.eraser"},
    {"fill", "tool.fill"},
    {"gradient", "tool.gradient"},
    {"text", "tool.text"},
    {"select-rect", "tool.selectRect"},
    {"select-lasso", "tool.selectLasso"},
    {"select-wand", "tool.selectWand"},
    {"move", "tool.move"},
    {"", ""},
}};

}  // namespace

std::string_view toolNameKey(std::string_view tool) {
  if (tool.empty()) return "";
  for (const auto& [id, key] : kNames)
    if (id == tool) return key;
  return "";
}

// The order of the pushes is the order of the returned items. A custom brush removes the size
// section from the pen only; the eraser keeps it. An unknown tool gives an empty list.
std::vector<OptionItem> toolOptionSections(std::string_view tool, bool customBrush) {
  std::vector<S> sections;
  if (!toolNameKey(tool).empty()) sections.push_back(S::Name);
  const bool symmetryTools = among(tool, {"pen", "eraser", "fill", "line", "polyline", "rect",
                                          "rect-fill", "ellipse", "ellipse-fill"});
  if (tool == "pen") {
    sections.push_back(S::BrushShape);
    if (!customBrush) sections.push_back(S::BrushSize);
    sections.insert(sections.end(), {S::Ink, S::Alpha, S::PixelPerfect});
  } else if (tool == "eraser") {
    sections.insert(sections.end(), {S::BrushShape, S::BrushSize});
  } else if (tool == "fill") {
    sections.insert(sections.end(), {S::FillAllLayers, S::Ink});
  } else if (tool == "gradient") {
    sections.insert(sections.end(), {S::GradientSource, S::GradientBands, S::GradientReverse});
  } else if (tool == "text") {
    sections.insert(sections.end(), {S::TextField, S::TextFont, S::TextScale, S::TextSpacing,
                                     S::TextLeading, S::TextMissing});
  } else if (among(tool, {"select-rect", "select-lasso", "select-wand"})) {
    sections.push_back(S::SelectionMode);
    if (tool == "select-wand")
      sections.insert(sections.end(), {S::WandContiguous, S::WandAllLayers});
  } else if (tool == "move") {
    sections.push_back(S::MoveScope);
  } else if (among(tool, {"line", "polyline"})) {
    sections.push_back(S::Stairs);
  } else if (among(tool, {"rect-fill", "ellipse-fill"})) {
    sections.push_back(S::Ink);
  }
  // Added last for every tool in that set; for "rect" and "ellipse" these two are the only
  // sections.
  if (symmetryTools) sections.insert(sections.end(), {S::Symmetry, S::Tile});

  std::vector<OptionItem> items;
  for (S s : sections) {
    const bool divided =
        s == S::Ink || s == S::Alpha || s == S::Symmetry || s == S::Tile || s == S::TextSpacing;
    // The first item never gets a divider. For "rect-fill", which has no name section, Ink comes
    // first without one, while Symmetry and Tile have theirs.
    items.push_back({s, divided && !items.empty()});
  }
  return items;
}

// "shade" counts only while there is a ramp; without one it falls back to "solid", as does any ink
// name not tested here.
std::string_view activeInkSegment(std::string_view ink, bool hasRamp) {
  if (ink == "shade" && hasRamp) return "shade";
  if (ink == "dither") return "dither";
  return "solid";
}

AlphaMode alphaMode(int foregroundAlpha, std::string_view penInk) {
  // Mixing or replacing is a choice only for a partly transparent colour, alpha 1 to 254.
  if (foregroundAlpha <= 0 || foregroundAlpha >= 255) return {};
  return {true, penInk == "blend" ? "mix" : "replace"};
}

int scrubBrushSize(int startSize, double dx) {
  // Counted from the size at the start of the drag: 10 px is 2.5, so 3 sizes up, and the sum is
  // then clamped.
  return clampBrushSize(startSize + roundHalfUp(dx / 4));
}

int shownLeading(std::optional<int> lineHeight, std::optional<int> fontLineHeight) {
  if (lineHeight) return *lineHeight;
  if (fontLineHeight) return *fontLineHeight;
  return 8;
}

PreviewSize brushPreviewSize(int w, int h, int box) {
  const int side = std::max({w, h, 1});
  PreviewSize out;
  // A brush that fits grows by a whole factor, so its cells stay equal: side 8 in a box of 22
  // gives 2 by integer division. A larger one shrinks by a fraction: side 40 gives 0.55. Counting
  // side as at least 1 avoids dividing by zero.
  out.scale = side <= box ? std::max(1, box / side) : static_cast<double>(box) / side;
  out.width = std::max(1, static_cast<int>(roundHalfUp(w * out.scale)));
  // A thin brush must not vanish: 100 × 1 in 22 has a height of 0.22, which rounds to 0 and is
  // raised to 1.
  out.height = std::max(1, static_cast<int>(roundHalfUp(h * out.scale)));
  return out;
}

std::vector<GridCell> stairIconCells(const std::vector<int>& runs) {
  constexpr int kWidth = 12, kRows = 5;
  std::vector<GridCell> cells;
  if (runs.empty()) return cells;
  int x = 0, row = 0;
  // Each row continues where the last one ended, repeating the runs until the width or the rows
  // run out. {4} fills 12 columns in 3 rows; {1, 2} uses all 5 rows and stops after 7 columns.
  for (std::size_t i = 0; x < kWidth && row < kRows; ++i, ++row) {
    // A run below 1 counts as 1, so every row adds a cell.
    const int run = std::max(1, runs[i % runs.size()]);
    for (int k = 0; k < run && x < kWidth; ++k) cells.push_back({x++, row});
  }
  // Centres a short staircase: 3 rows of 5 move down by 1.
  const int offset = (kRows - row) / 2;
  for (auto& c : cells) c.y += offset;
  return cells;
}

const std::vector<StairPattern>& stairPatterns() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<StairPattern> patterns = {
      {"1", {1}, "tool.iso.stair1"},       {"2", {2}, "tool.iso.stair2"},
      {"3", {3}, "tool.iso.stair3"},       {"4", {4}, "tool.iso.stair4"},
      {"1,2", {1, 2}, "tool.iso.stair12"}, {"1,1,2", {1, 1, 2}, "tool.iso.stair112"},
  };
  return patterns;
}

}  // namespace zek
