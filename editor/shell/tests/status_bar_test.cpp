// The status bar in the running shell: the selection size, the notice over the hint, the
// standing notice and the colour under the pointer; filled from the start.
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

#include "app_fixture.hpp"
#include "canvas/view/canvas_view.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/status/status_bar.hpp"
#include "ui/widgets/theme.hpp"

namespace zek::testing {
namespace {

std::string shown(QMainWindow& window, const char* name) {
  auto* bar = window.findChild<StatusBar*>("statusBar");
  QLabel* label = bar ? bar->label(name) : nullptr;
  return label && label->isVisibleTo(bar) ? label->text().toStdString() : std::string("(hidden)");
}

// How far the icon's most opaque pixel is from `ink`, by the largest difference of a channel.
int inkDistance(const StatusBar& bar, const QColor& ink) {
  const QImage icon = bar.toolIcon()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  QRgb best = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (qAlpha(icon.pixel(x, y)) > qAlpha(best)) best = icon.pixel(x, y);
  if (qAlpha(best) == 0) return 255;
  return std::max({std::abs(qRed(best) - ink.red()), std::abs(qGreen(best) - ink.green()),
                   std::abs(qBlue(best) - ink.blue())});
}

// The tool's icon is drawn for the tool and in the bar's ink of the moment, however often the
// bar is filled in between.
TEST_F(AppTest, TheStatusBarsToolIconFollowsTheToolAndTheTheme) {
  start(
      R"({"ui.language": "en", "appearance.theme": "dark", "doc.newWidth": 8, "doc.newHeight": 8})");
  auto* bar = window.findChild<StatusBar*>("statusBar");
  ASSERT_NE(bar, nullptr);
  EditorController& c = app->controller();
  c.setCurrentTool("pen");
  app->refreshStatus();
  const QImage pen = bar->toolIcon()->pixmap().toImage();
  c.setCurrentTool("select-rect");
  app->refreshStatus();
  app->refreshStatus();
  EXPECT_NE(bar->toolIcon()->pixmap().toImage(), pen);
  for (const char* theme : {"light", "dark", "light"}) {
    app->settings().setSetting("appearance.theme", theme);
    app->refreshStatus();
    EXPECT_LE(inkDistance(*bar, panelThemeFor(bar).text), 8) << theme;
  }
}

TEST_F(AppTest, TheStatusBarShowsSizesNoticesHintsAndColours) {
  start(R"({"ui.language": "en", "doc.newWidth": 8, "doc.newHeight": 6})");
  EditorController& c = app->controller();
  EXPECT_EQ(shown(window, "size"), "8×6");
  EXPECT_EQ(shown(window, "pos"), "pos —, —");
  EXPECT_EQ(shown(window, "color"), "—");
  EXPECT_EQ(shown(window, "sel"), "(hidden)");

  canvasShell().setSelectionDragSize(std::pair{5, 3});
  EXPECT_EQ(shown(window, "sel"), "sel 5×3");
  canvasShell().setSelectionDragSize(std::nullopt);

  c.setCurrentTool("select-rect");
  app->refreshStatus();
  EXPECT_EQ(shown(window, "tool"), "Select");
  auto* bar = window.findChild<StatusBar*>("statusBar");
  // The tool's icon beside its name, drawn in the bar's ink; the transform has none.
  const QImage icon = bar->toolIcon()->pixmap().toImage();
  EXPECT_TRUE(bar->toolIcon()->isVisibleTo(bar));
  EXPECT_EQ(icon.width(), 13 * int(bar->devicePixelRatioF()));
  int inked = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) inked += qAlpha(icon.pixel(x, y)) > 0;
  EXPECT_GT(inked, 10);
  c.setCurrentTool("transform");
  app->refreshStatus();
  EXPECT_EQ(shown(window, "tool"), "Transform");
  EXPECT_FALSE(bar->toolIcon()->isVisibleTo(bar));
  c.setCurrentTool("select-rect");
  app->refreshStatus();
  EXPECT_EQ(shown(window, "notice").rfind("Drag a rectangle", 0), 0u);
  app->showNotice("Saved");
  EXPECT_EQ(shown(window, "notice"), "Saved") << "the notice replaces the hint";

  c.paletteActions().importPalette({"#ff000080"});
  c.setCurrentTool("pen");
  c.tools().setCurrentColor(c.palette()->at(1));
  c.strokes().start();
  c.strokes().setPixel(2, 1);
  c.endStroke();
  canvasShell().setStatusPointer(PixelPoint{2, 1});
  EXPECT_EQ(shown(window, "pos"), "pos 2, 1");
  EXPECT_EQ(shown(window, "color"), "255 0 0 128 (idx 1)")
      << "a translucent colour shows its alpha";
  EXPECT_EQ(shown(window, "zoom").back(), '%');

  c.layerActions().toggleLayerLocked(c.activeLayerId());
  scheduler.advance(kNoticeLifetimeMs);
  EXPECT_EQ(shown(window, "notice"), "This layer is locked — click the padlock to unlock it");
}

// Every way of changing the tool renames it in the bar at once, without a pointer move.
TEST_F(AppTest, TheStatusBarNamesANewToolAtOnce) {
  start(R"({"ui.language": "en"})");
  window.show();
  EXPECT_EQ(shown(window, "tool"), "Pencil");
  app->switchTool("select-rect");  // the rail, the menus and Escape go through here
  EXPECT_EQ(shown(window, "tool"), "Select");
  EXPECT_EQ(shown(window, "notice").rfind("Drag a rectangle", 0), 0u) << "the new tool's hint";
  press(window, Qt::Key_E, Qt::NoModifier);  // held: the eraser while the key is down
  EXPECT_EQ(shown(window, "tool"), "Eraser");
  clock.now += 400;
  release(window, Qt::Key_E);
  EXPECT_EQ(shown(window, "tool"), "Select");
  app->controller().tools().setCurrentColor("#00ff00");
  app->switchTool("eyedropper");
  app->pickColor("#ff0000");  // a pick goes back to the last drawing tool
  EXPECT_EQ(shown(window, "tool"), "Pencil");
}

// The tool's name, the position, the colour under the pointer, the selection's size and the
// tile mode speak the interface's language, and follow a switch of it.
TEST_F(AppTest, TheStatusBarSpeaksTheChosenLanguage) {
  start(R"({"ui.language": "ja", "doc.newWidth": 8, "doc.newHeight": 6})");
  window.show();
  EditorController& editor = app->controller();
  editor.paletteActions().importPalette({"#ff0000"});
  editor.tools().setCurrentColor(editor.palette()->at(1));
  editor.strokes().start();
  editor.strokes().setPixel(2, 1);
  editor.endStroke();
  editor.selectionActions().selectAll();
  editor.symmetryActions().toggleTileMode();
  app->switchTool("select-wand");
  struct Case {
    const char* language;
    std::optional<PixelPoint> pointer;
    const char *tool, *pos, *color, *sel, *tile;
  };
  const Case cases[] = {
      {"ja", std::nullopt, "自動選択", "位置 —, —", "—", "選択 8×6", "タイル x+y"},
      {"ja", PixelPoint{2, 1}, "自動選択", "位置 2, 1", "255 0 0（番号 1）", "選択 8×6",
       "タイル x+y"},
      {"en", PixelPoint{2, 1}, "Magic Wand", "pos 2, 1", "255 0 0 (idx 1)", "sel 8×6", "tile x+y"},
      {"ja", std::nullopt, "自動選択", "位置 —, —", "—", "選択 8×6", "タイル x+y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.pos);
    canvasShell().setStatusPointer(c.pointer);
    app->settings().setSetting("ui.language", c.language);  // the bar is told of this alone
    EXPECT_EQ(shown(window, "tool"), c.tool);
    EXPECT_EQ(shown(window, "pos"), c.pos);
    EXPECT_EQ(shown(window, "color"), c.color);
    EXPECT_EQ(shown(window, "sel"), c.sel);
    EXPECT_EQ(shown(window, "tile"), c.tile);
  }
}

// The pointer over the canvas: the pixel under it and its colour, a dash once it leaves; a
// selection drag shows the size it spans while it lasts.
TEST_F(AppTest, TheStatusBarFollowsThePointerOverTheCanvas) {
  start(R"({"ui.language": "en", "doc.newWidth": 8, "doc.newHeight": 6})");
  window.resize(900, 700);
  window.show();
  EditorController& c = app->controller();
  c.tools().setCurrentColor("#ff0000");
  c.strokes().start();
  c.strokes().setPixel(3, 2);
  c.endStroke();
  CanvasView& canvas = app->widgets().canvas();
  const int size = canvas.pixelSize();
  const auto at = [&](int x, int y) {
    return canvas.origin() + QPoint(x * size + size / 2, y * size + size / 2);
  };
  const auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(p), QPointF(canvas.mapToGlobal(p)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(&canvas, &e);
  };
  send(QEvent::MouseMove, at(3, 2), Qt::NoButton);
  EXPECT_EQ(shown(window, "pos"), "pos 3, 2");
  EXPECT_EQ(shown(window, "color"), "255 0 0 (idx 1)");
  send(QEvent::MouseMove, at(0, 5), Qt::NoButton);
  EXPECT_EQ(shown(window, "pos"), "pos 0, 5");
  EXPECT_EQ(shown(window, "color"), "—");
  send(QEvent::MouseMove, canvas.origin() + QPoint(-size * 2, -size * 2), Qt::NoButton);
  EXPECT_EQ(shown(window, "pos"), "pos —, —");
  // With Space held (the temporary hand) the position follows the pointer as well, across the
  // canvas and off it.
  send(QEvent::MouseMove, at(1, 1), Qt::NoButton);
  press(window, Qt::Key_Space, Qt::NoModifier);
  ASSERT_EQ(canvas.navigationMode(), "pan");
  send(QEvent::MouseMove, at(2, 3), Qt::NoButton);
  EXPECT_EQ(shown(window, "pos"), "pos 2, 3");
  send(QEvent::MouseMove, canvas.origin() + QPoint(-size * 2, -size * 2), Qt::NoButton);
  EXPECT_EQ(shown(window, "pos"), "pos —, —");
  release(window, Qt::Key_Space);

  app->switchTool("select-rect");
  send(QEvent::MouseButtonPress, at(1, 1), Qt::LeftButton);
  send(QEvent::MouseMove, at(4, 3), Qt::LeftButton);
  EXPECT_EQ(shown(window, "sel"), "sel 4×3");
  send(QEvent::MouseButtonRelease, at(4, 3), Qt::NoButton);
  QApplication::processEvents();  // the window's panels and bar are read again after a release
  EXPECT_TRUE(app->controller().selectionAndMove().selection().has_value());
  EXPECT_EQ(shown(window, "sel"), "sel 4×3") << "the selection made";
}

}  // namespace
}  // namespace zek::testing
