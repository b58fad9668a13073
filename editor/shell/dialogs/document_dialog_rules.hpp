#pragma once
// The rules of the document dialogs: what Apply of the canvas size dialog does, the base
// size field of the document settings, the autotile template's document and the terrain
// layer dialog's block, canvas row and request.
#include <optional>
#include <string>
#include <string_view>

#include "core/model/document.hpp"
#include "core/model/meta.hpp"
#include "shell/dialogs/image_import_rules.hpp"

namespace zek {

inline constexpr int kMinCanvasSide = 1;
inline constexpr int kMaxCanvasSide = 200;

// Apply of the canvas size dialog: stay open (a blank or non-numeric field), close (the
// size is the current one) or resize to the clamped size.
struct CanvasSizeAnswer {
  enum class Kind { Stay, Close, Apply };
  Kind kind = Kind::Stay;
  PixelSize size;
};
CanvasSizeAnswer canvasSizeAnswer(std::string_view width, std::string_view height,
                                  PixelSize current);

// The base size field (digits only): empty is unset and valid; otherwise the rounded number
// must lie in 4 … 256.
struct BaseSizeField {
  bool valid = true;
  std::optional<int> value;
};
BaseSizeField readBaseSize(std::string_view text);

// The autotile template: a 2 × tile by 3 × tile document whose base size is the tile, with
// one non-exported slice "autotile" over all of it.
inline constexpr int kMinTemplateTile = 4;
inline constexpr int kMaxTemplateTile = 66;
Document autotileTemplateDocument(int tile);

// The terrain layer dialog.
inline constexpr int kMinTerrainTile = 4;
inline constexpr int kMaxTerrainTile = 96;
struct TerrainBlock {
  int tile = 16;
  int x = 0;
  int y = 0;
};
// From the first slice whose width × 3 equals its height × 2 and whose half-width is even;
// else tile 16 at 0, 0.
TerrainBlock defaultTerrainBlock(const std::vector<Slice>& slices);
bool terrainBlockFits(const TerrainBlock& block, PixelSize canvas);
// Fits, and leaves fewer than 4 cells beside the block's 6.
bool terrainCanvasSmall(const TerrainBlock& block, PixelSize canvas);
// A canvas field: its number, or min(200, tile × 8) when empty.
int terrainCanvasFieldValue(std::string_view text, int tile);
// The canvas the request asks for: only on a small canvas whose fields differ from the
// current size; each side at least the block's and at most 200.
std::optional<PixelSize> terrainCanvasRequest(const TerrainBlock& block, PixelSize canvas,
                                              std::string_view widthText,
                                              std::string_view heightText);
// A position field ("-" and digits): round(number), 0 when not a number.
int terrainPositionValue(std::string_view text);
// Whether the layer's cel in the frame has a painted pixel inside the block (clipped to the
// canvas); false without a cel.
bool hasBasePixels(const Document& doc, const EntityId& layerId, const EntityId& frameId,
                   const TerrainBlock& block);

}  // namespace zek
