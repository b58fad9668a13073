/*
 * Turns a viewport point into the grid part under it, testing the bands from top to bottom and
 * splitting each at the name column's edge. Only the cells' side scrolls sideways, and only the
 * body scrolls down.
 */
#include "panels/timeline/grid_layout.hpp"

#include <cmath>

namespace zek::timeline {

GridHit hitGrid(const GridMetrics& m, int x, int y, int left, int top) {
  if (x < 0 || y < 0) return {};
  const bool inNames = x < m.nameWidth;
  if (inNames && x >= m.nameWidth - 6 && y >= m.headerTop()) return {GridArea::ResizeHandle};
  const int cx = x + left - m.nameWidth;
  // The cx test comes first because dividing a small negative number would round to column 0.
  const int column = cx >= 0 && cx / kColumnWidth < m.columns ? cx / kColumnWidth : -1;
  auto top_ = [&](GridArea corner, GridArea cells) {
    if (inNames) return GridHit{corner};
    return column < 0 ? GridHit{} : GridHit{cells, column};
  };
  if (y < m.headerTop()) return top_(GridArea::TagCorner, GridArea::Tags);
  if (y < m.previewTop()) return top_(GridArea::HeaderCorner, GridArea::Header);
  if (y < m.bodyTop()) return top_(GridArea::PreviewCorner, GridArea::Preview);
  const int cy = y + top - m.bodyTop();
  const int row = cy / kRowHeight;
  if (row >= m.rows) return {};
  if (inNames) return {GridArea::Name, -1, row};
  return column < 0 ? GridHit{} : GridHit{GridArea::Cel, column, row};
}

}  // namespace zek::timeline
