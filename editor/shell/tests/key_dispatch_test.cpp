#include <gtest/gtest.h>

#include "core/util/json.hpp"
#include "shell/commands/command_table.hpp"
#include "shell/keyboard/key_dispatch.hpp"
#include "ui/testing/key_press.hpp"

namespace zek {
namespace {

using testing::press;
using M = KeyMove;

// What a press runs: a command of the command table, or one of the keys' own moves.
struct Runs {
  M move;
  std::string_view command;
};
Runs run(std::string_view command) {
  return {M::Command, command};
}
Runs move(M move) {
  return {move, {}};
}

struct Case {
  const char* name;
  KeyEvent key;
  DispatchState state;
  Runs runs;
  bool prevent;
};

DispatchState field() {
  DispatchState s;
  s.inTextField = true;
  return s;
}
DispatchState with(std::string tool, bool selection = false, bool floating = false) {
  DispatchState s;
  s.tool = std::move(tool);
  s.selection = selection;
  s.floating = floating;
  return s;
}

TEST(KeyDispatch, RowsInTheirPrecedence) {
  DispatchState wave, path, transform, toggle, off, pen, slice, brush;
  wave.waveSession = true;
  path.pathSession = true;
  transform.transformSession = path.transformSession = true;
  toggle.undoToggleMode = true;
  off.off = true;
  slice = with("slice");
  slice.sliceSelected = true;
  brush.plainBrush = true;
  DispatchState waveInField = wave;
  waveInField.inTextField = true;
  const Case cases[] = {
      {"modal dialog", press("z", "c"), off, move(M::None), false},
      {"wave enter", press("Enter"), wave, move(M::ApplyWave), true},
      {"wave escape", press("Escape"), wave, move(M::CancelWave), true},
      {"path before transform", press("Enter"), path, move(M::ApplyPath), true},
      {"path backspace", press("Backspace"), path, move(M::RemovePathPoint), true},
      {"transform escape", press("Escape"), transform, move(M::CancelTransform), true},
      {"session keys pass in a field", press("Enter"), waveInField, move(M::None), false},
      {"settings", press(",", "c"), field(), run("onOpenSettings"), true},
      {"quit from a field", press("q", "c"), field(), run("onQuit"), true},
      {"quit with the meta key", press("Q", "m"), pen, run("onQuit"), true},
      {"shift+ctrl+q is not quit", press("Q", "cs"), pen, move(M::None), false},
      {"alt+ctrl+q is not quit", press("q", "ca"), pen, move(M::None), false},
      {"q alone is not quit", press("q"), pen, move(M::None), false},
      {"undo", press("z", "c"), pen, run("onUndo"), true},
      {"undo in a field stays the field's", press("z", "c"), field(), move(M::None), false},
      {"redo in a field stays the field's", press("Z", "cs"), field(), move(M::None), false},
      {"step backward in toggle mode", press("z", "ca"), toggle, run("onStepBackward"), true},
      {"ctrl+alt+z without toggle mode", press("z", "ca"), pen, move(M::None), false},
      {"save as before save", press("S", "cs"), pen, run("onSaveAs"), true},
      {"save in a field", press("s", "c"), field(), run("onSave"), true},
      {"copy in a field copies the field", press("c", "c"), field(), run("onCopyText"), true},
      {"copy", press("c", "m"), pen, run("onCopy"), true},
      {"paste image in a field", press("V", "cs"), field(), move(M::None), false},
      {"select all in a field", press("a", "c"), field(), run("onSelectAllText"), true},
      {"deselect in a field", press("d", "c"), field(), move(M::None), false},
      {"zoom in from a field", press("=", "c"), field(), run("onZoomIn"), true},
      {"zoom in with plus", press("+", "cs"), pen, run("onZoomIn"), true},
      {"tab in a field", press("Tab"), field(), move(M::None), false},
      {"tab", press("Tab"), pen, run("onToggleFocusMode"), true},
      {"enter commits floating", press("Enter"), with("pen", false, true), move(M::CommitFloating),
       false},
      {"enter without floating", press("Enter"), pen, move(M::None), false},
      {"alt+left moves the frame", press("ArrowLeft", "a"), with("move", true, true),
       run("onMoveFrameLeft"), true},
      {"left nudges floating", press("ArrowLeft"), with("pen", false, true), move(M::Nudge), true},
      {"left nudges a selection with the lasso", press("ArrowUp"), with("select-lasso", true),
       move(M::Nudge), true},
      {"left with the pen and a selection", press("ArrowLeft"), with("pen", true),
       run("onPrevFrame"), true},
      {"left with an empty selection", press("ArrowLeft"), with("select-rect"), run("onPrevFrame"),
       true},
      {"f2", press("F2"), pen, run("onNextFrame"), true},
      {"home", press("Home"), pen, run("onFirstFrame"), true},
      {"delete a slice", press("Delete"), slice, run("onDeleteSlice"), true},
      {"delete the selection", press("Backspace"), with("slice"), run("onDeleteSelection"), true},
      {"fill fg", press("Backspace", "a"), pen, run("onFillSelection"), true},
      {"fill bg", press("Backspace", "c"), pen, run("onFillSelectionBg"), true},
      {"screen eyedropper", press("I", "s"), pen, run("onScreenEyedropper"), true},
      {"symmetry", press("y"), pen, run("onToggleSymmetry"), true},
      {"swap", press("x"), pen, run("onSwapColors"), true},
      {"alpha lock", press("/"), pen, run("onToggleAlphaLock"), true},
      {"merge", press("e", "c"), pen, run("onMergeLayers"), true},
      {"zoom level", press("4"), pen, move(M::ZoomLevel), true},
      {"brush size", press("+"), brush, move(M::BrushSize), true},
      {"brush size without a plain brush", press("-"), pen, move(M::None), false},
      {"escape floating", press("Escape"), with("move", true, true), move(M::CancelFloating), true},
      {"escape text", press("Escape"), with("text", true), move(M::EscapeToPen), true},
      {"escape selection", press("Escape"), with("pen", true), move(M::EscapeSelection), true},
      {"escape move", press("Escape"), with("move"), move(M::EscapeSelection), true},
      {"escape fill", press("Escape"), with("fill"), move(M::EscapeToPen), false},
      {"escape pen", press("Escape"), pen, move(M::None), false},
      {"a tool key is not the dispatcher's", press("p"), pen, move(M::None), false},
  };
  const Keymap keymap(Json::object(), KeyPlatform::other);
  for (const Case& c : cases) {
    const KeyDispatch d = dispatchKey(c.key, c.state, keymap);
    EXPECT_EQ(d.move, c.runs.move) << c.name;
    EXPECT_EQ(d.command, c.runs.command) << c.name;
    if (d.move == M::Command) EXPECT_NE(findCommand(d.command), nullptr) << c.name;
    EXPECT_EQ(d.prevent, c.prevent) << c.name;
  }
}

TEST(KeyDispatch, StepsAndSizes) {
  const Keymap keymap(Json::object(), KeyPlatform::other);
  const DispatchState floating = with("pen", false, true);
  struct Step {
    KeyEvent key;
    int dx, dy;
  };
  for (const Step& s : {Step{press("ArrowLeft"), -1, 0}, Step{press("ArrowRight", "s"), 8, 0},
                        Step{press("ArrowUp", "s"), 0, -8}, Step{press("ArrowDown"), 0, 1}}) {
    const KeyDispatch d = dispatchKey(s.key, floating, keymap);
    EXPECT_EQ(d.dx, s.dx) << s.key.key;
    EXPECT_EQ(d.dy, s.dy) << s.key.key;
  }
  const int sizes[] = {1, 2, 4, 8, 16, 32};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(dispatchKey(press(std::to_string(i + 1)), {}, keymap).pixelSize, sizes[i]);
  DispatchState brush;
  brush.plainBrush = true;
  EXPECT_EQ(dispatchKey(press("-"), brush, keymap).dx, -1);
}

}  // namespace
}  // namespace zek
