#pragma once
// A document with an image layer "base" holding a 2t × 3t base block at (0, 0) whose every
// quarter has its own value (tile row·2 + column, times 4, plus quadrant, plus 1), and a
// terrain layer "ter" drawing from it. One frame "F".
#include <memory>
#include <string>
#include <vector>

#include "core/model/cels.hpp"
#include "core/model/document.hpp"

namespace zek::testing {

// Value the fixture's base block holds in quadrant q (0 tl, 1 tr, 2 bl, 3 br) of tile (cx, cy).
inline int baseQuarterValue(int cx, int cy, int q) {
  return (cy * 2 + cx) * 4 + q + 1;
}

inline Document terrainDoc(int width, int height, int tile) {
  Document doc;
  doc.width = width;
  doc.height = height;
  doc.frames.push_back(Frame{.id = "F"});
  doc.layers.push_back(Layer{.id = "base", .name = "Base"});
  Layer ter{.id = "ter", .name = "Ground", .kind = LayerKind::Terrain};
  ter.terrain = TerrainSettings{.tile = tile, .baseLayerId = "base", .baseX = 0, .baseY = 0};
  doc.layers.push_back(ter);
  auto base = std::make_shared<Bytes>(static_cast<std::size_t>(width) * height, 0);
  const int half = tile / 2;
  for (int y = 0; y < 3 * tile && y < height; ++y) {
    for (int x = 0; x < 2 * tile && x < width; ++x) {
      const int q = (y % tile) / half * 2 + (x % tile) / half;
      (*base)[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(baseQuarterValue(x / tile, y / tile, q));
    }
  }
  doc.cels.set(celKey("base", "F"), Cel{"base", "F", "img-base", base});
  return doc;
}

// Sets the terrain cel's grid from rows of '#' (painted) and '.'.
inline void paintCells(Document& doc, const std::vector<std::string>& rows) {
  auto cells = std::make_shared<Bytes>();
  for (const auto& row : rows) {
    for (char c : row) cells->push_back(c == '#' ? 1 : 0);
  }
  doc.cels.set(celKey("ter", "F"), Cel{"ter", "F", "img-ter", cells});
}

}  // namespace zek::testing
