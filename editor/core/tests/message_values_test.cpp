#include <gtest/gtest.h>

#include "core/util/json.hpp"

#include "core/util/message_values.hpp"

namespace zek {
namespace {

TEST(MessageValues, StringJsonAndTypeOfPerValue) {
  struct Case {
    Json value;
    const char* string;
    const char* json;
    const char* type;
  } cases[] = {
      {Json("abc"), "abc", "\"abc\"", "string"},
      {Json(2.0), "2", "2", "number"},
      {Json(-0.0), "0", "0", "number"},
      {Json(1e-7), "1e-7", "1e-7", "number"},
      {Json(7), "7", "7", "number"},
      {Json(true), "true", "true", "boolean"},
      {Json(nullptr), "null", "null", "object"},
      {Json::array({1, "a", nullptr, Json::array({2, 3})}), "1,a,,2,3", "[1,\"a\",null,[2,3]]",
       "object"},
      {Json::array(), "", "[]", "object"},
      {Json{{"k", 1}}, "[object Object]", "{\"k\":1}", "object"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valueAsText(c.value), c.string) << c.json;
    EXPECT_EQ(valueAsJsonText(c.value), c.json);
    EXPECT_STREQ(valueTypeName(c.value), c.type) << c.json;
  }
}

TEST(MessageValues, MissingIsUndefined) {
  const Json* missing = nullptr;
  EXPECT_EQ(valueAsText(missing), "undefined");
  EXPECT_EQ(valueAsJsonText(missing), "undefined");
  EXPECT_STREQ(valueTypeName(missing), "undefined");
  const Json obj = {{"a", 1}};
  EXPECT_EQ(valueAsText(obj.contains("b") ? &obj["b"] : nullptr), "undefined");
  EXPECT_EQ(valueAsText(nlohmann::json("x")), "x");
}

// A quoted text keeps at most 64 UTF-16 units and never cuts a character in half.
TEST(MessageValues, QuotedTextCutsALongTextToAShortPrefix) {
  const std::string a64(64, 'a'), kana64 = [] {
    std::string out;
    for (int i = 0; i < 64; ++i) out += "\u3042";
    return out;
  }();
  struct Case {
    std::string text, want;
  } cases[] = {
      {"", ""},
      {a64, a64},
      {a64 + "b", a64 + "\u2026"},
      {kana64, kana64},  // 192 bytes, 64 units
      {kana64 + "x", kana64 + "\u2026"},
      {std::string(63, 'a') + "\U0001F600", std::string(63, 'a') + "\u2026"},
      {std::string(62, 'a') + "\U0001F600", std::string(62, 'a') + "\U0001F600"},
      {std::string(20000000, 'x'), std::string(64, 'x') + "\u2026"},
  };
  for (const auto& c : cases) EXPECT_EQ(quotedText(c.text), c.want) << c.text.substr(0, 80);
}

}  // namespace
}  // namespace zek
