#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/ordered_map.hpp"

namespace zek {
namespace {

template <class M>
std::vector<std::string> keysOf(const M& m) {
  std::vector<std::string> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}

TEST(OrderedMap, FollowsBrowserMapOrder) {
  OrderedMap<std::string, int> m;
  m.set("b", 1);
  m.set("a", 2);
  m.set("c", 3);
  m.set("b", 10);  // an existing key keeps its place
  EXPECT_EQ(keysOf(m), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(*m.get("b"), 10);
  EXPECT_TRUE(m.erase("b"));
  EXPECT_FALSE(m.erase("b"));
  m.set("b", 4);  // delete then set moves it to the end
  EXPECT_EQ(keysOf(m), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(m.get("zz"), nullptr);
  EXPECT_EQ(m.size(), 3u);
  // insertBefore puts a new key in front of another (at the end without one) and, like set,
  // leaves an existing key where it is.
  const std::string c = "c", missing = "zz";
  m.insertBefore(&c, "d", 5);
  m.insertBefore(nullptr, "e", 6);
  m.insertBefore(&missing, "f", 7);
  m.insertBefore(&c, "a", 20);
  EXPECT_EQ(keysOf(m), (std::vector<std::string>{"a", "d", "c", "b", "e", "f"}));
  EXPECT_EQ(*m.get("a"), 20);
  EXPECT_EQ(*m.get("d"), 5);
}

TEST(OrderedMap, CopiesAreIndependentAndIndexed) {
  OrderedMap<std::string, int> m;
  m.set("x", 1);
  m.set("y", 2);
  OrderedMap<std::string, int> copy = m;
  copy.set("x", 5);
  copy.erase("y");
  copy.set("y", 6);
  EXPECT_EQ(*m.get("x"), 1);
  EXPECT_EQ(keysOf(m), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(keysOf(copy), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(*copy.get("x"), 5);
  m = copy;
  EXPECT_EQ(*m.get("y"), 6);
  OrderedMap<std::string, int> moved = std::move(m);
  EXPECT_EQ(*moved.get("y"), 6);
  moved.erase("x");
  EXPECT_EQ(keysOf(moved), (std::vector<std::string>{"y"}));
}

TEST(OrderedMap, EraseWhileIterating) {
  OrderedMap<std::string, int> m;
  for (int i = 0; i < 6; ++i) m.set(std::to_string(i), i);
  for (auto it = m.begin(); it != m.end();) it = it->second % 2 ? m.erase(it) : std::next(it);
  EXPECT_EQ(keysOf(m), (std::vector<std::string>{"0", "2", "4"}));
  EXPECT_FALSE(m.contains("1"));
}

TEST(OrderedSet, FollowsBrowserSetOrder) {
  OrderedSet<std::string> s{"3,4", "1,1"};
  EXPECT_FALSE(s.add("3,4"));
  EXPECT_TRUE(s.add("0,0"));
  s.erase("3,4");
  s.add("3,4");
  std::vector<std::string> got(s.begin(), s.end());
  EXPECT_EQ(got, (std::vector<std::string>{"1,1", "0,0", "3,4"}));
  OrderedSet<std::string> copy = s;
  copy.erase("1,1");
  EXPECT_TRUE(s.contains("1,1"));
  EXPECT_FALSE(copy.contains("1,1"));
}

}  // namespace
}  // namespace zek
