/*
 * Drives the options bar in a test window and checks which controls it shows and which signals it
 * sends. A test fills the shared state, hands it to the bar through show() or setState(), then
 * presses real controls and reads the log of signals. Only brush sizes travel back into the state
 * by themselves; for other settings a test must write the new value and call setState() again.
 * Controls are looked up by their translated label, so a lookup depends on the tool shown at that
 * moment.
 */
#include <gtest/gtest.h>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "panel_test_support.hpp"
#include "panels/common/segmented.hpp"
#include "panels/options/tool_options_bar.hpp"
#include "ui/widgets/theme.hpp"

namespace zek {
namespace {

using namespace zek::testing;

// bar must stay declared before win, because members are initialised in declaration order and win
// is built around it. Each test gets a fresh fixture, so the log starts empty.
struct BarFixture : ::testing::Test {
  ToolOptionsBar* bar = new ToolOptionsBar(en());
  PanelWindow win{bar, {1200, 300}};
  ToolOptionsState state;
  std::vector<std::string> log;
  void SetUp() override {
    QObject::connect(bar, &ToolOptionsBar::brushChanged,
                     [this](const std::string& tool, const BrushPatch& p) {
                       log.push_back("brush " + tool + (p.kind ? " " + *p.kind : "") +
                                     (p.size ? " " + std::to_string(*p.size) : ""));
                       // Just the size is stored; a chosen kind is logged but leaves the state as
                       // it was. Tools other than "pen" write to the eraser's brush.
                       if (p.size)
                         (tool == "pen" ? state.brushes.pen : state.brushes.eraser).size = *p.size;
                       bar->setState(state);
                     });
    QObject::connect(bar, &ToolOptionsBar::inkChanged,
                     [this](const std::string& key, const std::string& ink) {
                       log.push_back("ink " + key + " " + ink);
                     });
    QObject::connect(
        bar, &ToolOptionsBar::settingChanged,
        [this](const std::string& k, const std::string& v) { log.push_back(k + "=" + v); });
    QObject::connect(bar, &ToolOptionsBar::isoSnapChanged,
                     [this](bool on) { log.push_back(on ? "snap on" : "snap off"); });
    QObject::connect(bar, &ToolOptionsBar::textLineHeightChanged,
                     [this](int v) { log.push_back("leading " + std::to_string(v)); });
  }
  void show(const std::string& tool) {
    state.tool = tool;
    bar->setState(state);
  }
  // Null when the bar has no control of that name, or has one that is not a segment.
  SegmentedOption* segment(const QString& name) {
    return dynamic_cast<SegmentedOption*>(bar->control(name));
  }
};

TEST_F(BarFixture, ViewToolsShowAnEmptyBarAndThePenShowsItsSections) {
  for (const char* tool : {"eyedropper", "hand", "zoom", "slice", "puppet", "mesh", "transform"}) {
    show(tool);
    const auto buttons = bar->findChildren<QPushButton*>();
    // isVisibleTo() counts hidden parents up to the window but not whether the window itself is on
    // screen.
    EXPECT_TRUE(std::none_of(buttons.begin(), buttons.end(), [](QPushButton* b) {
      return b->isVisibleTo(b->window());
    })) << tool;
  }
  show("pen");
  EXPECT_TRUE(bar->control(t("tool.brush.round")));
  EXPECT_TRUE(bar->control(t("tool.brush.sizeUp")));
  EXPECT_TRUE(bar->control(t("tool.pixelPerfect.label")));
  EXPECT_TRUE(bar->control(t("symmetry.mirror.x")));
  show("eraser");
  EXPECT_FALSE(bar->control(t("tool.brush.custom")));
}

TEST_F(BarFixture, SizeButtonsAndTheScrubKeepOneToSixtyFour) {
  state.brushes.pen.size = 3;
  show("pen");
  // The same label is used through the whole drag, although every size change calls setState() in
  // between, so the bar has to update it in place.
  auto* value = bar->findChild<QLabel*>("value");
  ASSERT_TRUE(value);
  press(value, {2, 2});
  move(value, {12, 2});  // 10 px: 3 + round(2.5) = 6
  EXPECT_EQ(log.back(), "brush pen 6");
  // 402 px left of the press would take the size far below zero; it stops at 1.
  move(value, {-400, 2});
  EXPECT_EQ(log.back(), "brush pen 1");
  release(value, {-400, 2});
  EXPECT_EQ(value->text(), "1");
  EXPECT_FALSE(bar->control(t("tool.brush.sizeDown"))->isEnabled());
  // Gives 2 because the handler has already put the scrubbed size, 1, back into the state.
  click(bar->control(t("tool.brush.sizeUp")), {3, 3});
  EXPECT_EQ(log.back(), "brush pen 2");
}

TEST_F(BarFixture, InkAndAlphaShowWhatTheColourAllows) {
  state.inks.inks.pen = "blend";
  state.foregroundAlpha = 255;
  show("pen");
  SegmentedOption* replace = segment(t("tool.blend.replace"));
  SegmentedOption* mix = segment(t("tool.blend.mix"));
  ASSERT_TRUE(replace && mix);
  // An opaque colour leaves nothing to mix, so Replace shows as active while the state's ink is
  // still "blend". At alpha 128 the same ink shows as Mix again.
  EXPECT_FALSE(mix->isEnabled());
  EXPECT_TRUE(replace->active());
  EXPECT_EQ(replace->toolTip(), t("tool.blend.needAlpha"));
  state.foregroundAlpha = 128;
  bar->setState(state);
  EXPECT_TRUE(mix->isEnabled());
  EXPECT_TRUE(mix->active());

  state.inks.inks.pen = "shade";
  bar->setState(state);
  // With its segment disabled, "shade" falls back to Solid on display.
  EXPECT_TRUE(segment(t("tool.ink.solid"))->active());
  EXPECT_FALSE(segment(t("tool.shade.label"))->isEnabled());

  state.inks.inks.pen = "dither";
  bar->setState(state);
  EXPECT_TRUE(bar->control(t("tool.ink.pattern.d12")));
  click(segment(t("tool.ink.solid")), {3, 3});
  EXPECT_EQ(log.back(), "ink pen solid");
}

TEST_F(BarFixture, StairPatternsTurnSnappingOnAndTheLeadingStartsAtTheFontsOwn) {
  show("line");
  click(bar->control(t("tool.iso.stair12")), {3, 3});
  // Comparing the whole log fixes the order, mode and pattern before the switch, and rules out
  // extra signals.
  EXPECT_EQ(log,
            (std::vector<std::string>{"iso.snap.mode=fixed", "iso.snap.pattern=1,2", "snap on"}));
  state.isoSnap = true;
  state.isoMode = "fixed";
  state.isoPattern = "1,2";
  bar->setState(state);
  EXPECT_TRUE(segment(t("tool.iso.stair12"))->active());
  EXPECT_FALSE(segment(t("tool.iso.auto"))->active());

  state.fonts = {{"k4x6", "4x6", 7}};
  state.textFont = "k4x6";
  show("text");
  QWidget* up = bar->control(t("tool.text.lineHeightUp"));
  ASSERT_TRUE(up);
  QLabel* shown = nullptr;
  // The search starts at the button's parent, which keeps out "value" labels elsewhere in the bar.
  for (auto* l : up->parentWidget()->findChildren<QLabel*>("value")) shown = l;
  // No line height was set, so the font's own 7 shows and one step up sends 8.
  EXPECT_EQ(shown->text(), "7");
  click(up, {3, 3});
  EXPECT_EQ(log.back(), "leading 8");
}

TEST_F(BarFixture, TheBrushLibraryOpensBelowTheCustomSegmentAndClosesOnEscapeOrOutside) {
  // Six cells for a 3 by 2 brush, with nullopt where a cell has no colour.
  state.customBrushes = {
      {"b1",
       "Leaf",
       3,
       2,
       {"#ff0000", std::nullopt, "#00ff00", "#0000ff", std::nullopt, "#ffffff"}}};
  show("pen");
  QWidget* custom = bar->control(t("tool.brush.custom"));
  ASSERT_TRUE(custom);
  click(custom, {3, 3});
  ASSERT_TRUE(bar->library());
  // The position is in window coordinates: left edges align, with a 6 px gap below the segment.
  EXPECT_EQ(bar->library()->pos(), custom->mapTo(&win.window, QPoint(0, custom->height() + 6)));
  QWidget* leaf = bar->control("Leaf (3\u00d72)");
  ASSERT_TRUE(leaf);
  click(leaf, {3, 3});
  EXPECT_EQ(log.back(), "brush pen custom");
  QApplication::processEvents();
  EXPECT_FALSE(bar->library());

  bar->toggleLibrary();
  ASSERT_TRUE(bar->library());
  key(bar->library(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(bar->library());

  // Unlike the choice and Escape above, an outside press and a tool change must close the library
  // before the call returns, as no events are processed before the check.
  bar->toggleLibrary();
  press(&win.window, {890, 280});
  EXPECT_FALSE(bar->library());
  bar->toggleLibrary();
  show("eraser");
  EXPECT_FALSE(bar->library());
}

// Every icon of the bar's segments is drawn in its window's theme, the inactive ones in the
// theme's text colour (the square brush among them in the dark theme), the active one in the
// colour of text on the accent.
TEST_F(BarFixture, SegmentIconsTakeTheInkOfTheWindowsTheme) {
  // Dark comes twice so that the way back from light is tested too, where icons kept from the
  // previous theme would show.
  for (const char* theme : {"dark", "light", "dark"}) {
    SCOPED_TRACE(theme);
    win.window.setProperty("theme", theme);
    const PanelTheme& colours = panelThemeFor(&win.window);
    win.window.setPalette(themePalette(colours));  // as the window does when its theme changes
    // Passing through another tool makes the bar switch to the pen's sections anew under each
    // theme.
    show("select-rect");
    show("pen");
    QApplication::processEvents();
    int seen = 0;
    for (QPushButton* button : bar->findChildren<QPushButton*>()) {
      auto* option = dynamic_cast<SegmentedOption*>(button);
      if (!option || option->property("themedIcon").toString().isEmpty() ||
          !option->isVisibleTo(&win.window))
        continue;
      ++seen;
      const QImage icon = option->icon().pixmap(option->iconSize()).toImage();
      QColor ink;
      // Takes the first fully opaque pixel, since softened edge pixels may not carry the exact
      // ink.
      for (int y = 0; y < icon.height() && !ink.isValid(); ++y)
        for (int x = 0; x < icon.width() && !ink.isValid(); ++x)
          if (qAlpha(icon.pixel(x, y)) == 255) ink = QColor(icon.pixel(x, y));
      const QColor wanted = option->active() ? colours.accentText : colours.text;
      EXPECT_EQ(ink.name(), wanted.name()) << option->toolTip().toStdString();
    }
    // Without a minimum the loop could pass having compared no icon at all.
    EXPECT_GE(seen, 2);
    const SegmentedOption* square = segment(t("tool.brush.square"));
    ASSERT_TRUE(square);
    EXPECT_FALSE(square->active());
  }
}

}  // namespace
}  // namespace zek
