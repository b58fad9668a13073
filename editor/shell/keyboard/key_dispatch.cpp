#include "shell/keyboard/key_dispatch.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "shell/commands/command_table.hpp"
#include "shell/keyboard/spring_tools.hpp"

namespace zek {

namespace {

using C = KeymapCommand;
using M = KeyMove;

// A rule above the text-field stop. In a text field the key runs the command as elsewhere,
// runs the field's own command instead, or stays the field's (nothing is prevented).
enum class InField { Runs, Keeps };
struct FieldRow {
  C shortcut;
  InField inField;
  std::string_view fieldCommand = {};
};

// Undo and redo leave a focused field its own undo; the clipboard keys act on the field.
constexpr std::array<FieldRow, 21> kFieldRows{{
    {C::editUndo, InField::Keeps},
    {C::editRedo, InField::Keeps},
    {C::fileSaveAs, InField::Runs},
    {C::fileSave, InField::Runs},
    {C::fileOpen, InField::Runs},
    {C::fileNewTab, InField::Runs},
    {C::fileCloseTab, InField::Runs},
    {C::editCopy, InField::Runs, "onCopyText"},
    {C::editCut, InField::Runs, "onCutText"},
    {C::editPaste, InField::Runs, "onPasteText"},
    {C::editPasteImage, InField::Keeps},
    {C::editLayerViaCut, InField::Keeps},
    {C::editLayerViaCopy, InField::Keeps},
    {C::editNewBrush, InField::Keeps},
    {C::editSelectAll, InField::Runs, "onSelectAllText"},
    {C::editDeselect, InField::Keeps},
    {C::editInvertSelection, InField::Keeps},
    {C::viewZoomIn, InField::Runs},
    {C::viewZoomOut, InField::Runs},
    {C::viewFit, InField::Runs},
    {C::viewActualSize, InField::Runs},
}};

// The frame keys, in their precedence around the arrows' nudge.
constexpr std::array<C, 2> kFrameMoveKeys{C::timelineMoveFrameLeft, C::timelineMoveFrameRight};
constexpr std::array<C, 4> kFrameKeys{C::timelinePrevFrame, C::timelineNextFrame,
                                      C::timelineFirstFrame, C::timelineLastFrame};

KeyDispatch take(M move) {
  return {move, {}, 0, 0, 0, true};
}
KeyDispatch run(std::string_view command) {
  return {M::Command, command, 0, 0, 0, true};
}

// The command table's row of the shortcut; a shortcut without one does nothing.
KeyDispatch runShortcut(C shortcut) {
  const CommandRow* row = commandOfShortcut(shortcut);
  return row ? run(row->name) : KeyDispatch{};
}

bool nudgeTool(const std::string& tool) {
  return tool == "move" || tool == "select-rect" || tool == "select-lasso" || tool == "select-wand";
}

// The tool switcher runs the tool keys, also the one a menu entry shows (Free Transform's).
bool toolSwitcherKey(C shortcut) {
  const auto& tools = springToolCommands();
  return std::find(tools.begin(), tools.end(), shortcut) != tools.end();
}

// The session keys: Enter applies, Escape cancels, Backspace drops a path point.
std::optional<KeyDispatch> sessionKey(const KeyEvent& e, const DispatchState& s) {
  if (s.inTextField) return std::nullopt;
  if (s.waveSession) {
    if (e.key == "Enter") return take(M::ApplyWave);
    if (e.key == "Escape") return take(M::CancelWave);
  } else if (s.pathSession) {
    if (e.key == "Enter") return take(M::ApplyPath);
    if (e.key == "Escape") return take(M::CancelPath);
    if (e.key == "Backspace") return take(M::RemovePathPoint);
  } else if (s.transformSession) {
    if (e.key == "Enter") return take(M::CommitTransform);
    if (e.key == "Escape") return take(M::CancelTransform);
  }
  return std::nullopt;
}

std::optional<KeyDispatch> fieldRows(const KeyEvent& e, const DispatchState& s, const Keymap& k) {
  const bool stepBackward =
      s.undoToggleMode && (e.ctrl || e.meta) && e.alt && !e.shift && (e.key == "z" || e.key == "Z");
  if (k.matches(e, C::appSettings)) return runShortcut(C::appSettings);
  // Quitting has no rebindable command: it is the platform's own Mod+Q, as on the Mac.
  if ((e.ctrl || e.meta) && !e.alt && !e.shift && (e.key == "q" || e.key == "Q"))
    return run("onQuit");
  if (stepBackward) return s.inTextField ? KeyDispatch{} : run("onStepBackward");
  for (const FieldRow& row : kFieldRows) {
    if (!k.matches(e, row.shortcut)) continue;
    if (!s.inTextField) return runShortcut(row.shortcut);
    if (row.inField == InField::Keeps) return KeyDispatch{};
    return row.fieldCommand.empty() ? runShortcut(row.shortcut) : run(row.fieldCommand);
  }
  return std::nullopt;
}

KeyDispatch escape(const DispatchState& s) {
  if (s.floating) return take(M::CancelFloating);
  if (s.tool == "text") return take(M::EscapeToPen);
  if (s.tool == "move" || s.selection) return take(M::EscapeSelection);
  if (s.tool != "pen") return {M::EscapeToPen, {}, 0, 0, 0, false};
  return {};
}

std::optional<KeyDispatch> canvasRows(const KeyEvent& e, const DispatchState& s, const Keymap& k) {
  if (k.matches(e, C::viewFocusMode)) return runShortcut(C::viewFocusMode);
  if (e.key == "Enter")
    return KeyDispatch{s.floating ? M::CommitFloating : M::None, {}, 0, 0, 0, false};
  for (C key : kFrameMoveKeys)
    if (k.matches(e, key)) return runShortcut(key);
  if (std::string_view(e.key).starts_with("Arrow") &&
      (s.floating || (s.selection && nudgeTool(s.tool)))) {
    const int step = e.shift ? 8 : 1;
    KeyDispatch out = take(M::Nudge);
    if (e.key == "ArrowLeft") out.dx = -step;
    if (e.key == "ArrowRight") out.dx = step;
    if (e.key == "ArrowUp") out.dy = -step;
    if (e.key == "ArrowDown") out.dy = step;
    return out;
  }
  for (C key : kFrameKeys)
    if (k.matches(e, key)) return runShortcut(key);
  if (k.matches(e, C::editDeleteSelection))
    return s.tool == "slice" && s.sliceSelected ? run("onDeleteSlice")
                                                : runShortcut(C::editDeleteSelection);
  // Every other shortcut of the command table, in the table's order.
  for (const CommandRow& row : commandRows())
    if (row.shortcut && !toolSwitcherKey(*row.shortcut) && k.matches(e, *row.shortcut))
      return run(row.name);
  for (const ZoomLevelCommand& level : zoomLevelCommands()) {
    if (!k.matches(e, level.command)) continue;
    KeyDispatch out = take(M::ZoomLevel);
    out.pixelSize = level.pixelSize;
    return out;
  }
  const bool up = k.matches(e, C::brushSizeUp);
  if (up || k.matches(e, C::brushSizeDown)) {
    if (!s.plainBrush) return KeyDispatch{};
    KeyDispatch out = take(M::BrushSize);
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
