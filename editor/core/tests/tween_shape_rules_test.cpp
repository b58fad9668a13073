#include "core/tween/tween_shape_rules.hpp"

#include <gtest/gtest.h>

#include "core/util/json.hpp"

namespace zek {
namespace {

TEST(TweenShapeRules, PathRulesAnswerTheFirstBrokenRule) {
  std::string many = "[";
  for (int i = 0; i < 257; ++i) many += std::string(i ? "," : "") + "{\"x\":0,\"y\":0}";
  many += "]";
  const std::pair<std::string, const char*> cases[] = {
      {R"({"points": [{"x": 1, "y": 1}]})", "tween path needs at least 2 points"},
      {R"({"points": "0,0 1,1"})", "tween path needs at least 2 points"},
      {R"({})", "tween path needs at least 2 points"},
      {"{\"points\": " + many + "}", "tween path has too many points (max 256)"},
      {R"({"points": [{"x": 0, "y": 0}, {"x": "1", "y": 1}]})",
       "tween path has non-finite coordinates"},
      {R"({"points": [{"x": 0, "y": 0}, 5]})", "tween path has non-finite coordinates"},
  };
  for (const auto& [text, message] : cases) {
    Json path = Json::parse(text);
    EXPECT_EQ(validateTweenPath(&path), message) << text;
    EXPECT_EQ(normalizeTweenPath(&path).error(), message) << text;
  }
  EXPECT_EQ(validateTweenPath(nullptr), "tween path needs at least 2 points");
}

TEST(TweenShapeRules, PathNormalisationFillsDefaultsAndDropsExtras) {
  Json path = Json::parse(R"({"points": [{"x": 0, "y": 0, "z": 9}, {"x": 2.5, "y": -1}]})");
  EXPECT_FALSE(validateTweenPath(&path));
  auto normal = normalizeTweenPath(&path);
  ASSERT_TRUE(normal);
  EXPECT_EQ(*normal, (TweenPath{{{0, 0}, {2.5, -1}}, true, false}));
  path["smooth"] = false;
  path["closed"] = true;
  EXPECT_EQ(*normalizeTweenPath(&path), (TweenPath{{{0, 0}, {2.5, -1}}, false, true}));
  EXPECT_EQ(tweenPathToJson(*normalizeTweenPath(&path)).dump(),
            R"({"points":[{"x":0.0,"y":0.0},{"x":2.5,"y":-1.0}],"smooth":false,"closed":true})");
}

TEST(TweenShapeRules, WaveRulesAnswerTheFirstBrokenRule) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"axis": "z", "amplitude": 0})", "unknown wave axis: z"},
      {R"({"amplitude": 2})", "unknown wave axis: undefined"},
      {R"({"axis": "x", "amplitude": 65, "wavelength": 2, "cycles": 1})",
       "wave amplitude out of range (1..64)"},
      {R"({"axis": "x", "amplitude": 2.5, "wavelength": 2, "cycles": 1})",
       "wave amplitude out of range (1..64)"},
      {R"({"axis": "y", "amplitude": 1, "wavelength": 1, "cycles": 1})",
       "wave wavelength out of range (2..512)"},
      {R"({"axis": "y", "amplitude": 1, "wavelength": 513, "cycles": 1})",
       "wave wavelength out of range (2..512)"},
      {R"({"axis": "y", "amplitude": 1, "wavelength": 2, "cycles": 9})",
       "wave cycles out of range (1..8)"},
      {R"({"axis": "y", "amplitude": 1, "wavelength": 2, "cycles": 1, "anchor": "mid"})",
       "unknown wave anchor: mid"},
  };
  for (const auto& [text, message] : cases) {
    Json wave = Json::parse(text);
    EXPECT_EQ(validateTweenWave(&wave), message) << text;
  }
  // A stored wave must name its cycles; normalisation gives the default of 1.
  Json noCycles = Json::parse(R"({"axis": "x", "amplitude": 3, "wavelength": 16})");
  EXPECT_EQ(validateTweenWave(&noCycles), "wave cycles out of range (1..8)");
  EXPECT_EQ(*normalizeTweenWave(&noCycles), (TweenWave{"x", 3, 16, 1, std::nullopt}));
  Json anchored = Json::parse(R"({"axis": "y", "amplitude": 64, "wavelength": 512.0,
                                  "cycles": 8, "anchor": "low"})");
  EXPECT_FALSE(validateTweenWave(&anchored));
  EXPECT_EQ(*normalizeTweenWave(&anchored), (TweenWave{"y", 64, 512, 8, std::string("low")}));
}

}  // namespace
}  // namespace zek
