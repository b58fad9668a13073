#include <gtest/gtest.h>

#include "core/util/version.hpp"

TEST(Version, ComesFromTheBuild) {
  EXPECT_EQ(zek::appVersion(), "0.15.0");
}
