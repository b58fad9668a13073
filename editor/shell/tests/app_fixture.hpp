#pragma once
// The editor shell in a real main window, with the settings in memory, a hand-driven
// scheduler, file dialogs answered by the test and a host whose commands the test answers.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "controller/testing/fake_seams.hpp"
#include "qt_test_app.hpp"
#include "settings_fakes.hpp"
#include "shell/app/app.hpp"
#include "shell/app/native_host.hpp"

namespace zek::testing {

class FakeFileDialogs final : public FileDialogService {
 public:
  struct Request {
    bool save = false;
    std::string defaultName;
    std::vector<FileFilter> filters;
    PathChosen done;
  };
  std::deque<Request> open;

  void chooseSavePath(const std::string& defaultName, const FileFilter& filter,
                      PathChosen done) override {
    open.push_back({true, defaultName, {filter}, std::move(done)});
  }
  void chooseOpenPath(const std::vector<FileFilter>& filters, PathChosen done) override {
    open.push_back({false, "", filters, std::move(done)});
  }
  // Answers the oldest open dialog.
  void answer(std::optional<std::string> path) {
    ASSERT_FALSE(open.empty()) << "no dialog is open";
    auto request = std::move(open.front());
    open.pop_front();
    request.done(std::move(path));
  }
};

class FakeHost final : public NativeHost {
 public:
  std::map<std::string, Result<nlohmann::json>> answers;  // by "name path"
  std::vector<std::pair<std::string, nlohmann::json>> calls;

  void invoke(const std::string& name, const nlohmann::json& args, Reply reply) override {
    calls.emplace_back(name, args);
    auto it = answers.find(name + " " + args.value("path", ""));
    reply(it == answers.end() ? Result<nlohmann::json>(fail("no answer")) : it->second);
  }
  std::uint64_t listen(const std::string&, Listener) override { return 1; }
  void unlisten(std::uint64_t) override {}
};

struct AppTest : ::testing::Test {
  QApplication& qt = qtTestApp();  // before any widget
  std::filesystem::path dir;
  MemoryStorage storage;
  ManualTimer settingsTimer;
  FakeScheduler scheduler;
  FakeFileDialogs dialogs;
  FakeHost host;
  std::vector<std::string> console;
  QMainWindow window;
  std::unique_ptr<App> app;

  AppTest() {
    dir = std::filesystem::temp_directory_path() /
          ("zek-app-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~AppTest() override {
    app.reset();
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }

  void start(std::string settingsText = R"({"ui.language": "en"})") {
    storage.text = std::move(settingsText);
    app = std::make_unique<App>(
        window, AppServices{.settingsStorage = storage,
                            .settingsTimer = settingsTimer,
                            .scheduler = scheduler,
                            .dialogs = dialogs,
                            .host = &host,
                            .log = [this](const std::string& line) { console.push_back(line); },
                            .platformLanguageTag = "en_US.UTF-8"});
  }

  std::string path(const std::string& name) const { return (dir / name).string(); }
  const DocumentTab& active() { return app->tabs().activeTab(); }
  std::string noticeText() { return app->notice() ? app->notice()->text : std::string(); }
};

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// One recorded edit on the tab's document.
inline void edit(const DocumentTab& tab) {
  tab.editor->apply(EditCommand{"edit", [](Document&) {}, [](Document&) {}});
}

}  // namespace zek::testing
