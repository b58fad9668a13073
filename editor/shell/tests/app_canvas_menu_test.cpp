// The canvas's context menu through the shell: each choice runs the shell's command, so what
// it refuses or finds nothing to do shows in the status bar's notice as from the menus, and
// the rows carry their icons into the window's menu.
#include <QContextMenuEvent>

#include "app_fixture.hpp"
#include "canvas/host/canvas_host.hpp"
#include "canvas/view/canvas_view.hpp"
#include "shell/app/app_widgets.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/icons.hpp"

namespace zek::testing {
namespace {

struct CanvasMenuTest : AppTest {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 8, "doc.newHeight": 8})");
    window.resize(900, 700);
    window.show();
  }
  // The rows of the canvas menu opened on the canvas's centre.
  QList<MenuListItem*> openMenu() {
    CanvasView& canvas = app->canvasView();
    const QPoint at = canvas.artboard().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas.mapToGlobal(at));
    QApplication::sendEvent(&canvas, &event);
    auto provider = ContextMenuProvider::of(&canvas);
    if (!provider.ok() || !(*provider)->popup()) return {};
    return (*provider)->popup()->findChildren<MenuListItem*>("menuItem");
  }
  // The row of that label, chosen as a user would.
  void choose(const QString& label) {
    for (MenuListItem* item : openMenu())
      if (item->text() == label) return item->click();
    FAIL() << "no row " << label.toStdString();
  }
};

TEST_F(CanvasMenuTest, ChoicesShowTheirNoticesInTheStatusBar) {
  choose("Trim to Content");
  EXPECT_EQ(noticeText(), "The canvas is empty — nothing to trim or center");
  EXPECT_EQ(app->notice()->kind, NoticeKind::Info);

  app->controller().selectionActions().selectAll();
  app->widgets().canvasHost().refresh();  // a selection publishes no view: the canvas asks
  const int refusals = app->refusalCount();
  choose("Copy");
  EXPECT_EQ(noticeText(), "Nothing to copy in the selection — the active layer is “Layer 1”");
  EXPECT_EQ(app->notice()->kind, NoticeKind::Error);
  EXPECT_EQ(app->refusalCount(), refusals + 1);  // with the refusal cue
}

TEST_F(CanvasMenuTest, RowsCarryTheirIcons) {
  const QList<MenuListItem*> rows = openMenu();
  ASSERT_GT(rows.size(), 5);
  for (MenuListItem* row : rows) {
    if (!row->options().checked) {
      EXPECT_FALSE(panelIconSvg(row->options().themedIcon.toStdString()).empty())
          << row->text().toStdString();
    }
  }
}

}  // namespace
}  // namespace zek::testing
