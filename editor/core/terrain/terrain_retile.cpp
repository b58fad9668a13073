/*
 * Resamples a painted cell grid to another tile size by looking up the old cell under each new
 * cell's centre. New cells whose centre falls beyond the old grid stay 0.
 */
#include "core/terrain/terrain.hpp"

namespace zek {

Bytes retileCells(const Bytes* cells, const TerrainGridSpec& from, const TerrainGridSpec& to) {
  const auto count = [](const TerrainGridSpec& g) {
    return g.cols > 0 && g.rows > 0 ? static_cast<std::size_t>(g.cols) * g.rows : 0;
  };
  Bytes out(count(to), 0);
  if (!cells || cells->size() != count(from) || from.tile <= 0) return out;
  auto oldCell = [&](int i) {
    // From tile 8 to 16, new cell 1 has its centre at 16 + 8 = 24 and reads old cell 3.
    return (static_cast<std::int64_t>(i) * to.tile + to.tile / 2) / from.tile;
  };
  for (int j = 0; j < to.rows; ++j) {
    const std::int64_t oy = oldCell(j);
    if (oy >= from.rows) continue;
    for (int i = 0; i < to.cols; ++i) {
      const std::int64_t ox = oldCell(i);
      if (ox < from.cols && (*cells)[static_cast<std::size_t>(oy * from.cols + ox)] != 0) {
        out[static_cast<std::size_t>(j) * to.cols + i] = 1;
      }
    }
  }
  return out;
}

}  // namespace zek
