// The Edit and View menus.
#include "shell/menus/menu_items.hpp"

namespace zek::menu_items {

using C = KeymapCommand;

namespace {

void undoEntries(const Builder& b, const MenuState& s, bool isMac, std::vector<MenuItem>& items) {
  if (!s.undoToggleMode) {
    items.push_back(b.item("edit.undo", "menu.edit.undo", C::editUndo, "onUndo", s.canUndo));
    items.push_back(b.item("edit.redo", "menu.edit.redo", C::editRedo, "onRedo", s.canRedo));
    return;
  }
  items.push_back(b.item("edit.undo", "menu.edit.toggleLastState", C::editUndo, "onUndo",
                         s.canUndo || s.canRedo));
  MenuItem back =
      b.item("edit.stepBackward", "menu.edit.stepBackward", std::nullopt, "onStepBackward", s.canUndo);
  back.kbd = isMac ? "⌥⌘Z" : "Ctrl+Alt+Z";
  back.accelerator = "CmdOrCtrl+Alt+Z";
  items.push_back(back);
  items.push_back(b.item("edit.redo", "menu.edit.stepForward", C::editRedo, "onRedo", s.canRedo));
}

MenuItem mirrorHalf(const Builder& b, const char* dir, const char* action) {
  MenuItem out = b.item(std::string("edit.mirrorHalf.") + dir, "menu.edit.mirrorHalf",
                        std::nullopt, action);
  out.label += ": " + b.strings.text(std::string("menu.edit.mirrorHalf.") + dir);
  return out;
}

}  // namespace

Menu editMenu(const Builder& b, const MenuState& s, bool isMac) {
  Menu menu{"edit", b.strings.text("menu.edit.title"), 208, MenuOnly::Both, {}};
  auto& items = menu.items;
  undoEntries(b, s, isMac, items);
  const bool sel = s.hasSelection;
  std::vector<MenuItem> rest{
      separator("edit.sep1"),
      noNativeAccel(b.item("edit.copy", "menu.edit.copy", C::editCopy, "onCopy", s.canCopy)),
      noNativeAccel(b.item("edit.cut", "menu.edit.cut", C::editCut, "onCut", sel)),
      noNativeAccel(b.item("edit.paste", "menu.edit.paste", C::editPaste, "onPaste", s.canPaste)),
      noNativeAccel(b.item("edit.pasteImage", "menu.edit.pasteImage", C::editPasteImage,
                           "onPasteImage", s.canPasteImage)),
      separator("edit.sep2"),
      noNativeAccel(b.item("edit.fill", "menu.edit.fill", C::editFillSelection, "onFillSelection")),
      noNativeAccel(
          b.item("edit.fillBg", "menu.edit.fillBg", C::editFillSelectionBg, "onFillSelectionBg")),
      b.item("edit.freeTransform", "menu.edit.freeTransform", C::toolTransform, "onFreeTransform"),
      separator("edit.sep3"),
      b.item("edit.layerViaCopy", "menu.edit.layerViaCopy", C::editLayerViaCopy, "onLayerViaCopy",
             sel),
      b.item("edit.layerViaCut", "menu.edit.layerViaCut", C::editLayerViaCut, "onLayerViaCut", sel),
      b.item("edit.trimLayerToSelection", "menu.edit.trimLayerToSelection", std::nullopt,
             "onTrimLayerToSelection", sel),
      b.item("edit.createSlice", "slice.createFromSelection", std::nullopt, "onCreateSlice", sel),
      b.item("edit.newBrush", "menu.edit.newBrush", C::editNewBrush, "onNewBrush", sel),
      separator("edit.sep4"),
      b.item("edit.flipH", "menu.edit.flipH", std::nullopt, "onFlipHorizontal"),
      b.item("edit.flipV", "menu.edit.flipV", std::nullopt, "onFlipVertical"),
      mirrorHalf(b, "l2r", "onMirrorHalfL2R"),
      mirrorHalf(b, "r2l", "onMirrorHalfR2L"),
      mirrorHalf(b, "t2b", "onMirrorHalfT2B"),
      mirrorHalf(b, "b2t", "onMirrorHalfB2T"),
      separator("edit.sep5"),
      b.item("edit.canvasSize", "menu.edit.canvasSize", std::nullopt, "onCanvasSize"),
      b.item("edit.resizeByDrag", "menu.edit.resizeByDrag", std::nullopt, "onResizeByDrag"),
      b.item("edit.trimCanvas", "menu.edit.trimCanvas", std::nullopt, "onTrimCanvas"),
      b.item("edit.cropToSelection", "menu.edit.cropToSelection", std::nullopt, "onCropToSelection",
             sel),
      b.item("edit.centerContent", "menu.edit.centerContent", std::nullopt, "onCenterContent"),
      b.item("edit.docSettings", "menu.edit.docSettings", std::nullopt, "onDocSettings"),
      b.item("edit.clearCanvas", "menu.edit.clearCanvas", std::nullopt, "onClear"),
  };
  rest.back().danger = true;
  items.insert(items.end(), rest.begin(), rest.end());
  return menu;
}

Menu viewMenu(const Builder& b, const MenuState& s) {
  MenuItem underlay =
      b.check("view.underlay", "menu.view.underlay", std::nullopt, "onToggleUnderlay",
              s.underlayVisible.value_or(false));
  underlay.enabled = s.underlayVisible.has_value();
  return {
      "view",
      b.strings.text("menu.view.title"),
      200,
      MenuOnly::Both,
      {b.check("view.pixelGrid", "menu.view.pixelGrid", std::nullopt, "onToggleGrid", s.showGrid),
       b.check("view.baseGrid", s.hasBaseSize ? "menu.view.baseGrid" : "menu.view.baseGridUnset",
               std::nullopt, "onToggleBaseGrid", s.showBaseGrid && s.hasBaseSize),
       b.check("view.isoGuide", "menu.view.isoGuide", std::nullopt, "onToggleIsoGuide",
               s.showIsoGuide),
       b.check("view.isoSnap", "menu.view.isoSnap", std::nullopt, "onToggleIsoSnap", s.isoSnap),
       b.check("view.symmetry", "menu.view.symmetry", C::symmetryToggle, "onToggleSymmetry",
               s.symmetryOn),
       b.check("view.tileMode", "menu.view.tileMode", std::nullopt, "onToggleTileMode", s.tileOn),
       b.check("view.onionSkin", "menu.view.onionSkin", std::nullopt, "onToggleOnion", s.showOnion),
       underlay,
       b.check("view.slices", "menu.view.slices", std::nullopt, "onToggleSlices", s.showSlices),
       b.check("view.colorUsage", "menu.view.colorUsage", std::nullopt, "onToggleColorUsage",
               s.colorUsageOn),
       separator("view.sepFocus"),
       noNativeAccel(b.check("view.focusMode", "menu.view.focusMode", C::viewFocusMode,
                             "onToggleFocusMode", s.focusOn)),
       b.check("view.stageClear", "menu.view.stageClear", std::nullopt, "onToggleStageTransparent",
               s.stageClear),
       separator("view.sep1"),
       b.item("view.zoomIn", "menu.view.zoomIn", C::viewZoomIn, "onZoomIn", s.canZoomIn),
       b.item("view.zoomOut", "menu.view.zoomOut", C::viewZoomOut, "onZoomOut", s.canZoomOut),
       b.item("view.fit", "menu.view.fit", C::viewFit, "onZoomFit"),
       b.item("view.actualSize", "menu.view.actualSize", C::viewActualSize, "onZoomActualSize"),
       separator("view.sep2"),
       b.item("view.previewWindow", "menu.view.previewWindow", std::nullopt, "onOpenPreview"),
       b.item("view.animPreview", "menu.view.animPreview", std::nullopt, "onOpenAnimPreview",
              s.canAnimate),
       separator("view.sep3", MenuOnly::Native),
       only(b.predefined("view.fullscreen", "menu.view.fullscreen", "Fullscreen"),
            MenuOnly::Native)}};
}

}  // namespace zek::menu_items
