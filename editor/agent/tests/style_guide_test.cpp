/*
 * Follows a style guide from text to payload. parseStyleFile splits a file into front matter
 * rules, canon and template paths, and a body; mergeStyleGuides joins several parsed files,
 * nearest first; the attacher looks files up from an anchor path and adds the merged result to a
 * payload. Unreadable input is skipped or kept as text, and a failed lookup leaves the payload as
 * it was.
 */
#include <gtest/gtest.h>

#include "core/util/json.hpp"

#include "agent/style/style_guide.hpp"

namespace zek::test {
namespace {

// The text "no rules" stands in for missing rules, so a comparison fails visibly instead of
// reading an empty optional.
Json rulesOf(const std::string& frontmatter) {
  auto parsed = parseStyleFile("---\n" + frontmatter + "\n---\n");
  return parsed.rules.value_or(Json("no rules"));
}

TEST(StyleFrontmatter, ReadsTheYamlSubset) {
  struct Case {
    const char* line;
    Json value;
  };
  // What does not match a known form stays text: "yes", "True", 0x10, an unclosed list, a braced
  // map. Quotes keep a number as text. A comma before "]" adds a null item, and "#" starts a
  // comment only in some places: "red#2" and "don't # x" are kept whole, while "1 # note" gives 1.
  const Case cases[] = {
      {"v: 16", 16},
      {"v: \"16\"", "16"},
      {"v: yes", "yes"},
      {"v: 0x10", "0x10"},
      {"v: 1e3", 1000},
      {"v: -.5", -0.5},
      {"v: +2.", 2},
      {"v: ~", nullptr},
      {"v: null", nullptr},
      {"v: True", "True"},
      {"v: 'true'", "true"},
      {"v: [a, 'b, c', ]", Json::array({"a", "b, c", nullptr})},
      {"v: []", Json::array()},
      {"v: [a, b", "[a, b"},
      {"v: {a: 1}", "{a: 1}"},
      {"v: red#2", "red#2"},
      {"v: 1 # note", 1},
      {"v: don't # x", "don't # x"},
      {"\"v\": a:b", "a:b"},
  };
  for (const auto& c : cases) EXPECT_EQ(rulesOf(c.line), (Json{{"v", c.value}})) << c.line;
}

TEST(StyleFrontmatter, NestsByIndentationAndSkipsWhatItCannotRead) {
  // "- x" stands at the outer level, so it is no item of palette and is skipped, like the line
  // without a colon. A key without a value gives null, and of two equal keys the last wins, hence
  // size 16.
  const Json rules = rulesOf(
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
  EXPECT_EQ(rules, Json::parse(R"({"outline":{"width":1,"shape":"square"},"palette":[1,"two",null],
                               "empty":null,"size":16})"));
  // A line indented deeper than its siblings, without a parent, is skipped; a line indented
  // less than the first one ends the map.
  EXPECT_EQ(rulesOf("  a: 1\n      b: 2\n  c: 3\nd: 4"), (Json{{"a", 1}, {"c", 3}}));
}

TEST(StyleFile, FencesDecideWhatIsFrontMatterAndWhatIsBody) {
  struct Case {
    std::string text;
    std::optional<Json> rules;
    bool hasBody;
  };
  // A byte order mark, blanks after a fence, and CRLF or lone CR line ends are all accepted.
  // Without a closing fence the whole text is body and there are no rules, which differs from the
  // empty object of an empty front matter. A body of blank lines counts as none.
  const Case cases[] = {
      {"---\n---\n", Json::object(), false},
      {"\xEF\xBB\xBF---  \r\nsize: 2\r\n---\r\n\r\n", Json{{"size", 2}}, false},
      {"---\rsize: 2\r---\rUse dark outlines.", Json{{"size", 2}}, true},
      {"---\nsize: 2\n", std::nullopt, true},
      {"# Style\nsize: 2\n", std::nullopt, true},
      {"", std::nullopt, false},
  };
  for (const auto& c : cases) {
    auto parsed = parseStyleFile(c.text);
    EXPECT_EQ(parsed.rules, c.rules) << c.text;
    EXPECT_EQ(parsed.hasBody, c.hasBody) << c.text;
  }
  // canon and templates are taken out of the rules. A single text becomes a list of one, and
  // entries that are not text, like the 3, are dropped.
  auto paths = parseStyleFile("---\ncanon: hero.zek\ntemplates: [a.zek, 3]\nsize: 1\n---");
  EXPECT_EQ(paths.canon, std::vector<std::string>{"hero.zek"});
  EXPECT_EQ(paths.templates, std::vector<std::string>{"a.zek"});
  EXPECT_EQ(paths.rules, (Json{{"size", 1}}));
  EXPECT_EQ(parseStyleFile("---\ncanon: 3\n---").canon, std::vector<std::string>{});
}

TEST(StyleGuide, NearestFileWinsKeyByKey) {
  ParsedStyleFile nearer = parseStyleFile("---\noutline:\n  color: 3\npalette: [1, 2]\n---");
  ParsedStyleFile farther = parseStyleFile("---\noutline:\n  width: 1\npalette: [4]\nsize: 8\n---");
  ParsedStyleFile plain = parseStyleFile("just text");
  // Order decides: the first file wins. Maps such as outline are joined key by key, but the nearer
  // palette list replaces the farther one whole.
  MergedStyle merged = mergeStyleGuides({nearer, plain, farther});
  EXPECT_EQ(merged.rules,
            Json::parse(R"({"outline":{"width":1,"color":3},"palette":[1,2],"size":8})"));
  EXPECT_TRUE(mergeStyleGuides({plain}).rules.is_null());
  // A null in the nearer file is a value and wins over the farther map.
  EXPECT_EQ(deepMergeRules(Json{{"a", {{"b", 1}}}}, Json{{"a", nullptr}}), (Json{{"a", nullptr}}));
}

class StyleAttacher : public ::testing::Test {
 protected:
  std::vector<std::string> asked;
  Result<Json> files = Json::array();
  // The lookup reads files when it is called, so a test can change files between runs. It answers
  // at once, which lets run() return the result directly.
  StyleGuideAttacher attach = makeStyleGuideAttacher(
      [this](const std::string& anchor, std::function<void(Result<Json>)> done) {
        asked.push_back(anchor);
        done(files);
      });
  Json run(std::optional<std::string> anchor) {
    std::optional<Json> out;
    attach(Json{{"width", 8}}, std::move(anchor), [&](AgentOutcome o) { out = *o; });
    // Tells an attacher that never calls back from one that returns the payload unchanged.
    return out.value_or(Json("no answer"));
  }
};

TEST_F(StyleAttacher, AddsTheMergedStyleWithPathsMadeAbsolute) {
  files = Json::array(
      {Json{{"path", "/p/game/ZEKSTYLE.md"}, {"text", "---\ncanon: hero.zek\n---"}},
       Json{{"path", "/p/ZEKSTYLE.md"},
            {"text", "---\ncanon: [hero.zek, /abs/x.zek]\ntemplates: ../t.zek\n---\nBody"}}});
  const Json payload = run("/p/game/level.zek");
  EXPECT_EQ(asked, std::vector<std::string>{"/p/game/level.zek"});
  EXPECT_EQ(payload["width"], 8);
  // Relative paths are joined to the folder of the file that names them, so hero.zek appears once
  // for each folder. Absolute paths stay, and "../" is not resolved.
  EXPECT_EQ(
      payload["style"],
      (Json{{"paths", {"/p/game/ZEKSTYLE.md", "/p/ZEKSTYLE.md"}},
            {"rules", Json::object()},
            {"canon", {"/p/game/hero.zek", "/p/hero.zek", "/abs/x.zek"}},
            {"templates", {"/p/../t.zek"}},
            {"note",
             "Structured rules only (merged, nearest file wins) \xE2\x80\x94 read the files at "
             "`paths` nearest-first for the full style guide (natural-language rules and their "
             "rationale) before drawing new art in this project."}}));
}

TEST_F(StyleAttacher, LeavesThePayloadAloneWhenThereIsNothingToAdd) {
  EXPECT_EQ(run(std::nullopt), (Json{{"width", 8}}));
  EXPECT_TRUE(asked.empty());  // an unsaved document is not looked up
  EXPECT_EQ(run("/p/a.zek"), (Json{{"width", 8}}));
  files = fail("anchor must be an absolute path");
  EXPECT_EQ(run("a.zek"), (Json{{"width", 8}}));
  // An entry with a path that is no text, and with no text of its own, is ignored.
  files = Json::array({Json{{"path", 3}}});
  EXPECT_EQ(run("/p/a.zek"), (Json{{"width", 8}}));
  files = Json::array({Json{{"path", "/p/ZEKSTYLE.md"}, {"text", "---\n---"}}});
  // Neither rules nor a body are given here, so the note that sends the reader to the files is not
  // added.
  EXPECT_FALSE(run("/p/a.zek")["style"].contains("note"));
}

}  // namespace
}  // namespace zek::test
