#pragma once
// The dock's and the side lists' rules: which tab is in front, which lists are present, when
// a saved selection no longer fits, the load mode of a click, the thumbnail's size and what a
// slice's geometry field sends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

// Which tab is in front after the set of keys changed from `before` to `now`: the first key
// that was not there before (a list that just appeared comes to the front); else the active
// key when it is still there; else the first key; none without keys.
std::optional<std::string> nextDockKey(const std::vector<std::string>& before,
                                       const std::vector<std::string>& now,
                                       const std::optional<std::string>& active);

// The dock's keys, in order, from what the document has.
struct DockContents {
  bool hasSavedSelections = false, hasLiveSelection = false, hasSlices = false,
       hasDeformers = false;
};
std::vector<std::string> dockKeys(const DockContents& contents);

// A saved mask fits the canvas when it was made for the canvas's width and height: the same
// cell count is not enough (a 32 × 16 mask has the cells of a 16 × 32 canvas).
struct MaskSize {
  std::size_t length = 0;
  int width = 0, height = 0;
};
bool savedSelectionStale(const MaskSize& mask, int canvasWidth, int canvasHeight);

// Shift and Alt → "intersect", Shift → "add", Alt → "subtract", none → "new".
std::string_view selectionLoadMode(bool shift, bool alt);

// A mask thumbnail's shown size: max(1, round(w × s)) by max(1, round(h × s)), s = min(30 / w,
// 30 / h).
struct ThumbSize {
  int width = 1, height = 1;
};
ThumbSize maskThumbSize(int w, int h);

// A slice geometry field's text as the integer it sends, or none (empty, "12.5", "x").
std::optional<int> sliceFieldValue(std::string_view text);

// The string key of a deformer kind's name; "" for a kind shown as its own text.
std::string_view deformerKindKey(std::string_view kind);

}  // namespace zek
