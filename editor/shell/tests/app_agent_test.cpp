// Agent requests reach the shell through the host's event and come back through mcp_respond:
// an edit lands on the active tab, which turns dirty and shows it.
#include "agent/testing/fake_listener.hpp"
#include "app_fixture.hpp"
#include "bridge/bridge_state.hpp"
#include "bridge/value_budget.hpp"
#include "canvas/view/canvas_view.hpp"
#include "core/model/new_document.hpp"
#include "core/testing/heap_blocks.hpp"
#include "formats/zek/document_file.hpp"
#include "lib/app/agent_transport.hpp"

namespace zek::testing {
namespace {

using AppAgent = AppTest;

TEST_F(AppAgent, AnAgentEditLandsOnTheActiveTabMarksItDirtyAndIsShown) {
  host::installAgentTransport(builder);
  start();
  auto bridge = road.app.state<BridgeState>();
  ASSERT_TRUE(bridge);
  std::optional<nlohmann::json> answer;
  bridge->insert(1, [&](nlohmann::json v) { answer = std::move(v); });
  const std::string layerId = app->controller().activeLayerId();
  const nlohmann::json op{{"op", "drawPixels"},
                          {"layerId", layerId},
                          {"palette", "add"},
                          {"pixels", {{{"x", 0}, {"y", 0}, {"color", "#ff0000"}}}}};
  ASSERT_FALSE(road.app.emitEvent(
      "mcp:request", {{"id", 1},
                      {"method", "callTool"},
                      {"params", {{"name", "zek_apply_op"}, {"args", {{"op", op}}}}}}));
  platform.mainThread->drain();  // the host's queue onto the UI thread
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["ok"], true) << answer->dump();
  EXPECT_EQ((*answer)["result"]["content"][0]["text"], R"({"ok":true,"changed":1})");
  EXPECT_TRUE(active().dirty());
  window.resize(900, 800);
  window.show();
  CanvasView& canvas = app->canvasView();
  const QImage shown = canvas.grab().toImage();  // draws the view as the next paint would
  EXPECT_EQ(shown.pixelColor(canvas.artboard().topLeft() + QPoint(2, 2)), QColor(255, 0, 0));
}

TEST_F(AppAgent, TheListenerIsMountedOverTheControllerForTheShellsLife) {
  FakeAgentListener listener;
  agentListener = &listener;
  start();
  ASSERT_EQ(listener.mounts, 1);
  ASSERT_TRUE(listener.context);
  AgentContext& agent = *listener.context;
  EXPECT_EQ(&agent.editor(), active().editor.get());
  ASSERT_TRUE(agent.describeContext());
  EXPECT_EQ(agent.describeContext()->tabs.size(), 1u);
  app->runCommand("onNewTab");
  EXPECT_EQ(&agent.editor(), active().editor.get()) << "the context follows the active tab";
  EXPECT_EQ(agent.describeContext()->tabs.size(), 2u);
  app.reset();
  EXPECT_EQ(listener.unmounts, 1);
}

// Runs one tool through the host's relay and answers the text of its result (errors start
// with "Error: ").
struct ToolCaller {
  host::AppHandle& app;
  host::testing::FakeMainThread& mainThread;
  FakeScheduler& scheduler;
  std::uint64_t next = 100;
  std::string operator()(const std::string& name, const nlohmann::json& args) {
    auto bridge = app.state<BridgeState>();
    std::optional<nlohmann::json> answer;
    const std::uint64_t id = next++;
    bridge->insert(id, [&](nlohmann::json v) { answer = std::move(v); });
    EXPECT_FALSE(app.emitEvent(
        "mcp:request",
        {{"id", id}, {"method", "callTool"}, {"params", {{"name", name}, {"args", args}}}}));
    for (int i = 0; i < 10 && !answer; ++i) {
      mainThread.drain();
      scheduler.runPosted();
    }
    if (!answer) return "no answer";
    return (*answer)["result"]["content"][0]["text"].get<std::string>();
  }
};

TEST_F(AppAgent, FileToolsOpenSaveAndExportThroughTheHostsCommands) {
  host::installAgentTransport(builder);
  start();
  ToolCaller call{road.app, *platform.mainThread, scheduler};
  const std::string doc = path("art/hero.zek");
  host::testing::writeText(doc, documentFileText(writeDocumentFile(newDocument(4, 4))));

  EXPECT_EQ(call("zek_open_document", {{"path", doc}}),
            R"({"documentId":"tab-2","path":")" + doc + R"(","alreadyOpen":false})");
  app->runCommand("onNewTab");  // the opened document is now in the background
  const std::string layerId = app->tabs().findTab("tab-2")->editor->doc().layers[0].id;
  const nlohmann::json op{{"op", "drawPixels"},
                          {"layerId", layerId},
                          {"palette", "add"},
                          {"pixels", {{{"x", 1}, {"y", 1}, {"color", "#ff0000"}}}}};
  EXPECT_EQ(call("zek_apply_op", {{"documentId", "tab-2"}, {"op", op}}),
            R"({"ok":true,"changed":1})");
  EXPECT_EQ(
      call("zek_export_file", {{"documentId", "tab-2"}, {"kind", "png"}, {"to", "out/a.png"}}),
      R"({"written":[")" + path("art/out/a.png") + R"("]})");
  EXPECT_TRUE(std::filesystem::is_regular_file(path("art/out/a.png")));

  // While the user holds lifted pixels on that document, the agent may not save it.
  app->tabs().activateTab("tab-2");
  EditorController& c = app->controller();
  ASSERT_TRUE(c.moveActions().beginMove(1, 1, false).has_value());
  EXPECT_EQ(call("zek_save_document", {{"documentId", "tab-2"}}),
            "Error: the user is in the middle of an edit on this document (floating pixels or an "
            "open transform or tween session) \xE2\x80\x94 ask them to commit or cancel it first, "
            "then save");
  EXPECT_TRUE(app->tabs().findTab("tab-2")->dirty());
  c.clipboardActions().commitFloating();
  EXPECT_EQ(call("zek_save_document", {{"documentId", "tab-2"}}), R"({"path":")" + doc + R"("})");
  EXPECT_FALSE(app->tabs().findTab("tab-2")->dirty());
  auto saved = parseDocumentFileText(host::testing::readText(doc));
  ASSERT_TRUE(saved);
  auto back = readDocumentFile(*saved);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->palette.colors.size(), 2u) << "the agent's colour is in the file";

  // The file replaced by a link to one this editor never opened: the save is refused, and the
  // agent is told why.
  const std::string elsewhere = path("elsewhere/other.zek");
  host::testing::writeText(elsewhere, "{}");
  std::filesystem::remove(doc);
  std::filesystem::create_symlink(elsewhere, doc);
  app->controller().layerActions().renameLayer(layerId, "moved");  // dirty again
  EXPECT_EQ(call("zek_save_document", {{"documentId", "tab-2"}}),
            "Error: save failed: forbidden path: " + doc +
                " (it leads through a symbolic link to " + elsewhere +
                ", which this editor never opened or was given)");
  EXPECT_EQ(host::testing::readText(elsewhere), "{}");
}

// The host learns the pixel bytes of the largest open document as tabs open and close and as a
// document grows, also in the background, and its budget for an agent's values follows.
TEST_F(AppAgent, TheHostsValueBudgetFollowsTheLargestOpenDocument) {
  host::installAgentTransport(builder);
  start();
  auto bridge = road.app.state<BridgeState>();
  ToolCaller call{road.app, *platform.mainThread, scheduler};
  const Document& first = active().editor->doc();
  const std::uint64_t small = static_cast<std::uint64_t>(first.width) * first.height;
  ASSERT_EQ(first.layers.size(), 1u);
  EXPECT_EQ(bridge->largest_pixel_bytes(), small);
  EXPECT_EQ(bridge->value_budget(), kValueBudgetFloor);

  const std::string big = path("art/big.zek");
  host::testing::writeText(
      big, R"({"version":4,"width":4096,"height":4096,"meta":{},"palette":["transparent"],)"
           R"("frames":[{"durationMs":100}],"layers":[{"id":"l1","name":"L1","visible":true,)"
           R"("opacity":1}],"images":[],"cels":[]})");
  ASSERT_EQ(call("zek_open_document", {{"path", big}}).substr(0, 21), R"({"documentId":"tab-2")");
  EXPECT_EQ(bridge->largest_pixel_bytes(), 4096u * 4096u);
  app->tabs().activateTab("tab-1");
  const nlohmann::json addLayer{{"op", "addLayer"}, {"name", "two"}};
  ASSERT_EQ(call("zek_apply_op", {{"documentId", "tab-2"}, {"op", addLayer}}).substr(0, 10),
            R"({"ok":true)");
  EXPECT_EQ(bridge->largest_pixel_bytes(), 2u * 4096u * 4096u);
  EXPECT_EQ(bridge->value_budget(), std::uint64_t{64} << 20);

  app->tabs().requestCloseTab("tab-2");
  app->tabs().resolvePendingClose(CloseChoice::Discard);
  ASSERT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_EQ(bridge->largest_pixel_bytes(), small);
  EXPECT_EQ(bridge->value_budget(), kValueBudgetFloor);
}

// One full-canvas op through the window, in a colour new to the palette (which starts the
// composites over), asks the heap for no block of the composite's size: the view draws the
// frame again in the memory of the last composite, which nothing in the window may still hold
// (the canvas, the layers panel and the timeline let go of it before the rebuild), and the
// canvas converts it into the picture it had. What is left at the cel's size are three blocks
// (the cel's new pixels, the undo step's and the view's picture of the cel) and the grab's own
// picture of the window. The time-lapse recorder is off: its worker's blocks would come on
// another thread, before or after the watch ends.
TEST_F(AppAgent, AFullCanvasOpThroughTheWindowMakesNoSecondComposite) {
  if (!heapBlocksSeen()) GTEST_SKIP() << "allocation hooks come with AddressSanitizer";
  host::installAgentTransport(builder);
  start(R"({"ui.language": "en", "timelapse.record": false})");
  window.resize(900, 800);
  window.show();
  ToolCaller call{road.app, *platform.mainThread, scheduler};
  constexpr int kSide = 1024;
  const std::string blank = path("art/blank.zek");
  host::testing::writeText(
      blank, R"({"version":4,"width":1024,"height":1024,"meta":{},"palette":["transparent"],)"
             R"("frames":[{"durationMs":100}],"layers":[{"id":"l1","name":"L1","visible":true,)"
             R"("opacity":1}],"images":[],"cels":[]})");
  ASSERT_EQ(call("zek_open_document", {{"path", blank}}).substr(0, 21), R"({"documentId":"tab-2")");
  const auto paint = [&] {
    scheduler.runPosted();
    (void)window.grab();  // the canvas, the layers panel and the timeline as the next paint
  };
  paint();
  const std::size_t pixels = std::size_t{kSide} * kSide;
  const struct {
    const char* name;
    nlohmann::json op;
  } cases[] = {
      {"a filled rectangle",
       {{"op", "drawShape"},
        {"layerId", "l1"},
        {"shape", "rect"},
        {"x0", 0},
        {"y0", 0},
        {"x1", kSide - 1},
        {"y1", kSide - 1},
        {"filled", true},
        {"color", "#102030"},
        {"palette", "add"}}},
      {"a gradient",
       {{"op", "drawGradient"},
        {"layerId", "l1"},
        {"shape", "linear"},
        {"from", {{"x", 0}, {"y", 0}}},
        {"to", {{"x", kSide - 1}, {"y", kSide - 1}}},
        {"source", {{"kind", "colors"}, {"fg", "#405060"}, {"bg", "#708090"}}},
        {"palette", "add"}}},
  };
  for (const auto& c : cases) {
    std::string answer;
    const HeapBlocks blocks = heapBlocksDuring(pixels, [&] {
      answer = call("zek_apply_op", {{"op", c.op}});
      paint();
    });
    ASSERT_EQ(answer.substr(0, 10), R"({"ok":true)") << c.name << ": " << answer;
    EXPECT_LT(blocks.largest, pixels * 4) << c.name;
    const std::size_t grabbed = std::size_t(window.width()) * window.height() * 4;
    EXPECT_LE(blocks.largeBytes, pixels * 3 + grabbed) << c.name << ": " << blocks.large;
  }
}

}  // namespace
}  // namespace zek::testing
