#pragma once
// The assembled editor window for the window benchmarks: the shell's App in a main window
// shown on the offscreen platform, over a real host (command table, file-system scope, the
// agents' relay state) whose file dialogs answer at once with the path the benchmark set, and
// the Qt scheduler, so that everything an edit posts runs on the Qt event loop as in the
// editor.
#include <QMainWindow>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/model/document.hpp"
#include "lib/app/host_builder.hpp"
#include "shell/app/app.hpp"
#include "shell/app/native_host.hpp"
#include "shell/app/qt_scheduler.hpp"
#include "ui/testing/settings_fakes.hpp"

namespace zek::bench {

using BenchClock = std::chrono::steady_clock;

// The Qt application on the offscreen platform, made once.
void windowApp();

// Runs the event loop until nothing has happened in it for `quiet` (long enough for the
// scheduler's display-frame callbacks and short timers), at most `limit`; answers the time the
// last event was handled.
BenchClock::time_point settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(120),
                              std::chrono::seconds limit = std::chrono::seconds(300));

// A temporary folder, removed afterwards: when destroyed, or by removeBenchFolders for those
// the program leaves to its end.
struct BenchFolder {
  BenchFolder();
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::filesystem::path path;
};

// Removes every BenchFolder still there; the program calls it before it ends without
// destroying what it made.
void removeBenchFolders();

// Writes the document as a .zek file and answers its path.
std::string writeZek(const BenchFolder& folder, const std::string& name, const Document& doc);

class BenchDialogs;

class BenchWindow {
 public:
  struct Options {
    // Where saved documents' time-lapse recordings go, as the editor's go into
    // ~/.zek/timelapse; none keeps them in memory only.
    std::optional<std::string> timelapseFolder;
  };
  BenchWindow() : BenchWindow(Options{}) {}
  explicit BenchWindow(Options options);
  ~BenchWindow();

  // Opens the file through File > Open and waits until the window is idle; answers the time
  // the open took up to the last event it caused.
  BenchClock::duration open(const std::string& path);
  // Closes the active tab (unchanged, so no question) and waits until the window is idle.
  void closeActive();
  // Closes the active tab, answering "Don't Save" when it asks, and waits until the window
  // is idle.
  void discardActive();
  // Calls an agent tool through the host's relay; answers the tool's result text once it
  // answered ("no answer" past `limit`), without waiting for the window beyond that.
  std::string callTool(const std::string& name, const nlohmann::json& args,
                       std::chrono::seconds limit = std::chrono::seconds(300));
  // Calls the tool and waits until the window is idle: the time from the call to the answer
  // and to the last event.
  struct Timed {
    std::string answer;
    BenchClock::duration answered{};
    BenchClock::duration idle{};
  };
  Timed timedTool(const std::string& name, const nlohmann::json& args);

  App& app() { return *app_; }
  const BenchFolder& folder() const { return folder_; }

 private:
  struct QtFirst {
    QtFirst() { windowApp(); }
  } qtFirst_;  // the Qt application before any widget
  BenchFolder folder_;
  testing::MemoryStorage storage_;
  testing::ManualTimer settingsTimer_;
  QtScheduler scheduler_;
  std::shared_ptr<BenchDialogs> dialogs_;
  std::optional<host::AppHandle> host_;
  std::unique_ptr<NativeHost> road_;
  QMainWindow window_;
  std::unique_ptr<App> app_;
  std::uint64_t nextRelayId_ = 1;
};

// A drawPixels of four pixels at the canvas's top-left on the active layer, in one of two
// colours by `turn`, so that every call changes them.
nlohmann::json smallEdit(const std::string& layerId, int turn);

}  // namespace zek::bench
