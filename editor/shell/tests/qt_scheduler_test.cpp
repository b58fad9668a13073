#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "shell/app/qt_scheduler.hpp"
#include "ui/testing/qt_test_app.hpp"

namespace zek {
namespace {

TEST(QtScheduler, RunsPostedFramesAndTimersLaterAndDropsCancelledTimers) {
  testing::qtTestApp();
  QtScheduler scheduler;
  std::vector<std::string> ran;
  scheduler.post([&] { ran.push_back("posted"); });
  scheduler.onNextFrame([&] { ran.push_back("frame"); });
  const TimerId dropped = scheduler.startTimer(1, [&] { ran.push_back("dropped"); });
  scheduler.startTimer(5, [&] { ran.push_back("timer"); });
  scheduler.cancelTimer(dropped);
  EXPECT_TRUE(ran.empty()) << "nothing runs inside the call that schedules it";
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() >= 3; }, 60000)) << ran.size();
  EXPECT_EQ(ran.size(), 3u);
  QTest::qWait(20);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "dropped"), 0);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "timer"), 1);
}

}  // namespace
}  // namespace zek
