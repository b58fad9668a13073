#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/util/json.hpp"
#include "core/util/json_number.hpp"
#include "core/util/json_sorted.hpp"
#include "core/util/json_write.hpp"

namespace zek {
namespace {

TEST(FormatJsNumber, PrintsAsABrowser) {
  struct Case {
    double x;
    const char* want;
  } cases[] = {{1.0, "1"},
               {100.0, "100"},
               {-0.0, "0"},
               {0.1, "0.1"},
               {1.0 / 3, "0.3333333333333333"},
               {1e-7, "1e-7"},
               {1.5e-7, "1.5e-7"},
               {0.000001, "0.000001"},
               {1e21, "1e+21"},
               {1.2345e22, "1.2345e+22"},
               {1e20, "100000000000000000000"},
               {123456789012345680000.0, "123456789012345680000"},
               {-2.5, "-2.5"},
               {5e-324, "5e-324"},
               {std::numeric_limits<double>::quiet_NaN(), "NaN"},
               {-std::numeric_limits<double>::infinity(), "-Infinity"}};
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.x), c.want) << c.want;
}

TEST(DumpJson, WritesLikeJsonStringify) {
  Json v;
  v["z"] = 100.0;
  v["a"] = Json::array({1.5, -0.0, 1e-7, nullptr, true});
  v["o"] = Json::object();
  v["e"] = Json::array();
  v["s"] = "a\"b\n\u00e9";
  v["nan"] = std::nan("");
  EXPECT_EQ(dumpJson(v),
            "{\"z\":100,\"a\":[1.5,0,1e-7,null,true],\"o\":{},\"e\":[],\"s\":\"a\\\"b\\n\u00e9\","
            "\"nan\":null}");
  Json small = {{"w", 2.0}, {"list", {1, {{"k", "v"}}}}};
  EXPECT_EQ(dumpJson(small, 2),
            "{\n  \"w\": 2,\n  \"list\": [\n    1,\n    {\n      \"k\": \"v\"\n    }\n  ]\n}");
}

TEST(DumpJson, SortedJsonKeepsItsKeyOrderAndBadUtf8IsReplaced) {
  nlohmann::json v;
  v["b"] = 1.0;
  v["a"] = std::string("x\xff");
  EXPECT_EQ(dumpJson(v), "{\"a\":\"x\xEF\xBF\xBD\",\"b\":1}");
  EXPECT_EQ(jsonQuote("\x01"), "\"\\u0001\"");
}

TEST(DumpJson, ALargeAnswerIsWrittenIntoABufferOfItsSize) {
  nlohmann::json v = {{"text", std::string(5000, '"') + "\u00e9\x01\xff"},
                      {"list", {1, -2, 0.5, nullptr, true, "plain"}},
                      {"nested", {{"k", {{"deep", "v"}}}}}};
  const std::string sized = dumpJsonSized(v);
  EXPECT_EQ(sized, dumpJson(v));
  EXPECT_EQ(sized.capacity(), sized.size());
}

TEST(DumpJson, AMemberWrittenAheadTakesItsPlaceInTheObject) {
  const Json member = Json::array({Json{{"id", "a"}}, "\u00e9"});
  const std::string list = dumpJson(member);
  struct Case {
    Json object;
    const char* key;
  } cases[] = {
      {{{"layers", Json::array()}, {"b", 1}}, "layers"},
      {{{"a", "x\"y"}, {"layers", Json::array()}, {"z", {{"k", 2.5}}}}, "layers"},
      {{{"a", 1}, {"layers", Json::array()}}, "layers"},
  };
  for (auto& c : cases) {
    Json filled = c.object;
    filled[c.key] = member;
    EXPECT_EQ(dumpJsonAround(c.object, c.key, list), dumpJson(filled)) << dumpJson(filled);
  }
  const Json without = {{"a", 1}};
  EXPECT_EQ(dumpJsonAround(without, "layers", list), dumpJson(without));
}

TEST(SortedJson, ReadsAsTheConvertedValueAndTakesTheTextsAlong) {
  Json v = {{"z", {1, 2.5, nullptr, false}},
            {"a", {{"y", "text"}, {"b", Json::object()}}},
            {"m", std::string(1000, 'm')}};
  const nlohmann::json converted(v);
  const char* text = v["m"].get_ref<const std::string&>().data();
  const nlohmann::json sorted = sortedJson(std::move(v));
  EXPECT_EQ(sorted, converted);
  EXPECT_EQ(sorted.dump(), converted.dump());
  EXPECT_EQ(sorted["m"].get_ref<const std::string&>().data(), text) << "moved, not copied";
}

}  // namespace
}  // namespace zek
