#include "bench_window.hpp"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "bridge/bridge_state.hpp"
#include "formats/zek/document_file.hpp"
#include "lib/app/agent_transport.hpp"
#include "lib/app/startup.hpp"
#include "lib/platform/system_services.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek::bench {

void windowApp() {
  static int argc = 1;
  static char name[] = "zek_window_bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* instance = new QApplication(argc, argv);
  (void)instance;
}

BenchClock::time_point settle(std::chrono::milliseconds quiet, std::chrono::seconds limit) {
  QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
  const auto start = BenchClock::now();
  auto last = start;
  for (;;) {
    QCoreApplication::sendPostedEvents();
    const bool handled = events->processEvents(QEventLoop::AllEvents);
    const auto now = BenchClock::now();
    if (handled) {
      last = now;
      continue;
    }
    if (now - last >= quiet || now - start >= limit) return last;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

namespace {

// The folders made and not yet removed.
std::set<std::filesystem::path>& liveFolders() {
  static auto* folders = new std::set<std::filesystem::path>();
  return *folders;
}

}  // namespace

BenchFolder::BenchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zek-window-XXXXXX").string();
  path = std::filesystem::canonical(::mkdtemp(pattern.data()));
  liveFolders().insert(path);
}

BenchFolder::~BenchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  liveFolders().erase(path);
}

void removeBenchFolders() {
  for (const auto& folder : liveFolders()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  liveFolders().clear();
}

std::string writeZek(const BenchFolder& folder, const std::string& name, const Document& doc) {
  const std::string path = (folder.path / name).string();
  std::ofstream(path, std::ios::binary) << documentFileText(writeDocumentFile(doc));
  return path;
}

// File dialogs answer on the next turn of the event loop with the path set last; messages are
// dismissed at once.
class BenchDialogs final : public host::DialogService {
 public:
  std::string next;
  void pickFiles(const host::FileDialogRequest&,
                 std::function<void(std::vector<std::string>)> done) override {
    QTimer::singleShot(0, [done = std::move(done), path = next] { done({path}); });
  }
  void message(const std::string&, const std::string&, const std::string&,
               std::function<void()> done) override {
    done();
  }
};

namespace {

// The host's commands and events by name, as the program's main file passes them.
class HostRoad final : public NativeHost {
 public:
  explicit HostRoad(host::AppHandle app) : app_(std::move(app)) {}
  void invoke(const std::string& name, const nlohmann::json& args, Reply reply) override {
    app_.invoke(name, args, [reply](host::CommandResult r) {
      reply(r.ok ? Result<nlohmann::json>(std::move(r.value)) : fail(std::move(r.error)));
    });
  }
  std::uint64_t listen(const std::string& event, Listener listener) override {
    return app_.listen(event, std::move(listener));
  }
  void unlisten(std::uint64_t id) override { app_.unlisten(id); }

 private:
  host::AppHandle app_;
};

}  // namespace

BenchWindow::BenchWindow(Options options) : dialogs_(std::make_shared<BenchDialogs>()) {
  host::HostBuilder builder;
  host::installAgentTransport(builder);
  host::PlatformServices services = host::systemPlatformServices();
  services.dialogs = dialogs_;
  builder.platform(services);
  std::string error;
  auto context = host::builtInContext(&error);
  if (!context) std::abort();
  host_ = builder.build(std::move(*context), folder_.path.string(), &error);
  if (!host_) std::abort();
  road_ = std::make_unique<HostRoad>(*host_);
  storage_.text = R"({"ui.language": "en"})";
  app_ = std::make_unique<App>(window_, AppServices{.settingsStorage = storage_,
                                                    .settingsTimer = settingsTimer_,
                                                    .scheduler = scheduler_,
                                                    .host = *road_,
                                                    .log = [](const std::string&) {},
                                                    .platformLanguageTag = "en_US.UTF-8",
                                                    .timelapseFolder = options.timelapseFolder,
                                                    .homeFolder = folder_.path.string()});
  window_.resize(1280, 800);
  window_.show();
  settle();
}

BenchWindow::~BenchWindow() {
  app_.reset();
  if (host_) host_->stopRuntime();
}

BenchClock::duration BenchWindow::open(const std::string& path) {
  dialogs_->next = path;
  const auto start = BenchClock::now();
  app_->runCommand("onOpen");
  return settle() - start;
}

void BenchWindow::closeActive() {
  app_->runCommand("onCloseTab");
  settle();
}

void BenchWindow::discardActive() {
  app_->runCommand("onCloseTab");
  if (ConfirmDialog* question = app_->closeQuestion())
    question->actionButton("Don't Save")->click();
  settle();
}

std::string BenchWindow::callTool(const std::string& name, const nlohmann::json& args,
                                  std::chrono::seconds limit) {
  auto bridge = host_->state<BridgeState>();
  auto answer = std::make_shared<std::optional<nlohmann::json>>();
  const std::uint64_t id = nextRelayId_++;
  bridge->insert(id, [answer](nlohmann::json v) { *answer = std::move(v); });
  host_->emitEvent(
      "mcp:request",
      {{"id", id}, {"method", "callTool"}, {"params", {{"name", name}, {"args", args}}}});
  QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
  const auto end = BenchClock::now() + limit;
  while (!*answer && BenchClock::now() < end) {
    QCoreApplication::sendPostedEvents();
    if (!events->processEvents(QEventLoop::AllEvents))
      std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  if (!*answer) return "no answer";
  const nlohmann::json& a = **answer;
  if (!a.value("ok", false)) return "Error: " + a.value("error", std::string("?"));
  return a["result"]["content"][0].value("text", std::string());
}

BenchWindow::Timed BenchWindow::timedTool(const std::string& name, const nlohmann::json& args) {
  Timed t;
  const auto start = BenchClock::now();
  t.answer = callTool(name, args);
  t.answered = BenchClock::now() - start;
  t.idle = std::max(settle(), start + t.answered) - start;
  return t;
}

nlohmann::json smallEdit(const std::string& layerId, int turn) {
  const char* color = turn % 2 ? "#ff0000" : "#0000ff";
  nlohmann::json pixels = nlohmann::json::array();
  for (int i = 0; i < 4; ++i) pixels.push_back({{"x", i % 2}, {"y", i / 2}, {"color", color}});
  return {
      {"op", {{"op", "drawPixels"}, {"layerId", layerId}, {"palette", "add"}, {"pixels", pixels}}}};
}

}  // namespace zek::bench
