#pragma once
// For tests: the heap blocks asked for while a piece of code runs, read through
// AddressSanitizer's allocation hooks (every thread's). A build without AddressSanitizer has no
// hooks: heapBlocksSeen() is false there and nothing is counted.
#include <atomic>
#include <cstddef>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define ZEK_HEAP_BLOCK_HOOKS 1
#endif
#endif

namespace zek::testing {

struct HeapBlocks {
  std::size_t largest = 0;  // the largest block asked for
  std::size_t large = 0;    // how many of at least the size watched for
  std::size_t largeBytes = 0;
};

namespace heap_blocks_detail {
inline std::atomic<bool> watching{false};
inline std::atomic<std::size_t> atLeast{0}, largest{0}, large{0}, largeBytes{0};
inline void onMalloc(const volatile void*, std::size_t size) {
  if (!watching) return;
  std::size_t seen = largest;
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
  if (size >= atLeast) {
    ++large;
    largeBytes += size;
  }
}
inline void onFree(const volatile void*) {}
}  // namespace heap_blocks_detail

constexpr bool heapBlocksSeen() {
#if defined(ZEK_HEAP_BLOCK_HOOKS)
  return true;
#else
  return false;
#endif
}

// What `run` asked of the heap, counting the blocks of `atLeast` bytes or more apart.
template <class F>
HeapBlocks heapBlocksDuring(std::size_t atLeast, F&& run) {
  namespace d = heap_blocks_detail;
#if defined(ZEK_HEAP_BLOCK_HOOKS)
  static const bool installed =
      __sanitizer_install_malloc_and_free_hooks(d::onMalloc, d::onFree) != 0;
  if (!installed) return {};
#endif
  d::atLeast = atLeast;
  d::largest = d::large = d::largeBytes = 0;
  d::watching = true;
  std::forward<F>(run)();
  d::watching = false;
  return {d::largest, d::large, d::largeBytes};
}

}  // namespace zek::testing
