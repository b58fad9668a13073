#pragma once
// The editor shell in a real main window on a real host (dispatcher, file-system scope, file
// writes through a temporary file), with a temporary home, the settings in memory, a
// hand-driven scheduler and native dialogs answered by the test.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>

#include "controller/testing/fake_seams.hpp"
#include "lib/tests/host_fixture.hpp"
#include "shell/app/app.hpp"
#include "shell/app/dialog_flows.hpp"
#include "ui/testing/qt_test_app.hpp"
#include "ui/testing/settings_fakes.hpp"

namespace zek::testing {

// The host's commands and events by name, as the program's main file passes them.
class HostRoad final : public NativeHost {
 public:
  host::AppHandle app{nullptr};
  void invoke(const std::string& name, const nlohmann::json& args, Reply reply) override {
    app.invoke(name, args, [reply](host::CommandResult r) {
      reply(r.ok ? Result<nlohmann::json>(std::move(r.value)) : fail(std::move(r.error)));
    });
  }
  std::uint64_t listen(const std::string& event, Listener listener) override {
    return app.listen(event, std::move(listener));
  }
  void unlisten(std::uint64_t id) override { app.unlisten(id); }
};

struct AppTest : host::testing::HostTest {
  QApplication& qt = qtTestApp();  // before any widget
  MemoryStorage storage;
  ManualTimer settingsTimer;
  FakeClock clock;
  FakeScheduler scheduler{&clock};
  std::vector<std::string> console;
  QMainWindow window;
  host::HostBuilder builder;  // tests install command bodies here before start()
  HostRoad road;
  std::unique_ptr<App> app;
  AgentListener* agentListener = nullptr;  // set before start(): mounted instead of the host's

  void start(std::string settingsText = R"({"ui.language": "en"})") {
    storage.text = std::move(settingsText);
    road.app = makeApp(std::move(builder));
    app = std::make_unique<App>(
        window, AppServices{.settingsStorage = storage,
                            .settingsTimer = settingsTimer,
                            .scheduler = scheduler,
                            .host = road,
                            .agentListener = agentListener,
                            .log = [this](const std::string& line) { console.push_back(line); },
                            .platformLanguageTag = "en_US.UTF-8",
                            .homeFolder = home.path.string(),
                            .clock = &clock});
  }
  void TearDown() override {
    app.reset();
    std::error_code ec;
    std::filesystem::permissions(home.path / "locked", std::filesystem::perms::owner_all, ec);
    HostTest::TearDown();
  }

  // The App as the parts it is given to see it: the timeline's, the session bars', the
  // canvas's, the panels' and the agents' file host's shell.
  TimelineShell& timelineShell() { return *app; }
  StageSessions& stageSessions() { return *app; }
  CanvasShell& canvasShell() { return *app; }
  PanelShell& panelShell() { return *app; }
  TabFiles& tabFiles() { return *app; }

  // The native dialogs still waiting for an answer, oldest first.
  std::size_t openDialogs() const { return platform.dialogs->open.size(); }
  const host::FileDialogRequest& lastRequest() const { return platform.dialogs->requests.back(); }
  // Answers the oldest open dialog with a path, or cancels it.
  void answer(std::optional<std::string> path) {
    ASSERT_GT(openDialogs(), 0u) << "no dialog is open";
    auto done = std::move(platform.dialogs->open.front());
    platform.dialogs->open.erase(platform.dialogs->open.begin());
    done(path ? std::vector<std::string>{*path} : std::vector<std::string>{});
  }

  std::string path(const std::string& name) const { return (home.path / name).string(); }
  const DocumentTab& active() { return app->tabs().activeTab(); }
  std::string noticeText() { return app->notice() ? app->notice()->text : std::string(); }
  // Runs what the host handed to the UI thread.
  void drainMainThread() { platform.mainThread->drain(); }
  // Lets a job on the background worker finish and hands its answer to the UI thread.
  void settle() { app->dialogFlows().tasks().settle(); }
};

// A key press sent to the widget; the shell's key handler sees it first.
// Each event has a time of its own, as events from the window system do.
inline quint64 nextEventTime() {
  static quint64 time = 0;
  return ++time;
}

inline void press(QWidget& target, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  event.setTimestamp(nextEventTime());
  QApplication::sendEvent(&target, &event);
}

inline void release(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyRelease, key, modifiers);
  event.setTimestamp(nextEventTime());
  QApplication::sendEvent(&target, &event);
}

// The window's widget of a C++ type; for the panels, which declare no meta-object for
// findChild to go by.
template <class T>
T* widgetOfType(QWidget& window) {
  for (QWidget* w : window.findChildren<QWidget*>())
    if (auto* found = dynamic_cast<T*>(w)) return found;
  return nullptr;
}

// One recorded edit on the tab's document.
inline void edit(const DocumentTab& tab) {
  tab.editor->apply(EditCommand{"edit", [](Document&) {}, [](Document&) {}});
}

// The entry of the window's menu bar with that label (its shortcut aside), or null.
inline QAction* menuItem(QMainWindow& window, const QString& menu, const QString& label) {
  for (QAction* top : window.menuBar()->actions()) {
    if (top->text() != menu || !top->menu()) continue;
    for (QAction* item : top->menu()->actions())
      if (item->text().section('\t', 0, 0) == label) return item;
  }
  return nullptr;
}

// The named child of a dialog or page, or null when it or the dialog is missing.
template <class T = QWidget>
T* part(QWidget* in, const char* name) {
  return in ? in->findChild<T*>(name) : nullptr;
}

}  // namespace zek::testing
