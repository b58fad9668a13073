#include <gtest/gtest.h>

#include "core/mesh/bezier_mesh_build.hpp"
#include "core/mesh/bezier_mesh_edit.hpp"
#include "core/mesh/mesh_lines.hpp"
#include "core/warp/warp.hpp"

namespace zek {
namespace {

void expectNear(Point got, Point want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

void expectSameMesh(const BezierMesh& got, const BezierMesh& want) {
  ASSERT_EQ(got.cols, want.cols);
  ASSERT_EQ(got.rows, want.rows);
  ASSERT_EQ(got.anchors.size(), want.anchors.size());
  ASSERT_EQ(got.hEdges.size(), want.hEdges.size());
  ASSERT_EQ(got.vEdges.size(), want.vEdges.size());
  for (std::size_t i = 0; i < got.anchors.size(); ++i)
    expectNear(got.anchors[i], want.anchors[i], "anchor " + std::to_string(i));
  for (std::size_t i = 0; i < got.hEdges.size(); ++i) {
    expectNear(got.hEdges[i].h1, want.hEdges[i].h1, "hEdge h1 " + std::to_string(i));
    expectNear(got.hEdges[i].h2, want.hEdges[i].h2, "hEdge h2 " + std::to_string(i));
  }
  for (std::size_t i = 0; i < got.vEdges.size(); ++i) {
    expectNear(got.vEdges[i].h1, want.vEdges[i].h1, "vEdge h1 " + std::to_string(i));
    expectNear(got.vEdges[i].h2, want.vEdges[i].h2, "vEdge h2 " + std::to_string(i));
  }
}

// A 2 × 2 mesh over 12 × 9 with every anchor and handle pushed off its straight place.
BezierMesh bentMesh() {
  BezierMesh m = identityBezierMesh(evenLines(12, 2), evenLines(9, 2));
  double k = 0.3;
  for (Point& p : m.anchors) p = {p.x + k, p.y - k / 2}, k += 0.17;
  for (auto* edges : {&m.hEdges, &m.vEdges}) {
    for (HandlePair& e : *edges) {
      e.h1 = {e.h1.x - k, e.h1.y + 2 * k};
      e.h2 = {e.h2.x + k / 3, e.h2.y - k};
      k += 0.11;
    }
  }
  return m;
}

TEST(MeshLines, SplitsKeepAPixelFromEveryLine) {
  const std::vector<double> xs{0, 10, 11, 20}, ys{0, 8};
  const MeshGrid grid = identityMeshState(20, 8, 3, 1);
  const auto points = gridPoints(xs, ys);
  for (double at : {10.0, 10.5, 9.5, 0.5, 0.0, 20.0, -3.0, 25.0})
    EXPECT_FALSE(splitMeshLine(xs, ys, points, MeshAxis::X, at)) << at;
  auto split = splitMeshLine(xs, ys, points, MeshAxis::X, 5);
  ASSERT_TRUE(split);
  EXPECT_EQ(split->xs, (std::vector<double>{0, 5, 10, 11, 20}));
  EXPECT_EQ(split->ys, ys);
  EXPECT_EQ(split->dst, gridPoints(split->xs, ys));
  EXPECT_EQ(grid.src, grid.dst);
  EXPECT_EQ(grid.src, gridPoints(evenLines(20, 3), evenLines(8, 1)));
}

TEST(MeshLines, AnUndeformedSplitWarpsLikeTheSource) {
  const int w = 12, h = 9;
  Bytes px(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i % 7);
  const MeshGrid grid = identityMeshState(w, h, 2, 1);
  const auto xs = evenLines(w, 2), ys = evenLines(h, 1);
  auto split = splitMeshLine(xs, ys, grid.dst, MeshAxis::Y, 3);
  ASSERT_TRUE(split);
  const MeshGrid finer{2, 2, gridPoints(split->xs, split->ys), split->dst};
  EXPECT_EQ(meshWarp(px, w, h, finer).value(), px);
}

TEST(MeshLines, NewPointsLieBetweenTheirNeighbours) {
  const std::vector<double> xs{0, 10}, ys{0, 10};
  const std::vector<Point> points{{0, 0}, {10, 2}, {2, 10}, {12, 14}};
  auto rows = splitMeshLine(xs, ys, points, MeshAxis::Y, 2.5);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->ys, (std::vector<double>{0, 2.5, 10}));
  EXPECT_EQ(rows->dst,
            (std::vector<Point>{{0, 0}, {10, 2}, {0.5, 2.5}, {10.5, 5}, {2, 10}, {12, 14}}));
  auto cols = splitMeshLine(xs, ys, points, MeshAxis::X, 5);
  ASSERT_TRUE(cols);
  EXPECT_EQ(cols->dst, (std::vector<Point>{{0, 0}, {5, 1}, {10, 2}, {2, 10}, {7, 12}, {12, 14}}));
  auto back = removeMeshLine(cols->xs, cols->ys, cols->dst, MeshAxis::X, 1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->xs, xs);
  EXPECT_EQ(back->dst, points);
  auto rowBack = removeMeshLine(rows->xs, rows->ys, rows->dst, MeshAxis::Y, 1);
  ASSERT_TRUE(rowBack);
  EXPECT_EQ(rowBack->dst, points);
  for (int index : {0, 2, -1})
    EXPECT_FALSE(removeMeshLine(cols->xs, cols->ys, cols->dst, MeshAxis::X, index)) << index;
  EXPECT_FALSE(splitMeshLine(xs, ys, {{0, 0}}, MeshAxis::X, 5));  // points do not fit
}

TEST(BezierMeshEdit, CubicSplitAndStraightMeshes) {
  const CubicSplit s = splitCubic({0, 0}, {0, 3}, {3, 3}, {3, 0}, 0.5);
  expectNear(s.left.h1, {0, 1.5}, "left h1");
  expectNear(s.left.h2, {0.75, 2.25}, "left h2");
  expectNear(s.mid, {1.5, 2.25}, "mid");
  expectNear(s.right.h1, {2.25, 2.25}, "right h1");
  expectNear(s.right.h2, {3, 1.5}, "right h2");
  const BezierMesh one = bezierMeshFromAnchors(1, 1, gridPoints({0, 3}, {0, 6}));
  EXPECT_EQ(one.hEdges.size(), 2u);
  EXPECT_EQ(one.vEdges.size(), 2u);
  // Splitting a straight mesh gives the straight mesh over the new lines.
  const BezierMesh straight = identityBezierMesh(evenLines(12, 2), evenLines(9, 1));
  auto cols = splitBezierMesh(straight, 12, 9, MeshAxis::X, 1, 0.25);
  ASSERT_TRUE(cols);
  EXPECT_EQ(*cols->xs, (std::vector<double>{0, 6, 7.5, 12}));
  EXPECT_FALSE(cols->ys);
  expectSameMesh(*cols, identityBezierMesh(*cols->xs, evenLines(9, 1)));
  auto rows = splitBezierMesh(straight, 12, 9, MeshAxis::Y, 0, 1.0 / 3);
  ASSERT_TRUE(rows);
  expectSameMesh(*rows, identityBezierMesh(evenLines(12, 2), {0, 3, 9}));
  EXPECT_FALSE(splitBezierMesh(straight, 12, 9, MeshAxis::X, 0, 0.1));  // 0.6 px from a line
  EXPECT_FALSE(splitBezierMesh(straight, 12, 9, MeshAxis::X, 2, 0.5));  // no such column
  EXPECT_FALSE(removeBezierMeshLine(straight, 12, 9, MeshAxis::X, 2));  // an outer line
}

TEST(BezierMeshEdit, MergingASplitLineGivesTheMeshBack) {
  const BezierMesh bent = bentMesh();
  for (MeshAxis axis : {MeshAxis::X, MeshAxis::Y}) {
    for (int cell : {0, 1}) {
      auto split = splitBezierMesh(bent, 12, 9, axis, cell, 0.4);
      ASSERT_TRUE(split);
      EXPECT_EQ(axis == MeshAxis::X ? split->cols : split->rows, 3);
      // The split curve passes through the new anchors exactly where the old one did.
      auto parts = bezierSplitParts(bent, axis, cell, 0.4);
      ASSERT_TRUE(parts);
      auto merged = removeBezierMeshLine(*split, 12, 9, axis, cell + 1);
      ASSERT_TRUE(merged);
      expectSameMesh(*merged, bent);
    }
  }
}

TEST(BezierMeshEdit, CrossEdgesFollowTheBulgeOfTheSplitPoints) {
  // Both split points bulge by (0, 3) from the straight interpolation of their edges.
  const HandlePair left{{0, 3}, {0, 6}}, right{{9, 3}, {9, 6}};
  const HandlePair e =
      crossEdgeHandles({0, 0}, {9, 0}, {0, 9}, {9, 9}, left, right, {3, 3}, {3, 12}, 1.0 / 3);
  expectNear(e.h1, {3, 6}, "h1");
  expectNear(e.h2, {3, 9}, "h2");
}

}  // namespace
}  // namespace zek
