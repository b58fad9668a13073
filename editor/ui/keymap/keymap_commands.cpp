#include "ui/keymap/keymap_commands.hpp"

namespace zek {
namespace {

using C = KeymapCommand;
using G = KeymapGroup;

std::optional<std::vector<std::string_view>> ase(std::vector<std::string_view> bindings) {
  return bindings;
}

// The shortcut table, one command a line, in the order of KeymapCommand.
const std::vector<KeymapCommandInfo>& table() {
  // clang-format off
  static const std::vector<KeymapCommandInfo> commands = {
      // command, id, "zek" defaults, label key, settings group[, "aseprite" defaults]
      {C::appSettings, "app.settings", {"Mod+,"}, "keymap.cmd.appSettings", G::app},
      {C::fileNewTab, "file.newTab", {"Mod+T"}, "menu.file.newTab", G::file},
      {C::fileOpen, "file.open", {"Mod+O"}, "menu.file.open", G::file},
      {C::fileSave, "file.save", {"Mod+S"}, "menu.file.save", G::file},
      {C::fileSaveAs, "file.saveAs", {"Shift+Mod+S"}, "menu.file.saveAs", G::file},
      {C::fileCloseTab, "file.closeTab", {"Mod+W"}, "menu.file.closeTab", G::file},
      {C::editUndo, "edit.undo", {"Mod+Z"}, "menu.edit.undo", G::edit},
      {C::editRedo, "edit.redo", {"Shift+Mod+Z"}, "menu.edit.redo", G::edit},
      {C::editCopy, "edit.copy", {"Mod+C"}, "menu.edit.copy", G::edit},
      {C::editCut, "edit.cut", {"Mod+X"}, "menu.edit.cut", G::edit},
      {C::editPaste, "edit.paste", {"Mod+V"}, "menu.edit.paste", G::edit},
      {C::editPasteImage, "edit.pasteImage", {"Shift+Mod+V"}, "menu.edit.pasteImage", G::none},
      {C::editDeleteSelection, "edit.deleteSelection", {"Backspace", "Delete"}, "keymap.cmd.deleteSelection", G::edit},
      {C::editFillSelection, "edit.fillSelection", {"Alt+Backspace"}, "menu.edit.fill", G::edit},
      {C::editFillSelectionBg, "edit.fillSelectionBg", {"Mod+Backspace"}, "menu.edit.fillBg", G::edit},
      {C::editSelectAll, "edit.selectAll", {"Mod+A"}, "menu.select.all", G::select},
      {C::editDeselect, "edit.deselect", {"Mod+D"}, "menu.select.deselect", G::select},
      {C::editInvertSelection, "edit.invertSelection", {"Shift+Mod+I"}, "menu.select.invert", G::select},
      {C::editLayerViaCopy, "edit.layerViaCopy", {"Mod+J"}, "menu.edit.layerViaCopy", G::none},
      {C::editLayerViaCut, "edit.layerViaCut", {"Shift+Mod+J"}, "menu.edit.layerViaCut", G::none},
      {C::editNewBrush, "edit.newBrush", {"Mod+B"}, "menu.edit.newBrush", G::none},
      {C::viewZoomIn, "view.zoomIn", {"Mod+=", "Mod++"}, "menu.view.zoomIn", G::view},
      {C::viewZoomOut, "view.zoomOut", {"Mod+-"}, "menu.view.zoomOut", G::view},
      {C::viewFit, "view.fit", {"Mod+0"}, "menu.view.fit", G::view},
      {C::viewActualSize, "view.actualSize", {"Mod+1"}, "menu.view.actualSize", G::view},
      {C::viewZoomLevel1, "view.zoomLevel1", {"1"}, "keymap.cmd.zoomLevel1", G::view},
      {C::viewZoomLevel2, "view.zoomLevel2", {"2"}, "keymap.cmd.zoomLevel2", G::view},
      {C::viewZoomLevel3, "view.zoomLevel3", {"3"}, "keymap.cmd.zoomLevel3", G::view},
      {C::viewZoomLevel4, "view.zoomLevel4", {"4"}, "keymap.cmd.zoomLevel4", G::view},
      {C::viewZoomLevel5, "view.zoomLevel5", {"5"}, "keymap.cmd.zoomLevel5", G::view},
      {C::viewZoomLevel6, "view.zoomLevel6", {"6"}, "keymap.cmd.zoomLevel6", G::view},
      {C::viewFocusMode, "view.focusMode", {"Tab"}, "menu.view.focusMode", G::view},
      {C::toolPen, "tool.pen", {"P"}, "tool.pen", G::tool, ase({"B"})},
      {C::toolEraser, "tool.eraser", {"E"}, "tool.eraser", G::tool},
      {C::toolFill, "tool.fill", {"F"}, "tool.fill", G::tool, ase({"G"})},
      {C::toolEyedropper, "tool.eyedropper", {"I"}, "tool.eyedropper", G::tool},
      {C::toolScreenEyedropper, "tool.screenEyedropper", {"Shift+I"}, "keymap.cmd.screenEyedropper", G::tool},
      {C::toolSelectRect, "tool.selectRect", {"M"}, "tool.selectRect", G::tool},
      {C::toolSelectLasso, "tool.selectLasso", {"Q"}, "tool.selectLasso", G::tool},
      {C::toolSelectWand, "tool.selectWand", {"W"}, "tool.selectWand", G::tool},
      {C::toolMove, "tool.move", {"V"}, "tool.move", G::tool},
      {C::toolSlice, "tool.slice", {"C"}, "tool.slice", G::tool},
      {C::toolText, "tool.text", {"T"}, "tool.text", G::tool},
      {C::toolLine, "tool.line", {"L"}, "tool.line", G::tool},
      {C::toolShapeRect, "tool.shapeRect", {"U"}, "tool.rect", G::tool},
      {C::toolShapeEllipse, "tool.shapeEllipse", {"Shift+U"}, "tool.ellipse", G::tool},
      {C::toolTransform, "tool.transform", {"Shift+Mod+T"}, "tool.transform", G::tool},
      {C::toolPuppet, "tool.puppet", {"G"}, "tool.puppet", G::tool},
      {C::toolMesh, "tool.mesh", {"K"}, "tool.mesh", G::tool},
      {C::toolZoom, "tool.zoom", {"Z"}, "tool.zoom", G::tool},
      {C::toolHand, "tool.hand", {"H"}, "tool.hand", G::tool},
      {C::symmetryToggle, "symmetry.toggle", {"Y"}, "menu.view.symmetry", G::symmetry},
      {C::colorSwap, "color.swap", {"X"}, "keymap.cmd.swapColors", G::color},
      {C::brushSizeUp, "brush.sizeUp", {"+"}, "tool.brush.sizeUp", G::brush},
      {C::brushSizeDown, "brush.sizeDown", {"-"}, "tool.brush.sizeDown", G::brush},
      {C::layerAlphaLock, "layer.alphaLock", {"/"}, "timeline.layerAlphaLocked", G::layer},
      {C::layerMerge, "layer.merge", {"Mod+E"}, "keymap.cmd.mergeLayers", G::layer},
      {C::layerClip, "layer.clip", {}, "timeline.layerClipped", G::layer},
      {C::timelinePrevFrame, "timeline.prevFrame", {"ArrowLeft", "F1"}, "keymap.cmd.prevFrame", G::timeline},
      {C::timelineNextFrame, "timeline.nextFrame", {"ArrowRight", "F2"}, "keymap.cmd.nextFrame", G::timeline},
      {C::timelineFirstFrame, "timeline.firstFrame", {"Home"}, "keymap.cmd.firstFrame", G::timeline},
      {C::timelineLastFrame, "timeline.lastFrame", {"End"}, "keymap.cmd.lastFrame", G::timeline},
      {C::timelineMoveFrameLeft, "timeline.moveFrameLeft", {"Alt+ArrowLeft"}, "timeline.moveFrameLeft", G::timeline},
      {C::timelineMoveFrameRight, "timeline.moveFrameRight", {"Alt+ArrowRight"}, "timeline.moveFrameRight", G::timeline},
  };
  // clang-format on
  return commands;
}

constexpr std::array<std::string_view, 12> kGroupLabelKeys{{
    "",
    "settings.keymap.groupApp",
    "settings.keymap.groupFile",
    "settings.keymap.groupEdit",
    "settings.keymap.groupSelect",
    "settings.keymap.groupView",
    "settings.keymap.groupTool",
    "settings.keymap.groupBrush",
    "settings.keymap.groupSymmetry",
    "settings.keymap.groupColor",
    "settings.keymap.groupLayer",
    "settings.keymap.groupTimeline",
}};

constexpr std::array<ZoomLevelCommand, 6> kZoomLevels{{
    {KeymapCommand::viewZoomLevel1, 1},
    {KeymapCommand::viewZoomLevel2, 2},
    {KeymapCommand::viewZoomLevel3, 4},
    {KeymapCommand::viewZoomLevel4, 8},
    {KeymapCommand::viewZoomLevel5, 16},
    {KeymapCommand::viewZoomLevel6, 32},
}};

constexpr std::array<KeymapCommand, 14> kSpringLoaded{{
    KeymapCommand::toolPen,
    KeymapCommand::toolEraser,
    KeymapCommand::toolFill,
    KeymapCommand::toolEyedropper,
    KeymapCommand::toolSelectRect,
    KeymapCommand::toolSelectLasso,
    KeymapCommand::toolSelectWand,
    KeymapCommand::toolSlice,
    KeymapCommand::toolLine,
    KeymapCommand::toolShapeRect,
    KeymapCommand::toolShapeEllipse,
    KeymapCommand::toolMove,
    KeymapCommand::toolZoom,
    KeymapCommand::toolHand,
}};

}  // namespace

const std::vector<std::string_view>& presetBindings(const KeymapCommandInfo& info,
                                                    std::string_view presetId) {
  return presetId == "aseprite" && info.aseprite ? *info.aseprite : info.defaults;
}

std::span<const KeymapCommandInfo> keymapCommands() {
  return table();
}

const KeymapCommandInfo& keymapCommandInfo(KeymapCommand command) {
  return table()[static_cast<std::size_t>(command)];
}

std::string_view keymapCommandId(KeymapCommand command) {
  return keymapCommandInfo(command).id;
}

std::optional<KeymapCommand> keymapCommandFromId(std::string_view id) {
  for (const auto& info : table())
    if (info.id == id) return info.command;
  return std::nullopt;
}

std::span<const std::string_view> keymapCommandIds() {
  static const std::vector<std::string_view> ids = [] {
    std::vector<std::string_view> out;
    for (const auto& info : table()) out.push_back(info.id);
    return out;
  }();
  return ids;
}

std::string_view keymapGroupLabelKey(KeymapGroup group) {
  return kGroupLabelKeys[static_cast<std::size_t>(group)];
}

std::span<const ZoomLevelCommand> zoomLevelCommands() {
  return kZoomLevels;
}

std::span<const KeymapCommand> springLoadedCommands() {
  return kSpringLoaded;
}

}  // namespace zek
