#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

#include "lib/app/events.hpp"
#include "lib/commands/command_table.hpp"
#include "lib/context/application_context.hpp"
#include "lib/platform/services.hpp"
#include "lib/scope/fs_scope.hpp"

namespace boost::asio {
class thread_pool;
}

namespace zek::host {

// What the application handle shares. Built once by HostBuilder::build.
struct HostCore {
  HostCore(ApplicationContext context, FsScope::Patterns scope, PlatformServices platform,
           CommandTable commands);
  ~HostCore();

  ApplicationContext context;
  FsScope scope;
  PlatformServices platform;
  CommandTable commands;
  std::map<std::type_index, std::shared_ptr<void>> states;
  EventHub events;

  boost::asio::thread_pool& runtime();
  // Stops the background runtime, waits for its threads and drops the tasks it still held.
  void stopRuntime();

 private:
  std::mutex runtimeMutex_;
  std::unique_ptr<boost::asio::thread_pool> runtime_;
};

}  // namespace zek::host
