#include "shell/commands/command_table.hpp"

#include <array>

#include "shell/app/app.hpp"
#include "shell/commands/view_commands.hpp"

namespace zek {

namespace {

using C = KeymapCommand;
using S = MenuState;

template <class Member>
struct PartOf;
template <class Part>
struct PartOf<void (Part::*)()> {
  using type = Part;
};

// The handler of a row: the member on the part it belongs to.
template <auto Member>
bool on(const CommandTargets& targets) {
  using Part = typename PartOf<decltype(Member)>::type;
  Part* part = std::get<Part*>(targets);
  if (!part) return false;
  (part->*Member)();
  return true;
}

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
    {"onNewTab", "menu.file.newTab", C::fileNewTab, on<&App::onNewTab>},
    {"onNewAutotileTemplate", "menu.file.newAutotileTemplate", {}, on<&App::onNewAutotileTemplate>},
    {"onOpen", "menu.file.open", C::fileOpen, on<&App::onOpen>},
    {"onSave", "menu.file.save", C::fileSave, on<&App::onSave>},
    {"onSaveAs", "menu.file.saveAs", C::fileSaveAs, on<&App::onSaveAs>},
    {"onCloseTab", "menu.file.closeTab", C::fileCloseTab, on<&App::onCloseTab>},
    {"onImportImage", "menu.file.importImage", {}, on<&App::onImportImage>},
    {"onExportPng", "menu.file.exportPng", {}, on<&App::onExportPng>},
    {"onExportVariants", "menu.file.exportVariants", {}, on<&App::onExportVariants>},
    {"onExportGif", "menu.file.exportGif", {}, on<&App::onExportGif>},
    {"onExportSequence", "menu.file.exportSequence", {}, on<&App::onExportSequence>},
    {"onExportSpriteSheet", "menu.file.exportSpriteSheet", {}, on<&App::onExportSpriteSheet>},
    {"onExportAutotile", "menu.file.exportAutotile", {}, on<&App::onExportAutotile>},
    {"onExportAse", "menu.file.exportAse", {}, on<&App::onExportAse>},
    {"onExportPsd", "menu.file.exportPsd", {}, on<&App::onExportPsd>},
    {"onOpenTimelapse", "menu.file.timelapse", {}, on<&App::onOpenTimelapse>},
    {"onOpenSettings", "menu.app.settings", C::appSettings, on<&App::onOpenSettings>},
    {"onCheckForUpdates", "menu.app.checkUpdates", {}, on<&App::onCheckForUpdates>},
    {"onOpenAbout", "menu.app.about", {}, on<&App::onOpenAbout>},
    {"onQuit", "menu.app.quit", {}, on<&App::onQuit>},
    // The Edit menu.
    {"onUndo", "menu.edit.undo", C::editUndo, on<&App::onUndo>, undoable},
    {"onStepBackward", "menu.edit.stepBackward", {}, on<&App::onStepBackward>, is<&S::canUndo>},
    {"onRedo", "menu.edit.redo", C::editRedo, on<&App::onRedo>, is<&S::canRedo>},
    {"onCopy", "menu.edit.copy", C::editCopy, on<&App::onCopy>, is<&S::canCopy>},
    {"onCut", "menu.edit.cut", C::editCut, on<&App::onCut>, is<&S::hasSelection>},
    {"onPaste", "menu.edit.paste", C::editPaste, on<&App::onPaste>, is<&S::canPaste>},
    {"onPasteImage", "menu.edit.pasteImage", C::editPasteImage, on<&App::onPasteImage>, is<&S::canPasteImage>},
    {"onFillSelection", "menu.edit.fill", C::editFillSelection, on<&App::onFillSelection>},
    {"onFillSelectionBg", "menu.edit.fillBg", C::editFillSelectionBg, on<&App::onFillSelectionBg>},
    {"onDeleteSelection", "keymap.cmd.deleteSelection", C::editDeleteSelection, on<&App::onDeleteSelection>},
    {"onFreeTransform", "menu.edit.freeTransform", C::toolTransform, on<&App::onFreeTransform>},
    {"onLayerViaCopy", "menu.edit.layerViaCopy", C::editLayerViaCopy, on<&App::onLayerViaCopy>, is<&S::hasSelection>},
    {"onLayerViaCut", "menu.edit.layerViaCut", C::editLayerViaCut, on<&App::onLayerViaCut>, is<&S::hasSelection>},
    {"onTrimLayerToSelection", "menu.edit.trimLayerToSelection", {}, on<&App::onTrimLayerToSelection>, is<&S::hasSelection>},
    {"onCreateSlice", "slice.createFromSelection", {}, on<&App::onCreateSlice>, is<&S::hasSelection>},
    {"onNewBrush", "menu.edit.newBrush", C::editNewBrush, on<&App::onNewBrush>, is<&S::hasSelection>},
    {"onFlipHorizontal", "menu.edit.flipH", {}, on<&App::onFlipHorizontal>},
    {"onFlipVertical", "menu.edit.flipV", {}, on<&App::onFlipVertical>},
    {"onMirrorHalfL2R", "menu.edit.mirrorHalf.l2r", {}, on<&App::onMirrorHalfL2R>},
    {"onMirrorHalfR2L", "menu.edit.mirrorHalf.r2l", {}, on<&App::onMirrorHalfR2L>},
    {"onMirrorHalfT2B", "menu.edit.mirrorHalf.t2b", {}, on<&App::onMirrorHalfT2B>},
    {"onMirrorHalfB2T", "menu.edit.mirrorHalf.b2t", {}, on<&App::onMirrorHalfB2T>},
    {"onCanvasSize", "menu.edit.canvasSize", {}, on<&App::onCanvasSize>},
    {"onResizeByDrag", "menu.edit.resizeByDrag", {}, on<&App::onResizeByDrag>},
    {"onTrimCanvas", "menu.edit.trimCanvas", {}, on<&App::onTrimCanvas>},
    {"onCropToSelection", "menu.edit.cropToSelection", {}, on<&App::onCropToSelection>, is<&S::hasSelection>},
    {"onCenterContent", "menu.edit.centerContent", {}, on<&App::onCenterContent>},
    {"onDocSettings", "menu.edit.docSettings", {}, on<&App::onDocSettings>},
    {"onClear", "menu.edit.clearCanvas", {}, on<&App::onClear>},
    // The Select menu.
    {"onSelectAll", "menu.select.all", C::editSelectAll, on<&App::onSelectAll>},
    {"onInvertSelection", "menu.select.invert", C::editInvertSelection, on<&App::onInvertSelection>},
    {"onDeselect", "menu.select.deselect", C::editDeselect, on<&App::onDeselect>, is<&S::canDeselect>},
    {"onSaveSelection", "menu.select.save", {}, on<&App::onSaveSelection>, is<&S::canSaveSelection>},
    // The screen eyedropper's key (above the View menu's keys, which it goes before).
    {"onScreenEyedropper", "keymap.cmd.screenEyedropper", C::toolScreenEyedropper, on<&App::onScreenEyedropper>},
    // The View menu.
    {"onToggleGrid", "menu.view.pixelGrid", {}, on<&ViewCommands::toggleGrid>, nullptr, is<&S::showGrid>},
    {"onToggleBaseGrid", "menu.view.baseGrid", {}, on<&ViewCommands::toggleBaseGrid>, nullptr, baseGridShown},
    {"onToggleIsoGuide", "menu.view.isoGuide", {}, on<&ViewCommands::toggleIsoGuide>, nullptr, is<&S::showIsoGuide>},
    {"onToggleIsoSnap", "menu.view.isoSnap", {}, on<&ViewCommands::toggleIsoSnap>, nullptr, is<&S::isoSnap>},
    {"onToggleSymmetry", "menu.view.symmetry", C::symmetryToggle, on<&ViewCommands::toggleSymmetry>, nullptr, is<&S::symmetryOn>},
    {"onToggleTileMode", "menu.view.tileMode", {}, on<&ViewCommands::toggleTileMode>, nullptr, is<&S::tileOn>},
    {"onToggleOnion", "menu.view.onionSkin", {}, on<&ViewCommands::toggleOnion>, nullptr, is<&S::showOnion>},
    {"onToggleUnderlay", "menu.view.underlay", {}, on<&ViewCommands::toggleUnderlay>, underlayPlaced, underlayShown},
    {"onToggleSlices", "menu.view.slices", {}, on<&ViewCommands::toggleSlices>, nullptr, is<&S::showSlices>},
    {"onToggleColorUsage", "menu.view.colorUsage", {}, on<&ViewCommands::toggleColorUsage>, nullptr, is<&S::colorUsageOn>},
    {"onToggleFocusMode", "menu.view.focusMode", C::viewFocusMode, on<&ViewCommands::toggleFocusMode>, nullptr, is<&S::focusOn>},
    {"onToggleStageTransparent", "menu.view.stageClear", {}, on<&ViewCommands::toggleStageTransparent>, nullptr, is<&S::stageClear>},
    {"onZoomIn", "menu.view.zoomIn", C::viewZoomIn, on<&ViewCommands::zoomIn>, is<&S::canZoomIn>},
    {"onZoomOut", "menu.view.zoomOut", C::viewZoomOut, on<&ViewCommands::zoomOut>, is<&S::canZoomOut>},
    {"onZoomFit", "menu.view.fit", C::viewFit, on<&ViewCommands::zoomFit>},
    {"onZoomActualSize", "menu.view.actualSize", C::viewActualSize, on<&ViewCommands::zoomActualSize>},
    {"onOpenPreview", "menu.view.previewWindow", {}, on<&App::onOpenPreview>},
    {"onOpenAnimPreview", "menu.view.animPreview", {}, on<&App::onOpenAnimPreview>, is<&S::canAnimate>},
    // Keys without a menu entry.
    {"onSwapColors", "keymap.cmd.swapColors", C::colorSwap, on<&App::onSwapColors>},
    {"onToggleAlphaLock", "timeline.layerAlphaLocked", C::layerAlphaLock, on<&App::onToggleAlphaLock>},
    {"onMergeLayers", "keymap.cmd.mergeLayers", C::layerMerge, on<&App::onMergeLayers>},
    {"onPrevFrame", "keymap.cmd.prevFrame", C::timelinePrevFrame, on<&App::onPrevFrame>},
    {"onNextFrame", "keymap.cmd.nextFrame", C::timelineNextFrame, on<&App::onNextFrame>},
    {"onFirstFrame", "keymap.cmd.firstFrame", C::timelineFirstFrame, on<&App::onFirstFrame>},
    {"onLastFrame", "keymap.cmd.lastFrame", C::timelineLastFrame, on<&App::onLastFrame>},
    {"onMoveFrameLeft", "timeline.moveFrameLeft", C::timelineMoveFrameLeft, on<&App::onMoveFrameLeft>},
    {"onMoveFrameRight", "timeline.moveFrameRight", C::timelineMoveFrameRight, on<&App::onMoveFrameRight>},
    {"onDeleteSlice", "common.delete", {}, on<&App::onDeleteSlice>},
    // The clipboard keys inside a focused text field.
    {"onCopyText", "menu.edit.copy", {}, on<&App::onCopyText>},
    {"onCutText", "menu.edit.cut", {}, on<&App::onCutText>},
    {"onPasteText", "menu.edit.paste", {}, on<&App::onPasteText>},
    {"onSelectAllText", "menu.select.all", {}, on<&App::onSelectAllText>},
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
