// Loading a language file: what a broken file is told, and what a sound one renders.
#include <gtest/gtest.h>

#include "ui/strings/string_table.hpp"

namespace zek::strings {
namespace {

// One faulty pair of inputs for StringTable::parse: the language file's text, the argument file's
// text, and how the resulting message must begin.
struct BadFile {
  const char* language;
  const char* arguments;
  const char* error;
};

class StringTableParseErrors : public ::testing::TestWithParam<BadFile> {};

// Parsing has to fail, and the message is compared only over the length of the expected text. An
// expectation may therefore give just the opening of a message, as the {"x": 1} case does by
// stopping at "an object". On a mismatch the full message is printed.
TEST_P(StringTableParseErrors, NameTheFault) {
  const BadFile& c = GetParam();
  Result<StringTable> parsed = StringTable::parse(c.language, c.arguments);
  EXPECT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().substr(0, std::string(c.error).size()), c.error) << parsed.error();
}

// In the "fixd1" case the argument file declares "name", so the placeholder itself is known and
// the format is what gets reported. Without that declaration the input would resemble the case
// before it, which expects the unknown placeholder message.
INSTANTIATE_TEST_SUITE_P(
    Files, StringTableParseErrors,
    ::testing::Values(
        BadFile{"{\"a.b\": ", "{}", "the language file is not valid JSON"},
        BadFile{"[]", "{}", "the language file is not a JSON object"},
        BadFile{"{}", "nope", "the argument file is not valid JSON"},
        BadFile{R"({"a.b": 3})", "{}", R"(entry "a.b" must be a text or an object of texts)"},
        BadFile{R"({"a.b": {}})", "{}", R"(entry "a.b" must be a text or an object of texts)"},
        BadFile{R"({"a.b": {"x": 1}})", "{}", R"(entry "a.b" must be a text or an object)"},
        BadFile{R"({"a.b": "Hi {name}"})", "{}",
                R"(entry "a.b" uses the unknown placeholder "name")"},
        BadFile{R"({"a.b": "Hi {name|fixd1}"})", R"({"a.b": ["name"]})",
                R"(entry "a.b" uses the unknown format "fixd1")"},
        BadFile{R"({"a.b": "Hi"})", R"({"a.b": ["name"]})",
                R"(entry "a.b" never shows its argument "name")"},
        BadFile{R"({"a.b": "Hi"})", R"({"a.c": ["name"]})",
                R"(the argument file names the unknown key "a.c")"},
        BadFile{R"({"a.b": "Hi {n}"})", R"({"a.b": "n"})",
                R"(the arguments of "a.b" must be a list of names)"},
        BadFile{R"({"a.b": {"one": "x", "two": "y"}})", "{}",
                R"(entry "a.b" has variants but no rule chooses between them)"},
        BadFile{R"({"timelapse.spanDays": {"plain": "{days} d", "more": "{days} d {hours} h"}})",
                R"({"timelapse.spanDays": ["days", "hours"]})",
                R"(entry "timelapse.spanDays" must have the variants "withHours" and "plain")"}));

TEST(StringTableParse, SoundFileKeepsOrderAndRenders) {
  // "z.last" stands first so that a table sorted by key would fail the order check below.
  // "b.brace" declares no arguments, yet its braces must not be reported as unknown placeholders.
  Result<StringTable> parsed = StringTable::parse(
      R"({"z.last": "Z", "a.greet": "Hello {name}, {count|grouped} new", "b.brace": "{not one} {1}"})",
      R"({"a.greet": ["name", "count"]})");
  // Stops the test here on failure, because the value of a failed result must not be read.
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const StringTable& t = parsed.value();
  EXPECT_EQ(t.keys(), (std::vector<std::string>{"z.last", "a.greet", "b.brace"}));
  // The number 1200 passes through the "grouped" format and comes out as 1,200, while the name is
  // inserted as it is.
  EXPECT_EQ(t.format("a.greet", {"Ann", 1200}), "Hello Ann, 1,200 new");
  EXPECT_EQ(t.text("b.brace"), "{not one} {1}");
  EXPECT_TRUE(t.isFunction("a.greet"));
  EXPECT_FALSE(t.isFunction("z.last"));
}

}  // namespace
}  // namespace zek::strings
