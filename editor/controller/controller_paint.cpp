// The one-shot painting actions: fill, text, shapes and gradients, each one op on the active
// cel after the cel checks. A terrain layer takes fills, filled rectangles and lines as cells.
#include <algorithm>
#include <cmath>

#include "controller/actions/action_ops.hpp"
#include "controller/actions/canvas_actions.hpp"
#include "controller/stroke/cel_checks.hpp"
#include "core/model/layer_tree.hpp"
#include "core/raster/line.hpp"
#include "core/tools/shape_tools.hpp"
#include "ops/apply_op.hpp"

namespace zek {

namespace {

Op symmetryJson(const Symmetry& s) {
  return Op{{"ax2", s.ax2}, {"by2", s.by2}, {"mirrors", s.mirrors}};
}

int cellOf(int v, int tile) {
  return static_cast<int>(std::floor(static_cast<double>(v) / tile));
}

// The active layer's terrain settings, or null for any other layer.
const TerrainSettings* terrainOf(const Document& doc, const EntityId& layerId) {
  const Layer* layer = findLayer(doc, layerId);
  return layer && isTerrain(*layer) && layer->terrain ? &*layer->terrain : nullptr;
}

}  // namespace

bool CanvasActions::refusePaint() {
  auto refusal =
      paintRefusal(host_.attached().doc(), host_.attached().layerId, host_.attached().frameId);
  if (refusal) host_.feedback().edit(*refusal);
  return refusal.has_value();
}

Op CanvasActions::activeCelOp(const char* name) const {
  return Op{
      {"op", name}, {"layerId", host_.attached().layerId}, {"frameId", host_.attached().frameId}};
}

std::optional<Op> CanvasActions::maskParam() {
  const Document& doc = host_.attached().doc();
  const SelectionMaskRecord* record = host_.selectionAndMove().mask(doc.width, doc.height);
  if (!record) return std::nullopt;
  return maskPointsOp(record->points);
}

void CanvasActions::runPaintOp(const Op& op) {
  const OpResult result = applyOp(host_.editor(), op);
  if (!opOk(result)) return;
  const auto changed = result.find("changed");
  if (changed != result.end() && changed->is_number() && changed->get<double>() > 0) host_.sync();
}

void CanvasActions::fill(int x, int y) {
  if (refusePaint()) return;
  const Document& doc = host_.attached().doc();
  if (const Layer* layer = findLayer(doc, host_.attached().layerId); layer && isTerrain(*layer)) {
    const TerrainSettings* terrain = terrainOf(doc, host_.attached().layerId);
    if (!terrain) return;
    Op op = activeCelOp("paintTerrain");
    op["fill"] = {{"x", cellOf(x, terrain->tile)}, {"y", cellOf(y, terrain->tile)}};
    op["on"] = true;
    return runPaintOp(op);
  }
  Op op = activeCelOp("fill");
  op["x"] = x;
  op["y"] = y;
  op["color"] = host_.tools().resolvePaintColor(doc.palette, host_.tools().currentColor());
  if (auto mask = maskParam()) op["mask"] = std::move(*mask);
  op["sampleAllLayers"] = host_.tools().fillSampleAllLayers();
  if (doc.symmetry) op["symmetry"] = symmetryJson(*doc.symmetry);
  if (doc.tile) op["wrap"] = *doc.tile;
  if (host_.tools().inks().inks.fill == "dither") op["dither"] = ditherParam();
  runPaintOp(op);
}

Op CanvasActions::ditherParam() const {
  const Document& doc = host_.attached().doc();
  const InkOptions& inks = host_.tools().inks();
  return Op{{"pattern", inks.pattern},
            {"bg", inks.ditherBg == "bg" ? host_.tools().resolvePaintColor(
                                               doc.palette, host_.tools().backgroundColor())
                                         : std::string("transparent")}};
}

void CanvasActions::stampText(int x, int y, const TextStamp& text) {
  if (text.text.empty() || refusePaint()) return;
  Op op = activeCelOp("drawText");
  op["text"] = text.text;
  op["font"] = text.font;
  op["x"] = x;
  op["y"] = y;
  op["scale"] = text.scale;
  op["letterSpacing"] = text.letterSpacing;
  if (text.lineHeight) op["lineHeight"] = *text.lineHeight;
  op["color"] =
      host_.tools().resolvePaintColor(host_.attached().doc().palette, host_.tools().currentColor());
  if (auto mask = maskParam()) op["mask"] = std::move(*mask);
  runPaintOp(op);
}

void CanvasActions::drawShape(int x0, int y0, int x1, int y1,
                              const std::optional<std::vector<int>>& iso) {
  const ToolId& tool = host_.tools().currentTool();
  const auto shape = shapeToolFor(tool == "polyline" ? std::string_view("line") : tool);
  if (!shape || refusePaint()) return;
  const Document& doc = host_.attached().doc();
  if (const Layer* layer = findLayer(doc, host_.attached().layerId); layer && isTerrain(*layer)) {
    const TerrainSettings* terrain = terrainOf(doc, host_.attached().layerId);
    if (!terrain) return;
    const int t = terrain->tile;
    const int cx0 = cellOf(x0, t), cy0 = cellOf(y0, t), cx1 = cellOf(x1, t), cy1 = cellOf(y1, t);
    Op op = activeCelOp("paintTerrain");
    if (shape->shape == "rect" && shape->filled) {
      op["rect"] = {{"x", std::min(cx0, cx1)},
                    {"y", std::min(cy0, cy1)},
                    {"w", std::abs(cx1 - cx0) + 1},
                    {"h", std::abs(cy1 - cy0) + 1}};
    } else if (shape->shape == "line") {
      Op cells = Op::array();
      for (const auto& p : bresenhamLine(cx0, cy0, cx1, cy1))
        cells.push_back(Op{{"x", p.x}, {"y", p.y}});
      op["cells"] = std::move(cells);
    } else {
      return;
    }
    op["on"] = true;
    return runPaintOp(op);
  }
  Op op = activeCelOp("drawShape");
  op["shape"] = std::string(shape->shape);
  op["x0"] = x0;
  op["y0"] = y0;
  op["x1"] = x1;
  op["y1"] = y1;
  op["filled"] = shape->filled;
  op["color"] = host_.tools().resolvePaintColor(doc.palette, host_.tools().currentColor());
  if (iso) op["iso"] = *iso;
  if (doc.symmetry) op["symmetry"] = symmetryJson(*doc.symmetry);
  if (doc.tile) op["wrap"] = *doc.tile;
  if (shape->filled && host_.tools().inks().inks.shape == "dither") op["dither"] = ditherParam();
  runPaintOp(op);
}

void CanvasActions::drawGradient(int x0, int y0, int x1, int y1) {
  if (refusePaint()) return;
  const Document& doc = host_.attached().doc();
  const GradientOptions& opts = host_.tools().gradientOpts();
  const Ramp* ramp = nullptr;
  if (opts.source == "ramp" && host_.tools().activeRampId()) {
    for (const auto& r : doc.ramps)
      if (r.id == *host_.tools().activeRampId() && r.indices.size() >= 2) ramp = &r;
  }
  Op source;
  if (ramp) {
    source = {{"kind", "ramp"}, {"rampId", ramp->id}};
    if (opts.reverse) source["reverse"] = true;
  } else {
    std::string fg = host_.tools().resolvePaintColor(doc.palette, host_.tools().currentColor());
    std::string bg = host_.tools().resolvePaintColor(doc.palette, host_.tools().backgroundColor());
    if (opts.reverse) std::swap(fg, bg);
    source = {{"kind", "colors"}, {"fg", fg}, {"bg", bg}};
  }
  Op op = activeCelOp("drawGradient");
  op["shape"] = "linear";
  op["from"] = {{"x", x0}, {"y", y0}};
  op["to"] = {{"x", x1}, {"y", y1}};
  op["source"] = std::move(source);
  if (auto mask = maskParam()) op["mask"] = std::move(*mask);
  if (opts.bands) op["bands"] = true;
  runPaintOp(op);
}

}  // namespace zek
