// The in-window menus draw their rows as the context menus draw theirs: every item with its
// line icon in the leading slot, a check entry with its mark while checked, and a danger row
// (Edit > Clear Canvas) in the theme's danger colour, in the light and the dark theme.
#include <QMenu>

#include "app_fixture.hpp"
#include "shell/menus/menu_bar.hpp"
#include "shell/menus/menu_template.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/line_icons.hpp"
#include "ui/widgets/menu_rows.hpp"
#include "ui/widgets/theme.hpp"

namespace zek::testing {
namespace {

int distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

// How many pixels of the area are near the colour (`near`) or far from it.
int pixelsOf(const QImage& image, const QRect& area, const QColor& colour, bool near) {
  int count = 0;
  for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
    for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
      if ((distance(image.pixelColor(x, y), colour) <= 30) == near) ++count;
  return count;
}

struct MenuRowsTest : AppTest, ::testing::WithParamInterface<const char*> {
  void SetUp() override {
    start(std::string(R"({"ui.language": "en", "appearance.theme": ")") + GetParam() + "\"}");
    window.resize(1200, 900);
    window.show();
    QApplication::processEvents();
    // A checked entry among the check entries of View.
    ASSERT_TRUE(app->runCommand("onToggleIsoGuide"));
    app->refreshMenus();
  }
};

INSTANTIATE_TEST_SUITE_P(Themes, MenuRowsTest, ::testing::Values("light", "dark"));

TEST_P(MenuRowsTest, EveryRowShowsItsIconOrCheckAndDangerRowsShowInTheDangerColour) {
  const PanelTheme& theme = panelThemeFor(&window);
  int danger = 0;
  for (const Menu& menu : filterMenuVariant(
           buildMenuTemplate(app->strings(), app->menuState(), false), MenuOnly::InWindow)) {
    QMenu* shown = app->menuBar().menu(menu.id);
    ASSERT_TRUE(shown) << menu.id;
    shown->popup(QPoint(0, 0));
    QApplication::processEvents();
    const QImage image = shown->grab().toImage();
    for (const MenuItem& item : menu.items) {
      if (item.kind != MenuItemKind::Item && item.kind != MenuItemKind::Check) continue;
      SCOPED_TRACE(item.id);
      QAction* action = app->menuBar().action(item.id);
      ASSERT_TRUE(action);
      const QRect row = shown->actionGeometry(action);
      ASSERT_FALSE(row.isEmpty());
      const QRect slot = menuRowSlot(row);
      // What the slot shows apart from the row's background (the padding before it).
      const QColor background = image.pixelColor(row.left() + 2, slot.center().y());
      const int marked = pixelsOf(image, slot, background, false);
      if (item.kind == MenuItemKind::Item) {
        EXPECT_FALSE(lineIconSvg(item.icon).isEmpty()) << "no icon named \"" << item.icon << "\"";
        EXPECT_GT(marked, 12) << "no icon drawn";
      } else if (item.checked) {
        EXPECT_GT(marked, 12) << "no check mark";
      } else {
        EXPECT_EQ(marked, 0) << "an unchecked entry shows a mark";
      }
      // The label and the shortcut, right of the slot.
      const QRect texts(slot.right() + 1, row.top(), row.right() - slot.right(), row.height());
      const int red = pixelsOf(image, texts, theme.errorText, true);
      if (item.danger) {
        ++danger;
        EXPECT_GT(red, 20) << "a danger row not in the danger colour";
      } else {
        EXPECT_EQ(red, 0) << "a row in the danger colour";
      }
    }
    shown->close();
    QApplication::processEvents();
  }
  EXPECT_EQ(danger, 1) << "Edit > Clear Canvas";
}

}  // namespace
}  // namespace zek::testing
