#pragma once
// Terrain layers: a grid of painted cells drawn from a 2·tile × 3·tile base block of another
// image layer in the blob-47 convention. A terrain cel holds the cell grid, not a picture of
// the canvas size (celLengthFor tells the two apart); everything here checks lengths before
// reading a buffer, since files and agents can hand over anything.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/autotile/blob47.hpp"
#include "core/model/cels.hpp"
#include "core/model/document.hpp"
#include "core/util/result.hpp"
#include "core/util/wrap.hpp"

namespace zek {

// ceil(width / tile) columns × ceil(height / tile) rows.
GridSize terrainGrid(const Document& doc, int tile);

// The first failing settings rule as its refusal, or none. ownId is the terrain layer's own id
// when it exists already.
std::optional<Failure> terrainSettingsRefusal(const Document& doc,
                                              const std::optional<std::string>& ownId,
                                              const TerrainSettings& settings);
// The same refusal's text.
std::optional<std::string> checkTerrainSettings(const Document& doc,
                                                const std::optional<std::string>& ownId,
                                                const TerrainSettings& settings);

// Why the layer draws nothing (not a terrain layer, bad settings, base block off the canvas),
// or none when it can draw; and that refusal's text.
std::optional<Failure> terrainRefusal(const Document& doc, const Layer& layer);
std::optional<std::string> terrainError(const Document& doc, const Layer& layer);

// Blob bits of the painted neighbours of cell (x, y); the grid wraps on the tile mode's axes.
int neighbourMask(const Bytes& cells, int cols, int rows, int x, int y,
                  std::optional<TileMode> tile);

struct PixelPos64 {
  std::int64_t x = 0, y = 0;
  friend bool operator==(const PixelPos64&, const PixelPos64&) = default;
};

// Top-left pixel of the base quarter that fills quadrant q of a cell with this mask.
PixelPos64 quadrantSource(const TerrainSettings& settings, int mask, Quadrant q);

// The layer's look in the frame: a canvas-size buffer, all 0 when it cannot draw.
Bytes renderTerrainLayer(const Document& doc, const Layer& layer, const std::string& frameId);

// The value renderTerrainLayer shows at (x, y), without rendering.
int terrainPixelAt(const Document& doc, const Layer& layer, const std::string& frameId, int x,
                   int y);

struct TerrainGridSpec {
  int cols = 0, rows = 0, tile = 0;
};
// The painted shape on a grid of another tile size: each new cell takes the old cell under its
// centre pixel (1 when painted). A missing buffer or one of the wrong length gives all zeros.
Bytes retileCells(const Bytes* cells, const TerrainGridSpec& from, const TerrainGridSpec& to);

// Number of painted (non-zero) cells; 0 for none.
std::size_t paintedCellCount(const Bytes* cells);

}  // namespace zek
