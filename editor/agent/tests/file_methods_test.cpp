#include "agent_fixture.hpp"

namespace zek::test {
namespace {

using FileMethods = AgentFixture;

TEST_F(FileMethods, WithoutAHostFilesAndTargetingAreUnavailableAndNeverHang) {
  for (std::string method : {"openDocument", "saveDocument", "exportFile"}) {
    bool atOnce = true;
    auto out = call(method, {{"path", "/x.zek"}}, &atOnce);
    EXPECT_EQ(out.error(), "file access unavailable in this build") << method;
    EXPECT_FALSE(atOnce) << method;
  }
  EXPECT_EQ(error("setReference", {{"png", nullptr}}),
            "reference placement unavailable in this build");
}

TEST_F(FileMethods, TheHostGetsTheParamsTheTouchRevisionAndItsOwnLookup) {
  addTabs();
  EXPECT_EQ(ok("openDocument", {{"path", "/w/b.zek"}, {"extra", 1}}), (Json{{"done", true}}));
  EXPECT_EQ(host.calls.back().params, "/w/b.zek");

  // Saving an untouched document passes no touch revision; after an edit, the one before it.
  ok("saveDocument", {{"documentId", "tab-2"}});
  EXPECT_EQ(host.calls.back().documentId, Json("tab-2"));
  EXPECT_EQ(host.calls.back().touchRevision, std::nullopt);
  background.touch();
  ok("applyOp", {{"op", drawPixel("#ff0000", 0, 0, &background)}, {"documentId", "tab-2"}});
  ok("saveDocument", {{"documentId", "tab-2"}});
  EXPECT_EQ(host.calls.back().touchRevision, 1u);
  ok("saveDocument");
  EXPECT_EQ(host.calls.back().documentId, std::nullopt);

  // The router resolves the target of a save, but leaves an export's id to the host.
  const std::size_t before = host.calls.size();
  EXPECT_EQ(error("saveDocument", {{"documentId", "tab-9"}}),
            "unknown documentId: tab-9 (see zek_describe.tabs for open documents)");
  EXPECT_EQ(host.calls.size(), before);
  host.answer =
      fail("unknown documentId: tab-9 (open documents: tab-1, tab-2 — see zek_describe.tabs)");
  Json params{{"documentId", "tab-9"}, {"kind", "png"}, {"to", "a.png"}};
  EXPECT_EQ(error("exportFile", params), host.answer.error());
  EXPECT_EQ(host.calls.back().params, params);
  EXPECT_EQ(host.calls.back().documentId, Json("tab-9"));
}

TEST_F(FileMethods, TheReferenceHandlerActsOnTheActiveTabWithTheWholeParams) {
  Json seen;
  ReferenceDone pending;
  placeReference = [&](const Json& params, ReferenceDone done) {
    seen = params;
    pending = std::move(done);
  };
  std::optional<AgentOutcome> out;
  Json params{{"png", nullptr}, {"documentId", "tab-2"}};
  router->route(context(), "setReference", params,
                [&](AgentOutcome o) { out.emplace(std::move(o)); });
  EXPECT_EQ(seen, params);
  ASSERT_TRUE(pending);
  pending(Json{{"removed", true}});
  EXPECT_FALSE(out);  // handed on from a posted step
  scheduler.runPosted();
  ASSERT_TRUE(out && out->ok());
  EXPECT_EQ(**out, (Json{{"removed", true}}));
}

// Every id and name a request carries past the router is held to a length, the limit named,
// before any lookup or handler sees it.
TEST_F(FileMethods, IdsAndNamesPastTheirLengthAreRefusedNamingTheLimit) {
  bool placed = false;
  placeReference = [&](const Json&, ReferenceDone done) {
    placed = true;
    done(Json{{"placed", true}});
  };
  addTabs();
  const std::string id129(129, 'i'), name257(257, 'n');
  const auto tooLong = [](const char* param, const char* units, const char* limit) {
    return std::string("parameter '") + param + "' is too long: " + units +
           " characters, at most " + limit;
  };
  const Json stroke{{"op", "drawStroke"},
                    {"layerId", layer()},
                    {"points", Json::array({Json{{"x", 0}, {"y", 0}}})},
                    {"brush", {{"kind", "pattern"}, {"brushId", id129}}}};
  const std::vector<std::tuple<const char*, Json, std::string>> cases = {
      {"describe", {{"documentId", id129}}, tooLong("documentId", "129", "128")},
      {"undo", {{"documentId", id129}}, tooLong("documentId", "129", "128")},
      {"readPixels", {{"frameId", id129}}, tooLong("frameId", "129", "128")},
      {"readPixels", {{"layerId", id129}}, tooLong("layerId", "129", "128")},
      {"screenshot", {{"frameId", id129}}, tooLong("frameId", "129", "128")},
      {"applyOp", {{"op", stroke}}, tooLong("brushId", "129", "128")},
      {"setReference", {{"png", nullptr}, {"name", name257}}, tooLong("name", "257", "256")},
  };
  for (const auto& [method, params, message] : cases) {
    EXPECT_EQ(error(method, params), message) << method;
  }
  EXPECT_FALSE(placed);
  EXPECT_TRUE(ok("setReference", {{"png", nullptr}, {"name", std::string(256, 'n')}}).is_object());
  EXPECT_TRUE(placed);
}

}  // namespace
}  // namespace zek::test
