#pragma once
// The 47-tile blob autotile sheet (8 × 6 cells) built from a 2:3 base block of the canvas or
// of a slice, with its JSON data, and the tileset sidecars for Godot 4 and Tiled.
#include <cstdint>
#include <optional>
#include <string>

#include "core/export/sprite_sheet.hpp"
#include "core/model/document.hpp"
#include "core/util/json.hpp"
#include "core/util/rect.hpp"
#include "core/util/result.hpp"

namespace zek {

struct AutotileOptions {
  std::optional<EntityId> sliceId;  // the base block is this slice; none: the whole canvas
  std::optional<EntityId> frameId;  // none: the first frame
  int spacing = 0;                  // pixels between and around the cells; below 0 counts as 0
  int scale = 1;                    // pixel replication; below 1 counts as 1
  std::string imageFileName;        // meta.image
  std::string appVersion;           // meta.version
};

// The most pixels a rendered autotile sheet may have (the sprite sheet's limit).
inline constexpr std::int64_t kMaxAutotileSheetPixels = kMaxSheetPixels;

// The sheet's geometry: tile = the base block's width / 2, cell = tile · scale, 8 × 6 cells.
// On error every size is 0, rect is none and error says why.
struct AutotileLayout {
  std::int64_t tile = 0;
  int columns = 8, rows = 6;
  std::int64_t width = 0, height = 0, cell = 0;
  std::optional<Rect> rect;
  std::optional<std::string> error;
  Failure refusal;  // the error with its message's name and arguments
};

struct AutotileSheet {
  std::int64_t tile = 0;
  int columns = 8, rows = 6;
  std::int64_t width = 0, height = 0, cell = 0;
  Rect rect;
  Bytes rgba;     // width × height × 4, straight alpha
  Bytes indices;  // the palette index of every sheet pixel
  Json json;      // with meta.autotile {format "blob47", tileW, tileH, bits, tiles}
};

// The 2:3 base block: the slice (wholly on the canvas) or the canvas, with an even tile side.
Result<Rect> autotileBaseRect(const Document& doc, const std::optional<EntityId>& sliceId);
AutotileLayout layoutAutotileSheet(const Document& doc, const AutotileOptions& options);
// Top-left pixel of tile i's cell: column i mod 8, row i / 8.
struct SheetPoint {
  std::int64_t x = 0, y = 0;
  friend bool operator==(const SheetPoint&, const SheetPoint&) = default;
};
SheetPoint autotileCellOrigin(int tileIndex, std::int64_t cell, std::int64_t spacing);
// The 47 tiles of the frame's composite (every visible layer, opacity ignored) in tile order;
// the 48th cell stays transparent. Fails with the layout's error, "unknown frame: <id>", or
// "autotile sheet too large (<w>x<h>)" beyond kMaxAutotileSheetPixels.
Result<AutotileSheet> renderAutotileSheet(const Document& doc, const AutotileOptions& options);

struct SidecarOptions {
  std::string texturePath;
  std::string terrainName;
  std::string terrainColor;  // from autotileTerrainColor
};

// "#rrggbb" of the most frequent painted index of the sheet (the one met first on a tie);
// "#808080" when nothing is painted.
std::string autotileTerrainColor(const AutotileSheet& sheet, const Palette& palette);
// A Godot 4 TileSet resource (.tres) and a Tiled tileset (.tsx) for the sheet's JSON.
Result<std::string> buildGodotTileSet(const Json& json, const SidecarOptions& options);
Result<std::string> buildTiledTileset(const Json& json, const SidecarOptions& options);

}  // namespace zek
