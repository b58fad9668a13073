#include "lib/commands/app_handle.hpp"

#include "core/util/json.hpp"
#include "lib/app/host_core.hpp"
#include "lib/commands/messages.hpp"
#include "lib/platform_ops/platform_ops.hpp"

namespace zek::host {

const ApplicationContext& AppHandle::context() const {
  return core_->context;
}
FsScope& AppHandle::scope() const {
  return core_->scope;
}
const PlatformServices& AppHandle::platform() const {
  return core_->platform;
}
boost::asio::thread_pool& AppHandle::runtime() const {
  return core_->runtime();
}

void AppHandle::stopRuntime() const {
  core_->stopRuntime();
}

void AppHandle::postToMain(std::function<void()> step) const {
  if (core_->platform.mainThread) core_->platform.mainThread->post(std::move(step));
}

std::uint64_t AppHandle::listen(std::string event, EventHub::Listener listener) const {
  return core_->events.listen(std::move(event), std::move(listener));
}

void AppHandle::unlisten(std::uint64_t id) const {
  core_->events.unlisten(id);
}

std::optional<std::string> AppHandle::emitEvent(
    std::string event, Json payload, std::optional<std::chrono::steady_clock::time_point> deadline,
    DeliveryWatch watch) const {
  if (!core_->platform.mainThread) return std::string("no UI thread to deliver events on");
  std::weak_ptr<HostCore> weak = core_;
  core_->platform.mainThread->post([weak, event = std::move(event), payload = std::move(payload),
                                    deadline, watch = std::move(watch)]() mutable {
    if (deadline && std::chrono::steady_clock::now() >= *deadline) return;
    auto core = weak.lock();
    if (!core) return;
    const bool watched = watch.begin && core->events.listens(event);
    if (watched && !watch.begin()) return;
    core->events.deliver(event, std::move(payload));
    if (watched && watch.end) watch.end();
  });
  return std::nullopt;
}

std::shared_ptr<void> AppHandle::stateOf(std::type_index type) const {
  auto it = core_->states.find(type);
  return it == core_->states.end() ? nullptr : it->second;
}

bool AppHandle::dispatch_command(std::string_view name, const nlohmann::json& args,
                                 Reply reply) const {
  return host::dispatch_command(core_->commands, *this, name, args, std::move(reply));
}

void AppHandle::invoke(std::string_view name, const nlohmann::json& args, Reply reply) const {
  auto shared = std::make_shared<Reply>(std::move(reply));
  Reply once = [shared](CommandResult r) { (*shared)(std::move(r)); };
  if (dispatch_command(name, args, once)) return;
  if (invokePlatformOperation(*this, name, args, once)) return;
  once(CommandResult::failure(msg::commandNotFound(name)));
}

}  // namespace zek::host
