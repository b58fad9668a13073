#pragma once
// The 47-tile blob autotile sheet (8 × 6 cells) built from a 2:3 base block of the canvas or
// of a slice, with its JSON data, and the tileset sidecars for Godot 4 and Tiled.
#include <optional>
#include <string>

#include "core/export/sprite_sheet.hpp"
#include "core/model/document.hpp"
#include "core/util/rect.hpp"
#include "core/util/result.hpp"

namespace zek {

struct AutotileOptions {
  std::optional<EntityId> sliceId;  // none: the whole canvas
  std::optional<EntityId> frameId;  // none: the first frame
  int spacing = 0;
  int scale = 1;
  std::string imageFileName;
  std::string appVersion;
};

struct AutotileLayout {
  int tile = 0, columns = 8, rows = 6, width = 0, height = 0;
  Rect rect;
  std::optional<std::string> error;
};

struct AutotileSheet {
  int tile = 0, columns = 8, rows = 6, width = 0, height = 0, cell = 0;
  Rect rect;
  Bytes rgba;
  Bytes indices;  // the palette index of every sheet pixel
  SpriteSheetJson json;  // with meta.autotile {format "blob47", tileW, tileH, bits, tiles}
};

AutotileLayout layoutAutotileSheet(const Document& doc, const AutotileOptions& options);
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
Result<std::string> buildGodotTileSet(const SpriteSheetJson& json, const SidecarOptions& options);
Result<std::string> buildTiledTileset(const SpriteSheetJson& json, const SidecarOptions& options);

}  // namespace zek
