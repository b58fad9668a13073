#pragma once
// The tool options bar's rules: which sections a tool shows and where dividers go, which ink
// and alpha segment shows active, the size scrub, the text leading, brush previews and the
// staircase icons.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

enum class OptionSection {
  Name,
  BrushShape,
  BrushSize,
  Ink,
  Alpha,
  PixelPerfect,
  Symmetry,
  Tile,
  FillAllLayers,
  GradientSource,
  GradientBands,
  GradientReverse,
  TextField,
  TextFont,
  TextScale,
  TextSpacing,  // preceded by the text tool's one divider
  TextLeading,
  TextMissing,
  SelectionMode,
  WandContiguous,
  WandAllLayers,
  MoveScope,
  Stairs,
};

struct OptionItem {
  OptionSection section;
  bool dividerBefore = false;
};

// The sections of a tool's bar in order, with the 1 × 16 px dividers. Empty for the tools
// without options (eyedropper, slice, puppet, mesh, zoom, hand, transform) and unknown ones.
// `customBrush`: the pen's brush is a library brush (no size then).
std::vector<OptionItem> toolOptionSections(std::string_view tool, bool customBrush);
// The string key of the name shown at the bar's start, or "" (shapes and view tools).
std::string_view toolNameKey(std::string_view tool);

// The ink segment shown active: Shade only for "shade" with a ramp, Dither for "dither",
// Solid otherwise ("blend", "shade" without a ramp).
std::string_view activeInkSegment(std::string_view ink, bool hasRamp);

// The alpha mode: enabled only for a foreground alpha strictly between 0 and 255; then "mix"
// for the ink "blend", else "replace"; disabled shows "replace".
struct AlphaMode {
  bool enabled = false;
  std::string_view active = "replace";
};
AlphaMode alphaMode(int foregroundAlpha, std::string_view penInk);

// The size a scrub sends: start size + round(dx / 4), kept to 1 … 64.
int scrubBrushSize(int startSize, double dx);

// The leading shown: the line height set, else the font's own, else 8.
int shownLeading(std::optional<int> lineHeight, std::optional<int> fontLineHeight);

// A brush preview in a box of B px: scale floor(B / max(w, h)) (at least 1) when the brush
// fits, else B / max(w, h); shown at max(1, round(w × scale)) by max(1, round(h × scale)).
struct PreviewSize {
  double scale = 1;
  int width = 1, height = 1;
};
PreviewSize brushPreviewSize(int w, int h, int box);

// A staircase pattern ("1", "2", "1,2", …) laid out in a 12 × 5 grid: runs along a row, each
// run one row lower, repeated until 12 pixels or 5 rows are used, centred vertically. The
// pixels as (x, y).
struct GridCell {
  int x = 0, y = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};
std::vector<GridCell> stairIconCells(const std::vector<int>& runs);

struct StairPattern {
  std::string_view value;
  std::vector<int> runs;
  std::string_view titleKey;
};
const std::vector<StairPattern>& stairPatterns();

}  // namespace zek
