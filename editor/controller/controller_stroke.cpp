#include "controller/editor_controller.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/history/cel_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/raster/brush.hpp"
#include "core/raster/line.hpp"
#include "core/tools/resolve_brush.hpp"
#include "core/util/wrap.hpp"
#include "core/view/pixel_perfect.hpp"
#include "ops/op_support.hpp"

namespace zek {

void EditorController::startStroke() {
  if (auto refusal = paintRefusal()) {
    feedback_.edit(*refusal);
    return;
  }
  stroke_ = ActiveStroke{};
  stroke_->layerId = activeLayerId_;
  stroke_->frameId = activeFrameId_;
}

// The current or background colour as the base palette stores it: a colour the active
// variant shows at some index paints that index's base colour.
std::string EditorController::resolvePaintColor(const std::string& color) const {
  const Palette& palette = editor_->doc().palette;
  const PaletteVariant* variant = activeVariant(palette);
  if (color == "transparent" || !variant) return color;
  const int index = exactColorIndexInVariant(palette, variant, parseHexColor(color));
  if (index <= 0) return color;
  return formatHexColor(palette.colors[static_cast<std::size_t>(index)]);
}

void EditorController::setPixel(int x, int y, bool erase, bool alt) {
  Document& doc = editor_->doc();
  const auto mode = tileModeOf(doc.tile);
  if ((x < 0 || x >= doc.width) && !wrapsX(mode)) return;
  if ((y < 0 || y >= doc.height) && !wrapsY(mode)) return;
  const EntityId layerId = stroke_ ? stroke_->layerId : activeLayerId_;
  const EntityId frameId = stroke_ ? stroke_->frameId : activeFrameId_;
  const Layer* layer = findLayer(doc, layerId);
  if (!layer || isGroup(*layer) || celLocked(layerId, frameId) || activeLayerHidden()) return;
  if (isTerrain(*layer)) return paintTerrainCell(x, y, erase);

  Cel& cel = ensureCel(doc, layerId, frameId);
  const bool alphaLocked = layer->alphaLocked;
  const SelectionMaskRecord* mask = selectionMask_.get(selection_, doc.width, doc.height);
  const bool erasing = erase || currentTool_ == "eraser";
  const ToolBrush& tool = currentTool_ == "eraser" ? brushes_.eraser : brushes_.pen;
  BrushSpec brush = currentTool_ == "pen" || currentTool_ == "eraser"
                        ? resolveBrush(tool, customBrushes_)
                        : BrushSpec{};
  const bool colourBrush = !erasing && currentTool_ == "pen" && brush.kind == BrushKind::Custom &&
                           brush.mode == BrushMode::Colors;

  const Footprint cells = brushCells(brush);
  auto ink = strokeInk(erasing, colourBrush, alt);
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
  if (stroke_ && pixelPerfect_ && currentTool_ == "pen") {
    if (!stroke_->pp) stroke_->pp = newPixelPerfect();
    PixelPoints kept;
    for (const auto& p : points)
      if (auto out = pixelPerfectFeed(*stroke_->pp, p.x, p.y)) kept.push_back(*out);
    points = std::move(kept);
    stroke_->pendingErase = erase;
    stroke_->pendingAlt = alt;
  }
  stampPoints(cel, points, cells, colourBrush ? &cellIndex : nullptr, *ink, alphaLocked,
              mask ? &mask->mask : nullptr);
}

void EditorController::paintTerrainCell(int x, int y, bool erase) {
  if (!stroke_) return;
  Document& doc = editor_->doc();
  const Layer* layer = findLayer(doc, stroke_->layerId);
  if (!layer || !layer->terrain || layer->terrain->tile < 1) return;
  const auto mode = tileModeOf(doc.tile);
  const std::int64_t at = wrapIndex(x, y, doc.width, doc.height, mode);
  if (at < 0) return;
  const int px = static_cast<int>(at % doc.width), py = static_cast<int>(at / doc.width);
  const int tile = layer->terrain->tile;
  const int cols = (doc.width + tile - 1) / tile;
  const int index = (py / tile) * cols + px / tile;
  const std::uint8_t value = erase || currentTool_ == "eraser" ? 0 : 1;
  Cel& cel = ensureCel(doc, stroke_->layerId, stroke_->frameId);
  Bytes& cellsOf = *cel.pixels;
  if (index < 0 || static_cast<std::size_t>(index) >= cellsOf.size()) return;
  if (cellsOf[index] == value) return;
  stroke_->note(index, cellsOf[index], value);
  stroke_->pendingAll = true;
  cellsOf[index] = value;
  strokeRefresh_.request();
}

void EditorController::endStroke() {
  if (!stroke_) return;
  if (stroke_->pp) {
    if (auto held = pixelPerfectFlush(*stroke_->pp)) {
      const bool pp = pixelPerfect_;
      pixelPerfect_ = false;  // paint the held point past the filter
      stroke_->last.reset();
      setPixel(held->x, held->y, stroke_->pendingErase, stroke_->pendingAlt);
      pixelPerfect_ = pp;
    }
  }
  ActiveStroke done = std::move(*stroke_);
  stroke_.reset();
  strokeRefresh_.cancel();
  if (done.blendPaletteFull) feedback_.ink(InkFeedbackCode::BlendPaletteFull);
  if (done.order.empty()) {
    if (done.shade && done.shade->sawRamp)
      feedback_.ink(done.shade->alt ? InkFeedbackCode::ClampedBack : InkFeedbackCode::ClampedFront);
    else if (done.shade && done.shade->sawOutside)
      feedback_.ink(InkFeedbackCode::Outside);
    return;
  }
  commitChanges(done.layerId, done.frameId, done);
}

void EditorController::commitChanges(const EntityId& layerId, const EntityId& frameId,
                                     const ActiveStroke& changes) {
  std::vector<std::uint32_t> positions;
  std::vector<std::uint8_t> before, after;
  for (int at : changes.order) {
    positions.push_back(static_cast<std::uint32_t>(at));
    before.push_back(changes.before.at(at));
    after.push_back(changes.after.at(at));
  }
  if (recordPixelDelta(layerId, frameId, std::move(positions), std::move(before),
                       std::move(after)))
    syncAfterPixels(layerId, frameId);
  else
    sync();
}

// The pixels are already written; the history gains the step without running it. Tween
// spans fed by the painted image are rendered again in the same step.
bool EditorController::recordPixelDelta(const EntityId& layerId, const EntityId& frameId,
                                        std::vector<std::uint32_t> positions,
                                        std::vector<std::uint8_t> before,
                                        std::vector<std::uint8_t> after) {
  EditCommand pixels = pixelDeltaCommand(layerId, frameId, std::move(positions),
                                         std::move(before), std::move(after));
  std::vector<EditCommand> rebake = spanRefreshCommands(editor_->doc(), layerId, frameId);
  if (rebake.empty()) {
    editor_->pushApplied(std::move(pixels));
    return true;
  }
  std::vector<EditCommand> steps;
  steps.push_back(std::move(pixels));
  for (EditCommand& command : rebake) {
    command.apply(editor_->doc());
    steps.push_back(std::move(command));
  }
  editor_->pushApplied(compositeCommand(std::move(steps), "pixelDelta+tween"));
  return false;
}

}  // namespace zek
