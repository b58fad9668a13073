// The Edit and View menus.
#include "shell/menus/menu_items.hpp"

namespace zek::menu_items {

namespace {

// With undo.toggleMode on, undo toggles to the last state and the plain step back has an
// entry of its own between it and redo.
void undoEntries(const Builder& b, bool isMac, std::vector<MenuItem>& items) {
  // In the plain mode both entries keep their commands' own labels and the keymap's shortcuts.
  if (!b.state.undoToggleMode) {
    items.push_back(b.command("edit.undo", "onUndo"));
    items.push_back(b.command("edit.redo", "onRedo"));
    return;
  }
  // Only the label changes: id, action, shortcut and enabled state remain those of the undo
  // command.
  items.push_back(relabel(b.command("edit.undo", "onUndo"), b, "menu.edit.toggleLastState"));
  // This extra id changes the menu signature, so turning the mode on or off makes the bar rebuild
  // itself. The fixed text in kbd takes precedence over a keymap shortcut when the in-window label
  // is made.
  items.push_back(fixedShortcut(b.command("edit.stepBackward", "onStepBackward"),
                                isMac ? "⌥⌘Z" : "Ctrl+Alt+Z", "CmdOrCtrl+Alt+Z"));
  items.push_back(relabel(b.command("edit.redo", "onRedo"), b, "menu.edit.stepForward"));
}

// "Mirror Half: Left to Right" and its three siblings.
MenuItem mirrorHalf(const Builder& b, const char* dir, const char* name) {
  // For "l2r" the id becomes "edit.mirrorHalf.l2r", which has to match its row in the icon table
  // exactly or the entry has no icon.
  MenuItem out = b.command(std::string("edit.mirrorHalf.") + dir, name);
  // The shared prefix and the direction are separate texts from the string table, so both follow
  // the language.
  out.label = b.strings.text("menu.edit.mirrorHalf") + ": " + out.label;
  return out;
}

}  // namespace

Menu editMenu(const Builder& b, bool isMac) {
  Menu menu{"edit", b.strings.text("menu.edit.title"), 208, MenuOnly::Both, {}};
  auto& items = menu.items;
  // Goes first because it adds two or three entries depending on the undo mode; the fixed list is
  // appended after them.
  undoEntries(b, isMac, items);
  // noNativeAccel only clears the nativeAccel flag. The command's shortcut stays on the item, so
  // the in-window bar still shows it.
  std::vector<MenuItem> rest{
      separator("edit.sep1"),
      noNativeAccel(b.command("edit.copy", "onCopy")),
      noNativeAccel(b.command("edit.cut", "onCut")),
      noNativeAccel(b.command("edit.paste", "onPaste")),
      noNativeAccel(b.command("edit.pasteImage", "onPasteImage")),
      separator("edit.sep2"),
      noNativeAccel(b.command("edit.fill", "onFillSelection")),
      noNativeAccel(b.command("edit.fillBg", "onFillSelectionBg")),
      b.command("edit.freeTransform", "onFreeTransform"),
      separator("edit.sep3"),
      b.command("edit.layerViaCopy", "onLayerViaCopy"),
      b.command("edit.layerViaCut", "onLayerViaCut"),
      b.command("edit.trimLayerToSelection", "onTrimLayerToSelection"),
      b.command("edit.createSlice", "onCreateSlice"),
      b.command("edit.newBrush", "onNewBrush"),
      separator("edit.sep4"),
      b.command("edit.flipH", "onFlipHorizontal"),
      b.command("edit.flipV", "onFlipVertical"),
      mirrorHalf(b, "l2r", "onMirrorHalfL2R"),
      mirrorHalf(b, "r2l", "onMirrorHalfR2L"),
      mirrorHalf(b, "t2b", "onMirrorHalfT2B"),
      mirrorHalf(b, "b2t", "onMirrorHalfB2T"),
      separator("edit.sep5"),
      b.command("edit.canvasSize", "onCanvasSize"),
      b.command("edit.resizeByDrag", "onResizeByDrag"),
      b.command("edit.trimCanvas", "onTrimCanvas"),
      b.command("edit.cropToSelection", "onCropToSelection"),
      b.command("edit.centerContent", "onCenterContent"),
      b.command("edit.docSettings", "onDocSettings"),
      b.command("edit.clearCanvas", "onClear"),
  };
  // Marks whichever entry is last, now edit.clearCanvas. An entry added after it would take the
  // danger look instead, so move this mark along with the order. It must also come before the
  // insert, which copies the items.
  rest.back().danger = true;
  items.insert(items.end(), rest.begin(), rest.end());
  return menu;
}

Menu viewMenu(const Builder& b) {
  // Without a base size the base grid's entry says that one is to be set first.
  MenuItem baseGrid = b.command("view.baseGrid", "onToggleBaseGrid");
  // The id and the check state stay the same, so the signature does not change and the bar swaps
  // the label in place once a base size is set.
  if (!b.state.hasBaseSize) baseGrid = relabel(baseGrid, b, "menu.view.baseGridUnset");
  // The last separator and the fullscreen entry are both Native. The in-window variant loses the
  // two together and ends with view.animPreview, with no separator left dangling. The toggles
  // whose command row has a checked test become check entries, and their mark takes the icon's
  // place.
  return {"view",
          b.strings.text("menu.view.title"),
          200,
          MenuOnly::Both,
          {b.command("view.pixelGrid", "onToggleGrid"),
           baseGrid,
           b.command("view.isoGuide", "onToggleIsoGuide"),
           b.command("view.isoSnap", "onToggleIsoSnap"),
           b.command("view.symmetry", "onToggleSymmetry"),
           b.command("view.tileMode", "onToggleTileMode"),
           b.command("view.onionSkin", "onToggleOnion"),
           b.command("view.underlay", "onToggleUnderlay"),
           b.command("view.slices", "onToggleSlices"),
           b.command("view.colorUsage", "onToggleColorUsage"),
           separator("view.sepFocus"),
           noNativeAccel(b.command("view.focusMode", "onToggleFocusMode")),
           b.command("view.stageClear", "onToggleStageTransparent"),
           separator("view.sep1"),
           b.command("view.zoomIn", "onZoomIn"),
           b.command("view.zoomOut", "onZoomOut"),
           b.command("view.fit", "onZoomFit"),
           b.command("view.actualSize", "onZoomActualSize"),
           separator("view.sep2"),
           b.command("view.previewWindow", "onOpenPreview"),
           b.command("view.animPreview", "onOpenAnimPreview"),
           separator("view.sep3", MenuOnly::Native),
           only(b.predefined("view.fullscreen", "menu.view.fullscreen", "Fullscreen"),
                MenuOnly::Native)}};
}

}  // namespace zek::menu_items
