// Texts set from the string table follow a change of language: fixed ones and ones with
// values, on every role and on a drop-down's items, while a text the widget was given since in
// another way stays as it is.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/strings/string_table.hpp"
#include "ui/testing/qt_test_app.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {
namespace {

using strings::Language;
using strings::StringTable;

const StringTable& en() {
  return StringTable::forLanguage(Language::En);
}
const StringTable& ja() {
  return StringTable::forLanguage(Language::Ja);
}

TEST(KeyedText, FixedAndMadeTextsFollowEveryRelabel) {
  testing::qtTestApp();
  QWidget root;
  auto* button = new QPushButton(&root);
  auto* label = new QLabel(&root);
  auto* field = new QLineEdit(&root);
  setKeyedText(button, "dialog.common.cancel", en(), TextRole::Text, "\tEsc");
  setKeyedText(button, "dialog.common.apply", en(), TextRole::ToolTip);
  setMadeText(
      label,
      [](const StringTable& s) {
        return QString::fromStdString(s.format("dialog.canvasSize.unit", {1, 8}));
      },
      en());
  setKeyedText(field, "dialog.common.apply", en(), TextRole::Placeholder);
  setKeyedText(&root, "dialog.common.cancel", en(), TextRole::WindowTitle);
  EXPECT_EQ(button->text(), "Cancel\tEsc");
  EXPECT_EQ(label->text(), QString::fromUtf8("px (1–8)"));
  for (int round = 0; round < 2; ++round) {
    relabel(&root, ja());
    EXPECT_EQ(button->text(), QString::fromUtf8("キャンセル\tEsc"));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("適用"));
    EXPECT_EQ(label->text(), QString::fromUtf8("px（1–8）"));
    EXPECT_EQ(field->placeholderText(), QString::fromUtf8("適用"));
    EXPECT_EQ(root.windowTitle(), QString::fromUtf8("キャンセル"));
    relabel(&root, en());
    EXPECT_EQ(button->text(), "Cancel\tEsc");
    EXPECT_EQ(label->text(), QString::fromUtf8("px (1–8)"));
    EXPECT_EQ(root.windowTitle(), "Cancel");
  }
}

TEST(KeyedText, ATextSetSinceInAnotherWayIsLeftAndForgotten) {
  testing::qtTestApp();
  QWidget root;
  auto* button = new QPushButton(&root);
  setKeyedText(button, "dialog.common.cancel", en());
  setKeyedText(button, "dialog.common.apply", en(), TextRole::ToolTip);
  button->setText("Exporting 3 of 9");
  relabel(&root, ja());
  EXPECT_EQ(button->text(), "Exporting 3 of 9");
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("適用"));
  // Forgotten: the same words set again by hand are not the key's any more.
  button->setText("Cancel");
  relabel(&root, en());
  relabel(&root, ja());
  EXPECT_EQ(button->text(), "Cancel");
}

// A view built from plain texts keys exactly the texts its wording made, wherever a helper
// put them, and a drop-down's items too; its other texts are left.
TEST(KeyedText, AWordingKeysTheTextsItMade) {
  testing::qtTestApp();
  Wording t(en());
  QWidget root;
  root.setAccessibleName(t("dialog.common.apply"));
  auto* column = new QVBoxLayout(&root);
  auto* caption = new QLabel(t.format("dialog.canvasSize.unit", {1, 8}));
  auto* other = new QLabel("Cancel");  // the same words, not made by the wording
  auto* list = new QComboBox;
  list->addItems({t("dialog.spriteSheet.allFrames"), "walk"});
  auto* button = new QPushButton(t("dialog.common.cancel"));
  for (QWidget* w : std::initializer_list<QWidget*>{caption, other, list, button})
    column->addWidget(w);
  t.keep(&root);
  // Nothing changes before a relabel.
  EXPECT_EQ(button->text(), "Cancel");
  relabel(&root, ja());
  EXPECT_EQ(root.accessibleName(), QString::fromUtf8("適用"));
  EXPECT_EQ(caption->text(), QString::fromUtf8("px（1–8）"));
  EXPECT_EQ(button->text(), QString::fromUtf8("キャンセル"));
  EXPECT_EQ(list->itemText(0), QString::fromUtf8("全フレーム"));
  EXPECT_EQ(list->itemText(1), "walk");
  EXPECT_EQ(other->text(), QString::fromUtf8("キャンセル"))
      << "the words of a made text are keyed wherever they show";
}

TEST(KeyedText, AViewHearsOfEveryChangeOfLanguage) {
  testing::qtTestApp();
  QWidget root;
  auto* child = new QWidget(&root);
  int heard = 0;
  onLanguageChange(child, [&heard] { ++heard; });
  relabel(&root, ja());
  relabel(&root, en());
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace zek
