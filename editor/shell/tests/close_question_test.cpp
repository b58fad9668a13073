#include "shell/tabs/close_question.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/model/new_document.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/testing/qt_test_app.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek {
namespace {

struct QuestionFixture : ::testing::Test {
  QApplication& app = testing::qtTestApp();  // before any widget member
  QWidget window;
  std::optional<std::string> savedTo;
  DocumentTabs tabs{std::make_unique<DocumentEditor>(newDocument(2, 2)), nullptr, {}};
  const strings::StringTable& en = strings::StringTable::forLanguage(strings::Language::En);

  void SetUp() override {
    testing::qtTestApp();
    window.resize(800, 600);
    window.show();
    DocumentTabHooks hooks;
    hooks.saveTab = [this](const DocumentTab&, auto done) { done(savedTo); };
    tabs.setHooks(hooks);
    tabs.newTab();
    for (const auto& tab : tabs.tabs()) tab->editor->touch();
    tabs.requestCloseMany({"tab-1", "tab-2"});
  }
  ConfirmDialog* question() {
    ConfirmDialog* dialog = openCloseQuestion(&window, en, tabs);
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
};

TEST_F(QuestionFixture, AsksWithTheTabTitleAndCancelFocused) {
  ConfirmDialog* dialog = question();
  EXPECT_EQ(dialog->findChild<QLabel*>("modalTitle")->text(), "\"untitled-1\" has unsaved changes");
  ASSERT_EQ(dialog->buttons().size(), 3u);
  EXPECT_EQ(dialog->buttons()[0]->text(), "Cancel");
  EXPECT_EQ(window.focusWidget(), dialog->buttons()[0]);
  EXPECT_EQ(dialog->buttons()[1]->property("class").toString(), "btn danger-outline sm");
  EXPECT_EQ(dialog->buttons()[2]->property("class").toString(), "btn ai sm");
  EXPECT_EQ(dialog->buttons()[2]->text(), "Save");
}

TEST_F(QuestionFixture, AnswersReachTheModel) {
  QTest::mouseClick(question()->actionButton("Don't Save"), Qt::LeftButton);
  ASSERT_NE(tabs.pendingClose(), nullptr);
  EXPECT_EQ(tabs.pendingClose()->id, "tab-2");
  // A cancelled save keeps the tab.
  QTest::mouseClick(question()->actionButton("Save"), Qt::LeftButton);
  EXPECT_EQ(tabs.pendingClose(), nullptr);
  EXPECT_EQ(tabs.tabs().size(), 1u);
  EXPECT_EQ(openCloseQuestion(&window, en, tabs), nullptr);

  tabs.requestCloseTab("tab-2");
  question();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(tabs.pendingClose(), nullptr);
  EXPECT_NE(tabs.findTab("tab-2"), nullptr);

  savedTo = "/tmp/kept.zek";
  tabs.requestCloseTab("tab-2");
  QTest::mouseClick(question()->actionButton("Save"), Qt::LeftButton);
  EXPECT_EQ(tabs.findTab("tab-2"), nullptr);
}

}  // namespace
}  // namespace zek
