#include <gtest/gtest.h>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "panel_test_support.hpp"
#include "panels/common/tool_button.hpp"
#include "panels/rail/tool_rail.hpp"

namespace zek {
namespace {

using namespace zek::testing;

std::string shortcutOf(KeymapCommand c) {
  switch (c) {
    case KeymapCommand::toolPen:
      return "P";
    case KeymapCommand::toolFill:
      return "F";
    case KeymapCommand::toolLine:
      return "L";
    case KeymapCommand::toolShapeEllipse:
      return "O";
    case KeymapCommand::toolShapeRect:
      return "U";
    case KeymapCommand::toolMove:
      return "V";
    default:
      return "";
  }
}

struct RailFixture : ::testing::Test {
  ToolRail* rail = new ToolRail(en(), shortcutOf);
  PanelWindow win{rail, {600, 1000}};
  std::vector<std::string> chosen;
  void SetUp() override {
    QObject::connect(rail, &ToolRail::toolChosen, [this](const std::string& id) {
      chosen.push_back(id);
      rail->setCurrentTool(id);
    });
    rail->setCurrentTool("pen");
  }
};

TEST_F(RailFixture, SingleToolsShowTheirShortcutAndLabel) {
  ToolButton* pen = rail->toolButton("pen");
  EXPECT_TRUE(pen->active());
  EXPECT_EQ(pen->kbd(), "P");
  EXPECT_EQ(pen->accessibleName(), "Pen (P)");
  EXPECT_TRUE(pen->toolTip().isEmpty());
  EXPECT_EQ(rail->toolButton("move")->accessibleName().toStdString(),
            "Move (V) \u2014 " + en().text("tool.moveHint"));
  EXPECT_EQ(rail->toolButton("puppet")->accessibleName(), "Puppet");
  click(rail->toolButton("move"), {5, 5});
  EXPECT_EQ(chosen, std::vector<std::string>{"move"});
  EXPECT_FALSE(pen->active());
}

// The hover labels on screen.
QStringList shownTips(QWidget& window) {
  QStringList out;
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->property("role") == "tooltip" && label->isVisible()) out << label->text();
  return out;
}

// A hover tip goes with the pointer, whatever happened while it showed: a click that gave the
// button the focus, a tool change, new texts. Only a focus the keyboard gave keeps it.
TEST_F(RailFixture, AHoverTipLeavesWithThePointer) {
  QApplication::setActiveWindow(&win.window);
  ToolButton* fill = rail->groupButton("tool.fillsTitle")->button();
  const auto enter = [fill] {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(fill->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(fill, &e);
  };
  const auto leave = [fill] {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(fill, &e);
  };
  enter();
  ASSERT_EQ(shownTips(win.window).size(), 1);
  EXPECT_TRUE(shownTips(win.window).front().startsWith(t("tool.fill")))
      << shownTips(win.window).front().toStdString();
  fill->setFocus(Qt::MouseFocusReason);
  click(fill, {5, 5});
  rail->setCurrentTool("fill");
  rail->relabel(strings::StringTable::forLanguage(strings::Language::Ja));
  leave();
  EXPECT_EQ(shownTips(win.window), QStringList());
  rail->relabel(en());
  rail->setCurrentTool("pen");
  EXPECT_EQ(shownTips(win.window), QStringList());

  // Tabbing onto it shows it until the focus moves on.
  fill->clearFocus();
  fill->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(shownTips(win.window).size(), 1);
  enter();
  leave();
  EXPECT_EQ(shownTips(win.window).size(), 1);
  fill->clearFocus();
  EXPECT_EQ(shownTips(win.window), QStringList());
}

TEST_F(RailFixture, GroupPressSelectsTheShownToolAndDraggingOntoTheStripChooses) {
  ToolGroupButton* shapes = rail->groupButton("tool.shapesTitle");
  ToolButton* button = shapes->button();
  press(button, {5, 5});
  EXPECT_EQ(chosen, std::vector<std::string>{"line"});
  ASSERT_TRUE(shapes->strip());
  EXPECT_EQ(shapes->strip()->geometry().left(),
            button->mapTo(&win.window, QPoint(button->width(), 0)).x() + 6);
  ToolButton* ellipse = shapes->stripButton("ellipse");
  const QPoint over = button->mapFromGlobal(ellipse->mapToGlobal(QPoint(10, 10)));
  move(button, over);
  release(button, over);
  EXPECT_EQ(chosen.back(), "ellipse");
  EXPECT_FALSE(shapes->strip());
  EXPECT_EQ(shapes->shownTool(), "ellipse");
  EXPECT_TRUE(button->active());
  EXPECT_EQ(button->accessibleName().toStdString(),
            "Shapes: Ellipse (O) \u2014 Line L / Polyline L / Rectangle U / Filled Rectangle U / "
            "Ellipse O / Filled Ellipse O");

  // A plain click leaves the strip open; a press outside closes it.
  press(button, {5, 5});
  release(button, {5, 5});
  EXPECT_EQ(chosen.back(), "ellipse");
  ASSERT_TRUE(shapes->strip());
  press(rail->toolButton("pen"), {5, 5});
  EXPECT_FALSE(shapes->strip());

  // A tool chosen elsewhere (its shortcut) becomes the group's shown tool too.
  rail->setCurrentTool("rect-fill");
  EXPECT_EQ(shapes->shownTool(), "rect-fill");
  rail->setCurrentTool("pen");
  EXPECT_FALSE(button->active());
  EXPECT_EQ(shapes->shownTool(), "rect-fill");
}

// A rail too short for its tools in one column lays them out in two, of smaller buttons when
// it must; one too short for those shows a bar at its edge and scrolls, its buttons whole
// beside the bar, and a tool chosen by its key scrolls into sight. A tall rail needs neither.
TEST(ToolRailHeight, AShortRailShowsThatItScrollsAndBringsTheChosenToolIntoSight) {
  qtTestApp();
  const struct {
    int height;
    bool scrolls;
    int columns;
  } cases[] = {{200, true, 2}, {400, false, 2}, {1000, false, 1}};
  for (const auto& [height, short_, columns] : cases) {
    SCOPED_TRACE(height);
    ToolRail rail(en(), shortcutOf);
    rail.resize(48, height);
    rail.show();
    QApplication::processEvents();
    auto* scroll = rail.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), short_);
    EXPECT_EQ(rail.toolButton("eraser")->y() == rail.toolButton("pen")->y(), columns == 2);
    // A group's strip opens past the buttons of every column.
    ToolGroupButton* fills = rail.groupButton("tool.fillsTitle");
    press(fills->button(), {5, 5});
    ASSERT_TRUE(fills->strip());
    EXPECT_EQ(
        fills->strip()->x(),
        rail.toolButton("eraser")->mapTo(&rail, QPoint(rail.toolButton("eraser")->width(), 0)).x() +
            6);
    fills->closeStrip();
    QWidget* viewport = scroll->viewport();
    for (ToolButton* button : rail.findChildren<ToolButton*>()) {
      if (!button->isVisibleTo(&rail)) continue;
      const QRect at(button->mapTo(viewport, QPoint(0, 0)), button->size());
      EXPECT_GE(at.left(), 0) << button->accessibleName().toStdString();
      EXPECT_LE(at.right(), viewport->width() - 1) << button->accessibleName().toStdString();
    }
    rail.setCurrentTool("hand");
    QApplication::processEvents();
    ToolButton* hand = rail.toolButton("hand");
    const QRect at(hand->mapTo(viewport, QPoint(0, 0)), hand->size());
    EXPECT_TRUE(viewport->rect().contains(at)) << "the hand is out of sight";
  }
}

// The pixels where a button with these corner marks differs from a bare one.
QImage drawnMarks(const QString& kbd, bool groupMark) {
  const auto draw = [](const QString& k, bool mark) {
    ToolButton button("pen");
    button.setKbd(k);
    button.setGroupMark(mark);
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    button.render(&image);
    return image;
  };
  const QImage bare = draw({}, false);
  QImage marked = draw(kbd, groupMark);
  for (int y = 0; y < marked.height(); ++y)
    for (int x = 0; x < marked.width(); ++x)
      marked.setPixel(x, y, marked.pixel(x, y) == bare.pixel(x, y) ? 0 : 1);
  return marked;
}

// A group button shows both its shortcut and its triangle in the lower-right corner, neither
// over the other (the fill's "F" and the line's "L" were drawn on their triangles).
TEST(ToolButtonCorner, TheShortcutStandsClearOfTheGroupTriangle) {
  qtTestApp();
  const QImage mark = drawnMarks({}, true);
  const auto marked = [](const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && (image.pixel(x, y) & 1);
  };
  for (const QString& kbd : {QString("F"), QString("L"), QString("W")}) {
    SCOPED_TRACE(kbd.toStdString());
    const QImage both = drawnMarks(kbd, true);
    // The shortcut's pixels on the group button: what it draws beyond the triangle. None may
    // lie on the triangle's pixels or the ring of pixels around them.
    int textPixels = 0, touching = 0;
    for (int y = 0; y < both.height(); ++y)
      for (int x = 0; x < both.width(); ++x) {
        if (!marked(both, x, y) || marked(mark, x, y)) continue;
        ++textPixels;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) touching += marked(mark, x + dx, y + dy);
      }
    EXPECT_GT(textPixels, 0) << "the shortcut shows on a group button";
    EXPECT_EQ(touching, 0) << "the shortcut runs into the triangle";
  }
}

// A shortcut shows whole in its corner or not at all: a long one ("Shift+U" on the shapes' group
// button, whose triangle takes some of the room) in a smaller type, down to 6 px, a short one in
// the 9 px type; one that 6 px cannot fit (a group button of the shortest rail) is left to the
// tooltip.
TEST(ToolButtonCorner, TheShortcutShowsWholeOrNotAtAll) {
  qtTestApp();
  struct Case {
    const char* kbd;
    bool groupMark;
    int side;
    int largest;  // px
    bool shown;
  };
  const Case cases[] = {
      {"Shift+U", true, 40, 8, true},  {"Shift+U", false, 40, 9, true},
      {"Shift+U", true, 29, 6, false}, {"Shift+U", false, 29, 6, true},
      {"F", true, 40, 9, true},        {"U", true, 29, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kbd) + (c.groupMark ? " on a group, side " : ", side ") +
                 std::to_string(c.side));
    ToolButton button("pen");
    button.setSide(c.side);
    button.setKbd(c.kbd);
    button.setGroupMark(c.groupMark);
    const ToolButton::Corner at = button.corner();
    EXPECT_EQ(at.text, c.shown ? QString(c.kbd) : QString());
    if (!c.shown) continue;
    EXPECT_LE(QFontMetricsF(at.font).horizontalAdvance(c.kbd), at.box.width());
    EXPECT_LE(at.font.pixelSize(), c.largest);
    EXPECT_GE(at.font.pixelSize(), 6);
  }
}

TEST_F(RailFixture, TheGradientSharesTheFillShortcut) {
  ToolGroupButton* fills = rail->groupButton("tool.fillsTitle");
  press(fills->button(), {5, 5});
  release(fills->button(), {5, 5});
  ASSERT_TRUE(fills->strip());
  EXPECT_EQ(fills->stripButton("gradient")->kbd(), "F");
  EXPECT_EQ(fills->stripButton("gradient")->accessibleName(), "Gradient (F)");
  click(fills->stripButton("gradient"), {5, 5});
  EXPECT_EQ(chosen.back(), "gradient");
  EXPECT_FALSE(fills->strip());
}

TEST_F(RailFixture, TogglesAndTheHoverLabel) {
  int grid = 0;
  QObject::connect(rail, &ToolRail::gridToggleRequested, [&] { ++grid; });
  click(rail->gridButton(), {5, 5});
  EXPECT_EQ(grid, 1);
  rail->setShowOnion(true);
  EXPECT_TRUE(rail->onionButton()->active());
  // The hover label sits 7 px right of the button.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(rail->toolButton("pen"), &enter);
  QLabel* tip = nullptr;
  for (auto* l : win.window.findChildren<QLabel*>())
    if (l->property("role") == "tooltip" && l->isVisible()) tip = l;
  ASSERT_TRUE(tip);
  EXPECT_TRUE(tip->text().contains("Pen"));
  EXPECT_TRUE(tip->testAttribute(Qt::WA_TransparentForMouseEvents));
  const QRect b(rail->toolButton("pen")->mapTo(&win.window, QPoint(0, 0)),
                rail->toolButton("pen")->size());
  EXPECT_EQ(tip->x(), b.right() + 1 + 7);
}

}  // namespace
}  // namespace zek
