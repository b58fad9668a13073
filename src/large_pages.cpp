// The editor's operator new: blocks of several megabytes (cel pixels, pictures, composites,
// recorded frames) are asked of the system to be backed by huge pages where it offers them on
// request (Linux transparent huge pages in "madvise" mode). The first touch of such a block
// then costs one page fault per 2 MiB instead of one per 4 KiB, which on some machines costs
// more than the copy that fills the block. Smaller blocks, other systems and builds with
// AddressSanitizer (which brings its own operator new) keep the standard library's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEK_SANITIZED_HEAP 1
#endif
#endif
#if defined(__linux__) && !defined(ZEK_SANITIZED_HEAP) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

// The whole huge pages inside a fresh block, advised before anything touches them.
void adviseHugePages(void* block, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void* allocate(std::size_t size) {
  for (;;) {
    if (void* block = std::malloc(size ? size : 1)) {
      if (size >= kLargeBlock) adviseHugePages(block, size);
      return block;
    }
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

// The standard library's deletes free what malloc gave; its nothrow forms call these.
void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}

#endif
