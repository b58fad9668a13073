#pragma once
// The floating windows of a tab in its document file (member `floats`): restored into the
// window's FloatWindowStore when the file opens and written back, in list order, when it is
// saved. A picture keeps the PNG text it was read with, so a file saves back unchanged.
#include <optional>
#include <string>

#include "core/util/json.hpp"
#include "core/view/float_window_store.hpp"
#include "formats/zek/floats.hpp"

namespace zek {

// The stage's size in interface pixels; none while it is unknown.
struct StageSize {
  int width = 0;
  int height = 0;
};

inline constexpr int kUnknownStageExtent = 4000;

// Adds the valid float entries of a parsed document file to the store for the tab: positions
// clamped into the stage (x to 0 … width − 48, y to 0 … height − 24), zoom into its kind's
// range; a picture whose PNG does not decode (or whose header announces too large a picture)
// is dropped, one larger than 2048 px on a side is shown reduced. Answers how many were kept.
std::size_t restoreTabFloats(FloatWindowStore& store, const std::string& tabId, const Json& file,
                             std::optional<StageSize> stage);
// The `floats` member of the tab's file, or none when the tab has no float window.
std::optional<Json> savedTabFloats(const FloatWindowStore& store, const std::string& tabId);

}  // namespace zek
