#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/util/json.hpp"
#include "core/util/json_number.hpp"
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

}  // namespace
}  // namespace zek
