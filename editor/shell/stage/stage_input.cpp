#include "shell/stage/stage_input.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/rounding.hpp"
#include "core/view/zoom.hpp"

namespace zek {

WheelAnswer StageWheel::turn(const WheelTurn& turn, int pixelSize, std::string_view wheelSetting) {
  WheelAnswer answer;
  if (!turn.mod && wheelSetting != "zoom") {
    double dx = turn.dx;
    double dy = turn.dy;
    if (turn.shift && dx == 0) std::swap(dx, dy);
    restX_ += dx;
    restY_ += dy;
    answer.scrollX = static_cast<int>(std::trunc(restX_));
    answer.scrollY = static_cast<int>(std::trunc(restY_));
    restX_ -= answer.scrollX;
    restY_ -= answer.scrollY;
    return answer;
  }
  if (static_cast<int>(roundHalfUp(zoom_)) != pixelSize) zoom_ = pixelSize;
  const double delta = std::clamp(turn.dy, -20.0, 20.0);
  zoom_ = std::clamp(zoom_ * std::exp(-delta * 0.01), 1.0, 40.0);
  answer.zoomTo = clampZoom(static_cast<int>(roundHalfUp(zoom_)));
  return answer;
}

int panelWidthFor(int windowWidth, int pointerX) {
  return std::clamp(windowWidth - pointerX, 200, 640);
}

int dockHeightFor(int dockBottom, int pointerY, int dockHeight, int panelStackHeight) {
  const int limit = std::max(34, dockHeight + std::max(0, panelStackHeight - 168));
  const int proposed = dockBottom - pointerY;
  return std::max(34, std::min(limit, proposed));
}

int timelineHeightFor(int windowHeight, int pointerY, int stageTop) {
  const int proposed = windowHeight - 30 - pointerY;
  const int limit = windowHeight - 30 - stageTop - 120;
  return std::max(110, std::min(limit, proposed));
}

}  // namespace zek
