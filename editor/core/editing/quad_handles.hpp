#pragma once
// Dragging the handles of a free transform's quad: four corner handles and four edge handles,
// with their modifier keys. Each call takes the corners as they were when the drag began and
// answers new ones; scale factors snap to round values. A degenerate case answers the start
// corners unchanged.
#include <array>

#include "core/editing/quad_metrics.hpp"
#include "core/model/point_math.hpp"

namespace zek {

// Edge k joins corners quadEdges[k] (top, right, bottom, left of an upright quad).
inline constexpr std::array<std::array<int, 2>, 4> quadEdges{{{0, 1}, {1, 2}, {2, 3}, {3, 0}}};
inline constexpr std::array<double, 10> snapFactors{0.25, 0.5, 1, 2, 3, 4, 5, 6, 7, 8};
// For each corner, the corner across its top or bottom edge, and across its left or right edge.
inline constexpr std::array<int, 4> horizontalNeighbour{1, 0, 3, 2};
inline constexpr std::array<int, 4> verticalNeighbour{3, 2, 1, 0};

struct HandleModifiers {
  bool shift = false, alt = false, cmd = false;  // cmd: Command, or Control
};

// The first snap factor within 8 % of |f|, with f's sign; f itself when none is that close.
double snapFactor(double f);

// Plain: uniform scale about the opposite corner (Alt: about the pivot); Shift frees the two
// edge directions; Command distorts (distortCorner).
Quad dragCorner(const Quad& q, int corner, Point pointer, HandleModifiers mods, Point pivot);
// Command: the corner follows the pointer; with Alt the opposite corner moves the other way;
// with Alt and Shift the corner and its neighbour slide along the edge the pointer follows most.
Quad distortCorner(const Quad& q, int corner, Point pointer, HandleModifiers mods);
// Plain: scale across the edge from the opposite edge (Alt: from the pivot); Command shears
// (Shift: along the edge only; Alt: the opposite edge the other way), without snapping.
Quad dragEdge(const Quad& q, int edge, Point pointer, HandleModifiers mods, Point pivot);

}  // namespace zek
