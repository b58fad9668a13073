#include "lib/app/host_builder.hpp"

#include "lib/app/host_core.hpp"

namespace zek::host {

HostBuilder::HostBuilder() : platform_(systemPlatformServices()) {}

HostBuilder& HostBuilder::platform(PlatformServices services) {
  platform_ = std::move(services);
  return *this;
}

HostBuilder& HostBuilder::commandBody(std::string_view name, SyncBody body) {
  syncBodies_.emplace_back(std::string(name), std::move(body));
  return *this;
}

HostBuilder& HostBuilder::commandBody(std::string_view name, AsyncBody body) {
  asyncBodies_.emplace_back(std::string(name), std::move(body));
  return *this;
}

HostBuilder& HostBuilder::setupTask(std::string name, BackgroundTask task) {
  tasks_.emplace_back(std::move(name), std::move(task));
  return *this;
}

std::optional<AppHandle> HostBuilder::build(ApplicationContext context,
                                            const std::optional<std::string>& home,
                                            std::string* error) {
  CommandTable table = CommandTable::standard();
  std::string misfits;
  for (auto& [name, body] : syncBodies_) {
    if (!table.setBody(name, std::move(body))) misfits += (misfits.empty() ? "" : ", ") + name;
  }
  for (auto& [name, body] : asyncBodies_) {
    if (!table.setBody(name, std::move(body))) misfits += (misfits.empty() ? "" : ", ") + name;
  }
  if (!misfits.empty()) {
    if (error) *error = "command bodies that fit no command of the table: " + misfits;
    return std::nullopt;
  }
  FsScope::Patterns scope{expandHome(context.scopeAllow, home),
                          expandHome(context.scopeDeny, home)};
  auto core = std::make_shared<HostCore>(std::move(context), scope, platform_, std::move(table));
  for (auto& [type, state] : states_) core->states.emplace(type, state);
  return AppHandle(core);
}

}  // namespace zek::host
