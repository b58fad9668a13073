#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#include "core/util/json.hpp"
#include "core/util/json_release.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define ZEK_MALLOC_HOOKS 1
#endif
#endif

namespace zek {
namespace {

#if defined(ZEK_MALLOC_HOOKS)
// The largest block asked for while `watching`, from the sanitizer's allocation hooks.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

void onMalloc(const volatile void*, std::size_t size) {
  if (watching && size > largest) largest = size;
}
void onFree(const volatile void*) {}

template <class F>
std::size_t largestBlockDuring(F&& run) {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
  EXPECT_TRUE(installed);
  largest = 0;
  watching = true;
  run();
  watching = false;
  return largest;
}
#endif

Json maskOfPoints(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back(Json{{"x", i % 200}, {"y", i / 200}});
  return Json{{"op", "saveSelection"}, {"mask", {{"points", std::move(list)}}}};
}

TEST(ReleaseJson, ALongListGoesWithoutAListOfAllItsParts) {
#if defined(ZEK_MALLOC_HOOKS)
  Json op = maskOfPoints(30000);
  EXPECT_LT(largestBlockDuring([&] { releaseJson(op); }), 4096u);
  EXPECT_TRUE(op.is_null());
  Json again = maskOfPoints(30000);
  // What the destructor alone asks for, the flat list of the 30,000 points.
  EXPECT_GE(largestBlockDuring([&] { again = nullptr; }), 30000u * sizeof(Json));
#else
  GTEST_SKIP() << "allocation hooks come with AddressSanitizer";
#endif
}

}  // namespace
}  // namespace zek
