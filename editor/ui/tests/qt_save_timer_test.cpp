#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "ui/settings/qt_save_timer.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/testing/qt_test_app.hpp"
#include "ui/testing/settings_fakes.hpp"

namespace zek {
namespace {

TEST(QtSaveTimer, FiresOnceAfterTheDelayAndNotAfterCancel) {
  testing::qtTestApp();
  QtSaveTimer timer;
  int fired = 0;
  timer.start(5, [&] { ++fired; });
  timer.start(5, [&] { fired += 10; });  // a restart replaces the pending callback
  // A bounded wait that fails the test (Qt's QTRY macros only return from it); the bound is far
  // above a loaded machine's delay and is reached only when the callback never runs.
  ASSERT_TRUE(QTest::qWaitFor([&] { return fired >= 10; }, 60000)) << fired;
  QTest::qWait(20);
  EXPECT_EQ(fired, 10);
  EXPECT_FALSE(timer.active());

  timer.start(5, [&] { ++fired; });
  timer.cancel();
  QTest::qWait(30);
  EXPECT_EQ(fired, 10);
}

TEST(QtSaveTimer, TheStoreWritesAPendingChangeWhenTheApplicationQuits) {
  auto& app = testing::qtTestApp();
  testing::MemoryStorage storage;
  QtSaveTimer timer;
  SettingsStore store(storage, timer);
  store.load();
  const auto connection = flushSettingsOnQuit(store);
  store.setSetting("ui.language", "ja");
  QTimer::singleShot(0, &app, &QCoreApplication::quit);  // quit long before 500 ms
  app.exec();
  QObject::disconnect(connection);
  ASSERT_EQ(storage.saves.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(storage.saves[0]).at("ui.language"), "ja");
  EXPECT_FALSE(timer.active());
}

}  // namespace
}  // namespace zek
