#include <gtest/gtest.h>

#include "core/util/message_values.hpp"

namespace zek {
namespace {

using J = nlohmann::ordered_json;

TEST(MessageValues, StringJsonAndTypeOfPerValue) {
  struct Case {
    J value;
    const char* string;
    const char* json;
    const char* type;
  } cases[] = {
      {J("abc"), "abc", "\"abc\"", "string"},
      {J(2.0), "2", "2", "number"},
      {J(-0.0), "0", "0", "number"},
      {J(1e-7), "1e-7", "1e-7", "number"},
      {J(7), "7", "7", "number"},
      {J(true), "true", "true", "boolean"},
      {J(nullptr), "null", "null", "object"},
      {J::array({1, "a", nullptr, J::array({2, 3})}), "1,a,,2,3", "[1,\"a\",null,[2,3]]", "object"},
      {J::array(), "", "[]", "object"},
      {J{{"k", 1}}, "[object Object]", "{\"k\":1}", "object"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valueAsText(c.value), c.string) << c.json;
    EXPECT_EQ(valueAsJsonText(c.value), c.json);
    EXPECT_STREQ(valueTypeName(c.value), c.type) << c.json;
  }
}

TEST(MessageValues, MissingIsUndefined) {
  const J* missing = nullptr;
  EXPECT_EQ(valueAsText(missing), "undefined");
  EXPECT_EQ(valueAsJsonText(missing), "undefined");
  EXPECT_STREQ(valueTypeName(missing), "undefined");
  const J obj = {{"a", 1}};
  EXPECT_EQ(valueAsText(obj.contains("b") ? &obj["b"] : nullptr), "undefined");
  EXPECT_EQ(valueAsText(nlohmann::json("x")), "x");
}

}  // namespace
}  // namespace zek
