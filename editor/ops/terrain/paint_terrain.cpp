// paintTerrain: cells of a terrain layer switched on or off by list, rectangle or flood, as
// one pixel-delta step over the cell grid.
#include <algorithm>
#include <cmath>

#include "core/model/cels.hpp"
#include "core/terrain/terrain.hpp"
#include "ops/layer/layer_ops.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"
#include "ops/terrain/terrain_ops.hpp"

namespace zek {
namespace {

using M = OpMessage;

// What the three painters share. cells refers to the working copy in paintTerrainOp, one byte per
// cell, row after row, so a painter may fail halfway without the document noticing. value is 1 to
// switch cells on and 0 to switch them off.
struct CellWork {
  Bytes& cells;
  GridSize grid;
  std::uint8_t value;
  std::optional<TileMode> tile;

  std::string outOfBounds(const Json* x, const Json* y) const {
    return opMessage(M::TerrainCellOutOfBounds,
                     {shown(x), shown(y), std::to_string(grid.cols), std::to_string(grid.rows)});
  }
  // The cell index, when both are whole numbers inside the grid.
  std::optional<std::size_t> cellAt(double x, double y) const {
    // The bounds are tested on the doubles before any cast, so a huge coordinate is refused
    // instead of overflowing. With 5 columns, x = 2 and y = 1 give 1 * 5 + 2 = 7.
    if (x < 0 || y < 0 || x >= grid.cols || y >= grid.rows) return std::nullopt;
    return static_cast<std::size_t>(y) * grid.cols + static_cast<std::size_t>(x);
  }
};

std::optional<double> whole(const Json* value) {
  auto v = asFinite(value);
  if (!v || *v != std::floor(*v)) return std::nullopt;
  return v;
}

Status paintList(CellWork& w, const Json* cells) {
  if (!cells || !cells->is_array() || cells->empty()) return fail(opRefusal(M::TerrainCellsList));
  for (const Json& entry : *cells) {
    const Json* x = member(&entry, "x");
    const Json* y = member(&entry, "y");
    auto cx = whole(x), cy = whole(y);
    if (!cx || !cy) return fail(opRefusal(M::TerrainCellInvalid, {shownJson(&entry)}));
    auto at = w.cellAt(*cx, *cy);
    if (!at) return fail(w.outOfBounds(x, y));
    // Cells are written as the list is read, so a bad third entry leaves two painted in the
    // working copy, which the op then drops. A repeated cell just gets the same value again.
    w.cells[*at] = w.value;
  }
  return {};
}

Status paintRect(CellWork& w, const Json* rect) {
  std::optional<double> v[4];
  const char* names[] = {"x", "y", "w", "h"};
  for (int i = 0; i < 4; ++i) v[i] = whole(member(rect, names[i]));
  if (!asRecord(rect) || !v[0] || !v[1] || !v[2] || !v[3]) {
    return fail(opRefusal(M::TerrainRectInvalid, {shownJson(rect)}));
  }
  // The rectangle is clipped to the grid. On 8 by 6 cells, x = -2, y = 1, w = 5, h = 2 gives left
  // 0, right 3, top 1, bottom 3: columns 0 to 2 of rows 1 and 2. A zero or negative size ends with
  // right <= left or bottom <= top and is refused like a rectangle lying outside.
  const double left = std::max(0.0, *v[0]), top = std::max(0.0, *v[1]);
  const double right = std::min<double>(w.grid.cols, *v[0] + *v[2]);
  const double bottom = std::min<double>(w.grid.rows, *v[1] + *v[3]);
  if (right <= left || bottom <= top) {
    return fail(opRefusal(M::TerrainRectOutside,
                          {std::to_string(w.grid.cols), std::to_string(w.grid.rows)}));
  }
  for (auto y = static_cast<std::size_t>(top); y < bottom; ++y) {
    for (auto x = static_cast<std::size_t>(left); x < right; ++x) {
      w.cells[y * w.grid.cols + x] = w.value;
    }
  }
  return {};
}

// A 4-connected flood through the cells of the seed's state, wrapping on the tiled axes.
Status paintFill(CellWork& w, const Json* fill) {
  const Json* x = member(fill, "x");
  const Json* y = member(fill, "y");
  auto fx = whole(x), fy = whole(y);
  if (!asRecord(fill) || !fx || !fy)
    return fail(opRefusal(M::TerrainFillInvalid, {shownJson(fill)}));
  auto seed = w.cellAt(*fx, *fy);
  if (!seed) return fail(w.outOfBounds(x, y));
  const bool painted = w.cells[*seed] != 0;
  // A seed already in the wanted state is a success with no change. The loop below also depends on
  // this: painting must move a cell out of the seed's state, or cells would be pushed again
  // without end.
  if (painted == (w.value != 0)) return {};
  std::vector<std::size_t> stack{*seed};
  const int cols = w.grid.cols, rows = w.grid.rows;
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!stack.empty()) {
    const std::size_t at = stack.back();
    stack.pop_back();
    // Several neighbours can push the same cell before it is popped; the first pop paints it and
    // later ones stop here.
    if ((w.cells[at] != 0) != painted) continue;
    w.cells[at] = w.value;
    const int cx = static_cast<int>(at % cols), cy = static_cast<int>(at / cols);
    for (const auto& step : kSteps) {
      // A negative index means the step left the grid on an axis that does not wrap. On a grid 4
      // wide, cell 7 is column 3 of row 1; its step right reaches column 4, which wraps to cell 4
      // if x is tiled.
      const std::int64_t next = wrapIndex(cx + step[0], cy + step[1], cols, rows, w.tile);
      if (next >= 0 && (w.cells[next] != 0) == painted)
        stack.push_back(static_cast<std::size_t>(next));
    }
  }
  return {};
}

struct Mode {
  const char* param;
  Status (*paint)(CellWork&, const Json*);
};
// Each entry's name serves both to detect the mode and to fetch its argument. Order has no effect,
// since the op insists on exactly one being given.
constexpr Mode kModes[] = {{"cells", &paintList}, {"rect", &paintRect}, {"fill", &paintFill}};

}  // namespace

OpResult paintTerrainOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto target =
      resolvePaintTarget(doc, args.get("layerId"), args.get("frameId"), PaintMode::Terrain);
  if (!target) return opFailure(target.failure());
  const Layer& layer = *target->layer;
  // A layer without settings gets a default GridSize, and the refusal then shows its tile as
  // undefined.
  const GridSize grid = layer.terrain ? terrainGrid(doc, layer.terrain->tile) : GridSize{};
  if (grid.cols < 1 || grid.rows < 1) {
    return opFailure(opRefusal(
        M::TerrainGridEmpty, {layer.terrain ? std::to_string(layer.terrain->tile) : "undefined"}));
  }
  const Mode* mode = nullptr;
  int given = 0;
  for (const Mode& m : kModes) {
    if (args.has(m.param)) mode = &m, ++given;
  }
  if (given != 1) return opFailure(opRefusal(M::PaintTerrainOneOf));
  bool on = true;
  if (args.has("on")) {
    auto flag = boolParam(args, "on");
    if (!flag) return opFailure(flag.failure());
    on = *flag;
  }
  const std::size_t count = static_cast<std::size_t>(grid.cols) * grid.rows;
  const Cel* cel = getCel(doc, layer.id, target->frameId);
  // A terrain cel stores one byte per grid cell, not per canvas pixel. The painters index by grid
  // size alone, so a buffer of another length would be read and written out of bounds.
  if (cel && (!cel->pixels || cel->pixels->size() != count)) {
    return opFailure(opRefusal(M::TerrainCellsMisfit,
                               {layer.name, std::to_string(grid.cols), std::to_string(grid.rows)}));
  }
  // A frame without a cel counts as a grid with all cells off.
  const Bytes before = cel ? *cel->pixels : Bytes(count, 0);
  Bytes work = before;
  CellWork w{work, grid, static_cast<std::uint8_t>(on ? 1 : 0), tileModeOf(doc.tile)};
  if (auto painted = mode->paint(w, args.get(mode->param)); !painted) {
    return opFailure(painted.failure());
  }
  OpResult out = layerIdResult(layer.id);
  out["frameId"] = target->frameId;
  // Comparing the untouched copy with the painted one yields a single command. If no cell differs,
  // nothing is applied and no undo step arises from this op.
  if (auto diff = diffPixels(layer.id, target->frameId, before, work)) {
    editor.apply(std::move(diff->cmd));
    out["changed"] = diff->count;
  }
  return out;
}

}  // namespace zek
