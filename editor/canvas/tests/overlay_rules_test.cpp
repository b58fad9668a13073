// The overlays' hit tests and drag maths as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "canvas/overlays/frame_rules.hpp"
#include "canvas/overlays/mesh_rules.hpp"

namespace zek {
namespace {

const Quad kSquare{{{2, 2}, {6, 2}, {6, 6}, {2, 6}}};  // document pixels; at D = 10: 20 … 60

void expectNear(const Quad& got, const Quad& want) {
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 1e-9) << k;
    EXPECT_NEAR(got[k].y, want[k].y, 1e-9) << k;
  }
}

TEST(TransformFrame, HitsThePartsTopmostFirst) {
  struct Case {
    bool active, handles;
    Point screen;
    FrameHit hit;
  };
  const Case cases[] = {
      {true, true, {40, 40}, {FramePart::Pivot, -1}},  // the pivot over the body
      {true, true, {24, 22}, {FramePart::Corner, 0}},
      {true, true, {61, 58}, {FramePart::Corner, 2}},
      {true, true, {40, 23}, {FramePart::Side, 0}},  // top edge midpoint
      {true, true, {56, 44}, {FramePart::Side, 1}},
      {true, true, {30, 48}, {FramePart::Body, -1}},
      {true, true, {8, 10}, {FramePart::Rotate, 0}},  // near the corner, outside
      {true, true, {100, 100}, {}},
      // Dormant: presses inside reach the move tool, rotate areas only outside the frame.
      {false, true, {40, 40}, {}},
      {false, true, {28, 28}, {}},
      {false, true, {8, 10}, {FramePart::Rotate, 0}},
      {false, true, {20, 20}, {FramePart::Corner, 0}},
      {false, false, {20, 20}, {}},  // a move drag hides the handles
  };
  for (const Case& c : cases) {
    const FrameState frame{kSquare, {4, 4}, c.active, c.handles, 8, 8};
    EXPECT_EQ(hitTransformFrame(frame, c.screen, 10), c.hit)
        << c.screen.x << "," << c.screen.y << " active " << c.active;
  }
  // Far outside the canvas a dormant frame's rotate area does not reach.
  const Quad farCorner{{{-5, -5}, {0, -5}, {0, 0}, {-5, 0}}};
  EXPECT_EQ(hitTransformFrame({farCorner, {0, 0}, false, true, 8, 8}, {-70, -45}, 10), FrameHit{});
  EXPECT_EQ(hitTransformFrame({farCorner, {0, 0}, true, true, 8, 8}, {-70, -45}, 10).part,
            FramePart::Rotate);
}

TEST(TransformFrame, ResizeCursorsFollowTheDirectionFromTheCentre) {
  const Point centre = quadCentroid(kSquare);
  const std::pair<Point, std::string_view> cases[] = {
      {{6, 4}, "ew-resize"},   {{2, 4}, "ew-resize"},   {{4, 2}, "ns-resize"},
      {{6, 6}, "nwse-resize"}, {{2, 2}, "nwse-resize"}, {{6, 2}, "nesw-resize"},
      {{2, 6}, "nesw-resize"},
  };
  for (const auto& [to, cursor] : cases)
    EXPECT_EQ(resizeCursorFor(centre, to), cursor) << to.x << "," << to.y;
}

TEST(TransformFrame, PivotBodyAndRotationDrags) {
  EXPECT_EQ(snapPivot({10.3, 4.8}), (Point{10.5, 5}));
  EXPECT_EQ(snapPivot({-0.2, 7.76}), (Point{0, 8}));

  // Shift keeps only the larger component of the move.
  const MovedFrame free = moveFrameBody(kSquare, {4, 4}, {3, 3}, {5, 4}, false);
  EXPECT_EQ(free.corners[0], (Point{4, 3}));
  EXPECT_EQ(free.pivot, (Point{6, 5}));
  const MovedFrame locked = moveFrameBody(kSquare, {4, 4}, {3, 3}, {5, 4}, true);
  EXPECT_EQ(locked.corners[0], (Point{4, 2}));
  const MovedFrame down = moveFrameBody(kSquare, {4, 4}, {3, 3}, {3.5, 6}, true);
  EXPECT_EQ(down.pivot, (Point{4, 7}));

  // From the right of the pivot to just below it: a quarter turn clockwise on screen.
  const Point pivot{4, 4};
  const double start = angleDegrees(pivot, {8, 4});
  expectNear(rotateFrame(kSquare, pivot, start, {4, 9}, false), {{{6, 2}, {6, 6}, {2, 6}, {2, 2}}});
  // With Shift 30 degrees rounds to 45, 20 degrees to none.
  const Point at30{4 + std::cos(std::numbers::pi / 6), 4 + std::sin(std::numbers::pi / 6)};
  const Quad shifted = rotateFrame(kSquare, pivot, start, at30, true);
  EXPECT_NEAR(shifted[0].x, 4, 1e-9);
  EXPECT_NEAR(shifted[0].y, 4 - 2 * std::sqrt(2.0), 1e-9);
  const Point at20{4 + std::cos(std::numbers::pi / 9), 4 + std::sin(std::numbers::pi / 9)};
  expectNear(rotateFrame(kSquare, pivot, start, at20, true), kSquare);
}

TEST(UnderlayFrame, CornersScaleAboutTheOppositeCornerKeepingTheAspect) {
  const DocRect start{10, 10, 40, 20};
  struct Case {
    std::string_view corner;
    double dx, dy;
    DocRect want;
  };
  const Case cases[] = {
      {"se", 20, 5, {10, 10, 60, 30}},   // x dominates: f = 1.5
      {"se", 2, 10, {10, 10, 60, 30}},   // y dominates: f = 1.5
      {"nw", -20, 0, {-10, 0, 60, 30}},  // the south-east corner stays at (50, 30)
      {"ne", 0, 10, {10, 20, 20, 10}},   // dragged down: f = 0.5, the south-west corner stays
      {"sw", 100, 0, {49, 10, 1, 0.5}},  // shrinking stops at one pixel on the longer side
  };
  for (const Case& c : cases) {
    const DocRect got = dragUnderlayCorner(start, c.corner, c.dx, c.dy);
    EXPECT_DOUBLE_EQ(got.x, c.want.x) << c.corner << c.dx;
    EXPECT_DOUBLE_EQ(got.y, c.want.y) << c.corner << c.dx;
    EXPECT_DOUBLE_EQ(got.w, c.want.w) << c.corner << c.dx;
    EXPECT_DOUBLE_EQ(got.h, c.want.h) << c.corner << c.dx;
  }
}

TEST(CanvasResizeFrame, HandlesMoveTheirSidesInWholePixelsWithinBounds) {
  const ResizeBounds start{0, 0, 32, 32};
  struct Case {
    std::string_view handle;
    double dx, dy;
    bool shift;
    ResizeBounds want;
  };
  const Case cases[] = {
      {"e", 46, 0, false, {0, 0, 37, 32}},   // 4.6 pixels round to 5
      {"e", -255, 0, true, {0, 0, 8, 32}},   // −25.5 → −25; Shift: never below 8
      {"e", -115, 0, true, {0, 0, 24, 32}},  // 32 − 12 = 20 → 24
      {"e", 40, 0, true, {0, 0, 40, 32}},
      {"e", 3000, 0, false, {0, 0, 200, 32}},  // at most 200
      {"w", 500, 0, false, {31, 0, 32, 32}},   // past the right side: width 1
      {"nw", -30, -20, false, {-3, -2, 32, 32}},
      {"s", 99, 12, false, {0, 0, 32, 33}},  // the bottom side ignores x
      {"n", 0, -2000, false, {0, -168, 32, 32}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dragResizeHandle(start, c.handle, c.dx, c.dy, 10, c.shift), c.want)
        << c.handle << " " << c.dx;
}

TEST(MeshAndPath, EdgeParametersAndPathPoints) {
  EXPECT_DOUBLE_EQ(straightEdgeParam({0, 0}, {10, 0}, {2.5, 7}), 0.25);
  EXPECT_DOUBLE_EQ(straightEdgeParam({0, 0}, {10, 0}, {-4, 0}), 0);
  EXPECT_DOUBLE_EQ(straightEdgeParam({0, 0}, {10, 0}, {14, 1}), 1);
  EXPECT_DOUBLE_EQ(straightEdgeParam({3, 3}, {3, 3}, {9, 9}), 0.5);
  // A straight cubic: the nearest sample to three quarters along.
  EXPECT_DOUBLE_EQ(cubicEdgeParam({0, 0}, {10, 0}, {20, 0}, {30, 0}, {22.4, 3}), 0.75);
  // Symmetric about its middle: the first of two equally near samples wins.
  EXPECT_DOUBLE_EQ(cubicEdgeParam({0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, -100}), 0);
  EXPECT_EQ(pathPointAt({44, 16}, 8), (Point{6, 2}));
  EXPECT_EQ(pathPointAt({-13, 3}, 8), (Point{-2, 0}));
  EXPECT_EQ(pathPointAt({-12, 4}, 8), (Point{-1, 1}));  // halves go up
}

TEST(FrameHandles, TheReferenceAndResizeFramesFindTheirHandles) {
  // The picture at (2, 2) 8 × 4, D = 10: 20 … 100 by 20 … 60. Handles reach 6 px out, 4 in.
  const DocRect rect{2, 2, 8, 4};
  const std::pair<Point, std::string_view> under[] = {
      {{14, 14}, "nw"}, {{24, 24}, "nw"}, {{25, 25}, "frame"}, {{106, 14}, "ne"},
      {{97, 57}, "se"}, {{15, 60}, "sw"}, {{13, 13}, ""},      {{50, 61}, ""}};
  for (const auto& [p, part] : under)
    EXPECT_EQ(underlayFrameHit(rect, p, 10), part) << p.x << "," << p.y;
  const ResizeBounds draft{0, 0, 16, 8};
  const std::pair<Point, std::string_view> handles[] = {{{0, 0}, "nw"},   {{85, -5}, "n"},
                                                        {{160, 40}, "e"}, {{165.5, 85.5}, "se"},
                                                        {{-5, 40}, "w"},  {{80, 40}, ""}};
  for (const auto& [p, name] : handles) {
    const ResizeHandle* h = resizeHandleAt(draft, p, 10);
    EXPECT_EQ(h ? h->name : std::string_view(), name) << p.x << "," << p.y;
  }
}

TEST(FrameHandles, TheResizeShadeCoversTheCanvasOutsideTheDraft) {
  using Bands = std::vector<DocRect>;
  EXPECT_EQ(resizeShade(16, 16, {0, 0, 16, 16}), Bands{});
  EXPECT_EQ(resizeShade(16, 16, {20, 0, 30, 16}), (Bands{{0, 0, 16, 16}})) << "no overlap";
  EXPECT_EQ(resizeShade(16, 16, {2, 3, 10, 20}),
            (Bands{{0, 0, 16, 3}, {0, 3, 2, 13}, {10, 3, 6, 13}}));
  EXPECT_EQ(resizeShade(10, 10, {-4, 2, 12, 6}), (Bands{{0, 0, 10, 2}, {0, 6, 10, 4}}));
}

TEST(MeshPreviews, DeleteShowsInnerLinesOnlyAndSplitFollowsTheBand) {
  // A 2 × 2 straight mesh over 0 … 8.
  MeshData mesh{
      2, 2, {{0, 0}, {4, 0}, {8, 0}, {0, 4}, {4, 4}, {8, 4}, {0, 8}, {4, 8}, {8, 8}}, {}, {}};
  EXPECT_EQ(meshEdgeCount(mesh, 'h'), 6);
  EXPECT_EQ(meshEdgeCount(mesh, 'v'), 6);
  EXPECT_EQ(meshEdgeCurve(mesh, 'v', 4), (CubicCurve{{4, 4}, {4, 4}, {4, 8}, {4, 8}}));
  // The middle column line (vertical edges 1 and 4), the middle row (horizontal 2 and 3);
  // border lines show nothing.
  EXPECT_EQ(meshDeletePreview(mesh, 'v', 4).size(), 2u);
  EXPECT_EQ(meshDeletePreview(mesh, 'v', 4)[0].a, (Point{4, 0}));
  EXPECT_EQ(meshDeletePreview(mesh, 'h', 3).size(), 2u);
  EXPECT_TRUE(meshDeletePreview(mesh, 'v', 3).empty());
  EXPECT_TRUE(meshDeletePreview(mesh, 'h', 5).empty());
  // A split of the first column at a quarter: a ghost through x = 1 on every row.
  const auto ghost = meshSplitPreview(mesh, 'h', 2, 0.25);
  ASSERT_EQ(ghost.size(), 2u);
  EXPECT_EQ(ghost[0].a, (Point{1, 0}));
  EXPECT_EQ(ghost[1].b, (Point{1, 8}));
  EXPECT_DOUBLE_EQ(meshEdgeParam(mesh, 'h', 0, {3, 9}), 0.75);
  EXPECT_NEAR(curveDistance(meshEdgeCurve(mesh, 'h', 0), {2, 3}), 3, 1e-9);
}

}  // namespace
}  // namespace zek
