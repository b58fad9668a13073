/*
 * Loads the stored tool settings once at construction and answers the questions a paint stroke
 * asks of them. Symmetry and tile mode are not loaded: they are copied from the document by
 * followDocument, which must run again after each document change to stay current.
 */
#include "controller/tools/tool_settings.hpp"

#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/tools/resolve_brush.hpp"

namespace zek {

ToolSettings::ToolSettings(KeyValueStore* store) : store_(store) {
  brushes_ = store_.loadToolBrushes();
  customBrushes_ = store_.loadCustomBrushes();
  inks_ = store_.loadInks();
  gradientOpts_ = store_.loadGradientOptions();
  moveScope_ = store_.loadMoveScope();
  pixelPerfect_ = store_.loadSwitch(kPixelPerfectKey, false);
  // Contiguous is the one switch here whose given default is on.
  wandContiguous_ = store_.loadSwitch(kWandContiguousKey, true);
  wandSampleAllLayers_ = store_.loadSwitch(kWandSampleAllLayersKey, false);
  fillSampleAllLayers_ = store_.loadFillSampleAllLayers();
}

void ToolSettings::followDocument(const Document& doc) {
  symmetry_ = doc.symmetry;
  tile_ = doc.tile;
  ++version_;
}

BrushSpec ToolSettings::sampleBrush() const {
  if (currentTool_ == "pen") return resolveBrush(brushes_.pen, customBrushes_);
  if (currentTool_ == "eraser") return resolveBrush(brushes_.eraser, customBrushes_);
  return BrushSpec{};
}

std::string ToolSettings::resolvePaintColor(const Palette& palette,
                                            const std::string& color) const {
  const PaletteVariant* variant = activeVariant(palette);
  if (color == "transparent" || !variant) return color;
  const int index = exactColorIndexInVariant(palette, variant, parseHexColor(color));
  // An index of 0 or below keeps the colour as given; this also stops a negative index from
  // wrapping in the cast to an unsigned subscript.
  if (index <= 0) return color;
  return formatHexColor(palette.colors[static_cast<std::size_t>(index)]);
}

}  // namespace zek
