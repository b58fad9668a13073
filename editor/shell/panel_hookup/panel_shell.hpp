#pragma once
// What the panel hookup uses of the editor: the window; of the controller its view, the
// palette panel's document, the dock's deformer ops and the parts the panels read and change
// (the tool settings, the selection and move state, the slice, transform, symmetry and move
// actions); the settings, the interface texts, the keymap, the shell's view flags, the file
// service, the dialog flows (the slice exports, the palette file) and the native host (the
// Lospec download), and from the shell itself only its notices, a command by name, the tool
// switch, the text tool's draft, the status bar and the properties panel's edits. The App is
// the PanelShell and the ShellNotices; a hookup given these sees nothing else of it. The
// palette panel's hookup is given its share of the parts, and nothing of the shell itself.
#include <string>

#include "controller/tools/text_stamp.hpp"
#include "core/model/document.hpp"
#include "shell/app/shell_state.hpp"

class QMainWindow;

namespace zek {

class CommandRunner;
class DialogFlows;
class OpDocument;
class FileActions;
class LiveKeymap;
class MoveActions;
class NativeHost;
class PaletteActions;
class PaletteDocument;
class SelectionAndMove;
class SettingsStore;
class ShellNotices;
class SliceActions;
class SymmetryActions;
class ToolSettings;
class TransformActions;
class ViewSource;
namespace strings {
class StringTable;
}

// The text tool's draft: the text, its font ("k5x7" at start), scale, letter spacing and
// line height (none: the font's own).
using TextDraft = TextStamp;

class PanelShell {
 public:
  virtual ~PanelShell() = default;

  // Commits floating pixels, ends a transform the tool does not continue, begins one it
  // needs, then selects the tool.
  virtual void switchTool(const std::string& tool) = 0;
  // The text tool's draft, changed in place; the canvas shows it again once told.
  virtual TextDraft& textDraft() = 0;
  virtual void textDraftChanged() = 0;
  // The status bar built again (a selection made or a slice chosen brings no new view).
  virtual void refreshStatus() = 0;
  // A saved deformer opened for editing in the transform of its kind.
  virtual void onEditDeformer(const EntityId& deformerId) = 0;
  // The properties panel's edits: a nudge, which lifts the selection first when nothing
  // floats, and the bounds typed for floating pixels or an armed target.
  virtual void nudgeSelection(int dx, int dy) = 0;
  virtual void editBounds(const BoundsEdit& edit) = 0;
};

// What the palette's window uses: each of its members is answered by one of these.
struct PaletteHookupParts {
  PaletteActions& palette;  // the Lospec palette's import
  const strings::StringTable& strings;
  const LiveKeymap& keymap;
  FileActions& files;  // the picture dialog
  DialogFlows& flows;  // the palette-file flow
  NativeHost& host;    // the Lospec download
};

struct PanelHookupParts {
  PanelShell& shell;
  CommandRunner& commands;  // the rail's grid and onion toggles, the iso snap
  ShellNotices& notices;
  QMainWindow& window;
  ViewSource& views;
  PaletteDocument& palette;  // the palette panel's document
  OpDocument& dock;          // the deformer list's ops
  ToolSettings& tools;
  SelectionAndMove& selection;
  SliceActions& slices;
  TransformActions& transforms;
  SymmetryActions& symmetry;
  const MoveActions& move;  // the properties panel's move frame
  SettingsStore& settings;
  const strings::StringTable& strings;
  const LiveKeymap& keymap;
  const ShellFlags& flags;
  FileActions& files;
  DialogFlows& flows;
  NativeHost& host;
};

}  // namespace zek
