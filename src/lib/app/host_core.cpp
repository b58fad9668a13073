#include "lib/app/host_core.hpp"

#include <boost/asio/thread_pool.hpp>
#include <thread>

namespace zek::host {

HostCore::HostCore(ApplicationContext context, FsScope::Patterns scope, PlatformServices platform,
                   CommandTable commands)
    : context(std::move(context)),
      scope(scope),
      platform(std::move(platform)),
      commands(std::move(commands)) {}

HostCore::~HostCore() {
  stopRuntime();
}

boost::asio::thread_pool& HostCore::runtime() {
  std::lock_guard lock(runtimeMutex_);
  if (!runtime_) {
    unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    runtime_ = std::make_unique<boost::asio::thread_pool>(threads);
  }
  return *runtime_;
}

void HostCore::stopRuntime() {
  // Background tasks are not asked to finish their work: they end with the process.
  std::unique_ptr<boost::asio::thread_pool> pool;
  {
    std::lock_guard lock(runtimeMutex_);
    pool = std::move(runtime_);
  }
  if (pool) {
    pool->stop();
    pool->join();
  }
}

}  // namespace zek::host
