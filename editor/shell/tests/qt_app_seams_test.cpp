#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTest>
#include <filesystem>

#include "qt_test_app.hpp"
#include "shell/app/qt_file_dialogs.hpp"
#include "shell/app/qt_scheduler.hpp"

namespace zek {
namespace {

QFileDialog* openFileDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
      return dialog;
  return nullptr;
}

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
  QTRY_COMPARE(ran.size(), 3u);
  QTest::qWait(20);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "dropped"), 0);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "timer"), 1);
}

TEST(QtFileDialogs, AnswersThroughTheContinuationWithoutWaitingInPlace) {
  testing::qtTestApp();
  QtFileDialogs dialogs;
  const FileFilter filter{"Zek Editor File", {"zek"}};
  EXPECT_EQ(qtNameFilter(filter), "Zek Editor File (*.zek)");

  std::vector<std::optional<std::string>> answers;
  dialogs.chooseSavePath("untitled-1.zek", filter, [&](auto path) { answers.push_back(path); });
  QFileDialog* dialog = openFileDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->defaultSuffix(), "zek");
  dialog->reject();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::nullopt);

  const auto folder = std::filesystem::temp_directory_path() / "zek-qt-dialogs";
  std::filesystem::create_directories(folder);
  dialogs.chooseSavePath("untitled-1.zek", filter, [&](auto path) { answers.push_back(path); });
  dialog = openFileDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->setDirectory(QString::fromStdString(folder.string()));
  dialog->selectFile("pick");
  QMetaObject::invokeMethod(dialog, "accept");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], (folder / "pick.zek").string());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zek
