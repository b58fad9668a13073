// The agent context the shell builds over the controller reads the controller's latest state
// at every call.
#include <gtest/gtest.h>

#include "agent/listener/controller_context.hpp"
#include "agent/router/agent_router.hpp"
#include "agent_fixture.hpp"
#include "controller/tests/controller_fixture.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

// A shell with a document host and no describe context, counting its reference placements.
class CountingShell final : public AgentShell {
 public:
  DocumentHost* host = nullptr;
  int placements = 0;
  std::shared_ptr<const DescribeContext> describeContext() override { return nullptr; }
  void placeReference(const Json&, ReferenceDone) override { ++placements; }
  DocumentHost* documentHost() override { return host; }
};

TEST_F(ControllerTest, TheAgentContextSeesTheControllersLatestStateAndTheShellsHooks) {
  auto c = make();
  test::FakeHost fakeHost;
  DocumentHost* host = &fakeHost;
  CountingShell shell;
  shell.host = host;
  ControllerAgentContext agent(*c, &shell);
  EXPECT_EQ(agent.host(), host);
  EXPECT_EQ(agent.describeContext(), nullptr) << "no describe context was given";
  agent.setReference({}, {});
  EXPECT_EQ(shell.placements, 1);

  DocumentEditor tab(makeDocument(4, 4, {imageLayer("a"), imageLayer("b")}, 2));
  c->attachEditor(tab, CapturedDocView{"a", "f2", std::nullopt});
  c->tools().setCurrentColor("#00ff0080");
  EXPECT_EQ(&agent.editor(), &tab);
  EXPECT_EQ(agent.activeIds().layerId, "a");
  EXPECT_EQ(agent.activeIds().frameId, "f2");
  EXPECT_EQ(agent.colors().fg, "#00ff0080");
  EXPECT_EQ(agent.colors().bg, "#ffffff");

  EXPECT_FALSE(agent.selection());
  Selection sel;
  sel.add(-1, 0);  // off the canvas: left out
  sel.add(2, 3);
  sel.add(1, 1);
  c->selectionAndMove().setSelection(sel);
  auto pixels = agent.selection();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->points, (std::vector<PixelPoint>{{2, 3}, {1, 1}}));
  EXPECT_EQ(pixels->bounds, (Rect{1, 1, 2, 3}));

  // An agent edit past the controller: the hook keeps the active ids valid and rebuilds.
  const DocumentViewPtr before = c->view();
  tab.doc().layers.pop_back();
  tab.doc().frames.pop_back();
  agent.afterChange();
  EXPECT_EQ(c->activeLayerId(), "a");
  EXPECT_EQ(c->activeFrameId(), "f1");
  EXPECT_NE(c->view(), before);
}

TEST_F(ControllerTest, AnAgentReachingTheDocumentFoldsAMoveInProgressBackFirst) {
  auto c = make();
  DocumentEditor tab(makeDocument(4, 1, {imageLayer("a")}));
  *getCel(tab.doc(), "a", "f1")->pixels = {0, 1, 1, 0};
  c->attachEditor(tab, std::nullopt);
  ASSERT_TRUE(c->moveActions().beginMove(1, 0, false));
  ASSERT_EQ(*getCel(tab.doc(), "a", "f1")->pixels, (Bytes{0, 0, 0, 0}));
  ControllerAgentContext agent(*c);
  const Document& seen = agent.editor().doc();
  EXPECT_EQ(*getCel(seen, "a", "f1")->pixels, (Bytes{0, 1, 1, 0}))
      << "an agent never reads or writes the holes of a lift";
  EXPECT_FALSE(c->selectionAndMove().floating());
  EXPECT_EQ(tab.undoDepth(), 0u);
}

// A context with no shell tells agents that tabs, files and reference pictures are
// unavailable, and describes the document alone.
TEST_F(ControllerTest, WithoutAShellAgentsAreToldTabsFilesAndReferencesAreUnavailable) {
  auto c = make();
  ControllerAgentContext agent(*c);
  AgentRouter router(scheduler);
  auto run = [&](const std::string& method, const Json& params) {
    std::optional<AgentOutcome> out;
    router.route(agent, method, params, [&](AgentOutcome o) { out.emplace(std::move(o)); });
    scheduler.runPosted();
    return out ? std::move(*out) : AgentOutcome(fail("no answer"));
  };
  const struct {
    const char* method;
    Json params;
    const char* error;
  } cases[] = {
      {"setReference", {{"png", nullptr}}, "reference placement unavailable in this build"},
      {"openDocument", {{"path", "/x.zek"}}, "file access unavailable in this build"},
      {"saveDocument", Json::object(), "file access unavailable in this build"},
      {"undo", {{"documentId", "tab-1"}}, "documentId targeting unavailable in this build"},
  };
  for (const auto& k : cases) EXPECT_EQ(run(k.method, k.params).error(), k.error) << k.method;
  const AgentOutcome described = run("describe", Json::object());
  ASSERT_TRUE(described.ok()) << described.error();
  EXPECT_EQ((*described)["activeLayerId"], c->activeLayerId());
  EXPECT_FALSE(described->contains("tabs") || described->contains("reference"));
}

}  // namespace
}  // namespace zek
