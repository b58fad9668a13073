#include "core/util/freed_heap.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zek {

void handBackFreedHeap(std::size_t bytes) {
  // glibc maps every block of at least 32 MiB on its own, whatever it learned from the
  // blocks freed before; below that a buffer may take the freed pages itself.
  constexpr std::size_t kMappedApart = std::size_t{32} << 20;
  if (bytes < kMappedApart) return;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace zek
