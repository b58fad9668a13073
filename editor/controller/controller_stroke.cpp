#include "controller/editor_controller.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/editing/selection_mask.hpp"
#include "core/history/cel_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/raster/brush.hpp"
#include "core/raster/line.hpp"
#include "core/symmetry/symmetry.hpp"
#include "core/tools/resolve_brush.hpp"
#include "core/util/wrap.hpp"
#include "core/view/pixel_perfect.hpp"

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
  const auto mask = selectionToMask(selection_, doc.width, doc.height);
  const bool erasing = erase || currentTool_ == "eraser";
  const ToolBrush& tool = currentTool_ == "eraser" ? brushes_.eraser : brushes_.pen;
  BrushSpec brush = currentTool_ == "pen" || currentTool_ == "eraser"
                        ? resolveBrush(tool, customBrushes_)
                        : BrushSpec{};
  const bool colourBrush = !erasing && currentTool_ == "pen" && brush.kind == BrushKind::Custom &&
                           brush.mode == BrushMode::Colors;

  const Footprint cells = brushCells(brush);
  std::vector<int> cellIndex(cells.size(), 0);
  int paint = 0;
  if (!erasing) {
    if (colourBrush) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].color) continue;
        cellIndex[i] = findOrAddColor(doc.palette, parseHexColor(*cells[i].color));
        if (cellIndex[i] < 0) return;  // the palette is full: nothing is painted
      }
    } else {
      paint = findOrAddColor(doc.palette, parseHexColor(resolvePaintColor(currentColor_)));
      if (paint < 0) return;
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
  stampPoints(cel, points, cells, cellIndex, colourBrush ? -1 : paint, alphaLocked,
              mask ? &mask->mask : nullptr);
}

void EditorController::stampPoints(Cel& cel, const PixelPoints& points, const Footprint& cells,
                                   const std::vector<int>& cellIndex, int paint, bool alphaLocked,
                                   const SelectionMask* mask) {
  Document& doc = editor_->doc();
  const auto mode = tileModeOf(doc.tile);
  const CompiledSymmetryPtr symmetry = compileSymmetry(symmetry_);
  Bytes& pixels = *cel.pixels;
  std::vector<std::uint32_t> positions;
  std::vector<std::uint8_t> before, after;
  bool changed = false;
  auto write = [&](std::int64_t at, int value) {
    if (at < 0 || static_cast<std::size_t>(at) >= pixels.size()) return;
    if (mask && !(*mask)[static_cast<std::size_t>(at)]) return;
    const std::uint8_t old = pixels[static_cast<std::size_t>(at)];
    const auto v = static_cast<std::uint8_t>(value);
    if (v == old || (alphaLocked && (old == 0 || v == 0))) return;
    if (stroke_) {
      stroke_->note(static_cast<int>(at), old, v);
    } else {
      positions.push_back(static_cast<std::uint32_t>(at));
      before.push_back(old);
      after.push_back(v);
    }
    pixels[static_cast<std::size_t>(at)] = v;
    changed = true;
  };
  SymmetryImageBuffer images;
  for (const auto& p : points) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const int value = paint < 0 ? cellIndex[i] : paint;
      if (paint < 0 && !cells[i].color) continue;
      const int px = p.x + cells[i].x, py = p.y + cells[i].y;
      const std::int64_t at = wrapIndex(px, py, doc.width, doc.height, mode);
      if (at < 0) continue;
      if (!symmetry) {
        write(at, value);
        continue;
      }
      const int n =
          symmetryImages(*symmetry, static_cast<int>(at % doc.width),
                         static_cast<int>(at / doc.width), doc.width, doc.height, images, mode);
      for (int k = 0; k < n; ++k)
        write(static_cast<std::int64_t>(images[2 * k + 1]) * doc.width + images[2 * k], value);
    }
  }
  if (!changed) return;
  if (stroke_) {
    strokeRefresh_.request();
    return;
  }
  recordPixelDelta(cel.layerId, cel.frameId, std::move(positions), std::move(before),
                   std::move(after));
  sync();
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
  std::vector<std::uint32_t> positions;
  std::vector<std::uint8_t> before, after;
  for (int at : done.order) {
    positions.push_back(static_cast<std::uint32_t>(at));
    before.push_back(done.before.at(at));
    after.push_back(done.after.at(at));
  }
  recordPixelDelta(done.layerId, done.frameId, std::move(positions), std::move(before),
                   std::move(after));
  sync();
}

// The pixels are already written; the history gains the step without running it.
void EditorController::recordPixelDelta(const EntityId& layerId, const EntityId& frameId,
                                        std::vector<std::uint32_t> positions,
                                        std::vector<std::uint8_t> before,
                                        std::vector<std::uint8_t> after) {
  editor_->pushApplied(pixelDeltaCommand(layerId, frameId, std::move(positions), std::move(before),
                                         std::move(after)));
}

}  // namespace zek
