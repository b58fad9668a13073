/*
 * Turns sheet options into a grid: which frames are exported, which cell each one uses, and where
 * that cell lies. planSheet runs in a fixed order, since cells are assigned from the resolved
 * frame ids and the column count depends on the number of cells. cellRect later reads the finished
 * layout, so it needs a plan with at least one cell.
 */
#include "core/export/sheet_plan.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/model/cels.hpp"

namespace zek::sheet {
namespace {

std::vector<EntityId> resolveSheetFrameIds(const Document& doc, const SpriteSheetOptions& o) {
  std::vector<EntityId> out;
  if (!o.frameIds) {
    for (const Frame& f : doc.frames) out.push_back(f.id);
    return out;
  }
  // Ids are checked one by one, so the requested order and repeats survive while ids not in the
  // document drop out.
  for (const EntityId& id : *o.frameIds) {
    auto known = std::any_of(doc.frames.begin(), doc.frames.end(),
                             [&](const Frame& f) { return f.id == id; });
    if (known) out.push_back(id);
  }
  return out;
}

// The image ids every layer shows in the frame ("-" for none), joined with NUL.
std::string frameContentKey(const Document& doc, const EntityId& frameId) {
  // The placeholder and the separator keep layer positions apart: an image on the first layer only
  // never gives the key of the same image on the second only.
  std::string key;
  for (const Layer& layer : doc.layers) {
    const Cel* cel = getCel(doc, layer.id, frameId);
    key += cel ? cel->imageId : std::string("-");
    key += '\0';
  }
  return key;
}

void assignSheetCells(const Document& doc, bool merge, SheetPlan& plan) {
  std::map<std::string, int> cellOfKey;
  for (const EntityId& id : plan.frameIds) {
    if (merge) {
      // The value offered is the next free cell number; emplace keeps the older one when the key
      // exists. Frames A, B and a copy of A get cells 0, 1, 0, and only A and B enter
      // cellFrameIds.
      auto [it, fresh] =
          cellOfKey.emplace(frameContentKey(doc, id), static_cast<int>(plan.cellFrameIds.size()));
      plan.cellOfFrame.push_back(it->second);
      if (!fresh) continue;
    } else {
      plan.cellOfFrame.push_back(static_cast<int>(plan.cellFrameIds.size()));
    }
    plan.cellFrameIds.push_back(id);
  }
}

// Clamps while still a double, so a huge request cannot overflow the cast to int.
int clampColumns(int cells, double t) {
  return static_cast<int>(std::max(1.0, std::min(static_cast<double>(cells), t)));
}

int sheetColumnCount(int cells, const SpriteSheetOptions& o, std::int64_t cellW, int spacing) {
  if (cells == 0) return 0;
  if (o.layout == "hstrip") return cells;
  if (o.layout == "vstrip") return 1;
  const SheetWrap& wrap = o.wrap;
  if (wrap.kind == "columns") {
    // A missing, non-finite or fractional count below 1 ends as one column.
    double n = wrap.columns && std::isfinite(*wrap.columns) ? std::floor(*wrap.columns) : 0;
    return clampColumns(cells, n == 0 ? 1 : n);
  }
  if (wrap.kind == "maxWidth" && wrap.maxWidth && std::isfinite(*wrap.maxWidth)) {
    // n columns take spacing + n × (cellW + spacing) pixels. For maxWidth 100, spacing 2 and cellW
    // 16 this gives floor(98 / 18) = 5, a sheet 92 wide.
    return clampColumns(
        cells, std::floor((*wrap.maxWidth - spacing) / static_cast<double>(cellW + spacing)));
  }
  return clampColumns(cells, std::ceil(std::sqrt(static_cast<double>(cells))));
}

}  // namespace

SheetPlan planSheet(const Document& doc, const SpriteSheetOptions& options) {
  SheetPlan plan;
  plan.scale = std::max(1, options.scale);
  plan.spacing = std::max(0, options.spacing);
  plan.frameIds = resolveSheetFrameIds(doc, options);
  assignSheetCells(doc, options.mergeDuplicates, plan);

  SpriteSheetLayout& l = plan.layout;
  l.frames = static_cast<int>(plan.frameIds.size());
  l.cells = static_cast<int>(plan.cellFrameIds.size());
  l.cellW = std::int64_t{doc.width} * plan.scale;
  l.cellH = std::int64_t{doc.height} * plan.scale;
  l.columns = sheetColumnCount(l.cells, options, l.cellW, plan.spacing);
  // Rounds up, so 10 cells in 4 columns take 3 rows; zero columns means no cells and must not be
  // divided by.
  l.rows = l.columns == 0 ? 0 : (l.cells + l.columns - 1) / l.columns;
  // Without cells the size stays 0 × 0 instead of counting one lone gap.
  if (l.cells > 0) {
    l.width = plan.spacing + std::int64_t{l.columns} * (l.cellW + plan.spacing);
    l.height = plan.spacing + std::int64_t{l.rows} * (l.cellH + plan.spacing);
  }
  return plan;
}

Rect cellRect(const SheetPlan& plan, int cell) {
  const SpriteSheetLayout& l = plan.layout;
  const std::int64_t x = plan.spacing + (cell % l.columns) * (l.cellW + plan.spacing);
  const std::int64_t y = plan.spacing + (cell / l.columns) * (l.cellH + plan.spacing);
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(l.cellW),
          static_cast<int>(l.cellH)};
}

}  // namespace zek::sheet
