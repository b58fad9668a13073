#include <gtest/gtest.h>

#include "shell/keyboard/key_dispatch.hpp"
#include "ui/testing/key_press.hpp"

namespace zek {
namespace {

using testing::press;
using A = KeyAction;

struct Case {
  const char* name;
  KeyEvent key;
  DispatchState state;
  A action;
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
      {"modal dialog", press("z", "c"), off, A::None, false},
      {"wave enter", press("Enter"), wave, A::ApplyWave, true},
      {"wave escape", press("Escape"), wave, A::CancelWave, true},
      {"path before transform", press("Enter"), path, A::ApplyPath, true},
      {"path backspace", press("Backspace"), path, A::RemovePathPoint, true},
      {"transform escape", press("Escape"), transform, A::CancelTransform, true},
      {"session keys pass in a field", press("Enter"), waveInField, A::None, false},
      {"settings", press(",", "c"), field(), A::OpenSettings, true},
      {"quit from a field", press("q", "c"), field(), A::Quit, true},
      {"quit with the meta key", press("Q", "m"), pen, A::Quit, true},
      {"shift+ctrl+q is not quit", press("Q", "cs"), pen, A::None, false},
      {"alt+ctrl+q is not quit", press("q", "ca"), pen, A::None, false},
      {"q alone is not quit", press("q"), pen, A::None, false},
      {"undo", press("z", "c"), pen, A::Undo, true},
      {"undo in a field stays the field's", press("z", "c"), field(), A::None, false},
      {"redo in a field stays the field's", press("Z", "cs"), field(), A::None, false},
      {"step backward in toggle mode", press("z", "ca"), toggle, A::StepBackward, true},
      {"ctrl+alt+z without toggle mode", press("z", "ca"), pen, A::None, false},
      {"save as before save", press("S", "cs"), pen, A::SaveAs, true},
      {"save in a field", press("s", "c"), field(), A::Save, true},
      {"copy in a field copies the field", press("c", "c"), field(), A::FieldCopy, true},
      {"copy", press("c", "m"), pen, A::Copy, true},
      {"paste image in a field", press("V", "cs"), field(), A::None, false},
      {"select all in a field", press("a", "c"), field(), A::FieldSelectAll, true},
      {"deselect in a field", press("d", "c"), field(), A::None, false},
      {"zoom in from a field", press("=", "c"), field(), A::ZoomIn, true},
      {"zoom in with plus", press("+", "cs"), pen, A::ZoomIn, true},
      {"tab in a field", press("Tab"), field(), A::None, false},
      {"tab", press("Tab"), pen, A::ToggleFocusMode, true},
      {"enter commits floating", press("Enter"), with("pen", false, true), A::CommitFloating, false},
      {"enter without floating", press("Enter"), pen, A::None, false},
      {"alt+left moves the frame", press("ArrowLeft", "a"), with("move", true, true),
       A::MoveFrameLeft, true},
      {"left nudges floating", press("ArrowLeft"), with("pen", false, true), A::Nudge, true},
      {"left nudges a selection with the lasso", press("ArrowUp"), with("select-lasso", true),
       A::Nudge, true},
      {"left with the pen and a selection", press("ArrowLeft"), with("pen", true), A::PrevFrame,
       true},
      {"left with an empty selection", press("ArrowLeft"), with("select-rect"), A::PrevFrame, true},
      {"f2", press("F2"), pen, A::NextFrame, true},
      {"home", press("Home"), pen, A::FirstFrame, true},
      {"delete a slice", press("Delete"), slice, A::DeleteSlice, true},
      {"delete the selection", press("Backspace"), with("slice"), A::DeleteSelection, true},
      {"fill fg", press("Backspace", "a"), pen, A::FillSelection, true},
      {"fill bg", press("Backspace", "c"), pen, A::FillSelectionBg, true},
      {"screen eyedropper", press("I", "s"), pen, A::ScreenEyedropper, true},
      {"symmetry", press("y"), pen, A::ToggleSymmetry, true},
      {"swap", press("x"), pen, A::SwapColors, true},
      {"alpha lock", press("/"), pen, A::ToggleAlphaLock, true},
      {"merge", press("e", "c"), pen, A::MergeLayers, true},
      {"zoom level", press("4"), pen, A::ZoomLevel, true},
      {"brush size", press("+"), brush, A::BrushSize, true},
      {"brush size without a plain brush", press("-"), pen, A::None, false},
      {"escape floating", press("Escape"), with("move", true, true), A::CancelFloating, true},
      {"escape text", press("Escape"), with("text", true), A::EscapeToPen, true},
      {"escape selection", press("Escape"), with("pen", true), A::EscapeSelection, true},
      {"escape move", press("Escape"), with("move"), A::EscapeSelection, true},
      {"escape fill", press("Escape"), with("fill"), A::EscapeToPen, false},
      {"escape pen", press("Escape"), pen, A::None, false},
      {"a tool key is not the dispatcher's", press("p"), pen, A::None, false},
  };
  const Keymap keymap(nlohmann::ordered_json::object(), KeyPlatform::other);
  for (const Case& c : cases) {
    const KeyDispatch d = dispatchKey(c.key, c.state, keymap);
    EXPECT_EQ(d.action, c.action) << c.name;
    EXPECT_EQ(d.prevent, c.prevent) << c.name;
  }
}

TEST(KeyDispatch, StepsAndSizes) {
  const Keymap keymap(nlohmann::ordered_json::object(), KeyPlatform::other);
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
