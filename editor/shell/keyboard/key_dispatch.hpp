#pragma once
// The keyboard dispatcher's rules: which editor action a key press runs, given the state of
// the shell at the moment of the press. The open sessions take Enter, Escape and Backspace
// first; then the first matching row of a fixed table runs. Rows up to the view commands also
// run while a text field has the focus (the clipboard rows then act on the field); below them
// a text field keeps its keys.
#include <string>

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

enum class KeyAction {
  None,
  ApplyWave,
  CancelWave,
  ApplyPath,
  CancelPath,
  RemovePathPoint,
  CommitTransform,
  CancelTransform,
  OpenSettings,
  Quit,
  StepBackward,
  Undo,
  Redo,
  SaveAs,
  Save,
  Open,
  NewTab,
  CloseTab,
  FieldCopy,
  FieldCut,
  FieldPaste,
  FieldSelectAll,
  Copy,
  Cut,
  Paste,
  PasteImage,
  LayerViaCut,
  LayerViaCopy,
  NewBrush,
  SelectAll,
  Deselect,
  InvertSelection,
  ZoomIn,
  ZoomOut,
  Fit,
  ActualSize,
  ToggleFocusMode,
  CommitFloating,
  MoveFrameLeft,
  MoveFrameRight,
  Nudge,
  PrevFrame,
  NextFrame,
  FirstFrame,
  LastFrame,
  DeleteSlice,
  DeleteSelection,
  FillSelection,
  FillSelectionBg,
  ScreenEyedropper,
  ToggleSymmetry,
  SwapColors,
  ToggleAlphaLock,
  MergeLayers,
  ZoomLevel,
  BrushSize,
  CancelFloating,
  EscapeToPen,
  EscapeSelection,
};

struct KeyDispatch {
  KeyAction action = KeyAction::None;
  int dx = 0;  // Nudge: the step; BrushSize: +1 or −1 in dx
  int dy = 0;
  int pixelSize = 0;  // ZoomLevel
  // The press is consumed: its default (and every other handler of the widget) is skipped.
  bool prevent = false;
};

KeyDispatch dispatchKey(const KeyEvent& event, const DispatchState& state, const Keymap& keymap);

}  // namespace zek
