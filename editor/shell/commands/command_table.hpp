#pragma once
// The editor's command table: one row for every command that a menu entry, a shortcut or a
// context-menu entry runs. A row names the command ("onSave"), its label, the shortcut
// command whose bindings it runs and shows (the bindings of both presets are that shortcut's
// row in the keymap), its handler — a member of the part the command acts on, e.g.
// `ViewCommands::zoomFit` — and, for the menus, when it is enabled and whether it is a check
// entry and checked. The menus, the keyboard dispatcher and the canvas's and the stage's
// context menus name their commands here, and every command runs through `App::runCommand`,
// which hands the row the parts the window assembled.
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include "ui/keymap/keymap_commands.hpp"

namespace zek {

class DialogFlows;
class EditorController;
class ReferenceUnderlay;
class SettingsStore;
struct ShellFlags;
class EditCommands;
class FileCommands;
class FloatLayer;
class FrameCommands;
class LayerCommands;
class PanelHookup;
class TextCommands;
class ToolSettings;
class ViewCommands;

// What the menus show of the editor's state.
struct MenuState {
  bool canUndo = false;
  bool canRedo = false;
  bool undoToggleMode = false;
  bool canCopy = false;
  bool hasSelection = false;
  bool canPaste = false;
  bool canPasteImage = false;
  bool canDeselect = false;
  bool canSaveSelection = false;
  bool hasVariants = false;
  bool showGrid = true;
  bool showBaseGrid = true;
  bool hasBaseSize = false;
  bool showIsoGuide = false;
  bool isoSnap = false;
  bool symmetryOn = false;
  bool tileOn = false;
  bool focusOn = false;
  bool stageClear = false;
  bool showOnion = false;
  std::optional<bool> underlayVisible;  // none: no picture placed in the active tab
  bool showSlices = false;
  bool colorUsageOn = false;
  bool canZoomIn = true;
  bool canZoomOut = true;
  bool canAnimate = false;
  friend bool operator==(const MenuState&, const MenuState&) = default;
};

// The menus' state now, read from the document, the settings, the window's view flags, the
// reference picture and the stage's zoom (its pixel size). A new flag of a row's test is a
// field above and its one line there, beside the rows (command_table.cpp).
MenuState readMenuState(const EditorController& controller, const SettingsStore& settings,
                        const ShellFlags& flags, const ReferenceUnderlay& underlay, int pixelSize);

// The parts whose members the rows run, as the window assembled them; a part not made yet is
// null, and its commands do not run (the menus leave them out).
using CommandTargets =
    std::tuple<FileCommands*, EditCommands*, ViewCommands*, FrameCommands*, TextCommands*,
               LayerCommands*, DialogFlows*, FloatLayer*, PanelHookup*, ToolSettings*>;
// Runs the row's member on its part; false when that part is not made yet.
using CommandHandler = bool (*)(const CommandTargets&);
using CommandTest = bool (*)(const MenuState&);

struct CommandRow {
  std::string_view name;                  // "onSave": what menus and key rules name it by
  std::string_view labelKey;              // string-table key of its menu label
  std::optional<KeymapCommand> shortcut;  // the bindings it runs and shows
  CommandHandler run = nullptr;
  CommandTest enabled = nullptr;  // none: always enabled
  CommandTest checked = nullptr;  // none: not a check entry
};

std::span<const CommandRow> commandRows();
// The row of that name, or none.
const CommandRow* findCommand(std::string_view name);
// The row that runs the shortcut command, or none (the tool switcher's commands and the
// zoom-level and brush-size keys have none).
const CommandRow* commandOfShortcut(KeymapCommand shortcut);

}  // namespace zek
