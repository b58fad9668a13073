// Agent input as the host reads it: the value nlohmann's reader makes of the same text, each
// text at its own size, and a fault in nlohmann's words.
#include <gtest/gtest.h>

#include <string>

#include "bridge/wire.hpp"

namespace zek {
namespace {

// The value as nlohmann::json::parse reads it, or its fault; the same for parse_agent_json.
std::string readByNlohmann(const std::string& text) {
  try {
    return nlohmann::json::parse(text).dump();
  } catch (const nlohmann::json::exception& e) {
    return std::string("fault: ") + e.what();
  }
}

std::string readForAgents(const std::string& text) {
  try {
    return nlohmann::json(parse_agent_json(text)).dump();
  } catch (const nlohmann::json::exception& e) {
    return std::string("fault: ") + e.what();
  }
}

TEST(ParseAgentJson, ReadsAsNlohmannReadsTheSameText) {
  const std::string cases[] = {
      // values
      R"({"b":1,"a":[true,false,null],"c":{"d":{}}})",
      "  [ 1 , -2 , 0 , -0 , 1.5 , 1e3 , -1E-2 , 1.0 ]  ",
      R"("\u00e9\ud83d\ude00\n\t\/\\\"\b\f\r\u0000")", R"({"a":1,"a":2})", "18446744073709551615",
      "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "1e-400", "0.1e+2",
      "\xEF\xBB\xBF{}", "\"\xC3\xA9\xF0\x9F\x98\x80\x7F\"", "[]", "[[[]]]", "\"\"",
      "{\"k\":\"v\"}\r\n",
      // faults
      "", " ", "{", "[1,]", R"({"a"})", R"({"a":1,})", "01", "-", "1.", "1e", ".5", "tru", "nul",
      "\"abc", "\"\x01\"", R"("\x")", R"("\ud83d")", R"("\ude00")", R"("\ud83dx")",
      R"("\ud83d\u0041")", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
      "\"\xE3\x81\"", "\"\\", "1e400", "[1] x", R"({"a":1}{})", "[1 2]", "{1:2}", R"("\u12G4")",
      "[-]", "{\"a\":1 \"b\":2}", "\"\xFF\""};
  for (const auto& text : cases) EXPECT_EQ(readForAgents(text), readByNlohmann(text)) << text;
}

TEST(ParseAgentJson, TextsAreMadeAtTheirSizeAndDeepNestingIsRefused) {
  const std::string name(3'000'000, 'n');
  const Json read = parse_agent_json(R"({"name":")" + name + R"(","with":"a\n)" + name + "\"}");
  EXPECT_EQ(read["name"].get_ref<const std::string&>(), name);
  EXPECT_EQ(read["name"].get_ref<const std::string&>().capacity(), name.size());
  EXPECT_EQ(read["with"].get_ref<const std::string&>(), "a\n" + name);
  EXPECT_LE(read["with"].get_ref<const std::string&>().capacity(), name.size() + 3);

  const std::string deep =
      std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
  EXPECT_EQ(readForAgents(deep).substr(0, 60),
            "fault: [json.exception.out_of_range.408] nesting deeper than");
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_EQ(readForAgents(deepest), readByNlohmann(deepest));
}

// Texts of 100 MB, past what the fuzzer can try, each made once at no more than its length.
TEST(ParseAgentJson, HundredMegabyteTextsAreReadWhole) {
  const std::string body(100'000'000, 'x');
  const struct {
    std::string text, value;
  } values[] = {
      {'"' + body + '"', body},
      {'"' + body + R"(\u00e9")", body + "\xC3\xA9"},
      {R"(["\ud83d\ude00)" + body + "\"]", "\xF0\x9F\x98\x80" + body},
  };
  for (const auto& [text, value] : values) {
    const Json read = parse_agent_json(text);
    const std::string& got = (read.is_array() ? read[0] : read).get_ref<const std::string&>();
    EXPECT_TRUE(got == value) << text.substr(text.size() - 8);
    EXPECT_LE(got.capacity(), text.size());
  }
}

}  // namespace
}  // namespace zek
