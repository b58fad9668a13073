#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "lib/app/host_builder.hpp"
#include "lib/app/startup.hpp"
#include "lib/platform/system_services.hpp"
#include "lib/scope/fs_scope.hpp"

namespace zek::host::testing {

class FakeClipboard : public ClipboardService {
 public:
  std::optional<std::string> url;
  bool image = false;
  std::optional<RgbaPicture> picture;
  std::optional<std::string> text;
  std::optional<std::string> fileUrl() override { return url; }
  bool hasImage() override { return image; }
  std::optional<RgbaPicture> readImage() override { return picture; }
  std::optional<std::string> readText() override { return text; }
  void writeText(const std::string& t) override { text = t; }
};

// Keeps each dialog open until the test answers it.
class FakeDialogs : public DialogService {
 public:
  std::vector<FileDialogRequest> requests;
  std::vector<std::function<void(std::vector<std::string>)>> open;
  std::vector<std::string> messages;
  void pickFiles(const FileDialogRequest& request,
                 std::function<void(std::vector<std::string>)> done) override {
    requests.push_back(request);
    open.push_back(std::move(done));
  }
  void message(const std::string& title, const std::string& text, const std::string& kind,
               std::function<void()> done) override {
    messages.push_back(kind + ":" + title + ":" + text);
    done();
  }
};

class FakeCursor : public CursorService {
 public:
  int handSets = 0;
  int hidingSwitchedOff = 0;
  void setOpenHand() override { ++handSets; }
  void disableKeyCursorHiding() override { ++hidingSwitchedOff; }
};

// Queues posted steps until the test drains them.
class FakeMainThread : public MainThread {
 public:
  bool current = true;
  void post(std::function<void()> step) override {
    std::lock_guard lock(mutex);
    steps.push_back(std::move(step));
  }
  bool isCurrent() const override { return current; }
  size_t drain() {
    size_t ran = 0;
    for (;;) {
      std::function<void()> step;
      {
        std::lock_guard lock(mutex);
        if (steps.empty()) return ran;
        step = std::move(steps.front());
        steps.pop_front();
      }
      step();
      ++ran;
      ++drained;
    }
  }
  // Runs what the host's background work posts (and `between`, e.g. Qt's events) until `done`
  // holds; true when it does. The limit is far above what a loaded machine takes, since the
  // work ends within its own time-outs: reaching it means the answer never came.
  bool drainUntil(const std::function<bool()>& done, const std::function<void()>& between = {},
                  std::chrono::milliseconds limit = std::chrono::minutes(2)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      drain();
      if (between) between();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::mutex mutex;
  std::deque<std::function<void()>> steps;
  std::size_t drained = 0;  // steps run so far
};

class FakeLauncher : public UrlLauncher {
 public:
  std::vector<std::string> opened;
  std::optional<std::string> failure;
  std::optional<std::string> open(const std::string& url) override {
    if (failure) return failure;
    opened.push_back(url);
    return std::nullopt;
  }
};

// The program's own file is `path`; restarts are counted, nothing restarts.
class FakeProcess : public ProcessControl {
 public:
  std::string path;
  int restarts = 0;
  void requestRestart() override { ++restarts; }
  bool restartRequested() const override { return restarts > 0; }
  std::string executablePath() const override { return path; }
};

class FakePlatform {
 public:
  std::shared_ptr<FakeProcess> process = std::make_shared<FakeProcess>();
  std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
  std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
  std::shared_ptr<FakeCursor> cursor = std::make_shared<FakeCursor>();
  std::shared_ptr<FakeMainThread> mainThread = std::make_shared<FakeMainThread>();
  std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();

  PlatformServices services() const {
    PlatformServices s;
    s.dialogs = dialogs;
    s.clipboard = clipboard;
    s.cursor = cursor;
    s.mainThread = mainThread;
    s.launcher = launcher;
    s.process = process;
    return s;
  }
};

// A temporary home folder, removed afterwards.
class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zek-host-XXXXXX").string();
    path = std::filesystem::canonical(::mkdtemp(pattern.data()));
  }
  ~TempHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An application handle over the build's context, a temporary home and fake platform services.
class HostTest : public ::testing::Test {
 protected:
  AppHandle makeApp(HostBuilder builder = {}) {
    builder.platform(platform.services());
    auto context = builtInContext(nullptr);
    EXPECT_TRUE(context.has_value());
    if (adjustContext) adjustContext(*context);
    std::string error;
    auto app = builder.build(std::move(*context), home.path.string(), &error);
    EXPECT_TRUE(app.has_value()) << error;
    apps.push_back(*app);
    return *app;
  }

  // Calls a command and answers its result; the call must answer before returning.
  CommandResult call(const AppHandle& app, std::string_view name, const nlohmann::json& args) {
    std::optional<CommandResult> answer;
    app.invoke(name, args, [&](CommandResult r) { answer = std::move(r); });
    EXPECT_TRUE(answer.has_value()) << name << " did not answer inside the call";
    return answer.value_or(CommandResult::failure("no answer"));
  }

  void TearDown() override {
    for (auto& app : apps) app.stopRuntime();
    // Open dialogs hold the application handle, as a real one does until it closes.
    platform.dialogs->open.clear();
  }

  TempHome home;
  FakePlatform platform;
  std::vector<AppHandle> apps;
  std::function<void(ApplicationContext&)> adjustContext;
};

}  // namespace zek::host::testing
