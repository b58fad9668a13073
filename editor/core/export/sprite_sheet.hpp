#pragma once
// The sprite sheet: chosen frames packed into one RGBA picture on a uniform grid, with its
// JSON description (TexturePacker / Aseprite dialect). Reads the document, changes nothing;
// callers pass the document as seen through its active palette variant.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/export/rgba_scale.hpp"
#include "core/model/document.hpp"
#include "core/util/json.hpp"
#include "core/util/rect.hpp"
#include "core/util/result.hpp"

namespace zek {

// Column rule of the "rows" layout: kind "auto" (about a square), "columns" or "maxWidth";
// any other kind counts as "auto", and so does "maxWidth" without a number.
struct SheetWrap {
  std::string kind = "auto";
  std::optional<double> columns;
  std::optional<double> maxWidth;
};

struct SpriteSheetOptions {
  std::optional<std::vector<EntityId>> frameIds;  // none: all frames in play order
  int scale = 1;                                  // below 1 counts as 1
  int spacing = 0;                                // below 0 counts as 0
  std::string layout = "rows";                    // "rows", "hstrip", "vstrip"
  SheetWrap wrap;
  bool mergeDuplicates = false;
  std::string listType = "hash";  // "hash" or "array"
  std::optional<std::string> imageFileName;
  std::string appVersion;
};

struct SpriteSheetLayout {
  int frames = 0;  // exported frames, after dropping ids not in the document
  int cells = 0;   // cells drawn (fewer than frames when duplicates merge)
  int columns = 0, rows = 0;
  std::int64_t width = 0, height = 0;  // sheet size in pixels
  std::int64_t cellW = 0, cellH = 0;   // document size times scale
  friend bool operator==(const SpriteSheetLayout&, const SpriteSheetLayout&) = default;
};

struct SpriteSheet {
  SpriteSheetLayout layout;
  RgbaImage image;  // layout.width × layout.height, transparent outside the cells
  std::vector<std::string> skippedSlices;
  Json json;  // {frames, meta}, with members in the order other tools expect
};

// The most pixels a rendered sheet may have (1 GiB of RGBA).
inline constexpr std::int64_t kMaxSheetPixels = std::int64_t{1} << 28;

SpriteSheetLayout layoutSpriteSheet(const Document& doc, const SpriteSheetOptions& options);
// Fails "sprite sheet too large (<w>x<h>)" beyond kMaxSheetPixels, before allocating.
Result<SpriteSheet> renderSpriteSheet(const Document& doc, const SpriteSheetOptions& options);

// One entry of a sheet's "frames": the cell rectangle, untrimmed, and the display time.
Json sheetFrameEntry(const Rect& cell, double durationMs);

}  // namespace zek
