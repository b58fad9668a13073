#include <cstdint>
#include <unordered_map>

#include "core/raster/brush.hpp"
#include "core/raster/line.hpp"

namespace zek {

std::vector<BrushCell> strokeCells(const PixelPoints& points, const BrushSpec& spec) {
  std::vector<BrushCell> out;
  if (points.empty()) return out;
  const Footprint footprint = brushCells(spec);
  std::unordered_map<std::int64_t, size_t> slots;
  auto stamp = [&](int px, int py) {
    for (const BrushCell& cell : footprint) {
      int x = px + cell.x, y = py + cell.y;
      auto key = static_cast<std::int64_t>(y) * 0x100000000LL + static_cast<std::uint32_t>(x);
      auto [it, added] = slots.try_emplace(key, out.size());
      if (added) {
        out.push_back({x, y, cell.color});
      } else if (cell.color) {
        out[it->second].color = cell.color;
      }
    }
  };
  stamp(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) {
    bool first = true;
    walkBresenham(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, [&](int x, int y) {
      if (!first) stamp(x, y);
      first = false;
    });
  }
  return out;
}

}  // namespace zek
