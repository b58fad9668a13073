// The tool settings' setters: each stores its value and writes it to the tool options store.
#include "controller/tools/tool_settings.hpp"

namespace zek {

namespace {

// The pointer leads into the caller's ToolBrushes, so setToolBrush writes through it straight into
// the settings; null means the tool has no brush of its own.
ToolBrush* brushOf(ToolBrushes& brushes, std::string_view tool) {
  if (tool == "pen") return &brushes.pen;
  if (tool == "eraser") return &brushes.eraser;
  return nullptr;
}

// The brush a change makes of `current`, or none when it changes nothing.
std::optional<ToolBrush> changedBrush(const ToolBrush& current, bool isPen,
                                      const BrushChange& change) {
  // Whether the present brush is a library one decides three things below: which mode is kept,
  // which size is inherited, and whether a lone mode or a lone size applies.
  const bool custom = current.kind == "custom";
  if (change.kind == "custom") {
    if (!isPen || !change.brushId) return std::nullopt;
    // An explicit mode wins. Without one, a pen already on a library brush keeps its mode, so
    // going from one "mask" brush to another stays "mask", while coming from a round brush gives
    // "colors".
    ToolBrush next{"custom", 1, *change.brushId,
                   change.mode ? *change.mode
                   : custom    ? current.mode
                               : "colors"};
    return next;
  }
  if (change.kind == "round" || change.kind == "square") {
    // Round 5 changed to "square" without a size stays 5, but leaving a library brush without a
    // size starts at 1. The brush id is emptied and the mode returns to "colors".
    const double size = change.size ? *change.size : custom ? 1 : current.size;
    return ToolBrush{*change.kind, clampBrushSize(size), {}, "colors"};
  }
  // Any other kind refuses the whole change, even when it also carries a size or a mode.
  if (change.kind) return std::nullopt;
  // With no kind given, a mode counts only for a library brush and a size only for a round or
  // square one; the member that doesn't fit is ignored.
  if (change.mode && custom) {
    ToolBrush next = current;
    next.mode = *change.mode;
    return next;
  }
  if (change.size && !custom) {
    ToolBrush next = current;
    next.size = clampBrushSize(*change.size);
    return next;
  }
  return std::nullopt;
}

}  // namespace

void ToolSettings::setToolBrush(std::string_view tool, const BrushChange& change) {
  ++version_;
  ToolBrush* brush = brushOf(brushes_, tool);
  if (!brush) return;
  // The new brush is built as a copy, so a refused change leaves the present brush alone and
  // writes nothing to the store.
  auto next = changedBrush(*brush, tool == "pen", change);
  if (!next) return;
  *brush = std::move(*next);
  store_.saveToolBrushes(brushes_);
}

void ToolSettings::setToolInk(std::string_view tool, std::string ink) {
  ++version_;
  std::string* slot = tool == "pen"     ? &inks_.inks.pen
                      : tool == "fill"  ? &inks_.inks.fill
                      : tool == "shape" ? &inks_.inks.shape
                                        : nullptr;
  if (!slot) return;
  *slot = std::move(ink);
  // One store call takes the inks, the pattern and the dither background together, so each of the
  // three ink setters passes the current values of the other two as well.
  store_.saveInks(inks_.inks, inks_.pattern, inks_.ditherBg);
}

void ToolSettings::setDitherPattern(std::string pattern) {
  ++version_;
  inks_.pattern = std::move(pattern);
  store_.saveInks(inks_.inks, inks_.pattern, inks_.ditherBg);
}

void ToolSettings::setDitherBg(std::string bg) {
  ++version_;
  inks_.ditherBg = std::move(bg);
  store_.saveInks(inks_.inks, inks_.pattern, inks_.ditherBg);
}

void ToolSettings::setGradientOpts(const GradientChange& change) {
  ++version_;
  // Members left out keep their present value, and the full set of options is then saved.
  if (change.source) gradientOpts_.source = *change.source;
  if (change.bands) gradientOpts_.bands = *change.bands;
  if (change.reverse) gradientOpts_.reverse = *change.reverse;
  store_.saveGradientOptions(gradientOpts_);
}

void ToolSettings::setPixelPerfect(bool on) {
  ++version_;
  pixelPerfect_ = on;
  store_.saveSwitch(kPixelPerfectKey, on);
}

void ToolSettings::setWandContiguous(bool on) {
  ++version_;
  wandContiguous_ = on;
  store_.saveSwitch(kWandContiguousKey, on);
}

void ToolSettings::setWandSampleAllLayers(bool on) {
  ++version_;
  wandSampleAllLayers_ = on;
  store_.saveSwitch(kWandSampleAllLayersKey, on);
}

void ToolSettings::setFillSampleAllLayers(bool on) {
  ++version_;
  fillSampleAllLayers_ = on;
  store_.saveSwitch(kFillSampleAllLayersKey, on);
}

void ToolSettings::setMoveScope(std::string scope) {
  ++version_;
  moveScope_ = std::move(scope);
  store_.saveMoveScope(moveScope_);
}

}  // namespace zek
