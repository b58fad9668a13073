// Agent input as the host reads it: the value nlohmann's reader makes of the same text, each
// text at its own size, and a fault in nlohmann's words.
#include <gtest/gtest.h>

#include <string>

#include "bridge/json_reader.hpp"
#include "bridge/sorted_builder.hpp"
#include "bridge/wire.hpp"
#include "support/server_fixture.hpp"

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

// The most the builder held at once while it read `text`, and what it held at the end.
struct Held {
  std::size_t peak = 0, end = 0;
};
Held heldReading(std::string_view text) {
  SortedBuilder builder;
  if (!JsonReader<SortedBuilder>(text, builder).read()) {
    builder = SortedBuilder();
    Json::sax_parse(text, &builder);
  }
  return {builder.peak(), builder.held()};
}

// `times` parts, each with its number where `part` has a '#'.
std::string repeated(std::string_view part, std::size_t times) {
  std::string out;
  const std::size_t mark = part.find('#');
  for (std::size_t i = 0; i < times; ++i) {
    if (i) out += ',';
    if (mark == std::string_view::npos) {
      out.append(part);
    } else {
      out.append(part.substr(0, mark)).append(std::to_string(i)).append(part.substr(mark + 1));
    }
  }
  return out;
}

// The builder's count is the heap the value takes (never less, at most the allocator's
// rounding more), and a budget one byte under the most it held stops the read there, with
// nothing kept.
TEST(ParseAgentJsonBudget, StopsOneByteUnderWhatTheValueHolds) {
  const std::size_t depth = kMaxJsonDepth;
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"long list of small objects", "[" + repeated(R"({"x":12,"y":34})", 20000) + "]"},
      {"long text", R"({"name":")" + std::string(1'000'000, 'n') + R"(","short":"s"})"},
      {"deep nesting", std::string(depth, '[') + "1" + std::string(depth, ']')},
      {"object of many members", "{" + repeated(R"("member #":[1,2,3])", 5000) + "}"},
      {"read by nlohmann's reader", "\xEF\xBB\xBF[" + repeated(R"({"x":1})", 5000) + "]"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    const Held held = heldReading(text);
    const std::size_t before = testing::heap_in_use();
    {
      const Json value = parse_agent_json(text, held.peak);
      const std::size_t taken = testing::heap_in_use() - before;
      EXPECT_GE(held.end, taken * 9 / 10);
      EXPECT_LE(held.end, taken * 2);
      EXPECT_EQ(nlohmann::json(value), nlohmann::json::parse(text));
    }
    try {
      parse_agent_json(text, held.peak - 1);
      ADD_FAILURE() << "read past its budget";
    } catch (const AgentValuesOverBudget& e) {
      EXPECT_EQ(e.needed(), held.peak);
      EXPECT_EQ(e.budget(), held.peak - 1);
    }
    EXPECT_EQ(testing::heap_in_use(), before) << "a refused read keeps nothing";
  }
}

// A request refused for its values still names itself: once the values are let go, the rest of
// the text is read for the outermost object's id member (the last of repeated ones) when it is
// no list or object, never for one nested deeper.
TEST(ParseAgentJsonBudget, TheRefusalCarriesTheRequestsId) {
  const std::string list = "[" + repeated(R"({"x":#,"y":2,"color":"#00ff00"})", 20000) + "]";
  const struct {
    const char* what;
    std::string text;
    nlohmann::json id;
  } cases[] = {
      {"id first", R"({"id":7,"method":"m","params":{"pixels":)" + list + "}}", 7},
      {"id after the values", R"({"method":"m","params":{"pixels":)" + list + R"(},"id":7})", 7},
      {"a text id", R"({"params":)" + list + R"(,"id":"call-1"})", "call-1"},
      {"a null id", R"({"params":)" + list + R"(,"id":null})", nullptr},
      {"no id", R"({"params":)" + list + "}", nullptr},
      {"repeated ids", R"({"id":1,"params":)" + list + R"(,"id":2})", 2},
      {"an id that is an object", R"({"params":)" + list + R"(,"id":{"n":1}})", nullptr},
      {"an id nested deeper", R"({"params":{"pixels":)" + list + R"(,"id":3}})", nullptr},
      {"an id in a list", "[" + list + R"(,{"id":4}])", nullptr},
      {"the text broken after the id", R"({"id":5,"params":)" + list + ",}", 5},
      {"the text broken before the id", R"({"params":)" + list + R"(,,"id":6})", nullptr},
      {"read by nlohmann's reader",
       "\xEF\xBB\xBF"
       R"({"params":)" +
           list + R"(,"id":9})",
       9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = testing::heap_in_use();
    try {
      parse_agent_json(c.text, 1 << 20);
      ADD_FAILURE() << "read past its budget";
    } catch (const AgentValuesOverBudget& e) {
      EXPECT_EQ(e.budget(), 1u << 20);
      EXPECT_EQ(nlohmann::json(e.id()), c.id);
    } catch (const nlohmann::json::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(testing::heap_in_use(), before) << "a refused read keeps nothing";
  }
}

}  // namespace
}  // namespace zek
