// The settings dialog in the running shell: its pages write the settings as the user types
// (numbers clamp and colours are checked when the field is left), each category resets only
// its own settings, and the Shortcuts page captures keys, marks conflicts and applies presets.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app_fixture.hpp"
#include "core/util/json.hpp"
#include "shell/dialogs/dialog_parts.hpp"
#include "shell/settings/keymap_editor.hpp"
#include "shell/settings/settings_dialog.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek::testing {
namespace {

struct SettingsDialogTest : AppTest {
  SettingsDialog* dialog() {
    return static_cast<SettingsDialog*>(app->dialogFlows().dialog(FlowDialog::Settings));
  }
  SettingsDialog* open(const char* category = nullptr) {
    app->runCommand("onOpenSettings");
    if (category) part<QPushButton>(dialog(), (std::string("cat-") + category).c_str())->click();
    return dialog();
  }
  const Json& setting(const char* key) { return app->settings().setting(key); }
  // Types into the field as the user would, replacing its text.
  void type(QLineEdit* field, const QString& text, bool commit = true) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    if (commit) QTest::keyClick(field, Qt::Key_Return);
  }
};

TEST_F(SettingsDialogTest, OpensOnDisplayWithTheVersionAndClosesOnEscapeOrClose) {
  start();
  SettingsDialog* d = open();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->category(), "display");
  EXPECT_TRUE(app->modalOpen());
  EXPECT_EQ(part<QLabel>(d, "version")->text(), "Zek Editor v0.15.0");
  EXPECT_EQ(d->focusWidget(), part<QPushButton>(d, "close"));
  part<QPushButton>(d, "cat-agent")->click();
  EXPECT_FALSE(part<QWidget>(d, "reset")->isVisibleTo(d)) << "the agent page has no reset";
  press(*d, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(dialog());
  open("input");
  EXPECT_EQ(open()->category(), "display") << "every opening starts on Display";
  part<QPushButton>(dialog(), "close")->click();
  EXPECT_FALSE(dialog());
}

TEST_F(SettingsDialogTest, NumbersClampWhenCommittedAndColoursAreCheckedWhenLeft) {
  start();
  SettingsDialog* d = open();
  auto* dim = part<QLineEdit>(d, "tile.dim");
  type(dim, "5", false);
  EXPECT_EQ(setting("tile.dim"), 100) << "a number out of range waits for the commit";
  EXPECT_EQ(dim->text(), "5");
  QTest::keyClick(dim, Qt::Key_Return);
  EXPECT_EQ(setting("tile.dim"), 10);
  EXPECT_EQ(dim->text(), "10");
  type(dim, "50", false);
  EXPECT_EQ(setting("tile.dim"), 50) << "a number in range is stored at once";
  type(dim, "150");
  EXPECT_EQ(setting("tile.dim"), 100);
  type(dim, "");
  EXPECT_EQ(setting("tile.dim"), 10) << "an emptied field stores the minimum";

  auto* onion = part<QLineEdit>(d, "onion.prevColor");
  type(onion, "FFAA00");
  EXPECT_EQ(setting("onion.prevColor"), "#ffaa00");
  type(onion, "#ffaa0");
  EXPECT_EQ(setting("onion.prevColor"), "#ffaa00");
  EXPECT_EQ(onion->text(), "#ffaa00") << "an invalid colour falls back to the stored one";

  auto* gridAuto = part<QCheckBox>(d, "grid.color.auto");
  ASSERT_TRUE(gridAuto->isChecked());
  EXPECT_FALSE(part<QLineEdit>(d, "grid.color")->isEnabled());
  gridAuto->click();
  EXPECT_EQ(setting("grid.color"), "#14141a24");
  EXPECT_TRUE(part<QLineEdit>(d, "grid.color")->isEnabled());

  auto* language = part<QComboBox>(d, "ui.language");
  emit language->activated(language->findData("ja"));
  EXPECT_EQ(setting("ui.language"), "ja");
}

TEST_F(SettingsDialogTest, TheIsometricPageFlipsTheRunsGuideAndSnapAsTheViewMenuDoes) {
  start();
  app->runCommand("onToggleIsoSnap");  // from the View menu, before the dialog opens
  SettingsDialog* d = open("iso");
  auto* guide = part<QCheckBox>(d, "isoGuide");
  auto* snap = part<QCheckBox>(d, "isoSnap");
  EXPECT_FALSE(guide->isChecked());
  EXPECT_TRUE(snap->isChecked());
  guide->click();
  snap->click();
  EXPECT_TRUE(app->menuState().showIsoGuide);
  EXPECT_FALSE(app->menuState().isoSnap);
  EXPECT_TRUE(guide->isChecked());
  EXPECT_FALSE(snap->isChecked());
}

TEST_F(SettingsDialogTest, EachPageWritesItsSettingsAndResetsOnlyItsCategory) {
  start();
  SettingsDialog* d = open("iso");
  type(part<QLineEdit>(d, "iso.guide.tileW"), "32");
  type(part<QLineEdit>(d, "iso.snap.pattern"), "2,1", false);
  EXPECT_EQ(setting("iso.snap.pattern"), "2,1") << "text is stored as typed";
  part<QPushButton>(d, "cat-input")->click();
  part<QCheckBox>(d, "undo.toggleMode")->click();
  EXPECT_EQ(setting("undo.toggleMode"), true);
  part<QPushButton>(d, "cat-color")->click();
  auto* picker = part<QComboBox>(d, "picker.mode");
  EXPECT_EQ(picker->itemText(picker->findData("hsv")), "HSV");
  emit picker->activated(picker->findData("rgb"));
  part<QPushButton>(d, "cat-display")->click();
  type(part<QLineEdit>(d, "tile.dim"), "40");

  part<QPushButton>(d, "reset")->click();
  EXPECT_EQ(setting("tile.dim"), 100);
  EXPECT_EQ(part<QLineEdit>(d, "tile.dim")->text(), "100") << "the page shows the reset values";
  EXPECT_EQ(setting("iso.guide.tileW"), 32);
  EXPECT_EQ(setting("picker.mode"), "rgb");
  part<QPushButton>(d, "cat-iso")->click();
  part<QPushButton>(d, "reset")->click();
  EXPECT_EQ(setting("iso.guide.tileW"), 16);
  EXPECT_EQ(setting("iso.snap.pattern"), "2");
  EXPECT_EQ(setting("undo.toggleMode"), true);
}

TEST_F(SettingsDialogTest, TheShortcutEditorCapturesKeysAndMarksConflicts) {
  start();
  SettingsDialog* d = open("keymap");
  const auto extra = [&](const char* key) { return app->settings().extras().value(key, Json()); };
  const auto capture = [&](const char* id, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    part<QPushButton>(d, (std::string("key-") + id).c_str())->click();
    EXPECT_EQ(part<QPushButton>(d, (std::string("key-") + id).c_str())->text(),
              "Press a key… (Esc to cancel)");
    press(*d, key, mods);
  };
  capture("tool.eraser", Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(extra("keymap.tool.eraser"), Json::array({"Mod+K"}));
  capture("tool.eraser", Qt::Key_E);
  EXPECT_FALSE(app->settings().extras().contains("keymap.tool.eraser"))
      << "the default removes the override";
  capture("edit.deleteSelection", Qt::Key_Delete);
  EXPECT_EQ(extra("keymap.edit.deleteSelection"), Json::array({"Delete"}));

  capture("tool.fill", Qt::Key_Shift, Qt::ShiftModifier);
  press(*d, Qt::Key_P, Qt::NoModifier);
  EXPECT_EQ(extra("keymap.tool.fill"), Json::array({"P"})) << "a bare modifier keeps capturing";
  auto* penConflict = part<QLabel>(d, "conflict-tool.pen");
  auto* fillConflict = part<QLabel>(d, "conflict-tool.fill");
  ASSERT_TRUE(penConflict->isVisibleTo(d));
  EXPECT_EQ(penConflict->text().toStdString(),
            "Conflicts with " + app->strings().text("tool.fill"));
  EXPECT_EQ(fillConflict->text().toStdString(),
            "Conflicts with " + app->strings().text("tool.pen"));

  capture("tool.pen", Qt::Key_Escape);
  EXPECT_TRUE(dialog()) << "Escape ends the capture, not the dialog";
  EXPECT_FALSE(app->settings().extras().contains("keymap.tool.pen"));
  press(*d, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(dialog());
}

TEST_F(SettingsDialogTest, PresetsAskFirstAndResetRemovesEveryOverride) {
  start(R"({"ui.language": "en", "keymap.tool.eraser": ["X"]})");
  SettingsDialog* d = open("keymap");
  part<QPushButton>(d, "preset-aseprite")->click();
  auto* question = dynamic_cast<ConfirmDialog*>(window.findChild<QWidget*>("presetQuestion"));
  ASSERT_TRUE(question);
  EXPECT_NE(labelTexts(question).find("Replace the whole keymap with “Aseprite compatible”?"),
            std::string::npos);
  press(*question, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_TRUE(dialog()) << "Escape answers the question first";
  EXPECT_EQ(app->settings().extras().value("keymap.tool.eraser", Json()), Json::array({"X"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  part<QPushButton>(d, "preset-aseprite")->click();
  question = dynamic_cast<ConfirmDialog*>(window.findChild<QWidget*>("presetQuestion"));
  ASSERT_TRUE(question);
  question->actionButton("Apply")->click();
  const auto& extras = app->settings().extras();
  EXPECT_EQ(extras.value("keymap.tool.pen", Json()), Json::array({"B"}));
  EXPECT_EQ(extras.value("keymap.tool.fill", Json()), Json::array({"G"}));
  EXPECT_FALSE(extras.contains("keymap.tool.eraser"));

  part<QPushButton>(d, "reset")->click();
  for (const auto& [key, value] : app->settings().extras().items())
    EXPECT_NE(key.rfind("keymap.", 0), 0u) << key;
}

TEST_F(SettingsDialogTest, OnMacFunctionKeyBindingsBringTheirNote) {
  start(R"({"ui.language": "en", "keymap.tool.pen": ["F2"]})");
  KeymapEditor mac(app->settings(), app->strings(), KeyPlatform::mac, &window);
  KeymapEditor other(app->settings(), app->strings(), KeyPlatform::other, &window);
  EXPECT_TRUE(part<QLabel>(&mac, "fnKeyNote")->isVisibleTo(&mac));
  EXPECT_FALSE(part<QLabel>(&other, "fnKeyNote")->isVisibleTo(&other));
  // Without the override the note stays: the default frame steps are bound to F1 and F2 too.
  app->settings().setExtras({{"keymap.tool.pen", std::nullopt}});
  mac.refresh();
  EXPECT_TRUE(part<QLabel>(&mac, "fnKeyNote")->isVisibleTo(&mac));
  other.refresh();
  EXPECT_FALSE(part<QLabel>(&other, "fnKeyNote")->isVisibleTo(&other));
}

}  // namespace
}  // namespace zek::testing
