#include "ui/widgets/context_menu.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "ui/testing/qt_test_app.hpp"
#include "ui/widgets/modal.hpp"

namespace zek {
namespace {

TEST(ContextMenuPlacement, OpensLeftOrUpAndStaysFourPixelsInside) {
  const QSize window(800, 600);
  struct Case {
    const char* name;
    QPoint pointer;
    QSize menu;
    QPoint expected;
  } cases[] = {
      {"room everywhere", {100, 100}, {200, 150}, {100, 100}},
      {"10 px from the right edge", {790, 100}, {200, 150}, {590, 100}},
      {"taller than the space below", {100, 500}, {200, 150}, {100, 350}},
      {"both edges", {790, 590}, {200, 150}, {590, 440}},
      {"left of the pointer would pass the left edge", {150, 100}, {790, 100}, {4, 100}},
      {"taller than the window", {100, 300}, {200, 700}, {100, 4}},
      {"touching the 4 px margin", {596, 100}, {200, 50}, {596, 100}},
      {"one past the margin", {597, 100}, {200, 50}, {397, 100}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(placeContextMenu(c.pointer, c.menu, window), c.expected) << c.name;
}

struct MenuFixture : ::testing::Test {
  QApplication& app = testing::qtTestApp();  // before any widget member
  QWidget window;
  QPushButton* elsewhere = nullptr;
  ContextMenuProvider* provider = nullptr;
  std::vector<std::string> selected;

  void SetUp() override {
    testing::qtTestApp();
    window.resize(800, 600);
    elsewhere = new QPushButton("elsewhere", &window);
    elsewhere->move(700, 550);
    provider = new ContextMenuProvider(&window);
    window.show();
  }
  ContextMenuItem action(const char* label, bool disabled = false) {
    return {.label = label, .disabled = disabled, .onSelect = [this, label] {
              selected.push_back(label);
            }};
  }
  std::vector<ContextMenuItem> items() {
    return {ContextMenuItem::heading("Layer"), action("Rename"), ContextMenuItem::separator(),
            action("Delete", true)};
  }
  MenuListItem* row(const QString& label) {
    for (auto* item : provider->popup()->findChildren<QAbstractButton*>("menuItem"))
      if (item->text() == label) return static_cast<MenuListItem*>(item);
    return nullptr;
  }
};

TEST_F(MenuFixture, RowsFollowTheItems) {
  provider->open(QPoint(790, 100), items());
  ASSERT_NE(provider->popup(), nullptr);
  EXPECT_TRUE(provider->popup()->property("commitShield").toBool());
  EXPECT_LT(provider->popup()->x(), 790);  // opened to the left of the pointer
  EXPECT_EQ(provider->popup()->findChildren<QWidget*>("menuLabel").size(), 1u);
  EXPECT_EQ(provider->popup()->findChildren<QWidget*>("menuSeparator").size(), 1u);
  EXPECT_EQ(provider->popup()->findChildren<QWidget*>("menuItem").size(), 2u);
  EXPECT_FALSE(row("Delete")->isEnabled());
}

TEST_F(MenuFixture, ClickOnADisabledRowDoesNothingAndAnActionClosesFirst) {
  provider->open(QPoint(10, 10), items());
  QTest::mouseClick(row("Delete"), Qt::LeftButton);
  EXPECT_TRUE(selected.empty());
  ASSERT_NE(provider->popup(), nullptr);

  // The action runs after the menu is gone, so it may open another menu.
  provider->open(QPoint(10, 10), {{.label = "Again", .onSelect = [this] {
                                     selected.push_back(provider->popup() ? "open" : "closed");
                                   }}});
  QTest::mouseClick(row("Again"), Qt::LeftButton);
  EXPECT_EQ(selected, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(provider->popup(), nullptr);
}

TEST_F(MenuFixture, APressThroughTheWindowRunsTheRowUnderIt) {
  auto* under = new QPushButton("under", &window);
  bool pressedUnder = false;
  QObject::connect(under, &QPushButton::pressed, [&] { pressedUnder = true; });
  under->setGeometry(0, 0, 300, 200);
  under->show();
  provider->open(QPoint(10, 10), items());
  const QPoint at = row("Rename")->mapTo(&window, row("Rename")->rect().center());
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(selected, (std::vector<std::string>{"Rename"}));
  EXPECT_FALSE(pressedUnder);
  EXPECT_EQ(provider->popup(), nullptr);
  provider->open(QPoint(10, 10), items());
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, elsewhere->geometry().center());
  EXPECT_EQ(provider->popup(), nullptr) << "a press beside it still closes it";
}

TEST_F(MenuFixture, ClosesOnOutsidePressEscapeResizeAndEmptyItems) {
  const std::function<void()> closers[] = {
      [&] { QTest::mousePress(elsewhere, Qt::LeftButton); },
      [&] { QTest::keyClick(&window, Qt::Key_Escape); },
      [&] { window.resize(700, 500); },
      [&] { provider->open(QPoint(5, 5), {}); },
  };
  for (const auto& close : closers) {
    provider->open(QPoint(10, 10), items());
    ASSERT_NE(provider->popup(), nullptr);
    close();
    EXPECT_EQ(provider->popup(), nullptr);
  }
}

TEST_F(MenuFixture, EscapeWithAMenuOverADialogClosesOnlyTheMenu) {
  int dismissals = 0;
  Modal modal(&window, {});
  modal.onDismiss = [&] { ++dismissals; };
  provider->open(QPoint(10, 10), items());
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(provider->popup(), nullptr);
  EXPECT_EQ(dismissals, 0);
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(dismissals, 1);
}

TEST_F(MenuFixture, ProviderIsFoundFromAnyWidgetOfItsWindow) {
  const auto found = ContextMenuProvider::of(elsewhere);
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(found.value(), provider);
  QWidget lonely;
  const auto missing = ContextMenuProvider::of(&lonely);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "useContextMenu must be used inside <ContextMenuProvider>");
}

TEST(MenuRows, CheckMarkAndSlots) {
  testing::qtTestApp();
  const QPainterPath path = checkMarkPath();
  ASSERT_EQ(path.elementCount(), 3);
  EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(5, 12.5));
  EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(9, 16.5));
  EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(19, 6.5));
  EXPECT_FALSE(MenuListItem("Plain").hasLeadingSlot());
  EXPECT_TRUE(MenuListItem("Checked", {.checked = true}).hasLeadingSlot());
  MenuListItem danger("Delete", {.kbd = "⌫", .danger = true});
  EXPECT_EQ(danger.property("class").toString(), "menu-item danger");
  EXPECT_EQ(danger.property("role").toString(), "menuitem");
  danger.grab();
}

// The provider draws only the menus it is asked for: a text field keeps its own menu.
TEST_F(MenuFixture, ARightClickInATextFieldKeepsTheFieldsOwnMenu) {
  auto* field = new QLineEdit("Layer 1", &window);
  field->move(20, 20);
  field->show();
  provider->open(QPoint(300, 300), items());
  ASSERT_NE(provider->popup(), nullptr);

  QTest::mousePress(field, Qt::RightButton, {}, QPoint(5, 5));
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field, &request);
  QTest::mouseRelease(field, Qt::RightButton, {}, QPoint(5, 5));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "the field's own text menu";
  EXPECT_FALSE(menu->actions().isEmpty());
  EXPECT_EQ(provider->popup(), nullptr) << "the press outside closed the editor's menu";
  menu->close();

  // A widget that asks for a menu still gets the editor's.
  provider->open(elsewhere->mapTo(&window, QPoint(2, 2)), items());
  EXPECT_NE(provider->popup(), nullptr);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace zek
