#pragma once

namespace zek {

// A point in document pixels (fractions allowed).
struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace zek
