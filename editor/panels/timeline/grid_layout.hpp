#pragma once
// Where the timeline grid's parts sit in its viewport: the sticky name column on the left, the
// sticky tag area, header and preview rows on top, the cel cells scrolling under them, and
// which part a viewport point hits.
#include "panels/timeline/timeline_columns.hpp"

namespace zek::timeline {

struct GridMetrics {
  int nameWidth = kNameWidth;
  int tagArea = 0;
  bool preview = true;
  int columns = 0;
  int rows = 0;
  int headerTop() const { return tagArea; }
  int previewTop() const { return tagArea + kHeaderHeight; }
  int bodyTop() const { return tagArea + kHeaderHeight + (preview ? kPreviewHeight : 0); }
  int contentWidth() const { return nameWidth + kColumnWidth * columns; }
  int contentHeight() const { return bodyTop() + kRowHeight * rows; }
};

enum class GridArea {
  None,
  TagCorner,
  Tags,
  HeaderCorner,
  Header,
  PreviewCorner,
  Preview,
  Name,
  Cel,
  ResizeHandle
};

struct GridHit {
  GridArea area = GridArea::None;
  int column = -1;  // header, preview and cel hits; tag hits give the column under the point
  int row = -1;     // name and cel hits
  friend bool operator==(const GridHit&, const GridHit&) = default;
};

// A viewport point with the grid scrolled to (left, top).
GridHit hitGrid(const GridMetrics& m, int x, int y, int left, int top);
// The viewport x of a column's left edge and the y of a row's top.
inline int columnX(const GridMetrics& m, int column, int left) {
  return m.nameWidth + kColumnWidth * column - left;
}
inline int rowY(const GridMetrics& m, int row, int top) {
  return m.bodyTop() + kRowHeight * row - top;
}

}  // namespace zek::timeline
