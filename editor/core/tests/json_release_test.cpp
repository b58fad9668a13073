#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "core/testing/heap_blocks.hpp"
#include "core/util/json.hpp"
#include "core/util/json_release.hpp"

namespace zek {
namespace {

template <class F>
std::size_t largestBlockDuring(F&& run) {
  return testing::heapBlocksDuring(0, std::forward<F>(run)).largest;
}

Json maskOfPoints(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back(Json{{"x", i % 200}, {"y", i / 200}});
  return Json{{"op", "saveSelection"}, {"mask", {{"points", std::move(list)}}}};
}

TEST(ReleaseJson, ALongListGoesWithoutAListOfAllItsParts) {
  if (!testing::heapBlocksSeen()) GTEST_SKIP() << "allocation hooks come with AddressSanitizer";
  Json op = maskOfPoints(30000);
  EXPECT_LT(largestBlockDuring([&] { releaseJson(op); }), 4096u);
  EXPECT_TRUE(op.is_null());
  Json again = maskOfPoints(30000);
  // What the destructor alone asks for, the flat list of the 30,000 points.
  EXPECT_GE(largestBlockDuring([&] { again = nullptr; }), 30000u * sizeof(Json));
}

}  // namespace
}  // namespace zek
