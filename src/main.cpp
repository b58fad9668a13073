#include <QMainWindow>
#include <memory>

#include "formats/store/sqlite_key_value_store.hpp"
#include "lib/app/agent_transport.hpp"
#include "lib/app/logging.hpp"
#include "lib/app/main_window.hpp"
#include "lib/app/startup.hpp"
#include "shell/app/app.hpp"
#include "shell/app/native_host.hpp"
#include "shell/app/qt_scheduler.hpp"
#include "shell/settings/qt_save_timer.hpp"
#include "shell/strings/language.hpp"

namespace {

// The editor's road to the host: its native commands and its events, by name.
zek::NativeHost hostRoad(const zek::host::AppHandle& app) {
  return {
      .invoke =
          [app](const std::string& name, const nlohmann::json& args, zek::NativeReply reply) {
            app.invoke(name, args, [reply](zek::host::CommandResult r) {
              reply({r.ok, std::move(r.value), std::move(r.error)});
            });
          },
      .listen = [app](const std::string& event,
                      zek::NativeHost::Listener listener) { return app.listen(event, listener); },
      .unlisten = [app](std::uint64_t id) { app.unlisten(id); }};
}

// The main window "main" with the editor shell inside; the shell goes before the widgets.
class EditorWindow final : public QMainWindow {
 public:
  EditorWindow(const zek::host::AppHandle& app, const zek::host::WindowConfig& config)
      : settingsFile_(zek::SettingsFile::inHome()),
        localStore_(zek::SqliteKeyValueStore::open(zek::defaultLocalStorePath())) {
    zek::host::applyWindowConfig(*this, config);
    auto logger = zek::host::moduleLogger("editor");
    shell_ = std::make_unique<zek::App>(
        *this, zek::AppServices{.settingsStorage = settingsFile_,
                                .settingsTimer = saveTimer_,
                                .scheduler = scheduler_,
                                .host = hostRoad(app),
                                .localStore = localStore_.get(),
                                .log = [logger](const std::string& line) { logger->warn(line); },
                                .platformLanguageTag = zek::strings::systemLanguageTag()});
  }
  ~EditorWindow() override { shell_.reset(); }

 private:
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
