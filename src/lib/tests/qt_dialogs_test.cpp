#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "lib/platform/system_services.hpp"
#include "lib/tests/host_fixture.hpp"
#include "lib/tests/qt_test_app.hpp"

namespace zek::host::testing {
namespace {

template <class T>
T* openDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// The Qt dialogs answer through their continuation, exactly once, without a nested loop.
TEST(QtDialogService, AnswersThePickOrNothingOnceTheDialogCloses) {
  TestQtApp qtApp;
  TempHome home;
  writeText(home.path / "a.png", "x");
  QtDialogs dialogs;

  std::vector<std::vector<std::string>> answers;
  auto collect = [&](std::vector<std::string> paths) { answers.push_back(std::move(paths)); };
  FileDialogRequest open;
  open.defaultPath = home.path.string();
  open.filters = {{"Pictures", {"png", "gif"}}};
  dialogs.pickFiles(open, collect);
  QFileDialog* dialog = openDialog<QFileDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(dialog->nameFilters(), QStringList{"Pictures (*.png *.gif)"});
  dialog->selectFile(QString::fromStdString((home.path / "a.png").string()));
  static_cast<QDialog*>(dialog)->accept();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::vector<std::string>{(home.path / "a.png").string()});

  dialogs.pickFiles(FileDialogRequest{.save = true}, collect);
  dialog = openDialog<QFileDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  dialog->reject();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].empty());

  bool dismissed = false;
  dialogs.message("Title", "<b>plain</b>", "error", [&] { dismissed = true; });
  QMessageBox* box = openDialog<QMessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  box->accept();
  EXPECT_TRUE(dismissed);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A name typed into a save dialog without the chosen kind's extension gets it; a name that
// already has one of the kind's extensions, in any case, keeps it.
TEST(QtDialogService, ASavedNameGetsTheExtensionOfItsKind) {
  TestQtApp qtApp;
  TempHome home;
  QtDialogs dialogs;
  const std::string folder = home.path.string();
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"mydoc", "mydoc.zek"},
               {"my.doc", "my.doc.zek"},
               {"art.ZEK", "art.ZEK"},
               {"art.zek", "art.zek"},
               {"sprites.zek.bak", "sprites.zek.bak.zek"}};
  for (const auto& c : cases) {
    std::vector<std::string> answer;
    FileDialogRequest save{.save = true, .defaultPath = folder};
    save.filters = {{"Zek Editor File", {"zek"}}};
    dialogs.pickFiles(save, [&](std::vector<std::string> paths) { answer = std::move(paths); });
    QFileDialog* dialog = openDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString(folder + "/" + c.typed));
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_EQ(answer, std::vector<std::string>{folder + "/" + c.saved}) << c.typed;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace zek::host::testing
