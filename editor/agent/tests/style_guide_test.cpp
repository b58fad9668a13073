#include <gtest/gtest.h>

#include "agent/style/style_guide.hpp"

namespace zek::test {
namespace {

using J = AgentJson;

J rulesOf(const std::string& frontmatter) {
  auto parsed = parseStyleFile("---\n" + frontmatter + "\n---\n");
  return parsed.rules.value_or(J("no rules"));
}

TEST(StyleFrontmatter, ReadsTheYamlSubset) {
  struct Case {
    const char* line;
    J value;
  };
  const Case cases[] = {
      {"v: 16", 16},           {"v: \"16\"", "16"},
      {"v: yes", "yes"},       {"v: 0x10", "0x10"},
      {"v: 1e3", 1000},        {"v: -.5", -0.5},
      {"v: +2.", 2},           {"v: ~", nullptr},
      {"v: null", nullptr},    {"v: True", "True"},
      {"v: 'true'", "true"},   {"v: [a, 'b, c', ]", J::array({"a", "b, c", nullptr})},
      {"v: []", J::array()},   {"v: [a, b", "[a, b"},
      {"v: {a: 1}", "{a: 1}"}, {"v: red#2", "red#2"},
      {"v: 1 # note", 1},      {"v: don't # x", "don't # x"},
      {"\"v\": a:b", "a:b"},
  };
  for (const auto& c : cases) EXPECT_EQ(rulesOf(c.line), (J{{"v", c.value}})) << c.line;
}

TEST(StyleFrontmatter, NestsByIndentationAndSkipsWhatItCannotRead) {
  const J rules = rulesOf(
      "# comment\n"
      "outline:\n"
      "  width: 1\n"
      "  shape: square\n"
      "palette:\n"
      "  - 1\n"
      "  - \"two\"\n"
      "  -\n"
      "- x\n"
      "no colon here\n"
      "empty:\n"
      "size: 8\n"
      "size: 16");
  EXPECT_EQ(rules, J::parse(R"({"outline":{"width":1,"shape":"square"},"palette":[1,"two",null],
                               "empty":null,"size":16})"));
  // A line indented deeper than its siblings, without a parent, is skipped; a line indented
  // less than the first one ends the map.
  EXPECT_EQ(rulesOf("  a: 1\n      b: 2\n  c: 3\nd: 4"), (J{{"a", 1}, {"c", 3}}));
}

TEST(StyleFile, FencesDecideWhatIsFrontMatterAndWhatIsBody) {
  struct Case {
    std::string text;
    std::optional<J> rules;
    bool hasBody;
  };
  const Case cases[] = {
      {"---\n---\n", J::object(), false},
      {"\xEF\xBB\xBF---  \r\nsize: 2\r\n---\r\n\r\n", J{{"size", 2}}, false},
      {"---\rsize: 2\r---\rUse dark outlines.", J{{"size", 2}}, true},
      {"---\nsize: 2\n", std::nullopt, true},
      {"# Style\nsize: 2\n", std::nullopt, true},
      {"", std::nullopt, false},
  };
  for (const auto& c : cases) {
    auto parsed = parseStyleFile(c.text);
    EXPECT_EQ(parsed.rules, c.rules) << c.text;
    EXPECT_EQ(parsed.hasBody, c.hasBody) << c.text;
  }
  auto paths = parseStyleFile("---\ncanon: hero.zek\ntemplates: [a.zek, 3]\nsize: 1\n---");
  EXPECT_EQ(paths.canon, std::vector<std::string>{"hero.zek"});
  EXPECT_EQ(paths.templates, std::vector<std::string>{"a.zek"});
  EXPECT_EQ(paths.rules, (J{{"size", 1}}));
  EXPECT_EQ(parseStyleFile("---\ncanon: 3\n---").canon, std::vector<std::string>{});
}

TEST(StyleGuide, NearestFileWinsKeyByKey) {
  ParsedStyleFile nearer = parseStyleFile("---\noutline:\n  color: 3\npalette: [1, 2]\n---");
  ParsedStyleFile farther = parseStyleFile("---\noutline:\n  width: 1\npalette: [4]\nsize: 8\n---");
  ParsedStyleFile plain = parseStyleFile("just text");
  MergedStyle merged = mergeStyleGuides({nearer, plain, farther});
  EXPECT_EQ(merged.rules,
            J::parse(R"({"outline":{"width":1,"color":3},"palette":[1,2],"size":8})"));
  EXPECT_TRUE(mergeStyleGuides({plain}).rules.is_null());
  EXPECT_EQ(deepMergeRules(J{{"a", {{"b", 1}}}}, J{{"a", nullptr}}), (J{{"a", nullptr}}));
}

class StyleAttacher : public ::testing::Test {
 protected:
  std::vector<std::string> asked;
  Result<J> files = J::array();
  StyleGuideAttacher attach = makeStyleGuideAttacher(
      [this](const std::string& anchor, std::function<void(Result<J>)> done) {
        asked.push_back(anchor);
        done(files);
      });
  J run(std::optional<std::string> anchor) {
    std::optional<J> out;
    attach(J{{"width", 8}}, std::move(anchor), [&](AgentOutcome o) { out = *o; });
    return out.value_or(J("no answer"));
  }
};

TEST_F(StyleAttacher, AddsTheMergedStyleWithPathsMadeAbsolute) {
  files =
      J::array({J{{"path", "/p/game/ZEKSTYLE.md"}, {"text", "---\ncanon: hero.zek\n---"}},
                J{{"path", "/p/ZEKSTYLE.md"},
                  {"text", "---\ncanon: [hero.zek, /abs/x.zek]\ntemplates: ../t.zek\n---\nBody"}}});
  const J payload = run("/p/game/level.zek");
  EXPECT_EQ(asked, std::vector<std::string>{"/p/game/level.zek"});
  EXPECT_EQ(payload["width"], 8);
  EXPECT_EQ(payload["style"],
            (J{{"paths", {"/p/game/ZEKSTYLE.md", "/p/ZEKSTYLE.md"}},
               {"rules", J::object()},
               {"canon", {"/p/game/hero.zek", "/p/hero.zek", "/abs/x.zek"}},
               {"templates", {"/p/../t.zek"}},
               {"note",
                "Structured rules only (merged, nearest file wins) \xE2\x80\x94 read the files at "
                "`paths` nearest-first for the full style guide (natural-language rules and their "
                "rationale) before drawing new art in this project."}}));
}

TEST_F(StyleAttacher, LeavesThePayloadAloneWhenThereIsNothingToAdd) {
  EXPECT_EQ(run(std::nullopt), (J{{"width", 8}}));
  EXPECT_TRUE(asked.empty());  // an unsaved document is not looked up
  EXPECT_EQ(run("/p/a.zek"), (J{{"width", 8}}));
  files = fail("anchor must be an absolute path");
  EXPECT_EQ(run("a.zek"), (J{{"width", 8}}));
  files = J::array({J{{"path", 3}}});
  EXPECT_EQ(run("/p/a.zek"), (J{{"width", 8}}));
  files = J::array({J{{"path", "/p/ZEKSTYLE.md"}, {"text", "---\n---"}}});
  EXPECT_FALSE(run("/p/a.zek")["style"].contains("note"));
}

}  // namespace
}  // namespace zek::test
