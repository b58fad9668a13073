#pragma once
// The keyboard dispatcher's rules: which command of the command table (or which of the
// keys' own moves) a key press runs, given the state of the shell at the moment of the
// press. The open sessions take Enter, Escape and Backspace first; then the first matching
// rule runs. Rules up to the view commands also run while a text field has the focus (the
// clipboard keys then act on the field); below them a text field keeps its keys. A shortcut
// of the command table that no rule names runs below the rules of the canvas's keys.
#include <string>
#include <string_view>

#include "ui/keymap/keymap.hpp"

namespace zek {

// What the dispatcher reads of the shell for one press.
struct DispatchState {
  bool off = false;  // a modal dialog or the resize-by-drag draft is open
  bool inTextField = false;
  bool waveSession = false;
  bool pathSession = false;
  bool transformSession = false;
  bool floating = false;
  bool selection = false;  // the selection is not empty
  std::string tool = "pen";
  bool sliceSelected = false;
  bool undoToggleMode = false;
  bool plainBrush = false;  // the current tool carries a brush that is not a custom one
};

// What a press does besides running a command: the keys' own rules for the sessions, Enter,
// Escape, the arrows, the zoom levels and the brush size.
enum class KeyMove {
  None,
  Command,  // runs `KeyDispatch::command`
  ApplyWave,
  CancelWave,
  ApplyPath,
  CancelPath,
  RemovePathPoint,
  CommitTransform,
  CancelTransform,
  CommitFloating,
  Nudge,
  ZoomLevel,
  BrushSize,
  CancelFloating,
  EscapeToPen,
  EscapeSelection,
};

struct KeyDispatch {
  KeyMove move = KeyMove::None;
  std::string_view command;  // Command: the name of its row in the command table
  int dx = 0;                // Nudge: the step; BrushSize: +1 or −1 in dx
  int dy = 0;
  int pixelSize = 0;  // ZoomLevel
  // The press is consumed: its default (and every other handler of the widget) is skipped.
  bool prevent = false;
};

KeyDispatch dispatchKey(const KeyEvent& event, const DispatchState& state, const Keymap& keymap);

}  // namespace zek
