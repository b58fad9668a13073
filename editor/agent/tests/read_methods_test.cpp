/*
 * Sends describe, readPixels, screenshot and exportSpriteSheet requests through the router and
 * checks payloads and exact refusal messages. ok() gives the payload of a request that must
 * succeed, error() the message of one that must fail. Each test sets up the fixture state it
 * needs: addTabs() makes tab-1 the active document and tab-2 a background one, and stubs put into
 * services are followed by useServices() before the requests that need them.
 */
#include "agent_fixture.hpp"

namespace zek::test {
namespace {

using ReadMethods = AgentFixture;

// Keeps the object's own iteration order, which the describe test relies on to check where keys
// stand and not just that they exist.
std::vector<std::string> keys(const Json& object) {
  std::vector<std::string> out;
  for (auto it = object.begin(); it != object.end(); ++it) out.push_back(it.key());
  return out;
}

// What a request names and the router refuses is quoted by a short prefix, never whole.
TEST_F(ReadMethods, RefusalsQuoteAShortPrefixOfAHugeValue) {
  // 1 << 20 is 1,048,576 characters, of which the message may keep 64 and an ellipsis.
  const std::string huge(1 << 20, 'x');
  const std::string prefix(64, 'x');
  addTabs();
  EXPECT_EQ(error(huge), "unknown method: " + prefix + "\u2026");
  EXPECT_EQ(error("callTool", {{"name", huge}}), "unknown tool: " + prefix + "\u2026");
  // 100 characters are enough to pass the limit of 64, so the id is cut as well.
  EXPECT_EQ(error("screenshot", {{"frameId", std::string(100, 'x')}}),
            "unknown frame: " + prefix + "\u2026");
  EXPECT_EQ(error("applyOp", {{"op", {{"op", huge}}}}), "unknown op: " + prefix + "\u2026");
}

// An id that names no tab is shown as it is (a text bare, null as "null"); a value that
// cannot be an id at all is named by its type (a list as "object").
TEST_F(ReadMethods, UnknownMethodsAndTargetsAreRefusedNamingTheValueOrItsType) {
  // Names match exactly, so "Undo" is unknown although "undo" is a method. An empty name leaves
  // nothing after the colon.
  for (std::string method : {"nope", "", "Undo", "mcp:request"}) {
    EXPECT_EQ(error(method), "unknown method: " + method);
  }
  // Comes before addTabs() on purpose: without tabs even "tab-1" cannot be targeted, and the
  // message differs from that for an unknown id.
  EXPECT_EQ(error("describe", {{"documentId", "tab-1"}}),
            "documentId targeting unavailable in this build");
  addTabs();
  const auto unknown = [](const std::string& shown) {
    return "unknown documentId: " + shown + " (see zek_describe.tabs for open documents)";
  };
  const auto wrongType = [](const std::string& type) {
    return "documentId must be a string (a tab id from zek_describe.tabs), got: " + type;
  };
  // null counts as an id that matches no tab, not as a wrong type.
  const std::vector<std::pair<Json, std::string>> ids = {
      {nullptr, unknown("null")},
      {"tab-9", unknown("tab-9")},
      {Json::object({{"id", "tab-1"}}), wrongType("object")},
      {7, wrongType("number")},
      {true, wrongType("boolean")},
      {Json::array({"tab-1"}), wrongType("object")}};
  for (const auto& [id, message] : ids) {
    // applyOp is sent without an op here and still reports the documentId, so the target is
    // checked before the method's own parameters.
    for (const char* method : {"readPixels", "applyOp", "undo", "describe"}) {
      EXPECT_EQ(error(method, {{"documentId", id}}), message) << method << " " << id.dump();
    }
  }
}

TEST_F(ReadMethods, ReadPixelsTakesTheParamsAsGivenOnTheTarget) {
  addTabs();
  ok("applyOp", {{"op", drawPixel("#0000ff", 2, 1, &background)}, {"documentId", "tab-2"}});
  EXPECT_EQ(background.doc().frames.size(), 1u);
  Json read = ok("readPixels", {{"documentId", "tab-2"}, {"format", "hex"}});
  EXPECT_EQ(read["format"], "hex");
  // Rows are the outer list, so the pixel drawn at 2, 1 is read at [1][2].
  EXPECT_EQ(read["pixels"][1][2], "#0000ff");
  // Without a format the value is a palette index, not a hex text.
  EXPECT_EQ(ok("readPixels")["pixels"][1][2], 0);  // the active document is untouched
  // The format is not checked: an odd value is accepted and comes back as given.
  EXPECT_EQ(ok("readPixels", {{"format", 5}})["format"], 5);
  EXPECT_EQ(error("readPixels", {{"frameId", "frame-x"}}), "unknown frame: frame-x");
  // A null layerId is refused, not taken as left out.
  EXPECT_EQ(error("readPixels", {{"layerId", nullptr}}), "unknown layer: null");
}

TEST_F(ReadMethods, DescribeOfTheActiveTabAddsWhatTheUserSeesAndTheTabs) {
  addTabs();
  selection = SelectionPixels{{{1, 1}}, {1, 1, 1, 1}};
  brushes = {{"brush-1", "Dots", 2, 1, {std::nullopt, std::nullopt}}};
  describeContext = std::make_shared<DescribeContext>();
  describeContext->documentPath = "/work/a.zek";
  // The fields are id, title, active, path and dirty, as the check of tabs[1] below shows.
  describeContext->tabs = {{"tab-1", "a.zek", true, "/work/a.zek", true},
                           {"tab-2", "untitled-2", false, std::nullopt, false}};
  describeContext->reference = {{"name", "rough"}};

  // Starts as true so that the check below fails unless the call itself sets it to false.
  bool atOnce = true;
  auto out = call("describe", Json::object(), &atOnce);
  EXPECT_FALSE(atOnce);  // answered from a posted step
  ASSERT_TRUE(out) << out.error();
  const Json& d = *out;
  auto names = keys(d);
  const std::vector<std::string> tail = {"activeLayerId", "activeFrameId", "selection",
                                         "brushes",       "activeColor",   "document",
                                         "documentId",    "tabs",          "reference"};
  // Guards the iterator arithmetic below, which would step before the first name if there were
  // fewer keys than in tail.
  ASSERT_GE(names.size(), tail.size());
  // These keys must come last and in this order, behind the document's own, which begin with
  // "width".
  EXPECT_EQ(std::vector<std::string>(names.end() - tail.size(), names.end()), tail);
  EXPECT_EQ(names.front(), "width");
  EXPECT_EQ(d["selection"], (Json{{"count", 1},
                                  {"bounds", {{"x", 1}, {"y", 1}, {"w", 1}, {"h", 1}}},
                                  {"points", Json::array({{{"x", 1}, {"y", 1}}})}}));
  // Only id, name and size are listed; the cells of the brush are left out.
  EXPECT_EQ(d["brushes"], Json::array({{{"id", "brush-1"}, {"name", "Dots"}, {"w", 2}, {"h", 1}}}));
  EXPECT_EQ(d["activeColor"], (Json{{"fg", "#ff0000"}, {"bg", "#ffffff"}}));
  EXPECT_EQ(d["document"], (Json{{"path", "/work/a.zek"}, {"dirty", true}}));
  EXPECT_EQ(d["documentId"], "tab-1");
  // A tab without a file keeps its "path" key, with null as value.
  EXPECT_EQ(d["tabs"][1], (Json{{"id", "tab-2"},
                                {"title", "untitled-2"},
                                {"active", false},
                                {"path", nullptr},
                                {"dirty", false}}));
  EXPECT_EQ(d["reference"], (Json{{"name", "rough"}}));
}

TEST_F(ReadMethods, DescribeOfABackgroundTabReportsItsFirstLayerAndFrameAndNoSelection) {
  addTabs();
  selection = SelectionPixels{{{1, 1}}, {1, 1, 1, 1}};
  describeContext = std::make_shared<DescribeContext>();
  describeContext->documentPath = "/work/a.zek";
  describeContext->tabs = {{"tab-1", "a.zek", true, "/work/a.zek", false},
                           {"tab-2", "b.zek", false, "/work/b.zek", true}};
  describeContext->reference = {{"name", "rough"}};
  std::optional<std::string> anchor;
  // The stub records the path it is handed, which shows whose file the style lookup starts from,
  // and adds a "style" key to prove that its payload is the one returned.
  services.attachStyleGuide = [&](Json payload, std::optional<std::string> at, AgentDone done) {
    anchor = at;
    payload["style"] = {{"paths", Json::array()}};
    done(std::move(payload));
  };
  useServices();

  Json d = ok("describe", {{"documentId", "tab-2"}});
  EXPECT_EQ(d["activeLayerId"], background.doc().layers[0].id);
  EXPECT_EQ(d["activeFrameId"], background.doc().frames[0].id);
  // A selection is set above, but it belongs to the active tab and must not show up here.
  EXPECT_TRUE(d["selection"].is_null());
  EXPECT_EQ(d["document"], (Json{{"path", "/work/b.zek"}, {"dirty", true}}));
  EXPECT_EQ(d["documentId"], "tab-2");
  EXPECT_EQ(d["reference"], (Json{{"name", "rough"}}));  // the active tab's, whichever is aimed at
  EXPECT_TRUE(d.contains("style"));
  EXPECT_EQ(anchor, "/work/b.zek");

  // A tab the shell does not list yet: the active tab's document and no documentId.
  host.tabs["tab-3"] = {&background, false, std::nullopt};
  d = ok("describe", {{"documentId", "tab-3"}});
  EXPECT_EQ(d["document"], (Json{{"path", "/work/a.zek"}, {"dirty", false}}));
  EXPECT_FALSE(d.contains("documentId"));
  EXPECT_EQ(anchor, "/work/a.zek");

  // Without a describe context the payload has no tabs and no document.
  describeContext.reset();
  d = ok("describe");
  EXPECT_FALSE(d.contains("tabs") || d.contains("document") || d.contains("reference"));
  // The anchor was "/work/a.zek" before, so the stub was called again, this time without a path.
  EXPECT_EQ(anchor, std::nullopt);
}

TEST_F(ReadMethods, ScreenshotChecksTheFrameBeforeDrawingAndDefaultsFrameAndScale) {
  // Comes before any stub is installed: a missing service gives a refusal of its own.
  EXPECT_EQ(error("screenshot"), "screenshots unavailable in this build");
  EXPECT_EQ(error("exportSpriteSheet"), "sprite sheets unavailable in this build");
  std::vector<std::pair<std::string, Json>> shots;
  services.capture.renderScreenshot = [&](const DocumentEditor&, const std::string& frameId,
                                          const Json& scale) -> AgentOutcome {
    shots.emplace_back(frameId, scale);
    return Json{{"png", "AAAA"}, {"width", 8}, {"height", 8}, {"scale", 1}};
  };
  Json sheetParams;
  services.capture.buildSpriteSheet = [&](const DocumentEditor&,
                                          const Json& params) -> AgentOutcome {
    sheetParams = params;
    // The builder's failure must reach the caller word for word.
    return fail("no frames to export (check frameIds against zek_describe)");
  };
  useServices();
  EXPECT_EQ(error("screenshot", {{"frameId", "frame-x"}}), "unknown frame: frame-x");
  EXPECT_EQ(error("screenshot", {{"frameId", nullptr}}), "unknown frame: null");
  // Both refused frames must stop the request before the renderer is called.
  EXPECT_TRUE(shots.empty());
  ok("screenshot");
  ok("screenshot", {{"frameId", frame()}, {"scale", 2.5}});
  // Without parameters the renderer gets the current frame and scale 8. The 2.5 arrives unrounded.
  EXPECT_EQ(shots, (std::vector<std::pair<std::string, Json>>{{frame(), 8}, {frame(), 2.5}}));
  EXPECT_EQ(error("exportSpriteSheet", {{"frameIds", Json::array({"x"})}}),
            "no frames to export (check frameIds against zek_describe)");
  EXPECT_EQ(sheetParams, (Json{{"frameIds", Json::array({"x"})}}));
}

// A scale that is no number, or no enlargement, would have drawn at 1 without a word.
TEST_F(ReadMethods, ScreenshotRefusesAScaleThatIsNoNumberOrBelowOne) {
  int shots = 0;
  services.capture.renderScreenshot = [&](const DocumentEditor&, const std::string&,
                                          const Json&) -> AgentOutcome {
    ++shots;
    return Json{{"png", "AAAA"}, {"width", 8}, {"height", 8}, {"scale", 1}};
  };
  useServices();
  const std::string start =
      "parameter 'scale' must be a number of at least 1 (the enlargement, default 8), got: ";
  const struct {
    Json scale;
    // The value as JSON text, so the string "8" appears with its quotes and can be told from the
    // number.
    const char* shown;
  } refused[] = {
      {"8", "\"8\""},         {nullptr, "null"}, {true, "true"}, {Json::array({8}), "[8]"},
      {Json::object(), "{}"}, {0, "0"},          {-2, "-2"},     {0.5, "0.5"}};
  for (const auto& c : refused) {
    EXPECT_EQ(error("screenshot", {{"scale", c.scale}}), start + c.shown) << c.scale.dump();
  }
  EXPECT_EQ(shots, 0);
  // Fractions from 1 upwards are accepted, and so is 64, well above the default of 8.
  for (const Json& scale : {Json(1), Json(2.9), Json(8), Json(32), Json(64)}) {
    ok("screenshot", {{"scale", scale}});
  }
  EXPECT_EQ(shots, 5);
}

}  // namespace
}  // namespace zek::test
