#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/geometry.hpp"

namespace zek {

struct RotateParams {
  double degrees = 0;  // positive turns clockwise on the screen
  friend bool operator==(const RotateParams&, const RotateParams&) = default;
};

// Destination of every source grid point, row by row from the top-left:
// (cols + 1) * (rows + 1) points. Optional source grid lines xs (cols + 1), ys (rows + 1).
struct MeshParams {
  int cols = 1, rows = 1;
  std::vector<Point> points;
  std::optional<std::vector<double>> xs, ys;
  friend bool operator==(const MeshParams&, const MeshParams&) = default;
};

struct HandlePair {
  Point h1, h2;
  friend bool operator==(const HandlePair&, const HandlePair&) = default;
};

struct BezierMesh {
  int cols = 1, rows = 1;
  std::vector<Point> anchors;      // (cols + 1) * (rows + 1), row by row
  std::vector<HandlePair> hEdges;  // cols * (rows + 1), row line by row line
  std::vector<HandlePair> vEdges;  // (cols + 1) * rows, row by row
  std::optional<std::vector<double>> xs, ys;
  friend bool operator==(const BezierMesh&, const BezierMesh&) = default;
};

struct BezierMeshParams {
  BezierMesh mesh;
  std::optional<int> subdiv;  // sub-cells per cell side; absent = 8
  friend bool operator==(const BezierMeshParams&, const BezierMeshParams&) = default;
};

struct PuppetPin {
  Point src, dst;
  friend bool operator==(const PuppetPin&, const PuppetPin&) = default;
};

struct PuppetParams {
  std::vector<PuppetPin> pins;
  friend bool operator==(const PuppetParams&, const PuppetParams&) = default;
};

// Corners clockwise from the top-left; srcCorners absent = the canvas corners.
struct FreeTransformParams {
  std::array<Point, 4> corners;
  std::optional<std::array<Point, 4>> srcCorners;
  friend bool operator==(const FreeTransformParams&, const FreeTransformParams&) = default;
};

// One deformation, discriminated by kind (the variant's alternative).
using DeformerParams =
    std::variant<RotateParams, MeshParams, BezierMeshParams, PuppetParams, FreeTransformParams>;

// "rotate", "mesh", "bezierMesh", "puppet" or "freeTransform".
std::string_view deformerKind(const DeformerParams& params);

}  // namespace zek
