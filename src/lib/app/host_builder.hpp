#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "lib/commands/app_handle.hpp"
#include "lib/commands/command_table.hpp"
#include "lib/context/application_context.hpp"
#include "lib/platform/services.hpp"

namespace zek::host {

// A task that the setup step starts on the background runtime once the main window exists,
// with a copy of the application handle. It runs detached: setup never waits for it, and a
// failure inside it is its own (it logs it). Long-lived tasks (the agent servers) work
// asynchronously on the runtime's executor, so that stopping the runtime at exit ends them.
using BackgroundTask = std::function<void(AppHandle)>;

// Collects what the start-up hands to the application: platform services, shared states,
// command bodies provided by other parts of the host, and the background tasks of the setup
// step. Other parts register themselves through an install function of their own that takes
// the builder (for example the agent bridge registers its state, the body of `mcp_respond`
// and its server task).
class HostBuilder {
 public:
  HostBuilder();

  // Replaces the platform services (tests hand in fakes).
  HostBuilder& platform(PlatformServices services);

  // Registers one shared state per type, reachable as AppHandle::state<T>().
  template <class T>
  HostBuilder& manage(std::shared_ptr<T> state) {
    states_.emplace_back(std::type_index(typeid(T)), std::move(state));
    return *this;
  }

  // Installs the body of one of the twelve commands. A name outside the table, or a body of
  // the wrong kind, is a programming error that the build reports at start-up.
  HostBuilder& commandBody(std::string_view name, SyncBody body);
  HostBuilder& commandBody(std::string_view name, AsyncBody body);

  // Adds a task of the setup step; tasks start in the order they were added.
  HostBuilder& setupTask(std::string name, BackgroundTask task);

  // Builds the application handle: the scope from the context's patterns and the home
  // folder, the command table with the installed bodies, the states. Fails with the list of
  // body installs that did not fit the table.
  std::optional<AppHandle> build(ApplicationContext context, const std::optional<std::string>& home,
                                 std::string* error);

  const std::vector<std::pair<std::string, BackgroundTask>>& setupTasks() const { return tasks_; }

 private:
  PlatformServices platform_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> states_;
  std::vector<std::pair<std::string, SyncBody>> syncBodies_;
  std::vector<std::pair<std::string, AsyncBody>> asyncBodies_;
  std::vector<std::pair<std::string, BackgroundTask>> tasks_;
};

}  // namespace zek::host
