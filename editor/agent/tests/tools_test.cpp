/*
 * Tests the agent's tool list and the running of one tool call, first against a recording route
 * and then through the router. The first tests pin the names, their order and parts of the
 * schemas, because agents work from these as they stand. The CallAgentTool tests put a RouteLog
 * where the router would be, so they see which method and arguments a tool passes on and how a
 * prepared answer is wrapped. The ToolsThroughTheRouter tests use AgentFixture to check that real
 * answers and failures arrive in those same shapes.
 */
#include "agent/listener/agent_bridge_listener.hpp"
#include "agent/tools/agent_tools.hpp"

#include "agent_fixture.hpp"

namespace zek::test {
namespace {

// Looks a tool up by its exact name. A miss records a test failure and still returns a reference,
// to a null Json. That value and the list behind agentTools() are both static, so the reference
// stays valid after the call.
const Json& toolNamed(const std::string& name) {
  for (const auto& t : agentTools()) {
    if (t["name"] == name) return t;
  }
  static const Json none;
  ADD_FAILURE() << "no tool " << name;
  return none;
}

TEST(AgentTools, TwelveToolsInTheirOrderWithDocumentIdWhereverATabCanBeAimedAt) {
  std::vector<std::string> names;
  for (const auto& t : agentTools()) {
    names.push_back(t["name"]);
    const Json& schema = t["inputSchema"];
    EXPECT_EQ(schema["type"], "object");
    // These two schemas must not offer documentId, so contains() is compared with aims in both
    // directions: a documentId too many fails just as a missing one does.
    const bool aims = t["name"] != "zek_set_reference" && t["name"] != "zek_open_document";
    EXPECT_EQ(schema["properties"].contains("documentId"), aims) << t["name"];
    if (aims) {
      EXPECT_EQ(schema["properties"]["documentId"],
                (Json{{"type", "string"},
                      {"description",
                       "Target document: a tab id from zek_describe.tabs. Omit for "
                       "the active tab (the one the user is looking at)"}}));
    }
    EXPECT_FALSE(t["description"].get<std::string>().empty());
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "zek_describe", "zek_apply_op", "zek_apply_ops", "zek_read_pixels",
                       "zek_screenshot", "zek_export_spritesheet", "zek_set_reference", "zek_undo",
                       "zek_redo", "zek_open_document", "zek_save_document", "zek_export_file"}));
}

TEST(AgentTools, SchemasNameTheirRequiredMembersAndDomains) {
  // nullptr stands for a schema without a required key. value() falls back to a null Json when the
  // key is absent, and an empty array would not equal it.
  const std::vector<std::pair<std::string, Json>> required = {
      {"zek_apply_op", Json::array({"op"})},
      {"zek_apply_ops", Json::array({"ops"})},
      {"zek_set_reference", Json::array({"png"})},
      {"zek_open_document", Json::array({"path"})},
      {"zek_export_file", Json::array({"kind"})},
      {"zek_describe", nullptr},
      {"zek_undo", nullptr}};
  for (const auto& [name, list] : required) {
    EXPECT_EQ(toolNamed(name)["inputSchema"].value("required", Json()), list) << name;
  }
  const Json& png = toolNamed("zek_set_reference")["inputSchema"]["properties"]["png"];
  EXPECT_EQ(png["type"], Json::array({"string", "null"}));
  const Json& pixels = toolNamed("zek_read_pixels")["inputSchema"]["properties"];
  EXPECT_EQ(pixels["format"], (Json{{"type", "string"}, {"enum", Json::array({"index", "hex"})}}));
  const Json& sheet = toolNamed("zek_export_spritesheet")["inputSchema"]["properties"];
  EXPECT_EQ(sheet["listType"]["enum"], Json::array({"hash", "array"}));
  EXPECT_EQ(sheet["scale"], (Json{{"type", "integer"}, {"enum", Json::array({1, 2, 4, 8})}}));
  // The screenshot scale is a range where the sheet has fixed steps, so 3 fits this schema but not
  // the one above.
  EXPECT_EQ(toolNamed("zek_screenshot")["inputSchema"]["properties"]["scale"],
            (Json{{"type", "integer"}, {"minimum", 1}, {"maximum", 32}}));
  EXPECT_EQ(toolNamed("zek_apply_ops")["inputSchema"]["properties"]["ops"],
            (Json{{"type", "array"},
                  {"items", {{"type", "object"}}},
                  {"description", "Ops applied in order"}}));
  const std::string applyOp = toolNamed("zek_apply_op")["description"];
  // The head spans two sources: the first sentence comes from applyOpToolDescription(), the text
  // after the blank line is the start of opCatalogue(). The check thus covers the seam between
  // them.
  const std::string head =
      "Apply one operation to the document open in Zek Editor (undoable, applied live to the "
      "user's editor).\n\nOp is a JSON object discriminated by \"op\".";
  EXPECT_EQ(applyOp.substr(0, head.size()), head);
  EXPECT_NE(applyOp.find("- {op:'drawPixels', layerId, frameId?, pixels:[{x,y,color}], "
                         "palette?:'add'|'snap'|'reject'}"),
            std::string::npos);
}

// Records the method and params the adapter routes, and answers `answer`.
struct RouteLog {
  std::string method;
  // Empty until something is routed, so a call that never reached the route differs from one
  // routed with an empty object.
  std::optional<Json> params;
  AgentOutcome answer = Json{{"ok", true}, {"changed", 0}};
  // The returned function keeps a pointer to this log, so the log has to outlive it. It answers
  // before it returns and passes a copy of answer, which lets one log serve several calls.
  AgentRoute route() {
    return [this](const std::string& m, const Json& p, AgentDone done) {
      method = m;
      params = p;
      done(answer);
    };
  }
};

// Turns the callback into a return value. This needs a route that answers before callAgentTool
// returns, because the callback writes to the local out by reference. If done was not called by
// then, the result is the failure "no answer".
AgentOutcome callTool(const Json* name, const Json& args, RouteLog& log) {
  std::optional<AgentOutcome> out;
  callAgentTool(name, args, log.route(), [&](AgentOutcome o) { out.emplace(std::move(o)); });
  return out ? std::move(*out) : AgentOutcome(fail("no answer"));
}

TEST(CallAgentTool, UnknownNamesFailTheCallItselfWithoutRouting) {
  RouteLog log;
  // Each pair holds the name as sent and its text in the message. Matching is case-sensitive, and
  // 7 and null are refused because they are not strings.
  const std::vector<std::pair<Json, std::string>> names = {
      {"zek_nope", "zek_nope"}, {"ZEK_DESCRIBE", "ZEK_DESCRIBE"}, {7, "7"}, {nullptr, "null"}};
  for (const auto& [name, shown] : names) {
    EXPECT_EQ(callTool(&name, Json::object(), log).error(), "unknown tool: " + shown);
  }
  // A null pointer means the call had no name at all, which reads differently in the message from
  // a name that is JSON null.
  EXPECT_EQ(callTool(nullptr, Json::object(), log).error(), "unknown tool: undefined");
  // One log serves all five calls, so a single routed one would have left its method here.
  EXPECT_TRUE(log.method.empty());
}

TEST(CallAgentTool, ToolsPassOnlyTheirNamedMembersOrTheWholeArguments) {
  // Holds more members than the picking tools name, so one that slips through shows up. For
  // zek_apply_op, op and documentId pass while extra, ops and frameId must be dropped.
  const Json args{{"op", {{"op", "clearLayer"}}},
                  {"documentId", "tab-2"},
                  {"extra", true},
                  {"ops", Json::array()},
                  {"frameId", "f"}};
  struct Case {
    const char* tool;
    const char* method;
    Json params;
  };
  // Rows with args expect the whole object, extra included. zek_screenshot has no row, since its
  // answer takes the image path checked in the next test.
  const std::vector<Case> cases = {
      {"zek_describe", "describe", {{"documentId", "tab-2"}}},
      {"zek_apply_op", "applyOp", {{"op", args["op"]}, {"documentId", "tab-2"}}},
      {"zek_apply_ops", "applyOps", {{"ops", Json::array()}, {"documentId", "tab-2"}}},
      {"zek_undo", "undo", {{"documentId", "tab-2"}}},
      {"zek_redo", "redo", {{"documentId", "tab-2"}}},
      {"zek_read_pixels", "readPixels", args},
      {"zek_export_spritesheet", "exportSpriteSheet", args},
      {"zek_set_reference", "setReference", args},
      {"zek_open_document", "openDocument", args},
      {"zek_save_document", "saveDocument", args},
      {"zek_export_file", "exportFile", args},
  };
  for (const auto& c : cases) {
    // A fresh log for each row, so values recorded for the previous tool cannot satisfy the
    // checks.
    RouteLog log;
    const Json name = c.tool;
    ASSERT_TRUE(callTool(&name, args, log)) << c.tool;
    EXPECT_EQ(log.method, c.method);
    EXPECT_EQ(log.params, c.params) << c.tool;
  }
  // An absent documentId stays absent (null would name a tab).
  RouteLog log;
  const Json undo = "zek_undo";
  ASSERT_TRUE(callTool(&undo, {{"extra", 1}}, log));
  EXPECT_EQ(log.params, Json::object());
}

TEST(CallAgentTool, AnswersBecomeToolResults) {
  RouteLog log;
  const Json apply = "zek_apply_op";
  log.answer = Json{{"ok", true}, {"changed", 3}, {"layerId", "layer-1"}};
  EXPECT_EQ(*callTool(&apply, Json::object(), log),
            (Json{{"content",
                   Json::array({{{"type", "text"},
                                 {"text", R"({"ok":true,"changed":3,"layerId":"layer-1"})"}}})}}));
  // The method's failure comes back as a successful outcome, which is why it can be dereferenced.
  // The "Error: " prefix and isError mark it.
  log.answer = fail("op[2] failed: x (transaction rolled back)");
  EXPECT_EQ(*callTool(&apply, Json::object(), log),
            (Json{{"content",
                   Json::array({{{"type", "text"},
                                 {"text", "Error: op[2] failed: x (transaction rolled back)"}}})},
                  {"isError", true}}));
  log.answer = Json{{"png", "iVBOR"}, {"width", 16}, {"height", 8}, {"scale", 2}};
  const Json shot = "zek_screenshot";
  EXPECT_EQ(*callTool(&shot, Json::object(), log),
            (Json{{"content",
                   Json::array(
                       {{{"type", "image"}, {"data", "iVBOR"}, {"mimeType", "image/png"}},
                        {{"type", "text"}, {"text", R"({"width":16,"height":8,"scale":2})"}}})}}));
  EXPECT_EQ(toolTextResult("plain")["content"][0]["text"], "plain");
  // Members stay in the order given, b before a, and 100.0 is written as 100 while 1.5 keeps its
  // fraction.
  EXPECT_EQ(toolTextResult(Json{{"b", 1.5}, {"a", 100.0}})["content"][0]["text"],
            R"({"b":1.5,"a":100})");
}

// A long text answer is handed on, not copied, from the tool result into the host's envelope.
TEST(CallAgentTool, ATextAnswerTravelsIntoTheEnvelopeItself) {
  // Far too long for a string's inline buffer, so the letters are on the heap. A move keeps their
  // address and a copy would not, which makes comparing pointers a test for copying.
  std::string text(100000, 't');
  const char* letters = text.data();
  Json result = toolTextResult(Json(std::move(text)));
  // Generic because it reads both a Json and a nlohmann::json. get_ref gives the stored string
  // itself, where get would make a copy at another address.
  const auto textOf = [](const auto& tool) {
    return tool["content"][0]["text"].template get_ref<const std::string&>().data();
  };
  EXPECT_EQ(textOf(result), letters);
  const nlohmann::json envelope = responseEnvelope(AgentOutcome(std::move(result)));
  EXPECT_EQ(envelope["ok"], true);
  EXPECT_EQ(textOf(envelope["result"]), letters);
}

using ToolsThroughTheRouter = AgentFixture;

TEST_F(ToolsThroughTheRouter, FailuresInsideAToolAreErrorResultsAndListingAnswersTheTools) {
  addTabs();
  // The tab is looked up after the tool name was accepted, so its failure arrives as an error
  // result. The misspelt zek_Undo below fails the call itself.
  Json result = ok("callTool", {{"name", "zek_read_pixels"}, {"args", {{"documentId", "tab-9"}}}});
  EXPECT_EQ(result, toolErrorResult(
                        "unknown documentId: tab-9 (see zek_describe.tabs for open documents)"));
  EXPECT_EQ(ok("callTool", {{"name", "zek_undo"}}), toolTextResult(Json{{"undone", false}}));
  EXPECT_EQ(error("callTool", {{"name", "zek_Undo"}}), "unknown tool: zek_Undo");
  EXPECT_EQ(ok("listTools"), agentTools());

  // Starts as true so that the check passes only if the call clears it.
  bool atOnce = true;
  auto described = call("callTool", {{"name", "zek_describe"}}, &atOnce);
  EXPECT_FALSE(atOnce);
  ASSERT_TRUE(described);
  const std::string text = (*described)["content"][0]["text"];
  EXPECT_EQ(Json::parse(text)["width"], 8);
}

// The tool writes the layer list as text ahead of the rest; its answer reads as the method's.
TEST_F(ToolsThroughTheRouter, TheDescribeToolAnswersTheDescribeMethodsValueAsItsText) {
  addTabs();
  // Names that strain the JSON writer: a quote to escape, characters outside ASCII and a byte that
  // is not valid UTF-8. The tool and the method must write them alike.
  const Json ops = Json::array({Json{{"op", "addLayer"}, {"name", "quote \" \u00e9 \U0001F600"}},
                                Json{{"op", "addLayer"}, {"kind", "group"}, {"name", "G"}},
                                Json{{"op", "addLayer"}, {"name", "bad \xff byte"}}});
  ASSERT_TRUE(call("applyOps", {{"ops", ops}}));
  for (const Json& args : {Json::object(), Json{{"documentId", "tab-2"}}}) {
    const Json tool = ok("callTool", {{"name", "zek_describe"}, {"args", args}});
    EXPECT_EQ(tool, toolTextResult(ok("describe", args))) << args.dump();
  }
  // The three added layers and the one already there make 4, so the ops did land in the document
  // being described.
  EXPECT_EQ(active.doc().layers.size(), 4u);
}

}  // namespace
}  // namespace zek::test

namespace zek::test {
namespace {

TEST_F(ToolsThroughTheRouter, AScreenshotIsAnImageItemThenItsSizeAsText) {
  services.capture = standardAgentCapture();
  useServices();
  Json shot = ok("callTool", {{"name", "zek_screenshot"}, {"args", {{"scale", 2}}}});
  ASSERT_EQ(shot["content"].size(), 2u) << shot.dump();
  EXPECT_EQ(shot["content"][0]["type"], "image");
  EXPECT_EQ(shot["content"][0]["mimeType"], "image/png");
  EXPECT_EQ(shot["content"][0]["data"].get<std::string>().rfind("iVBORw0KGgo", 0), 0u);
  // 16 by 16 at scale 2 means a canvas of 8 by 8 pixels.
  EXPECT_EQ(shot["content"][1],
            (Json{{"type", "text"}, {"text", R"({"width":16,"height":16,"scale":2})"}}));
  // A scale that is not a number is refused, where it drew at 1 without a word.
  shot = ok("callTool", {{"name", "zek_screenshot"}, {"args", {{"scale", "big"}}}});
  // Arguments are not checked against the schema on the way in, so the method itself refuses the
  // scale, and its message comes back as an error result.
  EXPECT_EQ(shot, (Json{{"content",
                         {{{"type", "text"},
                           {"text",
                            "Error: parameter 'scale' must be a number of at least 1 (the "
                            "enlargement, default 8), got: \"big\""}}}},
                        {"isError", true}}));
}

}  // namespace
}  // namespace zek::test
