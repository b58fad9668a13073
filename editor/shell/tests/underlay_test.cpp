#include <gtest/gtest.h>
#include <zlib.h>

#include "core/util/base64.hpp"
#include "core/util/json.hpp"
#include "formats/image/image_codec.hpp"
#include "shell/underlay/reference_pictures.hpp"
#include "shell/underlay/reference_underlay.hpp"
#include "ui/testing/qt_test_app.hpp"

namespace zek {
namespace {

RgbaImage solid(int w, int h) {
  return {w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 200)};
}

std::string pngText(int w, int h) {
  return bytesToBase64(encodePng(solid(w, h)).value());
}

// A one-row PNG whose header declares `width`, with the header's checksum made again: what a
// picture too wide to decode begins with.
std::string widePngText(std::uint32_t width) {
  std::vector<std::uint8_t> bytes = encodePng(solid(1, 1)).value();
  for (int i = 0; i < 4; ++i) bytes[16 + i] = std::uint8_t(width >> (24 - 8 * i));
  const uLong crc = ::crc32(0, bytes.data() + 12, 17);  // "IHDR" and its 13 bytes
  for (int i = 0; i < 4; ++i) bytes[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
  return bytesToBase64(bytes);
}

FloatWindow pictureOf(int w, int h, int rot = 0) {
  FloatWindow f;
  f.kind = FloatWindow::Kind::Image;
  f.source = std::make_shared<const RgbaImage>(solid(w, h));
  f.orientation.rot = rot;
  return f;
}

TEST(UnderlayRules, FitsTheTurnedPictureAndMapsDraggedRectangles) {
  const UnderlayPlacement fit = fitUnderlay(32, 32, turnedSize(pictureOf(100, 50)));
  EXPECT_DOUBLE_EQ(fit.scale, 0.32);
  EXPECT_DOUBLE_EQ(fit.x, 0);
  EXPECT_DOUBLE_EQ(fit.y, 8);
  EXPECT_EQ(fit.opacity, 0.5);
  EXPECT_FALSE(fit.above || fit.desaturate);
  EXPECT_TRUE(fit.visible);

  FloatWindow turned = pictureOf(100, 50, 1);
  turned.placed = UnderlayPlacement{2, 3, 0.5};
  const UnderlayRect rect = underlayRect(turned);
  EXPECT_DOUBLE_EQ(rect.w, 25);  // the picture's height times the scale
  EXPECT_DOUBLE_EQ(rect.h, 50);
  const UnderlayPatch patch = patchForRect(turned, {4, 5, 100, 200});
  EXPECT_DOUBLE_EQ(*patch.scale, 2);
  EXPECT_DOUBLE_EQ(*patch.x, 4);
}

TEST(UnderlayRules, AgentNumbersAreFiniteAndBounded) {
  struct Case {
    Json params;
    double x, y, scale, opacity;
    bool above;
  };
  const Case cases[] = {
      {Json::object(), 0, 8, 0.32, 0.5, false},  // fitted and centred
      {{{"opacity", 3}}, 0, 8, 0.32, 1, false},
      {{{"opacity", 0}}, 0, 8, 0.32, 0.05, false},
      {{{"opacity", "0.7"}, {"above", "yes"}}, 0, 8, 0.32, 0.5, false},
      {{{"scale", 0.1}, {"above", true}}, 11, 13.5, 0.1, 0.5, true},
      {{{"scale", -2}, {"x", 1.5}, {"y", -4}}, 1.5, -4, 0.32, 0.5, false},
  };
  for (const Case& c : cases) {
    const UnderlayPlacement p = agentPlacement(c.params, 32, 32, 100, 50);
    EXPECT_DOUBLE_EQ(p.x, c.x) << c.params.dump();
    EXPECT_DOUBLE_EQ(p.y, c.y) << c.params.dump();
    EXPECT_DOUBLE_EQ(p.scale, c.scale) << c.params.dump();
    EXPECT_DOUBLE_EQ(p.opacity, c.opacity) << c.params.dump();
    EXPECT_EQ(p.above, c.above) << c.params.dump();
    EXPECT_TRUE(p.visible);
  }
  EXPECT_EQ(agentReferenceName({{"name", ""}}), "reference");
  EXPECT_EQ(agentReferenceName({{"name", "rough"}}), "rough");
}

TEST(ReferencePictures, DecodeOnlyStrictBase64PngAndReduceTheLongerSideTo2048) {
  testing::qtTestApp();
  EXPECT_TRUE(decodeBase64Png(pngText(3, 2)));
  EXPECT_FALSE(decodeBase64Png("data:image/png;base64," + pngText(3, 2)));
  EXPECT_FALSE(
      decodeBase64Png(bytesToBase64(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'})));
  EXPECT_FALSE(decodeBase64Png(""));
  const RgbaImage reduced = downscalePicture(solid(4096, 4));
  EXPECT_EQ(reduced.width, 2048);
  EXPECT_EQ(reduced.height, 2);
  EXPECT_EQ(reduced.rgba[0], 200);
  EXPECT_EQ(downscalePicture(solid(2048, 3)).width, 2048);
  EXPECT_EQ(downscalePicture(solid(5000, 1)).height, 1);  // never below one pixel
}

struct UnderlayFixture : ::testing::Test {
  FloatWindowStore store;
  int changes = 0;
  ReferenceUnderlay underlay{
      store, {[] { return std::string("tab-1"); }, [] { return std::pair(32, 32); }}};
  UnderlayFixture() {
    QObject::connect(&underlay, &ReferenceUnderlay::changed, [this] { ++changes; });
  }
};

TEST_F(UnderlayFixture, AgentsPlaceReplaceAndRemoveThePicture) {
  const std::pair<Json, std::string> refused[] = {
      {Json::object(), kReferencePngNotText},
      {Json(nullptr), kReferencePngNotText},  // missing params count as {}
      {{{"png", ""}}, kReferencePngNotText},
      {{{"png", 12}}, kReferencePngNotText},
      {{{"png", "bm90IGEgcG5n"}}, kReferencePngUndecodable},
      // A valid picture larger than may be decoded is told so, with the limits.
      {{{"png", widePngText(16385)}},
       "image too large: 16385\u00d71 pixels (at most 16384 on a side, 16777216 in all)"},
  };
  for (const auto& [params, message] : refused)
    EXPECT_EQ(underlay.setReference(params).error(), message) << params.dump();
  EXPECT_TRUE(store.floats().empty());

  auto placed = underlay.setReference({{"png", pngText(100, 50)}, {"opacity", 0}});
  ASSERT_TRUE(placed.ok()) << placed.error();
  EXPECT_EQ(placed->dump(),
            R"({"placed":{"x":0.0,"y":8.0,"scale":0.32,"opacity":0.05,"above":false,)"
            R"("desaturate":false,"visible":true},"imageWidth":100,"imageHeight":50})");
  EXPECT_EQ(underlay.describe()["name"], "reference");
  ASSERT_TRUE(underlay.canvasView());
  EXPECT_DOUBLE_EQ(underlay.canvasView()->w, 32);

  // A large picture is reduced; the agent's first picture makes way for it.
  auto large = underlay.setReference({{"png", pngText(4096, 4)}, {"name", "wide"}});
  ASSERT_TRUE(large.ok());
  EXPECT_EQ((*large)["imageWidth"], 2048);
  EXPECT_EQ((*large)["imageHeight"], 2);
  ASSERT_EQ(store.floats().size(), 1u);
  EXPECT_EQ(underlay.describe()["name"], "wide");

  EXPECT_EQ(underlay.setReference({{"png", nullptr}})->dump(), R"({"removed":true})");
  EXPECT_TRUE(store.floats().empty());
  EXPECT_TRUE(underlay.describe().is_null());
  EXPECT_EQ(underlay.setReference({{"png", nullptr}})->dump(), R"({"removed":false})");
}

TEST_F(UnderlayFixture, TheUsersPictureGoesBackToItsWindowAndHidesOrLeaves) {
  store.addImageFloat("tab-1", "first", solid(100, 50), 40, 50, 0.5);
  store.addImageFloat("tab-1", "second", solid(10, 10), 0, 0, 1);
  const std::string first = store.floats()[0].id, second = store.floats()[1].id;
  underlay.place(first);
  EXPECT_TRUE(underlay.adjusting());
  EXPECT_DOUBLE_EQ(store.get(first)->placed->y, 8);
  underlay.setRect({1, 2, 64, 32});
  EXPECT_DOUBLE_EQ(store.get(first)->placed->scale, 0.64);

  underlay.toggle();
  EXPECT_FALSE(underlay.canvasView());  // hidden
  underlay.adjustStart();               // shows it again
  EXPECT_TRUE(underlay.canvasView());

  // Placing the second takes the first back into its window.
  underlay.place(second);
  EXPECT_FALSE(store.get(first)->placed);
  EXPECT_EQ(store.get(first)->x, 40);
  // An agent clearing the reference sends the user's picture back instead of removing it.
  EXPECT_EQ(underlay.setReference({{"png", nullptr}})->dump(), R"({"removed":true})");
  ASSERT_TRUE(store.get(second));
  EXPECT_FALSE(store.get(second)->placed);

  underlay.place(second);
  underlay.remove();
  EXPECT_FALSE(store.get(second));
  EXPECT_FALSE(underlay.adjusting());
  EXPECT_GT(changes, 0);
}

}  // namespace
}  // namespace zek
