#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include <csignal>
#include <thread>

#include "bridge/bridge_state.hpp"
#include "lib/app/agent_transport.hpp"
#include "lib/app/bridge_file.hpp"
#include "lib/app/main_window.hpp"
#include "lib/platform/system_services.hpp"
#include "lib/tests/host_fixture.hpp"
#include "mcp_http/mcp_http_state.hpp"
#include "support/http_client.hpp"
#include "support/ws_client.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

// Runs the start-up with a temporary HOME; the window factory is the placeholder's, watched.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("HOME")) oldHome = old;
    ::setenv("HOME", home.path.c_str(), 1);
    // Qt warns on standard error without a runtime folder of the user's own.
    std::filesystem::path runtime = home.path / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  void TearDown() override {
    if (oldHome) ::setenv("HOME", oldHome->c_str(), 1);
  }

  int runProgram(HostBuilder builder, WindowFactory factory,
                 ContextSource context = builtInContext) {
    static char name[] = "zek-editor";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    return run(argc, argv, std::move(builder), std::move(factory), std::move(context));
  }

  FakePlatform platform;
  TempHome home;
  std::optional<std::string> oldHome;
};

TEST_F(Startup, OpensWindowMainAndEndsCleanlyWhenItCloses) {
  fs::path discovery = home.path / ".zekeditor" / "bridge.json";
  writeText(discovery, "{\"pid\":" + std::to_string(::getpid()) + "}");
  ASSERT_EQ(bridge_file(), discovery);

  std::vector<std::string> seen;
  std::string objectName, title, central;
  QSize size;
  bool visible = false;
  HostBuilder builder;
  builder.platform(PlatformServices{.clipboard = platform.clipboard,
                                    .cursor = platform.cursor,
                                    .mainThread = std::make_shared<QtMainThread>()});
  std::atomic<int> tasksRun{0};
  builder.setupTask("bridge", [&](AppHandle) { ++tasksRun; });
  builder.setupTask("broken", [&](AppHandle) -> void { throw std::runtime_error("no port"); });
  builder.setupTask("mcp_http", [&](AppHandle app) {
    ++tasksRun;
    app.postToMain([&] { seen.push_back("posted from a task"); });
  });
  int status =
      runProgram(std::move(builder), [&](const AppHandle& app, const WindowConfig& config) {
        auto window = createPlaceholderWindow(app, config);
        QWidget* w = window.get();
        QTimer::singleShot(50, w, [&, w] {
          objectName = w->objectName().toStdString();
          title = w->windowTitle().toStdString();
          size = w->size();
          visible = w->isVisible();
          if (auto* main = qobject_cast<QMainWindow*>(w); main && main->centralWidget()) {
            central = main->centralWidget()->objectName().toStdString();
          }
          EXPECT_TRUE(fs::exists(discovery)) << "the file stays while the program runs";
          w->close();
        });
        return window;
      });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(objectName, "main");
  EXPECT_EQ(title, "Zek Editor - Pixel Editor");
  EXPECT_EQ(size, QSize(800, 600));
  EXPECT_TRUE(visible);
  EXPECT_EQ(central, "placeholder");
  EXPECT_EQ(platform.cursor->hidingSwitchedOff, 1);
  EXPECT_EQ(tasksRun, 2) << "a failing task does not stop the others";
  EXPECT_FALSE(fs::exists(discovery)) << "the exit deletes the discovery file";
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(Startup, TheExitLeavesTheDiscoveryFileOfAnotherEditor) {
  // A second editor on the same home folder wrote its own file after this one started.
  const fs::path discovery = home.path / ".zekeditor" / "bridge.json";
  const std::string other = "{\"pid\":" + std::to_string(::getpid() + 1) + ",\"port\":1}";
  writeText(discovery, other);
  HostBuilder builder;
  builder.platform(platform.services());
  int status = runProgram(std::move(builder), [](const AppHandle& app, const WindowConfig& c) {
    auto window = createPlaceholderWindow(app, c);
    QTimer::singleShot(0, window.get(), &QWidget::close);
    return window;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readText(discovery), other);
}

TEST_F(Startup, StoppingWhileAgentRequestsWaitDropsThemCleanlyAndRemovesTheDiscoveryFile) {
  // No editor listens, so both requests wait for the relay when the stop signal comes.
  const fs::path discovery = home.path / ".zekeditor" / "bridge.json";
  std::thread http, ws;
  zek::testing::HttpReply httpReply{-1};
  std::string wsReply = "none";
  HostBuilder builder;
  installAgentTransport(builder);
  builder.platform(PlatformServices{.mainThread = std::make_shared<QtMainThread>()});
  int status = runProgram(std::move(builder), [&](const AppHandle& app, const WindowConfig& c) {
    auto window = createPlaceholderWindow(app, c);
    auto* poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, [&, app, poll] {
      const auto port = app.state<McpHttpState>()->bound_port();
      if (!http.joinable() && port && fs::exists(discovery)) {
        const nlohmann::json info = nlohmann::json::parse(readText(discovery));
        http = std::thread([&, port = *port] {
          zek::testing::HttpClient client(port);
          client.write(zek::testing::post_text(port, R"({"id":1,"method":"tools/list"})"));
          httpReply = client.read();
        });
        ws = std::thread([&, info] {
          zek::testing::WsClient client(info["port"],
                                        "/?token=" + info["token"].get<std::string>());
          client.send_text(R"({"id":2,"method":"undo"})");
          wsReply = client.read();
        });
      }
      if (app.state<BridgeState>()->pending_count() == 2) {
        poll->stop();
        ::raise(SIGTERM);
      }
    });
    poll->start(10);
    return window;
  });
  ASSERT_TRUE(http.joinable() && ws.joinable());
  http.join();
  ws.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(httpReply.status, 0) << "the connection ends without an answer";
  EXPECT_EQ(wsReply, "");
  EXPECT_FALSE(fs::exists(discovery));
}

TEST_F(Startup, AStopSignalWhileTheBridgeStartsLeavesNoDiscoveryFile) {
  const fs::path discovery = home.path / ".zekeditor" / "bridge.json";
  for (int delay : {0, 0, 1, 2, 5}) {
    HostBuilder builder;
    installAgentTransport(builder);
    builder.platform(platform.services());
    int status =
        runProgram(std::move(builder), [delay](const AppHandle& app, const WindowConfig& c) {
          auto window = createPlaceholderWindow(app, c);
          QTimer::singleShot(delay, window.get(), [] { ::raise(SIGTERM); });
          return window;
        });
    EXPECT_EQ(status, 0) << delay;
    EXPECT_FALSE(fs::exists(discovery)) << delay;
  }
}

TEST_F(Startup, ExitWithoutDiscoveryFileOrHomeFolderFinishesNormally) {
  for (bool withHome : {true, false}) {
    if (!withHome) ::unsetenv("HOME");
    HostBuilder builder;
    builder.platform(platform.services());
    int status = runProgram(std::move(builder), [](const AppHandle& app, const WindowConfig& c) {
      auto window = createPlaceholderWindow(app, c);
      QTimer::singleShot(0, window.get(), &QWidget::close);
      return window;
    });
    EXPECT_EQ(status, 0) << withHome;
  }
}

TEST_F(Startup, FatalFailuresEndWithStatus101AfterOneLine) {
  struct Case {
    const char* what;
    ContextSource context;
    bool windowFails;
    const char* line;
  };
  const Case cases[] = {
      {"context",
       [](std::string* e) -> std::optional<ApplicationContext> {
         *e = "icon unreadable";
         return std::nullopt;
       },
       false, "the generated application context failed during its creation: icon unreadable\n"},
      {"context throws",
       [](std::string*) -> std::optional<ApplicationContext> {
         throw std::runtime_error("out of memory");
       },
       false, "the generated application context failed during its creation: out of memory\n"},
      {"window", builtInContext, true, "creating the window \"main\" failed\n"},
  };
  for (const auto& c : cases) {
    HostBuilder builder;
    builder.platform(platform.services());
    bool built = false;
    ::testing::internal::CaptureStderr();
    int status = runProgram(
        std::move(builder),
        [&](const AppHandle&, const WindowConfig&) -> std::unique_ptr<QWidget> {
          built = true;
          return nullptr;
        },
        c.context);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 101) << c.what;
    EXPECT_EQ(err, c.line) << c.what;
    EXPECT_EQ(built, c.windowFails) << c.what;
  }
}

TEST_F(Startup, TheContextIsBuiltOnAThreadWithAnExplicit8MiBStack) {
  size_t stack = 0;
  bool otherThread = false;
  pthread_t caller = pthread_self();
  ASSERT_EQ(runOnStartupThread(kStartupStackBytes,
                               [&] {
                                 pthread_attr_t attr;
                                 pthread_getattr_np(pthread_self(), &attr);
                                 pthread_attr_getstacksize(&attr, &stack);
                                 pthread_attr_destroy(&attr);
                                 otherThread = !pthread_equal(caller, pthread_self());
                               }),
            0);
  EXPECT_TRUE(otherThread);
  EXPECT_EQ(stack, 8u * 1024 * 1024);
}

}  // namespace
}  // namespace zek::host::testing
