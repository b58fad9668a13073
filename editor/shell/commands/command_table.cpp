#include "shell/commands/command_table.hpp"

#include <array>

#include "shell/app/app.hpp"

namespace zek {

namespace {

using C = KeymapCommand;
using S = MenuState;

// A menu state flag as the enabled or checked test of a row.
template <bool MenuState::*Flag>
bool is(const MenuState& s) {
  return s.*Flag;
}

// With undo.toggleMode on, undo toggles to the last state, which redo can also reach.
bool undoable(const MenuState& s) {
  return s.undoToggleMode ? s.canUndo || s.canRedo : s.canUndo;
}
bool baseGridShown(const MenuState& s) {
  return s.showBaseGrid && s.hasBaseSize;
}
bool underlayPlaced(const MenuState& s) {
  return s.underlayVisible.has_value();
}
bool underlayShown(const MenuState& s) {
  return s.underlayVisible.value_or(false);
}

// One command a line: name, label key, shortcut, handler, enabled, checked. Where two rows
// could take the same key press, the one higher up runs (the keyboard dispatcher walks the
// rows it has no rule of its own for in this order).
// clang-format off
constexpr auto kCommands = std::to_array<CommandRow>({
    // The File menu and the application menu.
    {"onNewTab", "menu.file.newTab", C::fileNewTab, &App::onNewTab},
    {"onNewAutotileTemplate", "menu.file.newAutotileTemplate", {}, &App::onNewAutotileTemplate},
    {"onOpen", "menu.file.open", C::fileOpen, &App::onOpen},
    {"onSave", "menu.file.save", C::fileSave, &App::onSave},
    {"onSaveAs", "menu.file.saveAs", C::fileSaveAs, &App::onSaveAs},
    {"onCloseTab", "menu.file.closeTab", C::fileCloseTab, &App::onCloseTab},
    {"onImportImage", "menu.file.importImage", {}, &App::onImportImage},
    {"onExportPng", "menu.file.exportPng", {}, &App::onExportPng},
    {"onExportVariants", "menu.file.exportVariants", {}, &App::onExportVariants},
    {"onExportGif", "menu.file.exportGif", {}, &App::onExportGif},
    {"onExportSequence", "menu.file.exportSequence", {}, &App::onExportSequence},
    {"onExportSpriteSheet", "menu.file.exportSpriteSheet", {}, &App::onExportSpriteSheet},
    {"onExportAutotile", "menu.file.exportAutotile", {}, &App::onExportAutotile},
    {"onExportAse", "menu.file.exportAse", {}, &App::onExportAse},
    {"onExportPsd", "menu.file.exportPsd", {}, &App::onExportPsd},
    {"onOpenTimelapse", "menu.file.timelapse", {}, &App::onOpenTimelapse},
    {"onOpenSettings", "menu.app.settings", C::appSettings, &App::onOpenSettings},
    {"onCheckForUpdates", "menu.app.checkUpdates", {}, &App::onCheckForUpdates},
    {"onOpenAbout", "menu.app.about", {}, &App::onOpenAbout},
    {"onQuit", "menu.app.quit", {}, &App::onQuit},
    // The Edit menu.
    {"onUndo", "menu.edit.undo", C::editUndo, &App::onUndo, undoable},
    {"onStepBackward", "menu.edit.stepBackward", {}, &App::onStepBackward, is<&S::canUndo>},
    {"onRedo", "menu.edit.redo", C::editRedo, &App::onRedo, is<&S::canRedo>},
    {"onCopy", "menu.edit.copy", C::editCopy, &App::onCopy, is<&S::canCopy>},
    {"onCut", "menu.edit.cut", C::editCut, &App::onCut, is<&S::hasSelection>},
    {"onPaste", "menu.edit.paste", C::editPaste, &App::onPaste, is<&S::canPaste>},
    {"onPasteImage", "menu.edit.pasteImage", C::editPasteImage, &App::onPasteImage, is<&S::canPasteImage>},
    {"onFillSelection", "menu.edit.fill", C::editFillSelection, &App::onFillSelection},
    {"onFillSelectionBg", "menu.edit.fillBg", C::editFillSelectionBg, &App::onFillSelectionBg},
    {"onDeleteSelection", "keymap.cmd.deleteSelection", C::editDeleteSelection, &App::onDeleteSelection},
    {"onFreeTransform", "menu.edit.freeTransform", C::toolTransform, &App::onFreeTransform},
    {"onLayerViaCopy", "menu.edit.layerViaCopy", C::editLayerViaCopy, &App::onLayerViaCopy, is<&S::hasSelection>},
    {"onLayerViaCut", "menu.edit.layerViaCut", C::editLayerViaCut, &App::onLayerViaCut, is<&S::hasSelection>},
    {"onTrimLayerToSelection", "menu.edit.trimLayerToSelection", {}, &App::onTrimLayerToSelection, is<&S::hasSelection>},
    {"onCreateSlice", "slice.createFromSelection", {}, &App::onCreateSlice, is<&S::hasSelection>},
    {"onNewBrush", "menu.edit.newBrush", C::editNewBrush, &App::onNewBrush, is<&S::hasSelection>},
    {"onFlipHorizontal", "menu.edit.flipH", {}, &App::onFlipHorizontal},
    {"onFlipVertical", "menu.edit.flipV", {}, &App::onFlipVertical},
    {"onMirrorHalfL2R", "menu.edit.mirrorHalf.l2r", {}, &App::onMirrorHalfL2R},
    {"onMirrorHalfR2L", "menu.edit.mirrorHalf.r2l", {}, &App::onMirrorHalfR2L},
    {"onMirrorHalfT2B", "menu.edit.mirrorHalf.t2b", {}, &App::onMirrorHalfT2B},
    {"onMirrorHalfB2T", "menu.edit.mirrorHalf.b2t", {}, &App::onMirrorHalfB2T},
    {"onCanvasSize", "menu.edit.canvasSize", {}, &App::onCanvasSize},
    {"onResizeByDrag", "menu.edit.resizeByDrag", {}, &App::onResizeByDrag},
    {"onTrimCanvas", "menu.edit.trimCanvas", {}, &App::onTrimCanvas},
    {"onCropToSelection", "menu.edit.cropToSelection", {}, &App::onCropToSelection, is<&S::hasSelection>},
    {"onCenterContent", "menu.edit.centerContent", {}, &App::onCenterContent},
    {"onDocSettings", "menu.edit.docSettings", {}, &App::onDocSettings},
    {"onClear", "menu.edit.clearCanvas", {}, &App::onClear},
    // The Select menu.
    {"onSelectAll", "menu.select.all", C::editSelectAll, &App::onSelectAll},
    {"onInvertSelection", "menu.select.invert", C::editInvertSelection, &App::onInvertSelection},
    {"onDeselect", "menu.select.deselect", C::editDeselect, &App::onDeselect, is<&S::canDeselect>},
    {"onSaveSelection", "menu.select.save", {}, &App::onSaveSelection, is<&S::canSaveSelection>},
    // The screen eyedropper's key (above the View menu's keys, which it goes before).
    {"onScreenEyedropper", "keymap.cmd.screenEyedropper", C::toolScreenEyedropper, &App::onScreenEyedropper},
    // The View menu.
    {"onToggleGrid", "menu.view.pixelGrid", {}, &App::onToggleGrid, nullptr, is<&S::showGrid>},
    {"onToggleBaseGrid", "menu.view.baseGrid", {}, &App::onToggleBaseGrid, nullptr, baseGridShown},
    {"onToggleIsoGuide", "menu.view.isoGuide", {}, &App::onToggleIsoGuide, nullptr, is<&S::showIsoGuide>},
    {"onToggleIsoSnap", "menu.view.isoSnap", {}, &App::onToggleIsoSnap, nullptr, is<&S::isoSnap>},
    {"onToggleSymmetry", "menu.view.symmetry", C::symmetryToggle, &App::onToggleSymmetry, nullptr, is<&S::symmetryOn>},
    {"onToggleTileMode", "menu.view.tileMode", {}, &App::onToggleTileMode, nullptr, is<&S::tileOn>},
    {"onToggleOnion", "menu.view.onionSkin", {}, &App::onToggleOnion, nullptr, is<&S::showOnion>},
    {"onToggleUnderlay", "menu.view.underlay", {}, &App::onToggleUnderlay, underlayPlaced, underlayShown},
    {"onToggleSlices", "menu.view.slices", {}, &App::onToggleSlices, nullptr, is<&S::showSlices>},
    {"onToggleColorUsage", "menu.view.colorUsage", {}, &App::onToggleColorUsage, nullptr, is<&S::colorUsageOn>},
    {"onToggleFocusMode", "menu.view.focusMode", C::viewFocusMode, &App::onToggleFocusMode, nullptr, is<&S::focusOn>},
    {"onToggleStageTransparent", "menu.view.stageClear", {}, &App::onToggleStageTransparent, nullptr, is<&S::stageClear>},
    {"onZoomIn", "menu.view.zoomIn", C::viewZoomIn, &App::onZoomIn, is<&S::canZoomIn>},
    {"onZoomOut", "menu.view.zoomOut", C::viewZoomOut, &App::onZoomOut, is<&S::canZoomOut>},
    {"onZoomFit", "menu.view.fit", C::viewFit, &App::onZoomFit},
    {"onZoomActualSize", "menu.view.actualSize", C::viewActualSize, &App::onZoomActualSize},
    {"onOpenPreview", "menu.view.previewWindow", {}, &App::onOpenPreview},
    {"onOpenAnimPreview", "menu.view.animPreview", {}, &App::onOpenAnimPreview, is<&S::canAnimate>},
    // Keys without a menu entry.
    {"onSwapColors", "keymap.cmd.swapColors", C::colorSwap, &App::onSwapColors},
    {"onToggleAlphaLock", "timeline.layerAlphaLocked", C::layerAlphaLock, &App::onToggleAlphaLock},
    {"onMergeLayers", "keymap.cmd.mergeLayers", C::layerMerge, &App::onMergeLayers},
    {"onPrevFrame", "keymap.cmd.prevFrame", C::timelinePrevFrame, &App::onPrevFrame},
    {"onNextFrame", "keymap.cmd.nextFrame", C::timelineNextFrame, &App::onNextFrame},
    {"onFirstFrame", "keymap.cmd.firstFrame", C::timelineFirstFrame, &App::onFirstFrame},
    {"onLastFrame", "keymap.cmd.lastFrame", C::timelineLastFrame, &App::onLastFrame},
    {"onMoveFrameLeft", "timeline.moveFrameLeft", C::timelineMoveFrameLeft, &App::onMoveFrameLeft},
    {"onMoveFrameRight", "timeline.moveFrameRight", C::timelineMoveFrameRight, &App::onMoveFrameRight},
    {"onDeleteSlice", "common.delete", {}, &App::onDeleteSlice},
    // The clipboard keys inside a focused text field.
    {"onCopyText", "menu.edit.copy", {}, &App::onCopyText},
    {"onCutText", "menu.edit.cut", {}, &App::onCutText},
    {"onPasteText", "menu.edit.paste", {}, &App::onPasteText},
    {"onSelectAllText", "menu.select.all", {}, &App::onSelectAllText},
});
// clang-format on

}  // namespace

std::span<const CommandRow> commandRows() {
  return kCommands;
}

const CommandRow* findCommand(std::string_view name) {
  for (const CommandRow& row : kCommands)
    if (row.name == name) return &row;
  return nullptr;
}

const CommandRow* commandOfShortcut(KeymapCommand shortcut) {
  for (const CommandRow& row : kCommands)
    if (row.shortcut == shortcut) return &row;
  return nullptr;
}

}  // namespace zek
