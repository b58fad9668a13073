#include "panels/palette/picker_place.hpp"

#include <algorithm>

namespace zek::palette_rules {

Spot presetPickerSpot(Box trigger, int width, int height, int windowWidth, int windowHeight) {
  constexpr int kGap = 4, kMargin = 8;
  int y = trigger.y - kGap - height;
  if (y < kMargin) y = std::min(trigger.y + trigger.h + kGap, windowHeight - kMargin - height);
  const int x = std::max(kMargin, std::min(trigger.x, windowWidth - kMargin - width));
  return {x, std::max(kMargin, y)};
}

int steppedOption(int described, int delta, int count) {
  if (count <= 0) return 0;
  return std::clamp(described + delta, 0, count - 1);
}

}  // namespace zek::palette_rules
