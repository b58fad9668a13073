#include "controller/stroke/stroke_engine.hpp"

#include <utility>

#include "controller/stroke/cel_checks.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/raster/line.hpp"
#include "core/util/wrap.hpp"
#include "core/view/pixel_perfect.hpp"

namespace zek {

void StrokeEngine::start() {
  const AttachedDocument& at = links_.attached;
  if (auto refusal = paintRefusal(at.doc(), at.layerId, at.frameId)) {
    links_.feedback.edit(*refusal);
    return;
  }
  stroke_ = ActiveStroke{};
  stroke_->layerId = at.layerId;
  stroke_->frameId = at.frameId;
}

void StrokeEngine::paint(int x, int y, bool erase, bool alt, bool filtered) {
  const AttachedDocument& at = links_.attached;
  const ToolSettings& tools = links_.tools;
  Document& doc = at.doc();
  const auto mode = tileModeOf(doc.tile);
  if ((x < 0 || x >= doc.width) && !wrapsX(mode)) return;
  if ((y < 0 || y >= doc.height) && !wrapsY(mode)) return;
  const EntityId layerId = stroke_ ? stroke_->layerId : at.layerId;
  const EntityId frameId = stroke_ ? stroke_->frameId : at.frameId;
  const Layer* layer = findLayer(doc, layerId);
  if (!layer || isGroup(*layer) || celLocked(doc, layerId, frameId) || layerHidden(doc, at.layerId))
    return;
  if (isTerrain(*layer)) return paintTerrainCell(x, y, erase);

  Cel& cel = ensureCel(doc, layerId, frameId);
  const bool alphaLocked = layer->alphaLocked;
  const SelectionMaskRecord* mask = links_.selection.mask(doc.width, doc.height);
  const ToolId& tool = tools.currentTool();
  const bool erasing = erase || tool == "eraser";
  const BrushSpec brush = tools.sampleBrush();
  const bool colourBrush = !erasing && tool == "pen" && brush.kind == BrushKind::Custom &&
                           brush.mode == BrushMode::Colors;

  const Footprint cells = brushCells(brush);
  auto ink = sampleInk(erasing, colourBrush, alt);
  if (!ink) return;  // the palette is full: nothing is painted
  std::vector<int> cellIndex(cells.size(), 0);
  if (colourBrush) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (!cells[i].color) continue;
      cellIndex[i] = findOrAddColor(doc.palette, parseHexColor(*cells[i].color));
      if (cellIndex[i] < 0) return;
    }
  }

  PixelPoints points;
  if (stroke_ && stroke_->last && (stroke_->last->x != x || stroke_->last->y != y)) {
    points = bresenhamLine(stroke_->last->x, stroke_->last->y, x, y);
    points.erase(points.begin());
  } else {
    points.push_back({x, y});
  }
  if (stroke_) stroke_->last = PixelPoint{x, y};
  if (stroke_ && filtered && tools.pixelPerfect() && tool == "pen") {
    if (!stroke_->pp) stroke_->pp = newPixelPerfect();
    PixelPoints kept;
    for (const auto& p : points)
      if (auto out = pixelPerfectFeed(*stroke_->pp, p.x, p.y)) kept.push_back(*out);
    points = std::move(kept);
    stroke_->pendingErase = erase;
    stroke_->pendingAlt = alt;
  }
  stamp(cel, points, cells, colourBrush ? &cellIndex : nullptr, *ink, alphaLocked,
        mask ? &mask->mask : nullptr);
}

void StrokeEngine::paintTerrainCell(int x, int y, bool erase) {
  if (!stroke_) return;
  Document& doc = links_.attached.doc();
  const Layer* layer = findLayer(doc, stroke_->layerId);
  if (!layer || !layer->terrain || layer->terrain->tile < 1) return;
  const auto mode = tileModeOf(doc.tile);
  const std::int64_t at = wrapIndex(x, y, doc.width, doc.height, mode);
  if (at < 0) return;
  const int px = static_cast<int>(at % doc.width), py = static_cast<int>(at / doc.width);
  const int tile = layer->terrain->tile;
  const int cols = (doc.width + tile - 1) / tile;
  const int index = (py / tile) * cols + px / tile;
  const std::uint8_t value = erase || links_.tools.currentTool() == "eraser" ? 0 : 1;
  Cel& cel = ensureCel(doc, stroke_->layerId, stroke_->frameId);
  Bytes& cellsOf = *cel.pixels;
  if (index < 0 || static_cast<std::size_t>(index) >= cellsOf.size()) return;
  if (cellsOf[index] == value) return;
  stroke_->note(index, cellsOf[index], value);
  stroke_->pendingAll = true;
  cellsOf[index] = value;
  links_.observer.strokePainted();
}

StrokeEngine::Pending StrokeEngine::takePending() {
  if (!stroke_) return {};
  return {std::exchange(stroke_->pending, {}).rect(), std::exchange(stroke_->pendingAll, false)};
}

void StrokeEngine::end() {
  if (!stroke_) return;
  if (stroke_->pp) {
    if (auto held = pixelPerfectFlush(*stroke_->pp)) {
      stroke_->last.reset();  // the held point alone, past the filter
      paint(held->x, held->y, stroke_->pendingErase, stroke_->pendingAlt, false);
    }
  }
  ActiveStroke done = std::move(*stroke_);
  stroke_.reset();
  const EditFeedback& feedback = links_.feedback;
  if (done.blendPaletteFull) feedback.ink(InkFeedbackCode::BlendPaletteFull);
  if (done.order.empty()) {
    if (done.shade && done.shade->sawRamp)
      feedback.ink(done.shade->alt ? InkFeedbackCode::ClampedBack : InkFeedbackCode::ClampedFront);
    else if (done.shade && done.shade->sawOutside)
      feedback.ink(InkFeedbackCode::Outside);
    return;
  }
  links_.observer.strokeCommitted(done.layerId, done.frameId, done);
}

}  // namespace zek
