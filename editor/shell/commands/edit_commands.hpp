#pragma once
// The Edit and Select menus' commands and the canvas's Delete of the chosen slice: each asks
// the document and shows what went wrong as a notice (a refusal with the canvas's cue). Copy,
// Cut, Paste and Select All act on the focused text field when there is one, else on the
// pixels. The screen eyedropper samples a colour through the native host and picks it.
#include <memory>
#include <string_view>

#include "controller/state/action_result.hpp"
#include "core/util/result.hpp"
#include "shell/commands/edit_shell.hpp"

namespace zek {

class CanvasActions;
class ClipboardActions;
class EditDocument;
class LayerActions;
class SelectionActions;
class NativeHost;
class SelectionAndMove;
class SettingsStore;
class ShellNotices;
class SliceActions;
class TextCommands;
namespace strings {
class StringTable;
}

struct EditCommandParts {
  EditDocument& document;
  ClipboardActions& clipboard;
  SelectionActions& selecting;
  SelectionAndMove& selection;
  CanvasActions& canvas;
  LayerActions& layers;
  SliceActions& slices;
  const SettingsStore& settings;
  const strings::StringTable& strings;
  TextCommands& text;
  NativeHost& host;
  ShellNotices& notices;
};

class EditCommands {
 public:
  EditCommands(EditCommandParts parts, EditShell& shell) : p_(parts), shell_(shell) {}
  ~EditCommands() { *alive_ = false; }
  EditCommands(const EditCommands&) = delete;
  EditCommands& operator=(const EditCommands&) = delete;

  // Undo steps back, or in the toggle mode (undo.toggleMode) swaps the last two states.
  void undo();
  void redo();
  void stepBackward();
  void copy();
  void cut();
  void paste();
  void selectAll();
  void invertSelection();
  // Floating pixels are cancelled, else the selection cleared.
  void deselect();
  void fillSelection();
  void fillSelectionBg();
  void deleteSelection();
  void freeTransform();
  // Without a selection, which only its key can run it with, it duplicates the active layer.
  void layerViaCopy();
  void layerViaCut();
  // A brush of the selected pixels, then the pen.
  void newBrush();
  void trimLayerToSelection();
  void flipHorizontal();
  void flipVertical();
  void mirrorHalfL2R();
  void mirrorHalfR2L();
  void mirrorHalfT2B();
  void mirrorHalfB2T();
  void resizeByDrag();
  void trimCanvas();
  void cropToSelection();
  void centerContent();
  void clear();
  void deleteSlice();
  void screenEyedropper();

 private:
  // An error notice of the key (with the active layer's name, "?" without one).
  void refuse(std::string_view key, bool withLayerName = false);
  // The notice of an erase or cut (fill false) or fill answer other than ok.
  void showResult(ActionResult result, bool fill);
  // A trim's or centring's refusal, or the notice that the canvas held nothing to move.
  void showCanvasResult(const Result<bool>& done);

  EditCommandParts p_;
  EditShell& shell_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zek
