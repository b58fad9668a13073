#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/util/json.hpp"
#include "lib/app/events.hpp"
#include "lib/commands/command_result.hpp"

namespace boost::asio {
class thread_pool;
}

namespace zek::host {

struct ApplicationContext;
class FsScope;
struct PlatformServices;
struct HostCore;

// The application handle: a cheap copy shared by the UI thread, the native commands and the
// background tasks. It reaches the build's context, the file-system scope, the platform
// services, the shared states that other parts of the host registered, the background runtime
// and the command dispatcher.
class AppHandle {
 public:
  explicit AppHandle(std::shared_ptr<HostCore> core) : core_(std::move(core)) {}

  const ApplicationContext& context() const;
  FsScope& scope() const;
  const PlatformServices& platform() const;
  // The multi-threaded background runtime, created on first use.
  boost::asio::thread_pool& runtime() const;
  // Stops the background runtime at exit (its queued tasks are dropped).
  void stopRuntime() const;
  // Queues a step onto the UI thread.
  void postToMain(std::function<void()> step) const;

  // Events to the editor: listeners run on the UI thread. `emitEvent` may be called from any
  // thread; it queues the delivery and answers an error text when it cannot. An event whose
  // `deadline` has passed by the time the UI thread comes to it is dropped, and so is one whose
  // `watch` refuses it (see DeliveryWatch).
  std::uint64_t listen(std::string event, EventHub::Listener listener) const;
  void unlisten(std::uint64_t id) const;
  std::optional<std::string> emitEvent(
      std::string event, Json payload,
      std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt,
      DeliveryWatch watch = {}) const;

  // A shared state registered at start-up (HostBuilder::manage), or null.
  template <class T>
  std::shared_ptr<T> state() const {
    return std::static_pointer_cast<T>(stateOf(typeid(T)));
  }

  // Calls a native command, or a platform operation ("fs:read_text_file" …, see
  // platform_ops.hpp), by name. Commands that run on the UI thread answer before this returns;
  // background ones and dialogs answer later, on the UI thread. An unknown name is answered
  // with "Command <name> not found".
  void invoke(std::string_view name, const nlohmann::json& args, Reply reply) const;
  // The dispatcher itself: false, without answering, for a name outside the table.
  bool dispatch_command(std::string_view name, const nlohmann::json& args, Reply reply) const;

 private:
  std::shared_ptr<void> stateOf(std::type_index type) const;
  std::shared_ptr<HostCore> core_;
};

}  // namespace zek::host
