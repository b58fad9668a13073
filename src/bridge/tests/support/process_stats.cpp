#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <malloc.h>

#include "server_fixture.hpp"

// g++ says __SANITIZE_ADDRESS__ when AddressSanitizer is on, clang only __has_feature. Under it
// the runtime hands out every block, so glibc's own heap figures stay empty: ask the runtime.
#if defined(__SANITIZE_ADDRESS__)
#define ZEK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEK_ASAN 1
#endif
#endif

#if defined(ZEK_ASAN)
// From the AddressSanitizer runtime: bytes handed out and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zek::testing {

std::size_t thread_count() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Threads:", 0) == 0) return std::stoul(line.substr(8));
  }
  return 0;
}

std::size_t heap_in_use() {
#if defined(ZEK_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

HeapPeak::HeapPeak()
    : sampler_([this] {
        while (!stop_) {
          const std::size_t now = heap_in_use();
          if (now > peak_) peak_ = now;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }) {}

HeapPeak::~HeapPeak() {
  stop_ = true;
  if (sampler_.joinable()) sampler_.join();
}

void HeapPeak::start() {
  base_ = heap_in_use();
  peak_ = base_.load();
}

std::size_t HeapPeak::peak_above_start() const {
  const std::size_t peak = peak_;
  return peak > base_ ? peak - base_ : 0;
}

}  // namespace zek::testing
