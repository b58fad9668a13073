#pragma once
// The grid edits of a mesh or Bézier mesh session as pure functions: each answers the new
// parameters, or none when the edit does not apply (another kind, a refused split, a border
// line, equal counts). Lines a mesh does not carry stand for even lines across the canvas.
#include <optional>
#include <string_view>

#include "core/model/deformer_params.hpp"
#include "core/model/geometry.hpp"

namespace zek {

// The most columns or rows a split may grow a mesh to.
inline constexpr int kMaxSplitLines = 32;

// Counts rounded and held to 1..8; a fresh, unwarped grid spanning the old lines.
std::optional<DeformerParams> meshWithDivisions(const DeformerParams& params, double cols,
                                                double rows, int width, int height);
// On: a mesh becomes a Bézier mesh with straight edges; off: a Bézier mesh drops its handles.
std::optional<DeformerParams> meshWithHandles(const DeformerParams& params, bool on);
// A grid line through the point at t of edge `index` ("h": horizontal edges, a vertical line
// goes in; "v": vertical edges, a horizontal line goes in).
std::optional<DeformerParams> meshSplitAtEdge(const DeformerParams& params, std::string_view edge,
                                              int index, double t, int width, int height);
// Removes the vertical ("v") or horizontal ("h") grid line the edge lies on.
std::optional<DeformerParams> meshWithoutLine(const DeformerParams& params, std::string_view edge,
                                              int index, int width, int height);

// The parameters a session opens with over a box (pixel edges: x to x + w): the four corners
// clockwise from the top-left, no pins, or a 2 × 2 mesh or Bézier mesh on the box's lines.
// Any other kind opens as a free transform.
DeformerParams boxParams(std::string_view kind, double x, double y, double w, double h);

}  // namespace zek
