// The panels around the stage, joined to the controller and the tab list.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "app_fixture.hpp"
#include "canvas/view/canvas_view.hpp"
#include "core/clipboard/cel_clipboard.hpp"
#include "ops/apply_op.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/common/tool_button.hpp"
#include "panels/dock/dock.hpp"
#include "panels/dock/side_lists.hpp"
#include "panels/layers/layers_panel.hpp"
#include "panels/options/tool_options_bar.hpp"
#include "panels/palette/palette_board.hpp"
#include "panels/palette/palette_panel.hpp"
#include "panels/rail/tool_rail.hpp"
#include "panels/tabs/tab_strip.hpp"
#include "shell/menus/menu_bar.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/menu_rows.hpp"
#include "ui/widgets/style_sheet.hpp"

namespace zek::testing {
namespace {

template <class T>
T* panel(QWidget& window) {
  for (QWidget* w : window.findChildren<QWidget*>())
    if (auto* p = dynamic_cast<T*>(w)) return p;
  return nullptr;
}

void clickButton(QAbstractButton* b) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), b->mapToGlobal(QPointF(3, 3)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), b->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(b, &press);
  QApplication::sendEvent(b, &release);
}

using PanelHookupTest = AppTest;

TEST_F(PanelHookupTest, TheRailSetsTheToolAndTheBarShowsAndChangesItsOptions) {
  start();
  window.resize(1280, 800);
  window.show();
  auto* rail = panel<ToolRail>(window);
  auto* bar = panel<ToolOptionsBar>(window);
  ASSERT_TRUE(rail && bar);
  clickButton(rail->toolButton("move"));
  EXPECT_EQ(app->controller().tools().currentTool(), "move");
  EXPECT_TRUE(rail->toolButton("move")->active());
  auto* all = dynamic_cast<QAbstractButton*>(
      bar->control(QString::fromStdString(app->strings().text("tool.move.scopeAllTitle"))));
  ASSERT_TRUE(all);
  clickButton(all);
  EXPECT_EQ(app->controller().tools().moveScope(), "all");
  // A tool set elsewhere (a shortcut) reaches the rail after the key is let go.
  app->controller().setCurrentTool("eraser");
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_E, Qt::NoModifier, "e");
  QApplication::sendEvent(&window, &up);
  QApplication::processEvents();
  EXPECT_TRUE(rail->toolButton("eraser")->active());
  EXPECT_EQ(bar->state().tool, "eraser");
}

TEST_F(PanelHookupTest, ASelectionBringsItsListToTheFrontAndSavingOpensTheNewName) {
  start();
  auto* dock = panel<Dock>(window);
  auto* saved = panel<SavedSelectionList>(window);
  ASSERT_TRUE(dock && saved);
  EXPECT_EQ(dock->activeKey(), "layers");
  app->controller().selectionActions().selectAll();
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
  QApplication::sendEvent(&window, &up);
  QApplication::processEvents();
  EXPECT_EQ(dock->activeKey(), "selection");
  clickButton(saved->saveButton());
  ASSERT_EQ(app->controller().selections().size(), 1u);
  QLineEdit* name = saved->renameField();
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "selection-1");
  name->setText("hat");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(name, &enter);
  QApplication::processEvents();
  EXPECT_EQ(app->controller().selections()[0].name, "hat");

  // Saved from the Select menu, the new entry shows with its name open as well, whichever of
  // the dock's tabs was in front.
  dock->activate("layers");
  app->refreshMenus();
  app->menuBar().action("select.save")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(app->controller().selections().size(), 2u);
  EXPECT_EQ(dock->activeKey(), "selection");
  name = saved->renameField();
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "selection-2");
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(name, &escape);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(saved->renameField());
  EXPECT_EQ(app->controller().selections()[1].name, "selection-2");

  // Without a live selection or a saved one the dock falls back to the layers.
  app->controller().selectionAndMove().setSelection(std::nullopt);
  while (!app->controller().selections().empty())
    app->controller().sliceActions().deleteSavedSelection(app->controller().selections()[0].id);
  QApplication::processEvents();
  EXPECT_EQ(dock->activeKey(), "layers");
  EXPECT_FALSE(dock->chip("selection"));
}

// An agent's edit that changes pixels only leaves the panels beside the stage as they are:
// no widget of the palette, the dock or the status bar is made again. A change of what they
// show still reaches them.
TEST_F(PanelHookupTest, AnEditOfPixelsOnlyBuildsNoWidgetOfThePanelsAgain) {
  start();
  window.resize(1280, 800);
  window.show();
  EditorController& c = app->controller();
  ASSERT_TRUE(c.sliceActions().addSlice({0, 0, 2, 2}));
  c.selectionActions().selectAll();
  ASSERT_TRUE(c.sliceActions().saveSelection());
  QApplication::processEvents();
  auto* dock = panel<Dock>(window);
  auto* palette = panel<PalettePanel>(window);
  ASSERT_TRUE(dock && palette);
  ASSERT_TRUE(dock->chip("slice") && dock->chip("selection"));
  const auto drawPixel = [&](const char* color) {
    const OpResult result =
        applyOp(c.editor(), {{"op", "drawPixels"},
                             {"layerId", c.activeLayerId()},
                             {"pixels", {{{"x", 1}, {"y", 1}, {"color", color}}}},
                             {"palette", "add"}});
    ASSERT_TRUE(opOk(result));
    c.afterChange();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  drawPixel("#ff0000");
  drawPixel("#00ff00");
  std::vector<QPointer<QWidget>> before;
  for (QWidget* root : {static_cast<QWidget*>(palette), static_cast<QWidget*>(dock),
                        static_cast<QWidget*>(window.statusBar())})
    for (QWidget* w : root->findChildren<QWidget*>()) before.emplace_back(w);
  const auto composite = c.compositePixels();
  for (const char* color : {"#ff0000", "#00ff00", "#ff0000"}) drawPixel(color);
  ASSERT_NE(c.compositePixels(), composite) << "the edits reached the view";
  std::size_t gone = 0;
  for (const auto& w : before) gone += w ? 0 : 1;
  EXPECT_EQ(gone, 0u);
  EXPECT_EQ(dock->chip("slice")->accessibleName().toStdString(), "Slices (1)");

  // A colour the palette did not hold, and a second slice, still show.
  const int colours = static_cast<int>(c.palette()->size());
  drawPixel("#0000ff");
  ASSERT_EQ(static_cast<int>(c.palette()->size()), colours + 1);
  const int inTray = palette->tray()->swatchCount() + palette->grid()->swatchCount();
  EXPECT_EQ(inTray, colours);
  ASSERT_TRUE(c.sliceActions().addSlice({2, 2, 1, 1}));
  QApplication::processEvents();
  EXPECT_EQ(dock->chip("slice")->accessibleName().toStdString(), "Slices (2)");
}

TEST_F(PanelHookupTest, TheTabStripMakesClosesAndSelectsTabs) {
  start();
  auto* strip = panel<TabStrip>(window);
  ASSERT_TRUE(strip);
  ASSERT_EQ(strip->tabs().size(), 1u);
  strip->newTabButton()->click();
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  ASSERT_EQ(strip->tabs().size(), 2u);
  const std::string first = app->tabs().tabs()[0]->id;
  EXPECT_EQ(strip->activeId(), app->tabs().tabs()[1]->id);
  emit strip->tabChosen(first);
  EXPECT_EQ(app->tabs().activeTabId(), first);
  EXPECT_EQ(strip->activeId(), first);
  emit strip->closeOthersRequested(first);
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_EQ(strip->tabs().size(), 1u);
  EXPECT_TRUE(strip->tabs()[0].untitled);
}

TEST_F(PanelHookupTest, EveryPlaceOfTheWindowIsPaintedAndNoticesKeepTheirContrastInBothThemes) {
  start();
  // The real main window may be see-through: whatever no widget paints would show the desktop.
  window.setAttribute(Qt::WA_TranslucentBackground);
  window.show();
  for (const char* theme : {"light", "dark"}) {
    app->settings().setSetting("appearance.theme", theme);
    for (const QSize size :
         {QSize(800, 600), QSize(1280, 800), QSize(560, 420), QSize(1600, 1000)}) {
      window.resize(size);
      QApplication::processEvents();
      const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
      int holes = 0;
      QPoint first;
      for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
          if (qAlpha(shot.pixel(x, y)) < 255 && holes++ == 0) first = {x, y};
      EXPECT_EQ(holes, 0) << theme << " " << size.width() << "x" << size.height() << ", first at "
                          << first.x() << "," << first.y();
    }
    app->showNotice("refused", NoticeKind::Error);
    QApplication::processEvents();
    auto* notice = window.statusBar()->findChild<QLabel*>("notice");
    ASSERT_TRUE(notice);
    const QColor ink = notice->palette().color(QPalette::WindowText);
    const QColor ground = window.statusBar()->palette().color(QPalette::Window);
    EXPECT_EQ(ground, panelThemeFor(&window).surface) << theme;
    EXPECT_GE(contrastRatio(ink, ground), 4.5) << theme << " " << ink.name().toStdString();
  }
}

// A theme chosen while the editor runs reaches every panel: nothing of the window keeps a
// colour of the other theme (backgrounds, borders, texts or icons).
TEST_F(PanelHookupTest, AThemeChosenWhileRunningRepaintsEveryPanel) {
  start();
  window.resize(1280, 800);
  window.show();
  const std::pair<const char*, const char*> switches[] = {{"light", "dark"}, {"dark", "light"}};
  for (const auto& [from, to] : switches) {
    app->settings().setSetting("appearance.theme", from);
    QApplication::processEvents();
    app->settings().setSetting("appearance.theme", to);
    QApplication::processEvents();
    const bool dark = std::string(to) == "dark";
    const PanelTheme& old = dark ? lightPanelTheme() : darkPanelTheme();
    // The old theme's panel colours, and in dark mode the light grey and border of the shared
    // buttons too.
    std::vector<QRgb> stale = {old.surface.rgb(), old.sunken.rgb(), old.border.rgb(),
                               old.hover.rgb(),   old.text.rgb(),   old.textDim.rgb(),
                               old.stage.rgb()};
    if (dark)
      stale.insert(stale.end(), {style::color(style::Tone::Gray100).rgb(),
                                 style::color(style::Tone::Gray300).rgb()});
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<std::string, int> where;  // the widgets that show a stale colour
    // A stale colour counts where two pixels side by side show it (a lone pixel of an edge
    // blended with its neighbours may hit one by chance).
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x + 1 < shot.width(); ++x) {
        const QRgb here = shot.pixel(x, y);
        if (here != shot.pixel(x + 1, y) ||
            std::find(stale.begin(), stale.end(), here) == stale.end())
          continue;
        QWidget* w = window.childAt(x, y);
        // The artboard shows the document, not the theme; the stage around it is the theme's.
        if (w && w->objectName() == "canvasView" &&
            static_cast<CanvasView*>(w)
                ->artboard()
                .adjusted(-2, -2, 6, 6)
                .contains(w->mapFrom(&window, QPoint(x, y))))
          continue;
        std::string name = w ? w->metaObject()->className() : "window";
        for (QWidget* up = w; up && name.find('#') == std::string::npos; up = up->parentWidget())
          if (!up->objectName().isEmpty()) name += " #" + up->objectName().toStdString();
        ++where[QColor(shot.pixel(x, y)).name().toStdString() + " " + name];
      }
    std::string list;
    for (const auto& [name, count] : where) list += "\n  " + name + ": " + std::to_string(count);
    EXPECT_TRUE(where.empty()) << from << " -> " << to << list;
    // The stage around the artboard is the theme's.
    const CanvasView& canvas = app->canvasView();
    const QPoint corners[] = {{2, 2}, {canvas.width() - 3, canvas.height() - 3}};
    const auto aside = std::find_if(std::begin(corners), std::end(corners), [&canvas](QPoint p) {
      return !canvas.artboard().adjusted(-2, -2, 6, 6).contains(p);
    });
    ASSERT_NE(aside, std::end(corners)) << "the artboard covers the stage";
    EXPECT_EQ(QColor(shot.pixel(canvas.mapTo(&window, *aside))).name(),
              panelThemeFor(&window).stage.name())
        << to;
  }
}

// The window at its configured size holds every pane: the palette fits its column without a
// sideways scroll, its column keeps a useful height beside the timeline, and the status line
// shows the tool.
TEST_F(PanelHookupTest, TheConfiguredWindowSizeHoldsThePaletteColumnAndTheStatusLine) {
  start();
  window.resize(800, 600);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.size(), QSize(800, 600)) << "no pane asks for a larger window";
  auto* area = window.findChild<QScrollArea*>("paletteArea");
  ASSERT_TRUE(area);
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
      << area->widget()->minimumSizeHint().width() << " in " << area->viewport()->width();
  EXPECT_GE(area->height(), 200);
  auto* tool = window.statusBar()->findChild<QLabel*>("tool");
  ASSERT_TRUE(tool);
  EXPECT_TRUE(tool->isVisible());
  EXPECT_FALSE(tool->text().isEmpty());
}

// The host's screen sampler, answered by the test. The host runs the command on its
// background runtime, so the question arrives on another thread.
struct SamplerTest : AppTest {
  std::mutex mutex;
  std::condition_variable asked;
  std::vector<host::Reply> pending;
  void SetUp() override {
    AppTest::SetUp();
    builder.commandBody("sample_screen_color",
                        host::AsyncBody([this](const host::AppHandle&, const host::DecodedArgs&,
                                               host::Reply reply) {
                          std::lock_guard lock(mutex);
                          pending.push_back(std::move(reply));
                          asked.notify_all();
                        }));
  }
  // Waits for the one question and answers it; the answer reaches the editor on its thread.
  void answerWith(host::CommandResult result) {
    host::Reply reply;
    {
      std::unique_lock lock(mutex);
      ASSERT_TRUE(asked.wait_for(lock, std::chrono::seconds(10), [this] {
        return !pending.empty();
      })) << "the sampler was not asked";
      ASSERT_EQ(pending.size(), 1u);
      reply = std::move(pending.front());
      pending.clear();
    }
    const std::size_t before = platform.mainThread->drained;
    reply(std::move(result));
    EXPECT_TRUE(platform.mainThread->drainUntil([&] {
      return platform.mainThread->drained > before;
    })) << "the answer did not reach the editor";
  }
  void pick(const nlohmann::json& answer) { answerWith(host::CommandResult::success(answer)); }
};

TEST_F(SamplerTest, TheShortcutPicksAScreenColourAndGoesBackToTheLastPaintingTool) {
  start();
  EditorController& c = app->controller();
  auto* rail = panel<ToolRail>(window);
  ASSERT_TRUE(rail);
  // The rectangle, chosen by a tap of its key, then the eyedropper on the rail.
  press(window, Qt::Key_U, Qt::NoModifier);
  release(window, Qt::Key_U);
  QApplication::processEvents();
  ASSERT_EQ(c.tools().currentTool(), "rect");
  clickButton(rail->toolButton("eyedropper"));
  ASSERT_EQ(c.tools().currentTool(), "eyedropper");
  press(window, Qt::Key_I, Qt::ShiftModifier);
  pick("#ff8000");
  EXPECT_EQ(c.tools().currentColor(), "#ff8000");
  EXPECT_EQ(c.tools().currentTool(), "rect");
}

// A cancelled loupe (null), an empty answer or a failed sampling changes neither the colour
// nor the tool.
TEST_F(SamplerTest, ACancelOrAFailureOfTheSamplerChangesNothing) {
  start();
  EditorController& c = app->controller();
  c.setCurrentTool("eyedropper");
  const std::string colour = c.tools().currentColor();
  const host::CommandResult answers[] = {host::CommandResult::success(nullptr),
                                         host::CommandResult::success(""),
                                         host::CommandResult::failure("channel closed")};
  for (const auto& result : answers) {
    SCOPED_TRACE(result.ok ? result.value.dump() : result.error);
    app->runCommand("onScreenEyedropper");
    answerWith(result);
    EXPECT_EQ(c.tools().currentColor(), colour);
    EXPECT_EQ(c.tools().currentTool(), "eyedropper");
  }
  // Without a painting tool chosen before, a pick goes back to the pen.
  app->runCommand("onScreenEyedropper");
  pick("#102030");
  EXPECT_EQ(c.tools().currentColor(), "#102030");
  EXPECT_EQ(c.tools().currentTool(), "pen");
}

TEST_F(PanelHookupTest, ThePalettePanelImportsAPaletteFileAndShowsItsTitle) {
  start();
  auto* palette = panel<PalettePanel>(window);
  ASSERT_TRUE(palette);
  auto* importFile = window.findChild<QToolButton*>("palette-palette.importFile");
  ASSERT_TRUE(importFile);
  importFile->click();
  ASSERT_EQ(openDialogs(), 1u);
  host::testing::writeText(home.path / "warm.gpl",
                           "GIMP Palette\nName: Warm\n255 0 0 Red\n0 128 255\n");
  answer(path("warm.gpl"));
  platform.mainThread->drain();
  QApplication::processEvents();
  const auto& colors = *app->controller().palette();
  EXPECT_NE(std::find(colors.begin(), colors.end(), "#ff0000"), colors.end());
  EXPECT_NE(std::find(colors.begin(), colors.end(), "#0080ff"), colors.end());
  ASSERT_TRUE(palette->notice());
  EXPECT_EQ(palette->notice()->text, "Imported Warm into the palette");
  EXPECT_FALSE(palette->notice()->error);

  // A file the reader refuses changes nothing and says why.
  const auto before = colors;
  importFile->click();
  host::testing::writeText(home.path / "bad.gpl", "Palette\n1 2 3\n");
  answer(path("bad.gpl"));
  platform.mainThread->drain();
  EXPECT_EQ(*app->controller().palette(), before);
  ASSERT_TRUE(palette->notice());
  EXPECT_EQ(palette->notice()->text, ".gpl file must start with \"GIMP Palette\"");
  EXPECT_TRUE(palette->notice()->error);

  // A file that cannot be read says so; nothing changes.
  importFile->click();
  answer(path("gone.hex"));
  platform.mainThread->drain();
  EXPECT_EQ(*app->controller().palette(), before);
  ASSERT_TRUE(palette->notice());
  EXPECT_EQ(palette->notice()->text, "No such file or directory (os error 2)");
  EXPECT_TRUE(palette->notice()->error);
}

// The layer menu in the window: its shortcuts are the user's keymap's, a copy tells the status
// line, and its terrain entry opens the window's terrain-layer dialog.
TEST_F(PanelHookupTest, TheLayerMenuReachesTheKeymapTheNoticesAndTheDialogs) {
  start();
  window.resize(1280, 800);
  window.show();
  auto* layers = panel<LayersPanel>(window);
  ASSERT_TRUE(layers);
  LayerRowsView* rows = layers->rows();
  ASSERT_EQ(rows->rowCount(), 1);
  const auto item = [rows](const std::string& label) -> MenuListItem* {
    const QPoint at = rows->partRect(0, RowPart::Name).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, rows->mapToGlobal(at));
    QApplication::sendEvent(rows, &event);
    auto provider = ContextMenuProvider::of(rows);
    if (!provider.ok() || !(*provider)->popup()) return nullptr;
    for (auto* row : (*provider)->popup()->findChildren<MenuListItem*>("menuItem"))
      if (row->text().toStdString() == label) return row;
    return nullptr;
  };
  const std::string merge = app->keymap().display(KeymapCommand::layerMerge);
  ASSERT_FALSE(merge.empty());
  MenuListItem* mergeDown = item("Merge Down");
  ASSERT_TRUE(mergeDown);
  EXPECT_EQ(mergeDown->options().kbd.toStdString(), merge);

  MenuListItem* copy = item("Copy Layer");
  ASSERT_TRUE(copy);
  copy->click();
  EXPECT_EQ(noticeText(), "Copied 1 layers");
  EXPECT_EQ(app->notice()->kind, NoticeKind::Info);
  clearCelClipboard();

  MenuListItem* terrain = item(app->strings().text("layer.addTerrain"));
  ASSERT_TRUE(terrain);
  EXPECT_FALSE(app->dialogFlows().dialog(FlowDialog::TerrainLayer));
  terrain->click();
  EXPECT_TRUE(app->dialogFlows().dialog(FlowDialog::TerrainLayer));
}

}  // namespace
}  // namespace zek::testing
