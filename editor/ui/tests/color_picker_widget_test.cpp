/*
 * Drives the real picker widget with simulated mouse and keyboard input and checks what it emits,
 * shows and stores. Each test builds its pickers on one settings store backed by the in-memory
 * fakes, and all of them append to one list of emitted colours. That list is only a record: no
 * value goes back to a picker unless the test calls setValue itself.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "core/store/key_value_store.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/testing/qt_test_app.hpp"
#include "ui/testing/settings_fakes.hpp"
#include "ui/widgets/color_picker.hpp"
#include "ui/widgets/picker_surfaces.hpp"

namespace zek {
namespace {

struct PickerFixture : ::testing::Test {
  testing::MemoryStorage storage;
  testing::ManualTimer timer;
  // Declared after the storage and the timer it is built on, so it is destroyed before them.
  std::unique_ptr<SettingsStore> settings;
  std::vector<std::string> emitted;

  void SetUp() override {
    // Qt needs the application object before the first widget is created.
    testing::qtTestApp();
    settings = std::make_unique<SettingsStore>(storage, timer);
    settings->load();
  }
  std::unique_ptr<ColorPicker> picker(const char* value) {
    auto p = std::make_unique<ColorPicker>(
        *settings, strings::StringTable::forLanguage(strings::Language::En), value);
    p->onChange = [this](const QString& c) { emitted.push_back(c.toStdString()); };
    p->resize(300, 300);
    // The visibility and focus checks need a window that is shown; a child of a hidden one never
    // reports itself visible.
    p->show();
    return p;
  }
  void typeHex(ColorPicker& p, const QString& text) {
    p.hexField()->setFocus();
    // With everything selected, the typed text replaces the old one instead of being added to it.
    p.hexField()->selectAll();
    QTest::keyClicks(p.hexField(), text);
    QTest::keyClick(p.hexField(), Qt::Key_Return);
  }
};

TEST_F(PickerFixture, SquareDragsKeepAlphaAndHexEntrySetsIt) {
  auto p = picker("#ff000080");
  EXPECT_EQ(p->hexField()->text(), "FF000080");
  EXPECT_EQ(p->modeTab(PickerMode::Okhsl)->isChecked(), true);
  QTest::mousePress(p->square(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(p->square(), Qt::LeftButton, {}, QPoint(10, 10));
  // Press and release at the same point count as one edit, not two.
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_EQ(emitted[0].size(), 9u);
  EXPECT_EQ(emitted[0].substr(7), "80");

  struct Case {
    QString typed;
    std::optional<std::string> emitted;
  } cases[] = {{"00ff00", "#00ff0080"}, {"00ff00ff", "#00ff00ff"}, {"xyz", std::nullopt}};
  for (const auto& c : cases) {
    // Without this, a refused entry would appear to have emitted the colour of the row before.
    emitted.clear();
    typeHex(*p, c.typed);
    EXPECT_EQ(emitted.empty() ? std::nullopt : std::optional(emitted.back()), c.emitted)
        << c.typed.toStdString();
    EXPECT_EQ(p->hexField()->text(), "FF000080");  // the owner did not hand a new value back
  }
}

TEST_F(PickerFixture, HueStripBottomIsNeverAFullTurn) {
  auto p = picker("#336699");
  const int h = p->hueStrip()->height();
  // The last pixel row of the strip, as rows count from 0.
  QTest::mousePress(p->hueStrip(), Qt::LeftButton, {}, QPoint(2, h - 1));
  QTest::mouseRelease(p->hueStrip(), Qt::LeftButton, {}, QPoint(2, h - 1));
  EXPECT_LT(p->state().position().h, 1);
  // Calls the handler directly with the largest hue the strip can report. The state must keep that
  // number and not derive it again from the emitted colour, whose channels are rounded to 8 bits.
  p->hueStrip()->onPick(1.0 * 0.999999);
  EXPECT_EQ(p->state().position().h, 0.999999);
}

TEST_F(PickerFixture, ModeIsSharedByEveryPickerAndStored) {
  auto first = picker("#336699");
  auto second = picker("#336699");
  // A click in one picker writes the shared setting, and the other picker follows it; the later
  // click on the second picker checks the opposite direction.
  QTest::mouseClick(first->modeTab(PickerMode::Hsv), Qt::LeftButton);
  EXPECT_EQ(settings->setting("picker.mode"), "hsv");
  EXPECT_EQ(second->state().mode(), PickerMode::Hsv);
  EXPECT_TRUE(second->modeTab(PickerMode::Hsv)->isChecked());
  EXPECT_TRUE(emitted.empty());  // switching the model is not an edit
  QTest::mouseClick(second->modeTab(PickerMode::Rgb), Qt::LeftButton);
  EXPECT_FALSE(first->square()->isVisible());
  EXPECT_TRUE(first->channelSlider(0)->isVisible());
  // The next picker opens in the stored mode.
  EXPECT_EQ(picker("#000000")->state().mode(), PickerMode::Rgb);
}

TEST_F(PickerFixture, RgbChannelsTakeIntegersInRangeOnly) {
  // Set before the picker is built, so it opens with the channel fields showing.
  settings->setSetting("picker.mode", "rgb");
  auto p = picker("#102030");
  for (const char* bad : {"300", "12.5", "-4", "x"}) {
    p->channelField(0)->setText(bad);
    // QLineEdit::setText does not emit textEdited, so the test sends the signal that typing would
    // cause. The slider below needs no such help, because setValue emits valueChanged by itself.
    emit p->channelField(0)->textEdited(bad);
  }
  EXPECT_TRUE(emitted.empty());
  p->channelField(1)->setText("255");
  emit p->channelField(1)->textEdited("255");
  p->channelSlider(2)->setValue(0);
  // The second colour has green back at 20: the first edit was never handed back, so the picker
  // still edits #102030.
  EXPECT_EQ(emitted, (std::vector<std::string>{"#10ff30", "#102000"}));
  EXPECT_EQ(p->channelField(0)->accessibleName(), "R value");
}

TEST_F(PickerFixture, ARefusedChannelValueGivesWayToTheChannelWhenTheEditEnds) {
  settings->setSetting("picker.mode", "rgb");
  auto p = picker("#102030");
  QLineEdit* red = p->channelField(0);
  // A field gets keyboard focus only inside the active window.
  QApplication::setActiveWindow(p.get());
  red->setFocus();
  ASSERT_TRUE(red->hasFocus());  // while it has the focus the field shows what was typed
  for (const char* typed : {"300", "12.5"}) {
    red->setText(typed);
    emit red->textEdited(typed);
    EXPECT_EQ(red->text(), typed);
    // Ends the edit by hand, without moving the focus. The refused text then gives way to the red
    // channel of #102030, hex 10, which is 16.
    emit red->editingFinished();
    EXPECT_EQ(red->text(), "16") << typed;
  }
  EXPECT_TRUE(emitted.empty());
  red->setText("255");
  emit red->textEdited("255");
  ASSERT_EQ(emitted, (std::vector<std::string>{"#ff2030"}));
  p->setValue("#ff2030");  // as the owner does with what the picker reports
  emit red->editingFinished();
  EXPECT_EQ(red->text(), "255");
}

}  // namespace
}  // namespace zek
