#include <gtest/gtest.h>

#include <set>

#include "core/util/ids.hpp"
#include "core/util/result.hpp"

namespace zek {
namespace {

TEST(NewId, IsTheKindAndALowerCaseVersion4Uuid) {
  // layer-xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx with lower-case hex digits.
  auto shaped = [](const std::string& id) {
    const std::string pattern = "layer-hhhhhhhh-hhhh-4hhh-vhhh-hhhhhhhhhhhh";
    if (id.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
      const char c = id[i], p = pattern[i];
      const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
      if (p == 'h' ? !hex : p == 'v' ? std::string("89ab").find(c) == std::string::npos : c != p)
        return false;
    }
    return true;
  };
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string id = newId("layer");
    EXPECT_TRUE(shaped(id)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(NewId, AnInstalledSourceMakesIdsRepeatable) {
  std::string first, second;
  {
    SeededIdSource source(42);
    ScopedIdSource scope(source);
    first = newId("frame") + newId("image");
  }
  {
    SeededIdSource source(42);
    ScopedIdSource scope(source);
    second = newId("frame") + newId("image");
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(newId("frame") + newId("image"), first);  // the random source is back
}

TEST(Result, CarriesAValueOrAMessage) {
  Result<int> good = 3;
  Result<int> bad = fail("layer not found: \"x\"");
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, 3);
  EXPECT_EQ(good.error(), "");
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.error(), "layer not found: \"x\"");
  Result<std::string> text = std::string("ok");  // a string value is not taken for an error
  EXPECT_TRUE(text.ok());
  Status done;
  Status refused = fail("locked");
  EXPECT_TRUE(done.ok());
  EXPECT_EQ(refused.error(), "locked");
}

}  // namespace
}  // namespace zek
