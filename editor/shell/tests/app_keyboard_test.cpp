// Key sequences through the window's key listeners: the dispatcher's precedence, text fields,
// arrow nudges and the spring-loaded tools; and the menus, which show the editor's state of the
// moment they open however it changed while they were closed, while the shortcuts run
// whatever the closed menus show.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <functional>

#include "app_fixture.hpp"
#include "canvas/view/canvas_view.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/keyboard/spring_tools.hpp"
#include "shell/menus/menu_bar.hpp"
#include "shell/stage/stage_view.hpp"

namespace zek::testing {
namespace {

struct KeyboardTest : AppTest {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 8, "doc.newHeight": 8})");
    window.resize(700, 500);
    window.show();
  }
  EditorController& c() { return app->controller(); }
  void paintCorner() {
    c().setCurrentTool("pen");
    c().strokes().start();
    c().strokes().setPixel(0, 0);
    c().endStroke();
  }
};

TEST_F(KeyboardTest, TextFieldsKeepTheirUndoButTheViewKeysStillRun) {
  paintCorner();
  auto* field = new QLineEdit(&window);
  QApplication::setActiveWindow(&window);
  field->setFocus();
  QTest::keyClicks(field, "abc");
  ASSERT_EQ(field->text(), "abc");
  press(*field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(field->text(), "abc") << "the field's own undo";
  EXPECT_TRUE(c().canUndo()) << "the document is not undone";
  const int size = app->stage().pixelSize();
  press(*field, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(app->stage().pixelSize(), size + 2);
  press(*field, Qt::Key_Tab, Qt::NoModifier);
  EXPECT_FALSE(app->flags().focusMode);
  field->clearFocus();
  press(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(c().canUndo());
  press(window, Qt::Key_Tab, Qt::NoModifier);
  EXPECT_TRUE(app->flags().focusMode);
}

TEST_F(KeyboardTest, ArrowsNudgeTheSelectionOrStepFrames) {
  paintCorner();
  c().frameActions().addFrame(100);
  c().setActiveFrame(c().frames().front().id);
  // With a selection tool and an empty selection the arrows go through the frames, wrapping.
  c().setCurrentTool("select-rect");
  press(window, Qt::Key_Left, Qt::NoModifier);
  EXPECT_EQ(c().activeFrameId(), c().frames().back().id);
  press(window, Qt::Key_Right, Qt::NoModifier);
  EXPECT_EQ(c().activeFrameId(), c().frames().front().id);
  // Alt+Arrow moves the active frame.
  press(window, Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(c().frames().back().id, c().activeFrameId());
  press(window, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(c().frames().front().id, c().activeFrameId());
  // With a selection they lift it and move it: 1, or 8 with Shift.
  c().selectionActions().selectAll();
  press(window, Qt::Key_Right, Qt::NoModifier);
  ASSERT_TRUE(c().selectionAndMove().floating());
  EXPECT_EQ(c().selectionAndMove().floating()->x, 1);
  press(window, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(c().selectionAndMove().floating()->y, 8);
  EXPECT_EQ(c().activeFrameId(), c().frames().front().id);
  // Escape drops the floating pixels.
  press(window, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(c().selectionAndMove().floating());
}

// A click with the move tool arms the move on the frame it was made on. A frame change (the
// arrow without a selection) disarms it: no move box over the next frame and no properties
// for it, nothing nudged, and the arrows go on through the frames.
TEST_F(KeyboardTest, AnArmedMoveBelongsToTheFrameItWasArmedOn) {
  paintCorner();
  c().frameActions().duplicateFrame(std::nullopt);
  c().setActiveFrame(c().frames().front().id);
  app->switchTool("move");
  QApplication::processEvents();
  CanvasView& canvas = app->canvasView();
  const QPoint pixel = canvas.origin() + QPoint(canvas.pixelSize() / 2, canvas.pixelSize() / 2);
  QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, pixel);
  ASSERT_TRUE(c().selectionAndMove().moveArmed());
  ASSERT_TRUE(c().moveActions().moveFrameBounds());
  press(window, Qt::Key_Right, Qt::NoModifier);
  EXPECT_EQ(c().activeFrameId(), c().frames().back().id);
  EXPECT_FALSE(c().selectionAndMove().moveArmed());
  EXPECT_FALSE(c().moveActions().moveFrameBounds());
  EXPECT_FALSE(c().selectionAndMove().floating());
  press(window, Qt::Key_Right, Qt::NoModifier);
  EXPECT_EQ(c().activeFrameId(), c().frames().front().id);
  // Armed again, it stays armed on its own frame.
  QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, pixel);
  c().setActiveFrame(c().activeFrameId());
  EXPECT_TRUE(c().selectionAndMove().moveArmed());
}

TEST_F(KeyboardTest, EscapeClearsTheSelectionOnceAndSessionsComeFirst) {
  c().selectionActions().selectAll();
  press(window, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(c().selectionAndMove().selection().has_value());
  EXPECT_EQ(c().tools().currentTool(), "pen");
  press(window, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(c().tools().currentTool(), "pen");
  // An open session takes Enter and Escape before the table.
  bool open = true;
  int cancelled = 0;
  struct OpenWave final : SessionPort {
    OpenWave(bool& open, int& cancelled) : open(open), cancelled(cancelled) {}
    bool waveOpen() const override { return open; }
    void cancelWave() override {
      ++cancelled;
      open = false;
    }
    bool& open;
    int& cancelled;
  };
  app->setSessions(std::make_unique<OpenWave>(open, cancelled));
  c().selectionActions().selectAll();
  press(window, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(c().selectionAndMove().selection().has_value());
}

// A selection from a menu or a key publishes no view and touches no canvas: the canvas still
// shows it at once, not at the pointer's next move.
TEST_F(KeyboardTest, SelectionCommandsShowOnTheCanvasAtOnce) {
  CanvasView& canvas = app->canvasView();
  const auto fromMenu = [this](const char* label) {
    return [this, label] {
      app->refreshMenus();  // as the menu's opening does
      QAction* entry = menuItem(window, "Select", label);
      ASSERT_TRUE(entry && entry->isEnabled()) << label;
      entry->trigger();
    };
  };
  const auto key = [&canvas](int k, Qt::KeyboardModifiers modifiers) {
    return [&canvas, k, modifiers] { press(canvas, k, modifiers); };
  };
  const struct {
    const char* road;
    std::function<void()> run;
    bool shown;
  } roads[] = {
      {"Select All from the menu", fromMenu("Select All"), true},
      {"Deselect from the menu", fromMenu("Deselect"), false},
      {"Invert Selection from the menu", fromMenu("Invert Selection"), true},
      {"Ctrl+D on the canvas", key(Qt::Key_D, Qt::ControlModifier), false},
      {"Ctrl+A on the canvas", key(Qt::Key_A, Qt::ControlModifier), true},
  };
  ASSERT_FALSE(canvas.scene().selection);
  for (const auto& road : roads) {
    road.run();
    EXPECT_EQ(c().selectionAndMove().selection().has_value(), road.shown) << road.road;
    EXPECT_EQ(canvas.scene().selection.has_value(), road.shown) << road.road;
  }
}

TEST_F(KeyboardTest, ToolKeysSpringBackAfterUseOrALongHold) {
  c().setCurrentTool("eraser");
  // Held, used on the canvas, released: back to the eraser.
  press(window, Qt::Key_P, Qt::NoModifier);
  EXPECT_EQ(c().tools().currentTool(), "pen");
  EXPECT_TRUE(app->springs().springHeld());
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&app->stage(), &down);
  release(window, Qt::Key_P);
  EXPECT_EQ(c().tools().currentTool(), "eraser");
  // Tapped: the pen stays.
  press(window, Qt::Key_P, Qt::NoModifier);
  clock.now += 100;
  release(window, Qt::Key_P);
  EXPECT_EQ(c().tools().currentTool(), "pen");
  // Held 400 ms without use: back to the pen's predecessor.
  c().setCurrentTool("eraser");
  press(window, Qt::Key_P, Qt::NoModifier);
  clock.now += 400;
  release(window, Qt::Key_P);
  EXPECT_EQ(c().tools().currentTool(), "eraser");
  // The eyedropper picked while its key is held keeps the eyedropper.
  press(window, Qt::Key_I, Qt::NoModifier);
  app->pickColor("#ff0000");
  EXPECT_EQ(c().tools().currentTool(), "eyedropper");
  release(window, Qt::Key_I);
  app->switchTool("line");
  app->pickColor("#00ff00");
  EXPECT_EQ(c().tools().currentTool(), "line");
}

// The canvas hears the temporary hand and zoom with the key, before the pointer moves.
TEST_F(KeyboardTest, TheCanvasShowsTheTemporaryHandAndZoomFromTheKeyOn) {
  const CanvasView& canvas = app->widgets().canvas();
  press(window, Qt::Key_Space, Qt::NoModifier);
  EXPECT_TRUE(canvas.scene().spacePan);
  EXPECT_EQ(canvas.navigationMode(), "pan");
  // Qt reports a modifier key's own press with its modifier already down.
  press(window, Qt::Key_Control, Qt::NoModifier);
  EXPECT_TRUE(canvas.scene().spaceZoom);
  EXPECT_EQ(canvas.navigationMode(), "loupe");
  release(window, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_FALSE(canvas.scene().spaceZoom);
  EXPECT_FALSE(canvas.scene().spacePan) << "Command let go ends the hand too";
  EXPECT_EQ(canvas.navigationMode(), "");
  release(window, Qt::Key_Space);
  press(window, Qt::Key_Space, Qt::NoModifier);
  EXPECT_TRUE(canvas.scene().spacePan);
  release(window, Qt::Key_Space);
  EXPECT_FALSE(canvas.scene().spacePan);
  EXPECT_EQ(canvas.navigationMode(), "");
}

// Only the modal dialogs switch the shortcuts and the tool keys off; the others leave them on.
TEST_F(KeyboardTest, TheSpriteSheetDialogLeavesTheKeysOnAndTheCanvasSizeDialogTakesThemOff) {
  struct Case {
    const char* name;
    const char* open;
    FlowDialog dialog;
    bool keysOn;
  };
  const Case cases[] = {{"sprite sheet", "onExportSpriteSheet", FlowDialog::SpriteSheet, true},
                        {"canvas size", "onCanvasSize", FlowDialog::CanvasSize, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    paintCorner();
    c().setCurrentTool("pen");
    app->runCommand(k.open);
    QWidget* dialog = app->dialogFlows().dialog(k.dialog);
    ASSERT_NE(dialog, nullptr);
    press(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c().canUndo(), !k.keysOn) << "Ctrl+Z";
    press(window, Qt::Key_E, Qt::NoModifier);
    EXPECT_EQ(c().tools().currentTool(), k.keysOn ? "eraser" : "pen") << "the eraser key";
    release(window, Qt::Key_E);
    dialog->close();
    QApplication::processEvents();
    ASSERT_EQ(app->dialogFlows().dialog(k.dialog), nullptr);
    while (c().canUndo()) c().undo();
  }
}

struct MenuStateTest : KeyboardTest {
  // Opens the menu as the user does and answers the action as it shows then.
  QAction* opened(const std::string& menuId, const std::string& actionId) {
    QMenu* menu = app->menuBar().menu(menuId);
    menu->popup(QPoint(0, 0));
    QAction* action = app->menuBar().action(actionId);
    menu->hide();
    return action;
  }
  // Every menu opened in turn shows exactly what the menu model makes of the state now.
  void expectEveryMenuShowsTheState() {
    for (const Menu& menu : filterMenuVariant(
             buildMenuTemplate(app->strings(), app->menuState(), false), MenuOnly::InWindow)) {
      QMenu* shown = app->menuBar().menu(menu.id);
      ASSERT_NE(shown, nullptr) << menu.id;
      shown->popup(QPoint(0, 0));
      for (const MenuItem& item : menu.items) {
        QAction* action = app->menuBar().action(item.id);
        if (!action || item.action.empty()) continue;
        EXPECT_EQ(action->isEnabled(), item.enabled && app->handler(item.action) != nullptr)
            << item.id;
        if (item.kind == MenuItemKind::Check) {
          EXPECT_EQ(action->isChecked(), item.checked) << item.id;
        }
      }
      shown->hide();
    }
  }
};

TEST_F(MenuStateTest, AClosedMenuShowsTheStateOfTheMomentItOpens) {
  EXPECT_FALSE(opened("edit", "edit.undo")->isEnabled());
  EXPECT_FALSE(opened("select", "select.deselect")->isEnabled());
  EXPECT_FALSE(opened("view", "view.symmetry")->isChecked());

  // Changes that reach the shell only as new views, or as the stage's own change.
  paintCorner();
  c().selectionActions().selectAll();
  c().symmetryActions().toggleSymmetry();
  c().frameActions().addFrame(100);
  app->stage().setZoom(40, std::nullopt, ZoomAnchorMode::View);
  EXPECT_TRUE(opened("edit", "edit.undo")->isEnabled());
  EXPECT_FALSE(opened("edit", "edit.redo")->isEnabled());
  EXPECT_TRUE(opened("select", "select.deselect")->isEnabled());
  EXPECT_TRUE(opened("view", "view.symmetry")->isChecked());
  EXPECT_FALSE(opened("view", "view.zoomIn")->isEnabled());
  EXPECT_TRUE(opened("view", "view.animPreview")->isEnabled());
  expectEveryMenuShowsTheState();

  c().selectionAndMove().setSelection(std::nullopt);
  while (c().canUndo()) c().undo();
  app->stage().setZoom(1, std::nullopt, ZoomAnchorMode::View);
  EXPECT_FALSE(opened("edit", "edit.undo")->isEnabled());
  EXPECT_TRUE(opened("edit", "edit.redo")->isEnabled());
  EXPECT_FALSE(opened("select", "select.deselect")->isEnabled());
  EXPECT_FALSE(opened("view", "view.zoomOut")->isEnabled());
  expectEveryMenuShowsTheState();
}

TEST_F(MenuStateTest, AnOpenMenuFollowsAChangeAtOnce) {
  QMenu* edit = app->menuBar().menu("edit");
  edit->popup(QPoint(0, 0));
  QAction* undo = app->menuBar().action("edit.undo");
  EXPECT_FALSE(undo->isEnabled());
  paintCorner();
  EXPECT_TRUE(undo->isEnabled());
  c().undo();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(app->menuBar().action("edit.redo")->isEnabled());
  edit->hide();
}

// The keyboard dispatcher runs a command that a change made possible while its menu stayed
// closed.
TEST_F(MenuStateTest, AShortcutRunsACommandThatAChangeEnabledWithoutItsMenuOpening) {
  EXPECT_FALSE(opened("edit", "edit.undo")->isEnabled());
  EXPECT_FALSE(opened("select", "select.deselect")->isEnabled());
  QApplication::setActiveWindow(&window);

  paintCorner();
  press(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(c().canUndo()) << "undone by Ctrl+Z";
  EXPECT_TRUE(c().canRedo());
  press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(c().canUndo()) << "redone by Ctrl+Shift+Z";

  c().selectionActions().selectAll();
  ASSERT_TRUE(c().selectionAndMove().selection().has_value());
  press(window, Qt::Key_D, Qt::ControlModifier);
  EXPECT_FALSE(c().selectionAndMove().selection().has_value()) << "deselected by Ctrl+D";
}

}  // namespace
}  // namespace zek::testing
