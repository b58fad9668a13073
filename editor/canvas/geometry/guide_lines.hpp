#pragma once
// The line sets of the canvas guides, in document pixels: the isometric guide and the base
// grid. Both give up (no lines at all) past kGuideLineLimit lines.
#include <vector>

namespace zek {

inline constexpr int kGuideLineLimit = 4000;

struct GuideLine {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const GuideLine&, const GuideLine&) = default;
};

// Diamonds tileW wide and tileW·ratioH/ratioW high, with corners on the left edge at every
// multiple of their height.
std::vector<GuideLine> isoGuideLines(double width, double height, double tileW, double ratioW,
                                     double ratioH);

// Lines every `base` pixels inside the canvas (its edges excluded); with `iso` the isometric
// guide of tile width `base` at 2 : 1.
std::vector<GuideLine> baseGridLines(double width, double height, double base, bool iso);

}  // namespace zek
