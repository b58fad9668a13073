#pragma once
// The stage's wheel and the window's resize handles as plain rules: what a wheel turn does
// to the zoom or the scroll, and the sizes a dragged handle gives.
#include <optional>
#include <string_view>

namespace zek {

// A wheel turn as the stage scrolls by it: deltas in pixels, positive down and right.
struct WheelTurn {
  double dx = 0;
  double dy = 0;
  bool mod = false;  // Control or Command held
  bool shift = false;
};

struct WheelAnswer {
  std::optional<int> zoomTo;  // a new pixel size
  int scrollX = 0;            // whole pixels to scroll
  int scrollY = 0;
};

// Keeps the continuous zoom value between turns and the scroll fractions not yet applied.
class StageWheel {
 public:
  // `wheelSetting` is the setting zoom.wheel ("zoom" zooms without a modifier).
  WheelAnswer turn(const WheelTurn& turn, int pixelSize, std::string_view wheelSetting);

 private:
  double zoom_ = 0;
  double restX_ = 0;
  double restY_ = 0;
};

// Pane sizes from a dragged handle; window sizes and pointer positions in window pixels.
inline constexpr int kPanelWidth = 248;
inline constexpr int kDockHeight = 180;
int panelWidthFor(int windowWidth, int pointerX);
// The dock grows upwards from its bottom edge, only by what the panel stack above it gives up
// beyond 168 px, and keeps at least 34 px.
int dockHeightFor(int dockBottom, int pointerY, int dockHeight, int panelStackHeight);
int timelineHeightFor(int windowHeight, int pointerY, int stageTop);

}  // namespace zek
