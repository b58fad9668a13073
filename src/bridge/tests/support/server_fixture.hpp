#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <boost/asio/thread_pool.hpp>
#include "bridge/relay.hpp"
#include "fake_editor.hpp"

namespace zek::testing {

// A thread pool, the shared relay state, a fake editor and a relay with a short time-out:
// what both agent servers run on in the tests. Stops the pool before anything it uses goes.
struct RelayRig {
  explicit RelayRig(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000))
      : editor(std::make_unique<FakeEditor>(bridge)),
        relay(std::make_unique<Relay>(bridge, editor->sink(), pool, timeout)) {}
  ~RelayRig() {
    editor.reset();
    pool.stop();
    pool.join();
  }

  boost::asio::thread_pool pool{4};
  BridgeState bridge;
  std::unique_ptr<FakeEditor> editor;
  std::unique_ptr<Relay> relay;
};

// Polls `ready` until it holds or `limit` passes. The default is far above what a loaded
// machine takes, so that reaching it means `ready` never came.
template <typename F>
bool eventually(F ready, std::chrono::milliseconds limit = std::chrono::milliseconds(60000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Threads of this process and bytes of heap in use, to see that work leaves nothing behind.
std::size_t thread_count();
std::size_t heap_in_use();

// The most heap in use since start(), above what was in use at start(), as a thread that
// looks every millisecond sees it (what stays for less than that may be missed).
class HeapPeak {
 public:
  HeapPeak();
  ~HeapPeak();
  void start();
  std::size_t peak_above_start() const;

 private:
  std::atomic<std::size_t> base_{0}, peak_{0};
  std::atomic<bool> stop_{false};
  std::thread sampler_;  // last: it starts once the rest is there
};

}  // namespace zek::testing
