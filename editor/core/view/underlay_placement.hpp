#pragma once

namespace zek {

// A reference picture laid under (or over) the canvas: where, how large and how it shows.
struct UnderlayPlacement {
  double x = 0, y = 0, scale = 1;
  double opacity = 0.5;  // 0.05–1
  bool above = false, desaturate = false, visible = true;
  friend bool operator==(const UnderlayPlacement&, const UnderlayPlacement&) = default;
};

}  // namespace zek
