/*
 * Spans and tags name their end frames by id, and these tests check how the ids are resolved
 * against the document's frame order. On top of that they check which span drives a given frame,
 * how a span's kind follows from its parameters, and how label colours are looked up or matched to
 * the nearest one.
 */
#include <gtest/gtest.h>

#include "core/model/labels.hpp"
#include "core/model/new_document.hpp"
#include "core/model/spans.hpp"

namespace zek {
namespace {

// Frames f0..f3 on one layer, a span from f3 back to f1 and a second span over f2..f3.
struct SpanFixture : ::testing::Test {
  Document doc = newDocument(2, 2);
  std::string L;
  void SetUp() override {
    doc.frames = {{"f0", 100}, {"f1", 100}, {"f2", 100}, {"f3", 100}};
    L = doc.layers[0].id;
    // The order of these two pushes matters: both spans generate f3, and the driving test expects
    // the one at index 0 to win.
    doc.tweens.push_back({"tween-a", L, "f3", "f1", "linear", TweenPath{{{0, 0}, {3, 3}}}});
    doc.tweens.push_back({"tween-b", L, "f2", "f3", "linear", RotateParams{30}});
  }
};

// Ends may be given in either direction, but the ids come back in document order. The earliest
// frame is the source and is left out of the generated ones, so f3 to f1 generates f2 and f3. A
// span with equal ends is empty, whereas a tag with equal ends covers that one frame. An unknown
// end makes either of them empty.
TEST_F(SpanFixture, RangesRunEarlierToLater) {
  using V = std::vector<std::string>;
  EXPECT_EQ(spanFrameIds(doc, doc.tweens[0]), (V{"f1", "f2", "f3"}));
  EXPECT_EQ(generatedFrameIds(doc, doc.tweens[0]), (V{"f2", "f3"}));
  TweenSpan same{"tween-c", L, "f1", "f1", "linear", TweenWave{}};
  EXPECT_TRUE(spanFrameIds(doc, same).empty());
  TweenSpan gone{"tween-d", L, "f1", "fx", "linear", TweenWave{}};
  EXPECT_TRUE(spanFrameIds(doc, gone).empty());
  FrameTag tag{"tag-1", "t", "f2", "f2", "forward", "#6E7074"};
  EXPECT_EQ(tagFrameIds(doc, tag), (V{"f2"}));
  tag.fromFrameId = "f3";
  tag.toFrameId = "f0";
  EXPECT_EQ(tagFrameIds(doc, tag), (V{"f0", "f1", "f2", "f3"}));
  tag.toFrameId = "fx";
  EXPECT_TRUE(tagFrameIds(doc, tag).empty());
}

// Pointers are compared, so the result must be the element inside doc.tweens and not a copy of it.
TEST_F(SpanFixture, DrivingTweenIsTheFirstSpanGeneratingTheFrame) {
  EXPECT_EQ(drivingTween(doc, L, "f3"), &doc.tweens[0]);
  EXPECT_EQ(drivingTween(doc, L, "f1"), nullptr);  // the source frame may be painted
  EXPECT_EQ(drivingTween(doc, "layer-other", "f3"), nullptr);
  EXPECT_EQ(tweenKind(doc.tweens[0]), "path");
  EXPECT_EQ(tweenKind(doc.tweens[1]), "rotate");
  EXPECT_EQ(tweenKind(TweenSpan{"t", L, "f0", "f1", "linear", TweenWave{}}), "wave");
}

// Colours are found whatever the case of their hex digits. Greys, black and white all go to the
// same neutral label, and components outside 0 to 255 still get an answer: 300, -5, 0.4 matches
// like pure red.
TEST(Labels, KeysColoursAndNearestLabel) {
  EXPECT_EQ(labelColorForKey("violet"), std::optional<std::string>("#8E4EC6"));
  EXPECT_FALSE(labelColorForKey("pink"));
  EXPECT_EQ(labelKeyForColor("#e5484d"), std::optional<std::string>("red"));
  EXPECT_FALSE(labelKeyForColor("#e5484"));
  struct Case {
    double r, g, b;
    const char* want;
  } cases[] = {{128, 128, 128, "#8B8D98"}, {255, 0, 0, "#E5484D"},   {0, 0, 0, "#8B8D98"},
               {255, 255, 255, "#8B8D98"}, {40, 90, 230, "#3E63DD"}, {20, 200, 90, "#30A46C"},
               {255, 200, 40, "#FFC53D"},  {300, -5, 0.4, "#E5484D"}};
  for (const auto& c : cases) EXPECT_EQ(nearestLabelColor(c.r, c.g, c.b), c.want) << c.want;
  // Each label colour must be its own nearest match. The three hex pairs are read in base 16, so
  // #E5484D becomes 229, 72, 77.
  for (const auto& e : layerLabels)
    EXPECT_EQ(nearestLabelColor(std::stoi(std::string(e.color.substr(1, 2)), nullptr, 16),
                                std::stoi(std::string(e.color.substr(3, 2)), nullptr, 16),
                                std::stoi(std::string(e.color.substr(5, 2)), nullptr, 16)),
              e.color)
        << e.key;
}

}  // namespace
}  // namespace zek
