#include "shell/commands/command_table.hpp"

#include <array>

#include "controller/actions/clipboard_actions.hpp"
#include "controller/editor_controller.hpp"
#include "controller/tools/tool_settings.hpp"
#include "panels/layers/layer_commands.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/commands/edit_commands.hpp"
#include "shell/commands/file_commands.hpp"
#include "shell/commands/frame_commands.hpp"
#include "shell/commands/text_commands.hpp"
#include "shell/commands/view_commands.hpp"
#include "shell/floats/float_layer.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "shell/underlay/reference_underlay.hpp"
#include "ui/settings/settings_store.hpp"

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

}  // namespace

// Each flag of the menus' state, read where the rows that test it are.
MenuState readMenuState(const EditorController& c, const SettingsStore& settings,
                        const ShellFlags& flags, const ReferenceUnderlay& underlay, int pixelSize) {
  MenuState s;
  s.canUndo = c.canUndo();
  s.canRedo = c.canRedo();
  const auto& toggle = settings.setting("undo.toggleMode");
  s.undoToggleMode = toggle.is_boolean() && toggle.get<bool>();
  s.canCopy = c.clipboardActions().canCopy();
  s.hasSelection = c.selectionAndMove().selection().has_value();
  s.canPaste = c.selectionAndMove().clipboard().has_value();
  s.canDeselect =
      c.selectionAndMove().selection().has_value() || c.selectionAndMove().floating().has_value();
  s.canSaveSelection = c.selectionAndMove().selection().has_value();
  s.hasVariants = !c.variants().empty();
  s.showGrid = flags.showGrid;
  if (const FloatWindow* picture = underlay.active()) s.underlayVisible = picture->placed->visible;
  s.showBaseGrid = flags.showBaseGrid;
  s.hasBaseSize = c.docMeta().baseSize.has_value();
  s.showIsoGuide = flags.showIsoGuide;
  s.isoSnap = flags.isoSnap;
  s.symmetryOn = c.tools().symmetry().has_value() && !c.tools().symmetry()->mirrors.empty();
  s.tileOn = c.tools().tile().has_value();
  s.focusOn = flags.focusMode;
  const auto& clear = settings.setting("stage.transparent");
  s.stageClear = clear.is_boolean() && clear.get<bool>();
  s.showOnion = flags.showOnion;
  const auto& slices = settings.setting("slice.overlay");
  s.showSlices = slices.is_boolean() && slices.get<bool>();
  s.colorUsageOn = c.colorUsageOn();
  s.canZoomIn = pixelSize < 40;
  s.canZoomOut = pixelSize > 1;
  s.canAnimate = c.frames().size() > 1;
  return s;
}

namespace {

// One command a line: name, label key, shortcut, handler, enabled, checked. Where two rows
// could take the same key press, the one higher up runs (the keyboard dispatcher walks the
// rows it has no rule of its own for in this order).
// clang-format off
constexpr auto kCommands = std::to_array<CommandRow>({
    // The File menu and the application menu.
    {"onNewTab", "menu.file.newTab", C::fileNewTab, on<&FileCommands::newTab>},
    {"onNewAutotileTemplate", "menu.file.newAutotileTemplate", {}, on<&DialogFlows::openAutotileTemplate>},
    {"onOpen", "menu.file.open", C::fileOpen, on<&FileCommands::open>},
    {"onSave", "menu.file.save", C::fileSave, on<&FileCommands::save>},
    {"onSaveAs", "menu.file.saveAs", C::fileSaveAs, on<&FileCommands::saveAs>},
    {"onCloseTab", "menu.file.closeTab", C::fileCloseTab, on<&FileCommands::closeTab>},
    {"onImportImage", "menu.file.importImage", {}, on<&DialogFlows::importImage>},
    {"onExportPng", "menu.file.exportPng", {}, on<&DialogFlows::exportPng>},
    {"onExportVariants", "menu.file.exportVariants", {}, on<&DialogFlows::exportVariants>},
    {"onExportGif", "menu.file.exportGif", {}, on<&DialogFlows::exportGif>},
    {"onExportSequence", "menu.file.exportSequence", {}, on<&DialogFlows::openSequenceExport>},
    {"onExportSpriteSheet", "menu.file.exportSpriteSheet", {}, on<&DialogFlows::openSpriteSheetExport>},
    {"onExportAutotile", "menu.file.exportAutotile", {}, on<&DialogFlows::openAutotileExport>},
    {"onExportAse", "menu.file.exportAse", {}, on<&DialogFlows::exportAse>},
    {"onExportPsd", "menu.file.exportPsd", {}, on<&DialogFlows::exportPsd>},
    {"onOpenTimelapse", "menu.file.timelapse", {}, on<&FileCommands::openTimelapse>},
    {"onOpenSettings", "menu.app.settings", C::appSettings, on<&FileCommands::openSettings>},
    {"onCheckForUpdates", "menu.app.checkUpdates", {}, on<&DialogFlows::openUpdate>},
    {"onOpenAbout", "menu.app.about", {}, on<&DialogFlows::openAbout>},
    {"onQuit", "menu.app.quit", {}, on<&FileCommands::quit>},
    // The Edit menu.
    {"onUndo", "menu.edit.undo", C::editUndo, on<&EditCommands::undo>, undoable},
    {"onStepBackward", "menu.edit.stepBackward", {}, on<&EditCommands::stepBackward>, is<&S::canUndo>},
    {"onRedo", "menu.edit.redo", C::editRedo, on<&EditCommands::redo>, is<&S::canRedo>},
    {"onCopy", "menu.edit.copy", C::editCopy, on<&EditCommands::copy>, is<&S::canCopy>},
    {"onCut", "menu.edit.cut", C::editCut, on<&EditCommands::cut>, is<&S::hasSelection>},
    {"onPaste", "menu.edit.paste", C::editPaste, on<&EditCommands::paste>, is<&S::canPaste>},
    {"onPasteImage", "menu.edit.pasteImage", C::editPasteImage, on<&DialogFlows::pasteImage>, is<&S::canPasteImage>},
    {"onFillSelection", "menu.edit.fill", C::editFillSelection, on<&EditCommands::fillSelection>},
    {"onFillSelectionBg", "menu.edit.fillBg", C::editFillSelectionBg, on<&EditCommands::fillSelectionBg>},
    {"onDeleteSelection", "keymap.cmd.deleteSelection", C::editDeleteSelection, on<&EditCommands::deleteSelection>},
    {"onFreeTransform", "menu.edit.freeTransform", C::toolTransform, on<&EditCommands::freeTransform>},
    {"onLayerViaCopy", "menu.edit.layerViaCopy", C::editLayerViaCopy, on<&EditCommands::layerViaCopy>, is<&S::hasSelection>},
    {"onLayerViaCut", "menu.edit.layerViaCut", C::editLayerViaCut, on<&EditCommands::layerViaCut>, is<&S::hasSelection>},
    {"onTrimLayerToSelection", "menu.edit.trimLayerToSelection", {}, on<&EditCommands::trimLayerToSelection>, is<&S::hasSelection>},
    {"onCreateSlice", "slice.createFromSelection", {}, on<&DialogFlows::createSlice>, is<&S::hasSelection>},
    {"onNewBrush", "menu.edit.newBrush", C::editNewBrush, on<&EditCommands::newBrush>, is<&S::hasSelection>},
    {"onFlipHorizontal", "menu.edit.flipH", {}, on<&EditCommands::flipHorizontal>},
    {"onFlipVertical", "menu.edit.flipV", {}, on<&EditCommands::flipVertical>},
    {"onMirrorHalfL2R", "menu.edit.mirrorHalf.l2r", {}, on<&EditCommands::mirrorHalfL2R>},
    {"onMirrorHalfR2L", "menu.edit.mirrorHalf.r2l", {}, on<&EditCommands::mirrorHalfR2L>},
    {"onMirrorHalfT2B", "menu.edit.mirrorHalf.t2b", {}, on<&EditCommands::mirrorHalfT2B>},
    {"onMirrorHalfB2T", "menu.edit.mirrorHalf.b2t", {}, on<&EditCommands::mirrorHalfB2T>},
    {"onCanvasSize", "menu.edit.canvasSize", {}, on<&DialogFlows::openCanvasSize>},
    {"onResizeByDrag", "menu.edit.resizeByDrag", {}, on<&EditCommands::resizeByDrag>},
    {"onTrimCanvas", "menu.edit.trimCanvas", {}, on<&EditCommands::trimCanvas>},
    {"onCropToSelection", "menu.edit.cropToSelection", {}, on<&EditCommands::cropToSelection>, is<&S::hasSelection>},
    {"onCenterContent", "menu.edit.centerContent", {}, on<&EditCommands::centerContent>},
    {"onDocSettings", "menu.edit.docSettings", {}, on<&DialogFlows::openDocSettings>},
    {"onClear", "menu.edit.clearCanvas", {}, on<&EditCommands::clear>},
    // The Select menu.
    {"onSelectAll", "menu.select.all", C::editSelectAll, on<&EditCommands::selectAll>},
    {"onInvertSelection", "menu.select.invert", C::editInvertSelection, on<&EditCommands::invertSelection>},
    {"onDeselect", "menu.select.deselect", C::editDeselect, on<&EditCommands::deselect>, is<&S::canDeselect>},
    {"onSaveSelection", "menu.select.save", {}, on<&PanelHookup::saveSelection>, is<&S::canSaveSelection>},
    // The screen eyedropper's key (above the View menu's keys, which it goes before).
    {"onScreenEyedropper", "keymap.cmd.screenEyedropper", C::toolScreenEyedropper, on<&EditCommands::screenEyedropper>},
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
    {"onOpenPreview", "menu.view.previewWindow", {}, on<&FloatLayer::openPreview>},
    {"onOpenAnimPreview", "menu.view.animPreview", {}, on<&FloatLayer::openAnimPreview>, is<&S::canAnimate>},
    // Keys without a menu entry.
    {"onSwapColors", "keymap.cmd.swapColors", C::colorSwap, on<&ToolSettings::swapColors>},
    {"onToggleAlphaLock", "timeline.layerAlphaLocked", C::layerAlphaLock, on<&LayerCommands::toggleAlphaLock>},
    {"onMergeLayers", "keymap.cmd.mergeLayers", C::layerMerge, on<&LayerCommands::mergeLayers>},
    {"onPrevFrame", "keymap.cmd.prevFrame", C::timelinePrevFrame, on<&FrameCommands::prevFrame>},
    {"onNextFrame", "keymap.cmd.nextFrame", C::timelineNextFrame, on<&FrameCommands::nextFrame>},
    {"onFirstFrame", "keymap.cmd.firstFrame", C::timelineFirstFrame, on<&FrameCommands::firstFrame>},
    {"onLastFrame", "keymap.cmd.lastFrame", C::timelineLastFrame, on<&FrameCommands::lastFrame>},
    {"onMoveFrameLeft", "timeline.moveFrameLeft", C::timelineMoveFrameLeft, on<&FrameCommands::moveFrameLeft>},
    {"onMoveFrameRight", "timeline.moveFrameRight", C::timelineMoveFrameRight, on<&FrameCommands::moveFrameRight>},
    {"onDeleteSlice", "common.delete", {}, on<&EditCommands::deleteSlice>},
    // The clipboard keys inside a focused text field.
    {"onCopyText", "menu.edit.copy", {}, on<&TextCommands::copyText>},
    {"onCutText", "menu.edit.cut", {}, on<&TextCommands::cutText>},
    {"onPasteText", "menu.edit.paste", {}, on<&TextCommands::pasteText>},
    {"onSelectAllText", "menu.select.all", {}, on<&TextCommands::selectAllText>},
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
