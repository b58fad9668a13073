#include "core/tween/tween_render.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "core/model/new_document.hpp"
#include "core/tween/tween_motion.hpp"
#include "core/warp/warp.hpp"

namespace zek {
namespace {

std::vector<Frame> framesN(int n) {
  std::vector<Frame> out;
  for (int i = 0; i < n; ++i) out.push_back({"f" + std::to_string(i), 100});
  return out;
}

TweenSpan pathSpan(std::vector<Point> points, bool smooth, bool closed, std::string to) {
  return {"tween-p",     "L",      "f0",
          std::move(to), "linear", TweenPath{std::move(points), smooth, closed}};
}

// The x offsets of the generated frames of a path span.
std::vector<int> pathShifts(const TweenSpan& span, int u) {
  const TweenPath& path = *spanPath(span);
  const SampledPath sampled = sampleTweenPath(path);
  std::vector<int> out;
  for (int k = 1; k <= u; ++k)
    out.push_back(pathOffsetAt(sampled, pathFrameFraction(k, u, path.closed, span.easing)).dx);
  return out;
}

TEST(TweenMotion, EasingCurves) {
  const std::tuple<const char*, double, double> cases[] = {
      {"linear", 0.25, 0.25},     {"easeIn", 0.5, 0.25},      {"easeOut", 0.5, 0.75},
      {"easeInOut", 0.25, 0.125}, {"easeInOut", 0.75, 0.875}, {"easeInOut", 0.5, 0.5},
  };
  for (const auto& [name, t, want] : cases) EXPECT_DOUBLE_EQ(applyEasing(t, name), want) << name;
}

TEST(TweenMotion, PathSamplesAndOffsets) {
  // 32 samples per smooth segment plus the end; the points themselves otherwise.
  EXPECT_EQ(sampleTweenPath({{{0, 0}, {4, 0}, {4, 4}}, true, false}).pts.size(), 65u);
  EXPECT_EQ(sampleTweenPath({{{0, 0}, {4, 0}, {4, 4}}, true, true}).pts.size(), 97u);
  EXPECT_EQ(sampleTweenPath({{{0, 0}, {4, 0}, {4, 4}}, false, true}).total, 8 + std::hypot(4, 4));

  EXPECT_EQ(pathShifts(pathSpan({{10, 10}, {20, 10}}, true, false, "f5"), 5),
            (std::vector<int>{2, 4, 6, 8, 10}));
  // Closed: out and back; the last frame stops at 5/6 of the loop.
  EXPECT_EQ(pathShifts(pathSpan({{10, 10}, {20, 10}}, true, true, "f5"), 5),
            (std::vector<int>{3, 7, 10, 7, 3}));
  EXPECT_EQ(pathShifts(pathSpan({{3, 3}, {3, 3}, {3, 3}}, true, false, "f2"), 2),
            (std::vector<int>{0, 0}));
  // Offsets round after the point is found, relative to the rounded first point.
  EXPECT_EQ(pathShifts(pathSpan({{2.5, 0}, {5.5, 0}}, false, false, "f1"), 1),
            (std::vector<int>{3}));
  EXPECT_EQ(pathShifts(pathSpan({{0, 0}, {-2.5, 0}}, false, false, "f1"), 1),
            (std::vector<int>{-2}));
}

TEST(TweenMotion, WavePhaseStopsShortOfAWholeTurn) {
  TweenWave wave{"x", 2, 8, 1, std::nullopt};
  for (int k = 1; k <= 3; ++k)
    EXPECT_DOUBLE_EQ(wavePhase(wave, k, 3, "linear"), 2 * std::numbers::pi * k / 4);
  wave.cycles = 2;
  EXPECT_DOUBLE_EQ(wavePhase(wave, 1, 1, "easeIn"), 2 * std::numbers::pi * 2 * 0.25);
}

TEST(TweenMotion, WaveAnchorsAndWrap) {
  // A 4 × 4 picture, one column per index.
  Bytes src(16);
  for (int i = 0; i < 16; ++i) src[i] = static_cast<std::uint8_t>(1 + i % 4);
  const double quarter = std::numbers::pi / 2;
  TweenWave wave{"x", 2, 4, 1, std::string("low")};
  Bytes low = renderWaveFrame(src, 4, 4, wave, quarter, std::nullopt);
  EXPECT_TRUE(std::equal(src.begin(), src.begin() + 4, low.begin()));  // first row stays
  wave.anchor = "high";
  Bytes high = renderWaveFrame(src, 4, 4, wave, quarter, std::nullopt);
  EXPECT_TRUE(std::equal(src.begin() + 12, src.end(), high.begin() + 12));  // last row stays
  EXPECT_EQ(renderWaveFrame({1, 2, 3, 4}, 4, 1, wave, quarter, std::nullopt), (Bytes{1, 2, 3, 4}));

  // Unanchored, row 0: offset round(2·(sin(−π/2) − 0)) = −2 slides the row left.
  wave.anchor.reset();
  Bytes bounded = renderWaveFrame(src, 4, 4, wave, quarter, std::nullopt);
  EXPECT_EQ(Bytes(bounded.begin(), bounded.begin() + 4), (Bytes{3, 4, 0, 0}));
  Bytes wrapped = renderWaveFrame(src, 4, 4, wave, quarter, TileMode::X);
  EXPECT_EQ(Bytes(wrapped.begin(), wrapped.begin() + 4), (Bytes{3, 4, 1, 2}));
  // Wrapping the other axis does not bring the row's pixels back.
  EXPECT_EQ(renderWaveFrame(src, 4, 4, wave, quarter, TileMode::Y), bounded);
  // Axis "y": columns slide; column 0 moves up by 2.
  Bytes column(16, 0);
  for (int y = 0; y < 4; ++y) column[y * 4] = static_cast<std::uint8_t>(1 + y);
  wave.axis = "y";
  Bytes up = renderWaveFrame(column, 4, 4, wave, quarter, TileMode::Y);
  EXPECT_EQ((Bytes{up[0], up[4], up[8], up[12]}), (Bytes{3, 4, 1, 2}));
}

TEST(TweenRender, PathSpanShiftsTheSourceAndDropsWhatLeaves) {
  Bytes src(16, 0);
  src[1 * 4 + 1] = 5;
  src[3 * 4 + 1] = 6;  // on the bottom row
  TweenSpan span = pathSpan({{0, 0}, {2, 2}}, false, false, "f2");
  auto frames = renderTweenSpan(span, framesN(3), src, 4, 4, TileMode::X);
  ASSERT_TRUE(frames);
  ASSERT_EQ(frames->size(), 2u);
  EXPECT_EQ((*frames)[0].frameId, "f1");
  EXPECT_EQ((*frames)[1].frameId, "f2");
  const Bytes& last = (*frames)[1].pixels;
  EXPECT_EQ(last[3 * 4 + 3], 5);
  // The vertical overflow is lost even though the canvas wraps sideways.
  EXPECT_EQ(std::count(last.begin(), last.end(), 6), 0);
  EXPECT_EQ(src[1 * 4 + 1], 5);  // the source is only read
}

TEST(TweenRender, PoseSpanEndsOnTheFullPoseAndMismatchesRenderNothing) {
  Bytes src(16, 0);
  src[0] = 1;
  src[1] = 2;
  src[5] = 3;
  TweenSpan span{"tween-r", "L", "f0", "f2", "linear", RotateParams{90}};
  auto frames = renderTweenSpan(span, framesN(3), src, 4, 4, std::nullopt);
  ASSERT_TRUE(frames);
  EXPECT_EQ(frames->back().pixels, quarterTurn(src, 4, 4, 1));

  // A mesh whose points do not fit its grid cannot be blended from its identity.
  span.motion = DeformerParams{MeshParams{2, 1, {{0, 0}, {4, 0}, {0, 4}, {4, 4}}, {}, {}}};
  EXPECT_FALSE(renderTweenSpan(span, framesN(3), src, 4, 4, std::nullopt));
  EXPECT_EQ(renderTweenSpanOrWhy(span, framesN(3), src, 4, 4, std::nullopt).error(),
            "deformer structure mismatch");
}

TEST(TweenRender, RangesComeFromTheGivenFrameList) {
  const Bytes src(4, 1);
  TweenSpan span{"tween-w", "L", "f1", "f3", "linear", TweenWave{"x", 1, 2, 1, std::nullopt}};
  EXPECT_FALSE(renderTweenSpan(span, framesN(3), src, 2, 2, std::nullopt));  // f3 missing
  span.toFrameId = "f1";
  EXPECT_FALSE(renderTweenSpan(span, framesN(3), src, 2, 2, std::nullopt));  // one frame
  span.toFrameId = "f3";
  std::vector<Frame> order = framesN(4);
  order.insert(order.begin() + 2, Frame{"new", 100});
  auto frames = renderTweenSpan(span, order, src, 2, 2, std::nullopt);
  ASSERT_TRUE(frames);
  std::vector<std::string> ids;
  for (const auto& f : *frames) ids.push_back(f.frameId);
  EXPECT_EQ(ids, (std::vector<std::string>{"new", "f2", "f3"}));
  // A source of the wrong length renders as if padded to the canvas.
  EXPECT_EQ(renderTweenSpan(span, order, Bytes{1}, 2, 2, std::nullopt)->front().pixels.size(), 4u);
}

TEST(TweenRender, SourcePixelsAreTheCelsOwnBufferOrBlank) {
  Document doc = newDocument(3, 2);
  const std::string layer = doc.layers[0].id;
  TweenSpan span{"tween-x", layer, doc.frames[0].id, "fx", "linear", TweenWave{}};
  EXPECT_EQ(spanSourcePixels(doc, span), doc.cels.begin()->second.pixels);
  span.fromFrameId = "elsewhere";
  EXPECT_EQ(*spanSourcePixels(doc, span), Bytes(6, 0));
}

}  // namespace
}  // namespace zek
