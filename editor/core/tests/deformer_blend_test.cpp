#include "core/deformer/deformer_blend.hpp"

#include <gtest/gtest.h>

#include "core/mesh/bezier_mesh_build.hpp"
#include "core/warp/warp.hpp"

namespace zek {
namespace {

MeshParams mesh(int cols, int rows, double shift = 0) {
  auto pts = gridPoints(evenLines(8, cols), evenLines(8, rows));
  for (Point& p : pts) p.x += shift;
  return MeshParams{cols, rows, pts, std::nullopt, std::nullopt};
}

TEST(DeformerBlend, StructuresThatDifferDoNotBlend) {
  FreeTransformParams withSrc{canvasCorners(4, 4), canvasCorners(4, 4)};
  FreeTransformParams withoutSrc{canvasCorners(4, 4), std::nullopt};
  MeshParams lined = mesh(2, 2);
  lined.xs = std::vector<double>{0, 4, 8};
  MeshParams nudged = lined;
  (*nudged.xs)[1] = 4.5;
  const std::pair<DeformerParams, DeformerParams> cases[] = {
      {mesh(2, 2), mesh(3, 2)}, {RotateParams{10}, PuppetParams{{{{1, 1}, {2, 2}}}}},
      {withSrc, withoutSrc},    {PuppetParams{{{{1, 1}, {2, 2}}}}, PuppetParams{}},
      {lined, mesh(2, 2)},      {lined, nudged},
  };
  for (const auto& [a, b] : cases) {
    EXPECT_FALSE(interpolateDeformerParams(a, b, 0.5)) << deformerKind(a);
    EXPECT_FALSE(interpolateDeformerParams(b, a, 0.5)) << deformerKind(a);
  }
  MeshParams close = lined;
  (*close.xs)[1] += 1e-12;  // lines count as equal within 1e-9
  EXPECT_TRUE(interpolateDeformerParams(lined, close, 0.5));
}

TEST(DeformerBlend, BlendsEveryCoordinateAndExtrapolates) {
  auto rotate = interpolateDeformerParams(RotateParams{10}, RotateParams{30}, 1.5);
  EXPECT_EQ(std::get<RotateParams>(*rotate).degrees, 40);
  auto moved = interpolateDeformerParams(mesh(1, 1), mesh(1, 1, 4), 0.25);
  EXPECT_EQ(std::get<MeshParams>(*moved), mesh(1, 1, 1));
  FreeTransformParams a{canvasCorners(4, 4), canvasCorners(4, 4)};
  FreeTransformParams b{canvasCorners(8, 8), canvasCorners(2, 2)};
  auto quad = std::get<FreeTransformParams>(*interpolateDeformerParams(a, b, 0.5));
  EXPECT_EQ(quad.corners[2], (Point{6, 6}));
  EXPECT_EQ((*quad.srcCorners)[2], (Point{3, 3}));
  PuppetParams pins{{{{0, 0}, {2, 4}}}};
  auto half = std::get<PuppetParams>(
      *interpolateDeformerParams(PuppetParams{{{{2, 2}, {0, 0}}}}, pins, 0.5));
  EXPECT_EQ(half.pins[0].src, (Point{1, 1}));
  EXPECT_EQ(half.pins[0].dst, (Point{1, 2}));
}

TEST(DeformerBlend, IdentityKeepsTheStructureAndRemovesTheEffect) {
  EXPECT_EQ(identityDeformerParams(RotateParams{33}, 4, 4), DeformerParams(RotateParams{0}));
  auto pins =
      std::get<PuppetParams>(identityDeformerParams(PuppetParams{{{{1, 1}, {4, 4}}}}, 8, 8));
  EXPECT_EQ(pins.pins[0].dst, (Point{1, 1}));
  EXPECT_EQ(identityDeformerParams(mesh(2, 1, 3), 8, 8), DeformerParams(mesh(2, 1)));
  MeshParams lined{1, 1, {{0, 0}, {9, 0}, {0, 9}, {9, 9}}, std::vector<double>{1, 5}, std::nullopt};
  auto grid = std::get<MeshParams>(identityDeformerParams(lined, 8, 8));
  EXPECT_EQ(grid.points, (std::vector<Point>{{1, 0}, {5, 0}, {1, 8}, {5, 8}}));
  EXPECT_EQ(grid.xs, lined.xs);

  FreeTransformParams free{{Point{1, 1}, {9, 0}, {9, 9}, {0, 9}}, std::nullopt};
  EXPECT_EQ(std::get<FreeTransformParams>(identityDeformerParams(free, 8, 4)).corners,
            canvasCorners(8, 4));
  free.srcCorners = canvasCorners(2, 2);
  EXPECT_EQ(std::get<FreeTransformParams>(identityDeformerParams(free, 8, 4)).corners,
            canvasCorners(2, 2));

  BezierMeshParams bent{identityBezierMesh({0, 6}, {0, 3}), 4};
  bent.mesh.anchors[3] = {7, 5};
  auto flat = std::get<BezierMeshParams>(identityDeformerParams(bent, 6, 3));
  EXPECT_EQ(flat.subdiv, std::optional<int>(4));
  EXPECT_EQ(flat.mesh.anchors[3], (Point{6, 3}));
  // Straight edges with their handles at the thirds.
  EXPECT_EQ(flat.mesh.hEdges[0], (HandlePair{{2, 0}, {4, 0}}));
  EXPECT_EQ(flat.mesh.vEdges[1], (HandlePair{{6, 1}, {6, 2}}));
  EXPECT_TRUE(interpolateDeformerParams(flat, bent, 0.5));
}

}  // namespace
}  // namespace zek
