#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <string>

#include "lib/app/agent_transport.hpp"
#include "lib/app/logging.hpp"
#include "lib/app/main_window.hpp"
#include "lib/app/startup.hpp"
#include "local_store/sqlite_key_value_store.hpp"
#include "shell/app/app.hpp"
#include "shell/app/native_host.hpp"
#include "shell/app/qt_scheduler.hpp"
#include "shell/app/window_layout.hpp"
#include "ui/settings/qt_save_timer.hpp"
#include "ui/strings/language.hpp"

namespace {

// Time-lapse recordings of saved documents: ~/.zek/timelapse.
std::string timelapseFolder() {
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.zek/timelapse";
}

// The editor's road to the host: its native commands and its events, by name.
class HostCommands final : public zek::NativeHost {
 public:
  explicit HostCommands(zek::host::AppHandle app) : app_(std::move(app)) {}

  void invoke(const std::string& name, const nlohmann::json& args, Reply reply) override {
    app_.invoke(name, args, [reply = std::move(reply)](zek::host::CommandResult result) {
      if (result.ok)
        reply(std::move(result.value));
      else
        reply(zek::fail(std::move(result.error)));
    });
  }
  std::uint64_t listen(const std::string& event, Listener listener) override {
    return app_.listen(event, std::move(listener));
  }
  void unlisten(std::uint64_t id) override { app_.unlisten(id); }

 private:
  zek::host::AppHandle app_;
};

// The main window "main" with the editor shell inside; the shell goes before the widgets.
class EditorWindow final : public QMainWindow {
 public:
  EditorWindow(const zek::host::AppHandle& app, const zek::host::WindowConfig& config)
      : host_(app),
        settingsFile_(zek::SettingsFile::inHome()),
        localStore_(zek::SqliteKeyValueStore::open(zek::defaultLocalStorePath())) {
    zek::host::applyWindowConfig(*this, config);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QSize free = screen->availableGeometry().size();
      const auto first = zek::firstWindowSize({width(), height()}, {free.width(), free.height()});
      resize(first.width, first.height);
    }
    auto logger = zek::host::moduleLogger("editor");
    shell_ = std::make_unique<zek::App>(
        *this, zek::AppServices{.settingsStorage = settingsFile_,
                                .settingsTimer = saveTimer_,
                                .scheduler = scheduler_,
                                .host = host_,
                                .localStore = localStore_.get(),
                                .log = [logger](const std::string& line) { logger->warn(line); },
                                .platformLanguageTag = zek::strings::systemLanguageTag(),
                                .timelapseFolder = timelapseFolder()});
  }
  ~EditorWindow() override { shell_.reset(); }

 private:
  HostCommands host_;
  zek::SettingsFile settingsFile_;
  zek::QtSaveTimer saveTimer_;
  zek::QtScheduler scheduler_;
  std::unique_ptr<zek::SqliteKeyValueStore> localStore_;
  std::unique_ptr<zek::App> shell_;
};

}  // namespace

int main(int argc, char** argv) {
  zek::host::ignoreBrokenPipe();
  zek::host::HostBuilder builder;
  zek::host::installAgentTransport(builder);
  // The window and its shell are made when the event loop is ready, before the setup step
  // starts the agent servers, so the agent listener is mounted before any request arrives.
  auto createWindow = [](const zek::host::AppHandle& app,
                         const zek::host::WindowConfig& config) -> std::unique_ptr<QWidget> {
    return std::make_unique<EditorWindow>(app, config);
  };
  return zek::host::run(argc, argv, std::move(builder), createWindow);
}
