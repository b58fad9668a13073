#pragma once
// The tool state and the tool settings of the controller: the current tool, the two paint
// colours and the active ramp; the pen's and the eraser's brushes, the brush library, the
// inks, the gradient options, the switches and the move scope (loaded from the tool options
// store); and the symmetry and tile mode of the attached document as the toggles show them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controller/state/action_result.hpp"
#include "core/model/document.hpp"
#include "core/raster/brush.hpp"
#include "core/tools/tool_options_store.hpp"

namespace zek {

// A change of one tool's brush: only the given members count.
struct BrushChange {
  std::optional<std::string> kind;  // "round", "square" or "custom"
  std::optional<double> size;
  std::optional<std::string> brushId;
  std::optional<std::string> mode;  // "colors" or "mask"
};

struct GradientChange {
  std::optional<std::string> source;
  std::optional<bool> bands;
  std::optional<bool> reverse;
};

// "pen", "eraser", "fill", "move", "transform", …
using ToolId = std::string;

class ToolSettings {
 public:
  // A null store gives every setting its default.
  explicit ToolSettings(KeyValueStore* store);

  // Grows with every change made through the members below, so that a reader (the canvas)
  // knows without comparing that nothing changed since it last looked.
  std::uint64_t version() const { return version_; }

  const ToolId& currentTool() const { return currentTool_; }
  void setCurrentTool(ToolId tool) {
    currentTool_ = std::move(tool);
    ++version_;
  }
  const std::string& currentColor() const { return currentColor_; }
  void setCurrentColor(std::string color) {
    currentColor_ = std::move(color);
    ++version_;
  }
  const std::string& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::string color) {
    backgroundColor_ = std::move(color);
    ++version_;
  }
  void swapColors() {
    std::swap(currentColor_, backgroundColor_);
    ++version_;
  }
  const std::optional<EntityId>& activeRampId() const { return activeRampId_; }
  void setActiveRampId(std::optional<EntityId> id) {
    activeRampId_ = std::move(id);
    ++version_;
  }

  const ToolBrushes& brushes() const { return brushes_; }
  const std::vector<CustomBrush>& customBrushes() const { return customBrushes_; }
  const InkOptions& inks() const { return inks_; }
  const GradientOptions& gradientOpts() const { return gradientOpts_; }
  bool pixelPerfect() const { return pixelPerfect_; }
  bool wandContiguous() const { return wandContiguous_; }
  bool wandSampleAllLayers() const { return wandSampleAllLayers_; }
  bool fillSampleAllLayers() const { return fillSampleAllLayers_; }
  const std::string& moveScope() const { return moveScope_; }

  // The setters store what they are given (only brush sizes are checked) and write it to the
  // tool options store at once; a failing store is ignored.
  // "pen" or "eraser"; a custom brush only for the pen and only with a brush id.
  void setToolBrush(std::string_view tool, const BrushChange& change);
  // "pen", "fill" or "shape"; another tool changes nothing.
  void setToolInk(std::string_view tool, std::string ink);
  void setDitherPattern(std::string pattern);
  void setDitherBg(std::string bg);
  void setGradientOpts(const GradientChange& change);
  void setPixelPerfect(bool on);
  void setWandContiguous(bool on);
  void setWandSampleAllLayers(bool on);
  void setFillSampleAllLayers(bool on);
  void setMoveScope(std::string scope);

  // The brush library (brush_library.cpp). A new entry ("Brush <n>" when unnamed) becomes the
  // pen's brush, keeping the pen's mode when it already used a library brush.
  void addCustomBrush(std::string name, int w, int h,
                      std::vector<std::optional<std::string>> cells);
  // "too-large" outside 1..64 per side, "empty" when every pixel is transparent.
  ActionResult importCustomBrush(const std::string& name, int w, int h, const Bytes& rgba);
  // The trimmed name; an empty one changes nothing.
  void renameCustomBrush(const std::string& id, const std::string& name);
  // A pen that used the entry falls back to a round brush of size 1.
  void deleteCustomBrush(const std::string& id);

  // What the symmetry and tile toggles switch back on (not stored).
  std::vector<std::string>& lastMirrors() { return lastMirrors_; }
  std::string& lastTile() { return lastTile_; }

  const std::optional<Symmetry>& symmetry() const { return symmetry_; }
  const std::optional<std::string>& tile() const { return tile_; }
  // Takes the symmetry and the tile mode of the document: when it is attached and after
  // every change, so that a mode set by an agent reaches the tools at once.
  void followDocument(const Document& doc);

  // The brush one sample paints with: the pen's or the eraser's own setting (a library
  // reference resolved), a round brush of size 1 for every other tool.
  BrushSpec sampleBrush() const;
  // The current or background colour as the base palette stores it: a colour the active
  // variant shows at some index paints that index's base colour.
  std::string resolvePaintColor(const Palette& palette, const std::string& color) const;

 private:
  ToolOptionsStore store_;
  std::uint64_t version_ = 0;
  ToolId currentTool_ = "pen";
  std::string currentColor_ = "#000000";
  std::string backgroundColor_ = "#ffffff";
  std::optional<EntityId> activeRampId_;

  ToolBrushes brushes_;
  std::vector<CustomBrush> customBrushes_;
  InkOptions inks_;  // inks, ditherPattern, ditherBg
  GradientOptions gradientOpts_;
  bool pixelPerfect_ = false;
  bool wandContiguous_ = true;
  bool wandSampleAllLayers_ = false;
  bool fillSampleAllLayers_ = false;
  std::string moveScope_ = "auto";

  std::optional<Symmetry> symmetry_;
  std::optional<std::string> tile_;
  std::vector<std::string> lastMirrors_{"x"};
  std::string lastTile_ = "both";
};

}  // namespace zek
