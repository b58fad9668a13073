#pragma once
// The stroke engine: pointer samples become painted pixels of the active cel. Consecutive
// samples are joined into a line, L-corners are dropped when pixel-perfect is on (pen only),
// the brush is stamped at every point with the symmetry images of each pixel, wrapped on
// tiled axes, kept to the selection, inked and alpha-locked; pixels are written in place and
// the first old and latest new value of each is kept, so that the stroke is committed as one
// step when it ends. A sample outside a stroke is committed on its own.
#include <functional>
#include <optional>

#include "controller/seams/edit_feedback.hpp"
#include "controller/selection/selection_move.hpp"
#include "controller/state/attached_document.hpp"
#include "controller/stroke/active_stroke.hpp"
#include "controller/stroke/stroke_ink.hpp"
#include "controller/stroke/stroke_observer.hpp"
#include "controller/tools/tool_settings.hpp"
#include "core/raster/brush.hpp"
#include "core/raster/points.hpp"

namespace zek {

class StrokeEngine {
 public:
  // What the engine paints with and reports to; the controller owns all of it.
  struct Links {
    const AttachedDocument& attached;
    const ToolSettings& tools;
    SelectionAndMove& selection;  // for its mask
    const EditFeedback& feedback;
    // Told of each painted sample and of the finished stroke.
    StrokeObserver& observer;
  };
  explicit StrokeEngine(Links links) : links_(links) {}

  // Opens a stroke on the active cel, or reports why it may not be painted.
  void start();
  // One pointer sample in document pixels (off the canvas allowed).
  void setPixel(int x, int y, bool erase = false, bool alt = false) {
    paint(x, y, erase, alt, true);
  }
  // Commits the stroke as one step, or reports why it changed nothing.
  void end();
  bool open() const { return stroke_.has_value(); }
  const std::optional<ActiveStroke>& stroke() const { return stroke_; }
  // What the open stroke changed since the last call: the rectangle of the changed pixels,
  // and whether a change reaches further than its own pixel (a terrain cell).
  struct Pending {
    std::optional<Rect> region;
    bool whole = false;
  };
  Pending takePending();
  // Forgets the open stroke without committing it.
  void drop() { stroke_.reset(); }

 private:
  // `filtered`: points pass the pixel-perfect filter when it applies.
  void paint(int x, int y, bool erase, bool alt, bool filtered);
  std::optional<StrokeInk> sampleInk(bool erasing, bool colourBrush, bool alt);
  void stamp(Cel& cel, const PixelPoints& points, const Footprint& cells,
             const std::vector<int>* cellIndex, StrokeInk& ink, bool alphaLocked,
             const SelectionMask* mask);
  void paintTerrainCell(int x, int y, bool erase);

  Links links_;
  std::optional<ActiveStroke> stroke_;
};

}  // namespace zek
