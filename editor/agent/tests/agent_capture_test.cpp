#include <gtest/gtest.h>

#include <cmath>

#include "agent/capture/agent_capture.hpp"
#include "core/util/base64.hpp"
#include "core/util/json.hpp"
#include "formats/image/image_codec.hpp"

namespace zek {
namespace {

constexpr ColorValue kRed = 0xff0000ff, kGreen = 0x00ff00ff, kNight = 0x000080ff;

// A w × h document of one layer "L": frame k (f1 … fn) holds index 1 + (k − 1) % 2 at its
// pixel (k − 1, 0) and is transparent elsewhere. Slot 1 is red, slot 2 green; the palette also
// carries a variant "night" that turns slot 1 dark blue.
Document captureDoc(int w, int h, int frames) {
  Document doc;
  doc.width = w;
  doc.height = h;
  doc.palette.colors = {0, kRed, kGreen};
  doc.palette.variants = std::vector<PaletteVariant>{{"v1", "night", {std::nullopt, kNight}}};
  doc.layers.push_back(Layer{.id = "L", .name = "L"});
  for (int k = 1; k <= frames; ++k) {
    const std::string id = "f" + std::to_string(k);
    doc.frames.push_back({id, 100.0 * k});
    auto px = std::make_shared<Bytes>(static_cast<std::size_t>(w) * h, 0);
    (*px)[static_cast<std::size_t>(k - 1) % px->size()] =
        static_cast<std::uint8_t>(1 + (k - 1) % 2);
    doc.cels.set("L:" + id, Cel{"L", id, "img" + id, px});
  }
  return doc;
}

RgbaImage decodeAnswerPng(const Json& answer) {
  auto bytes = base64ToBytes(answer.at("png").get<std::string>());
  EXPECT_TRUE(bytes.has_value());
  if (!bytes) return {};
  auto image = decodePng(*bytes);
  EXPECT_TRUE(image.ok()) << image.error();
  return image.ok() ? *image : RgbaImage{};
}

ColorValue pixel(const RgbaImage& img, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
  return packColor(img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]);
}

TEST(Screenshot, EnlargementStaysWithinTheBound) {
  struct Case {
    int w, h;
    double scale;
    int want;
  } cases[] = {
      {32, 32, 8, 8},        {128, 64, 8, 8}, {200, 100, 8, 5}, {16, 16, 64, 64}, {2000, 10, 8, 1},
      {16, 16, 0, 1},        {16, 16, -3, 1}, {16, 16, 0.5, 1}, {16, 16, 2.9, 2}, {16, 16, NAN, 1},
      {16, 16, INFINITY, 1}, {1024, 1, 8, 1}, {513, 4, 8, 1},   {512, 4, 8, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screenshotScale(c.w, c.h, c.scale), c.want) << c.w << "x" << c.h << " @" << c.scale;
  }
}

TEST(Screenshot, PngShowsTheFrameEnlargedInBaseColours) {
  Document doc = captureDoc(128, 64, 2);
  doc.palette.activeVariantId = "v1";  // the screenshot ignores the active variant
  DocumentEditor editor(doc);
  auto shot = renderScreenshot(editor, "f2", 8);
  ASSERT_TRUE(shot.ok()) << shot.error();
  EXPECT_EQ(shot->at("width"), 1024);
  EXPECT_EQ(shot->at("height"), 512);
  EXPECT_EQ(shot->at("scale"), 8);
  EXPECT_EQ(std::vector<std::string>({"png", "width", "height", "scale"}), [&] {
    std::vector<std::string> keys;
    for (auto& [k, v] : shot->items()) keys.push_back(k);
    return keys;
  }());
  const RgbaImage img = decodeAnswerPng(*shot);
  ASSERT_EQ(img.width, 1024);
  ASSERT_EQ(img.height, 512);
  // Frame f2 has green at (1, 0): the block x 8..15, y 0..7.
  EXPECT_EQ(pixel(img, 8, 0), kGreen);
  EXPECT_EQ(pixel(img, 15, 7), kGreen);
  EXPECT_EQ(pixel(img, 16, 0), 0u);
  EXPECT_EQ(pixel(img, 8, 8), 0u);
  EXPECT_EQ(pixel(img, 7, 0), 0u);

  auto first = renderScreenshot(editor, "f1", 8);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(pixel(decodeAnswerPng(*first), 0, 0), kRed);  // base red, not the night colour
}

TEST(AgentSpriteSheet, JsonAndPngAgree) {
  Document doc = captureDoc(4, 3, 3);
  doc.palette.activeVariantId = "v1";
  DocumentEditor editor(doc);
  const Json params = Json::parse(R"({"frameIds":["f3","f2","nope"],"layout":"hstrip",
      "spacing":1,"scale":2,"listType":"array"})");
  auto answer = buildAgentSpriteSheet(editor, params);
  ASSERT_TRUE(answer.ok()) << answer.error();
  const Json& a = *answer;
  std::vector<std::string> keys;
  for (auto& [k, v] : a.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"png", "json", "width", "height", "columns", "rows",
                                            "cells", "frames", "skippedSlices"}));
  EXPECT_EQ(a["frames"], 2);
  EXPECT_EQ(a["cells"], 2);
  EXPECT_EQ(a["columns"], 2);
  EXPECT_EQ(a["rows"], 1);
  EXPECT_EQ(a["json"]["meta"]["image"], "spritesheet.png");
  EXPECT_EQ(a["json"]["meta"]["version"], "0.15.0");

  const RgbaImage img = decodeAnswerPng(a);
  ASSERT_EQ(img.width, a["width"].get<int>());
  ASSERT_EQ(img.height, a["height"].get<int>());
  EXPECT_EQ(a["json"]["meta"]["size"], (Json{{"w", img.width}, {"h", img.height}}));
  // Each entry's rectangle holds its frame at scale 2; f3 shows slot 1 in the night colour.
  const struct {
    int entry, px;
    ColorValue colour;
  } want[] = {{0, 2, kNight}, {1, 1, kGreen}};
  for (const auto& w : want) {
    const Json& frame = a["json"]["frames"][w.entry]["frame"];
    const int x = frame["x"], y = frame["y"];
    EXPECT_EQ(frame["w"], 8);
    EXPECT_EQ(frame["h"], 6);
    for (int dy = 0; dy < 6; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        const ColorValue expect = dy < 2 && dx / 2 == w.px ? w.colour : 0;
        EXPECT_EQ(pixel(img, x + dx, y + dy), expect) << w.entry << ": " << dx << "," << dy;
      }
    }
  }
  EXPECT_EQ(pixel(img, 0, 0), 0u);  // spacing stays transparent
}

TEST(AgentSpriteSheet, RefusesNoCellsAndTooLongAnswers) {
  DocumentEditor editor(captureDoc(8, 8, 4));
  for (const char* ids : {R"({"frameIds":[]})", R"({"frameIds":["x","y"]})"}) {
    auto none = buildAgentSpriteSheet(editor, Json::parse(ids));
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(), "no frames to export (check frameIds against zek_describe)");
  }

  const Json params = Json::parse(R"({"scale":4})");
  auto fits = buildAgentSpriteSheet(editor, params);
  ASSERT_TRUE(fits.ok());
  const std::size_t length = fits->at("png").get<std::string>().size();
  EXPECT_TRUE(buildAgentSpriteSheet(editor, params, length).ok()) << "a text of exactly the limit";
  auto refused = buildAgentSpriteSheet(editor, params, length - 1);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "sheet too large to return (64x64, " + std::to_string(length) +
                                 " base64 chars). Lower `scale`, export one tag via frameIds, "
                                 "or use the GUI (File > Export Sprite Sheet).");
  EXPECT_TRUE(buildAgentSpriteSheet(editor, Json::parse(R"({"scale":1})"), length - 1).ok());

  auto huge = buildAgentSpriteSheet(editor, Json::parse(R"({"scale":100000})"));
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error().rfind("sheet too large to return (", 0), 0u) << huge.error();
}

// An option of another JSON type would have been read as its default (scale "2" drew at 1):
// it is refused naming the option, here and in the sheet of an export.
TEST(AgentSpriteSheet, AnOptionOfAnotherTypeIsRefusedNamingIt) {
  DocumentEditor editor(captureDoc(8, 8, 2));
  const struct {
    const char* params;
    const char* error;
  } cases[] = {
      {R"({"scale":"2"})", "invalid parameter 'scale': expected a number, got: \"2\""},
      {R"({"spacing":"1"})", "invalid parameter 'spacing': expected a number, got: \"1\""},
      {R"({"mergeDuplicates":"true"})",
       "invalid parameter 'mergeDuplicates': expected a boolean, got: \"true\""},
      {R"({"layout":7})", "invalid parameter 'layout': expected a string, got: 7"},
      {R"({"wrap":"auto"})", "invalid parameter 'wrap': expected an object, got: \"auto\""},
      {R"({"listType":null})", "invalid parameter 'listType': expected a string, got: null"},
      {R"({"imageFileName":["a.png"]})",
       "invalid parameter 'imageFileName': expected a string, got: [\"a.png\"]"},
      {R"({"frameIds":"f1"})",
       "invalid parameter 'frameIds': expected a list of frame ids, got: \"f1\""},
  };
  for (const auto& c : cases) {
    auto sheet = buildAgentSpriteSheet(editor, Json::parse(c.params));
    ASSERT_FALSE(sheet.ok()) << c.params;
    EXPECT_EQ(sheet.error(), c.error);
  }
  EXPECT_EQ(sheetParamsRefusal(Json::parse(R"({"spacing":true})"), "sheet."),
            "invalid parameter 'sheet.spacing': expected a number, got: true");
  EXPECT_TRUE(buildAgentSpriteSheet(editor, Json::parse(R"({"scale":2,"spacing":1,
      "mergeDuplicates":true,"layout":"rows","wrap":{"kind":"auto"},"listType":"array",
      "imageFileName":"a.png","frameIds":[]})"))
                  .error()
                  .rfind("no frames", 0) == 0);
}

}  // namespace
}  // namespace zek
