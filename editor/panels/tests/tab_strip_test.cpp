/*
 * Sends mouse and key events to a tab strip and checks the requests it emits. Choosing, closing,
 * renaming and detaching come out as signals with the tab's id, and the list of tabs changes when
 * setTabs is called with a new one. The fixture writes these signals as lines of one log, so a
 * test sees which requests came and in what order. Items are looked up by id, since setTabs can
 * delete the item of a tab that left the list.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "panel_test_support.hpp"
#include "panels/tabs/tab_strip.hpp"

namespace zek {
namespace {

using namespace zek::testing;

struct TabStripFixture : ::testing::Test {
  TabStrip* strip = new TabStrip(en());
  PanelWindow win{strip};
  std::vector<std::string> log;
  void SetUp() override {
    // The two flags of an entry are dirty, then untitled. The signals are connected afterwards, so
    // the log starts with the test's own actions.
    strip->setTabs({{"a", "a.zek", false, false}, {"b", "Untitled-1", true, true}}, "a");
    QObject::connect(strip, &TabStrip::tabChosen,
                     [this](const std::string& id) { log.push_back("select " + id); });
    QObject::connect(strip, &TabStrip::closeRequested,
                     [this](const std::string& id) { log.push_back("close " + id); });
    QObject::connect(strip, &TabStrip::renameRequested,
                     [this](const std::string& id, const std::string& n) {
                       log.push_back("rename " + id + " " + n);
                     });
    QObject::connect(
        strip, &TabStrip::detachRequested, [this](const std::string& id, int x, int y) {
          log.push_back("detach " + id + " " + std::to_string(x) + "," + std::to_string(y));
        });
    // Lets the layout settle before the tests aim at points inside the items.
    QApplication::processEvents();
  }
};

TEST_F(TabStripFixture, ReleaseSelectsAndADragDownFloatsTheTab) {
  TabItem* b = strip->item("b");
  ASSERT_TRUE(b);
  press(b, {10, 10});
  move(b, {150, 12});  // sideways any distance
  EXPECT_FALSE(strip->ghost());
  release(b, {150, 12});
  // The choice is made on release, and 140 px of sideways travel do not cancel it.
  ASSERT_EQ(log, std::vector<std::string>{"select b"});

  log.clear();
  b = strip->item("b");
  press(b, {10, 10});
  move(b, {12, 30});  // 20 px down
  ASSERT_TRUE(strip->ghost());
  EXPECT_EQ(strip->ghost()->text(), "Untitled-1");
  release(b, {12, 30});
  ASSERT_EQ(log.size(), 1u);
  // The request gives its position in the window's coordinates, so the release point is mapped
  // from the tab to the window.
  const QPoint at = b->mapTo(&win.window, QPoint(12, 30));
  EXPECT_EQ(log[0], "detach b " + std::to_string(at.x()) + "," + std::to_string(at.y()));
  EXPECT_FALSE(strip->ghost());
}

TEST_F(TabStripFixture, CloseButtonDirtyDotAndMiddleClick) {
  TabItem* a = strip->item("a");
  TabItem* b = strip->item("b");
  // A clean tab shows its close button; a dirty one the dot until the pointer is over it.
  EXPECT_FALSE(a->closeButton()->isHidden());
  EXPECT_TRUE(a->dirtyDot()->isHidden());
  EXPECT_TRUE(b->closeButton()->isHidden());
  EXPECT_FALSE(b->dirtyDot()->isHidden());
  EXPECT_EQ(a->closeButton()->accessibleName(), "Close a.zek");
  // A press on the close button neither drags nor selects.
  click(a->closeButton(), {4, 4});
  EXPECT_EQ(log, std::vector<std::string>{"close a"});
  press(b, {10, 10}, Qt::MiddleButton);
  release(b, {10, 10}, Qt::MiddleButton);
  // A dirty tab's close is requested straight away; the strip puts no question first.
  EXPECT_EQ(log.back(), "close b");
  EXPECT_EQ(log.size(), 2u);
}

// A receiver that closes a tab may delete its item at once; the receivers after it still get
// the tab's id, whichever gesture of the item asked.
TEST_F(TabStripFixture, EveryReceiverOfACloseGetsTheIdOfATabWhoseItemIsGone) {
  // Receivers run in connection order: the fixture's log, this one, then the one below. This one
  // drops tab a and flushes the deferred deletion, so the item dies in the middle of its own
  // signal. An id kept inside the item would dangle for the next receiver.
  QObject::connect(strip, &TabStrip::closeRequested, strip, [this] {
    strip->setTabs({{"b", "Untitled-1", true, true}}, "b");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  std::vector<std::string> after;
  QObject::connect(strip, &TabStrip::closeRequested, strip,
                   [&after](const std::string& id) { after.push_back(id); });
  const std::vector<std::pair<const char*, std::function<void(TabItem*)>>> gestures = {
      {"close button", [](TabItem* a) { a->closeButton()->click(); }},
      {"middle-click", [](TabItem* a) {
         press(a, {10, 10}, Qt::MiddleButton);
         release(a, {10, 10}, Qt::MiddleButton);
       }}};
  for (const auto& [name, gesture] : gestures) {
    SCOPED_TRACE(name);
    after.clear();
    strip->setTabs({{"a", "a.zek", false, false}, {"b", "Untitled-1", true, true}}, "a");
    // QPointer turns null when its object is destroyed, so the test can ask about the item after
    // the gesture without touching freed memory.
    const QPointer<TabItem> a = strip->item("a");
    ASSERT_TRUE(a);
    gesture(a);
    EXPECT_FALSE(a) << "the item outlived the close";
    EXPECT_EQ(after, std::vector<std::string>{"a"});
  }
}

TEST_F(TabStripFixture, MenuStatesAndRenamingAnUntitledTab) {
  auto rows = strip->menuFor("a", {0, 0});
  // Finds a row by its English label. It captures rows by reference, so it searches whichever menu
  // was assigned last.
  auto row = [&](const std::string& key) {
    for (const auto& r : rows)
      if (r.label.toStdString() == en().text(key)) return r;
    return TabStrip::MenuRow{};
  };
  EXPECT_TRUE(row("common.rename").disabled);  // a.zek has a file
  EXPECT_FALSE(row("tab.closeOthers").disabled);
  EXPECT_FALSE(row("tab.closeRight").disabled);
  rows = strip->menuFor("b", {0, 0});
  EXPECT_FALSE(row("common.rename").disabled);
  EXPECT_TRUE(row("tab.closeRight").disabled);  // the last tab

  strip->setTabs({{"a", "a.zek", false, false}}, "a");
  rows = strip->menuFor("a", {0, 0});
  EXPECT_TRUE(row("tab.closeOthers").disabled);

  strip->setTabs({{"a", "a.zek", false, false}, {"b", "Untitled-1", true, true}}, "a");
  strip->startRename("b");
  QLineEdit* field = strip->item("b")->renameField();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->accessibleName().toStdString(), en().text("tab.renameAria"));
  field->setText("  sprite  ");
  key(field, Qt::Key_Return);
  QApplication::processEvents();
  // Spaces around the name are cut before it is sent.
  EXPECT_EQ(log.back(), "rename b sprite");

  strip->startRename("b");
  field = strip->item("b")->renameField();
  field->setText("other");
  key(field, Qt::Key_Escape);
  QApplication::processEvents();
  // Escape sends nothing, so the earlier request is still the last one.
  EXPECT_EQ(log.back(), "rename b sprite");
  EXPECT_FALSE(strip->item("b")->renameField());
}

// Whatever changes while the strip is on screen (a tab turning dirty, a new tab, a rename), every
// tab stays in view with its whole title readable.
TEST_F(TabStripFixture, TabsStayInViewWithTheirTitlesAfterEveryChange) {
  // Applied in turn to the same shown strip: a turns dirty, c is added, b gets a new title, then c
  // is left alone. The step from one state to the next is what is tested, so the order matters.
  const std::vector<std::vector<TabEntry>> states = {
      {{"a", "a.zek", true, false}, {"b", "Untitled-1", true, true}},
      {{"a", "a.zek", true, false},
       {"b", "Untitled-1", true, true},
       {"c", "Untitled-2", false, true}},
      {{"a", "a.zek", false, false},
       {"b", "sprite", false, true},
       {"c", "Untitled-2", false, true}},
      {{"c", "Untitled-2", true, true}},
  };
  for (const auto& tabs : states) {
    strip->setTabs(tabs, tabs.back().id);
    QApplication::processEvents();
    for (const auto& t : tabs) {
      SCOPED_TRACE(t.title);
      TabItem* item = strip->item(t.id);
      ASSERT_TRUE(item);
      ASSERT_TRUE(item->isVisible());
      // visibleRegion is clipped by the parents, so a tab pushed partly out of view gives a
      // rectangle smaller than the item.
      const QRect shown = item->visibleRegion().boundingRect();
      EXPECT_EQ(shown.size(), item->size()) << "the tab is cut off";
      QLabel* title = item->titleLabel();
      ASSERT_TRUE(title);
      EXPECT_TRUE(title->isVisible());
      EXPECT_EQ(title->text().toStdString(), t.title);
      // The text check alone would pass for a title painted into too narrow a label.
      EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text()));
    }
  }
}

}  // namespace
}  // namespace zek
