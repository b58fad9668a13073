// The agent setup page: the real bound port of the running MCP server in every registration
// text, pasted into the official MCP client, which connects and lists the editor's tools;
// without a server the warning and the default address; Copy marks its row for 1.5 s.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <cstdlib>

#include "app_fixture.hpp"
#include "lib/app/agent_transport.hpp"
#include "lib/app/startup.hpp"
#include "shell/settings/agent_page.hpp"
#include "shell/settings/settings_dialog.hpp"
#include "test_data_dir.hpp"

namespace zek::testing {
namespace {

QString shown(QWidget* page, const char* name) {
  auto* label = part<QLabel>(page, name);
  return label && label->isVisibleTo(page) ? label->text() : QString("(hidden)");
}

struct AgentPageTest : AppTest {
  // The bridge writes its discovery file in the home folder: this test's own.
  void SetUp() override {
    const char* old = std::getenv("HOME");
    savedHome = old ? old : "";
    ::setenv("HOME", home.path.c_str(), 1);
  }
  void TearDown() override {
    AppTest::TearDown();
    ::setenv("HOME", savedHome.c_str(), 1);
  }
  AgentSettingsPage* openPage() {
    app->runCommand("onOpenSettings");
    QWidget* dialog = app->dialogFlows().dialog(FlowDialog::Settings);
    part<QPushButton>(dialog, "cat-agent")->click();
    return dynamic_cast<AgentSettingsPage*>(part(dialog, "agentPage"));
  }
  // Runs the host's queued steps and the toolkit's events until `done` or 60 s.
  template <class Done>
  bool pumpUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000) {
      platform.mainThread->drain();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(2);
    }
    return done();
  }
  std::string savedHome;
};

TEST_F(AgentPageTest, TheRegistrationTextsReachTheRunningServerThroughTheOfficialClient) {
  host::installAgentTransport(builder);
  const auto tasks = builder.setupTasks();
  start();
  host::on_setup(road.app, tasks);
  ASSERT_TRUE(pumpUntil(
      [&] { return !call(road.app, "mcp_endpoint", nlohmann::json::object()).value.is_null(); }));
  const auto port =
      call(road.app, "mcp_endpoint", nlohmann::json::object()).value["port"].get<int>();
  const QString url = QString("http://127.0.0.1:%1/mcp").arg(port);

  AgentSettingsPage* page = openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(shown(page, "status"), "Running");
  EXPECT_EQ(shown(page, "serverDown"), "(hidden)");
  EXPECT_EQ(shown(page, "portFallback"),
            port == 20514 ? "(hidden)"
                          : QString("The default port was taken, so this session listens on port "
                                    "%1. If you registered a different URL, re-register it.")
                                .arg(port));
  EXPECT_EQ(shown(page, "url"), url);
  EXPECT_EQ(shown(page, "claude"), "claude mcp add --scope user --transport http zekeditor " + url);

  part<QPushButton>(page, "add-vscode")->click();
  ASSERT_EQ(platform.launcher->opened.size(), 1u) << "the link goes to the operating system";
  EXPECT_EQ(platform.launcher->opened[0], page->snippets().vscodeLink);

  QProcess client;
  // The official client lives with the MCP endpoint's interop tests.
  const auto interop =
      std::filesystem::path(ZEK_TEST_DATA_DIR) / "../../../../src/mcp_http/tests/interop";
  client.setWorkingDirectory(QString::fromStdString(interop.lexically_normal().string()));
  client.start(ZEK_NODE,
               {"setup_snippets.mjs", QString::fromStdString(page->snippets().claudeCommand),
                QString::fromStdString(page->snippets().cursorLink),
                QString::fromStdString(page->snippets().vscodeLink)});
  ASSERT_TRUE(client.waitForStarted());
  // The client's requests are relayed to this thread: keep it turning while the client runs.
  ASSERT_TRUE(pumpUntil([&] { return client.state() == QProcess::NotRunning; }));
  EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
  EXPECT_NE(client.readAllStandardOutput().indexOf(("connected to " + url).toUtf8()), -1);
}

TEST_F(AgentPageTest, WithoutAServerThePageWarnsAndUsesTheDefaultAddress) {
  start();
  AgentSettingsPage* page = openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(shown(page, "status"), "Not running");
  EXPECT_EQ(shown(page, "serverDown"),
            "The built-in MCP server is not running. Try restarting the app.");
  EXPECT_EQ(shown(page, "url"), "http://127.0.0.1:20514/mcp");

  part<QPushButton>(page, "copy-url")->click();
  EXPECT_EQ(platform.clipboard->text, "http://127.0.0.1:20514/mcp");
  EXPECT_EQ(part<QPushButton>(page, "copy-url")->text(), "Copied");
  scheduler.advance(1000);
  part<QPushButton>(page, "copy-ex2")->click();
  EXPECT_EQ(platform.clipboard->text, "Prefix every tag name with walk_");
  EXPECT_EQ(part<QPushButton>(page, "copy-url")->text(), "Copy")
      << "only the last copied row is marked";
  scheduler.advance(600);
  EXPECT_EQ(part<QPushButton>(page, "copy-ex2")->text(), "Copied")
      << "the first mark's timer leaves the second";
  scheduler.advance(900);
  EXPECT_EQ(part<QPushButton>(page, "copy-ex2")->text(), "Copy");
}

TEST_F(AgentPageTest, OutsideTheDesktopShellThereIsNoStatusAndLinksOpenHere) {
  start();
  std::vector<std::string> opened;
  AgentSettingsPage page(
      app->strings(), {nullptr, scheduler, [&](const std::string& url) { opened.push_back(url); }});
  EXPECT_FALSE(part<QLabel>(&page, "status"));
  EXPECT_EQ(shown(&page, "serverDown"), "(hidden)");
  EXPECT_EQ(shown(&page, "url"), "http://127.0.0.1:20514/mcp");
  part<QPushButton>(&page, "add-cursor")->click();
  EXPECT_EQ(opened, std::vector<std::string>{page.snippets().cursorLink});
}

}  // namespace
}  // namespace zek::testing
