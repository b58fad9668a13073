#include "shell/keyboard/key_dispatch.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace zek {

namespace {

using C = KeymapCommand;
using A = KeyAction;

// A row above the text-field stop: its action, and what it does in a text field (None: the
// field keeps the key, nothing is prevented).
struct FieldRow {
  C command;
  A action;
  A inField;
};

// Undo and redo leave a focused field its own undo; the clipboard rows act on the field.
constexpr std::array<FieldRow, 22> kFieldRows{{
    {C::appSettings, A::OpenSettings, A::OpenSettings},
    {C::editUndo, A::Undo, A::None},
    {C::editRedo, A::Redo, A::None},
    {C::fileSaveAs, A::SaveAs, A::SaveAs},
    {C::fileSave, A::Save, A::Save},
    {C::fileOpen, A::Open, A::Open},
    {C::fileNewTab, A::NewTab, A::NewTab},
    {C::fileCloseTab, A::CloseTab, A::CloseTab},
    {C::editCopy, A::Copy, A::FieldCopy},
    {C::editCut, A::Cut, A::FieldCut},
    {C::editPaste, A::Paste, A::FieldPaste},
    {C::editPasteImage, A::PasteImage, A::None},
    {C::editLayerViaCut, A::LayerViaCut, A::None},
    {C::editLayerViaCopy, A::LayerViaCopy, A::None},
    {C::editNewBrush, A::NewBrush, A::None},
    {C::editSelectAll, A::SelectAll, A::FieldSelectAll},
    {C::editDeselect, A::Deselect, A::None},
    {C::editInvertSelection, A::InvertSelection, A::None},
    {C::viewZoomIn, A::ZoomIn, A::ZoomIn},
    {C::viewZoomOut, A::ZoomOut, A::ZoomOut},
    {C::viewFit, A::Fit, A::Fit},
    {C::viewActualSize, A::ActualSize, A::ActualSize},
}};

struct Row {
  C command;
  A action;
};

constexpr std::array<Row, 2> kFrameMoveRows{{
    {C::timelineMoveFrameLeft, A::MoveFrameLeft},
    {C::timelineMoveFrameRight, A::MoveFrameRight},
}};

constexpr std::array<Row, 4> kFrameRows{{
    {C::timelinePrevFrame, A::PrevFrame},
    {C::timelineNextFrame, A::NextFrame},
    {C::timelineFirstFrame, A::FirstFrame},
    {C::timelineLastFrame, A::LastFrame},
}};

constexpr std::array<Row, 7> kToggleRows{{
    {C::editFillSelection, A::FillSelection},
    {C::editFillSelectionBg, A::FillSelectionBg},
    {C::toolScreenEyedropper, A::ScreenEyedropper},
    {C::symmetryToggle, A::ToggleSymmetry},
    {C::colorSwap, A::SwapColors},
    {C::layerAlphaLock, A::ToggleAlphaLock},
    {C::layerMerge, A::MergeLayers},
}};

KeyDispatch take(A action) { return {action, 0, 0, 0, true}; }

bool nudgeTool(const std::string& tool) {
  return tool == "move" || tool == "select-rect" || tool == "select-lasso" ||
         tool == "select-wand";
}

// The session keys: Enter applies, Escape cancels, Backspace drops a path point.
std::optional<KeyDispatch> sessionKey(const KeyEvent& e, const DispatchState& s) {
  if (s.inTextField) return std::nullopt;
  if (s.waveSession) {
    if (e.key == "Enter") return take(A::ApplyWave);
    if (e.key == "Escape") return take(A::CancelWave);
  } else if (s.pathSession) {
    if (e.key == "Enter") return take(A::ApplyPath);
    if (e.key == "Escape") return take(A::CancelPath);
    if (e.key == "Backspace") return take(A::RemovePathPoint);
  } else if (s.transformSession) {
    if (e.key == "Enter") return take(A::CommitTransform);
    if (e.key == "Escape") return take(A::CancelTransform);
  }
  return std::nullopt;
}

std::optional<KeyDispatch> fieldRows(const KeyEvent& e, const DispatchState& s, const Keymap& k) {
  const bool stepBackward = s.undoToggleMode && (e.ctrl || e.meta) && e.alt && !e.shift &&
                            (e.key == "z" || e.key == "Z");
  if (k.matches(e, C::appSettings)) return take(A::OpenSettings);
  // Quitting has no rebindable command: it is the platform's own Mod+Q, as on the Mac.
  if ((e.ctrl || e.meta) && !e.alt && !e.shift && (e.key == "q" || e.key == "Q")) return take(A::Quit);
  if (stepBackward) return s.inTextField ? KeyDispatch{} : take(A::StepBackward);
  for (const FieldRow& row : kFieldRows) {
    if (!k.matches(e, row.command)) continue;
    const A action = s.inTextField ? row.inField : row.action;
    return action == A::None ? KeyDispatch{} : take(action);
  }
  return std::nullopt;
}

KeyDispatch escape(const DispatchState& s) {
  if (s.floating) return take(A::CancelFloating);
  if (s.tool == "text") return take(A::EscapeToPen);
  if (s.tool == "move" || s.selection) return take(A::EscapeSelection);
  if (s.tool != "pen") return {A::EscapeToPen, 0, 0, 0, false};
  return {};
}

std::optional<KeyDispatch> canvasRows(const KeyEvent& e, const DispatchState& s, const Keymap& k) {
  if (k.matches(e, C::viewFocusMode)) return take(A::ToggleFocusMode);
  if (e.key == "Enter") return KeyDispatch{s.floating ? A::CommitFloating : A::None, 0, 0, 0, false};
  for (const Row& row : kFrameMoveRows)
    if (k.matches(e, row.command)) return take(row.action);
  if (std::string_view(e.key).starts_with("Arrow") &&
      (s.floating || (s.selection && nudgeTool(s.tool)))) {
    const int step = e.shift ? 8 : 1;
    KeyDispatch out = take(A::Nudge);
    if (e.key == "ArrowLeft") out.dx = -step;
    if (e.key == "ArrowRight") out.dx = step;
    if (e.key == "ArrowUp") out.dy = -step;
    if (e.key == "ArrowDown") out.dy = step;
    return out;
  }
  for (const Row& row : kFrameRows)
    if (k.matches(e, row.command)) return take(row.action);
  if (k.matches(e, C::editDeleteSelection))
    return take(s.tool == "slice" && s.sliceSelected ? A::DeleteSlice : A::DeleteSelection);
  for (const Row& row : kToggleRows)
    if (k.matches(e, row.command)) return take(row.action);
  for (const ZoomLevelCommand& level : zoomLevelCommands()) {
    if (!k.matches(e, level.command)) continue;
    KeyDispatch out = take(A::ZoomLevel);
    out.pixelSize = level.pixelSize;
    return out;
  }
  const bool up = k.matches(e, C::brushSizeUp);
  if (up || k.matches(e, C::brushSizeDown)) {
    if (!s.plainBrush) return KeyDispatch{};
    KeyDispatch out = take(A::BrushSize);
    out.dx = up ? 1 : -1;
    return out;
  }
  if (e.key == "Escape") return escape(s);
  return std::nullopt;
}

}  // namespace

KeyDispatch dispatchKey(const KeyEvent& event, const DispatchState& state, const Keymap& keymap) {
  if (state.off) return {};
  if (auto session = sessionKey(event, state)) return *session;
  if (auto row = fieldRows(event, state, keymap)) return *row;
  if (state.inTextField) return {};
  if (auto row = canvasRows(event, state, keymap)) return *row;
  return {};
}

}  // namespace zek
