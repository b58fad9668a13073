#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <csignal>
#include <exception>

#include <unistd.h>

#include "bridge/discovery.hpp"
#include "lib/app/bridge_file.hpp"
#include "lib/app/logging.hpp"
#include "lib/app/startup.hpp"

namespace zek::host {

void ignoreBrokenPipe() {
  std::signal(SIGPIPE, SIG_IGN);
}

void disable_key_cursor_hiding(const AppHandle& app) {
  if (const auto& cursor = app.platform().cursor) cursor->disableKeyCursorHiding();
}

void on_setup(const AppHandle& app,
              const std::vector<std::pair<std::string, BackgroundTask>>& tasks) {
  disable_key_cursor_hiding(app);
  for (const auto& [name, task] : tasks) {
    boost::asio::post(app.runtime(), [app, name = name, task = task] {
      try {
        task(app);
      } catch (const std::exception& e) {
        moduleLogger(name)->error("{} failed: {}", name, e.what());
      }
    });
  }
}

void on_run_event(const AppHandle&, RunEvent event) {
  if (event != RunEvent::Exit) return;
  if (auto file = bridge_file()) {
    bridge::remove_own_discovery_file(*file, static_cast<std::uint32_t>(::getpid()));
  }
}

}  // namespace zek::host
