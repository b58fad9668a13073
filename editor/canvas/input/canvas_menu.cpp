#include "canvas/input/canvas_menu.hpp"

#include "canvas/input/canvas_gestures.hpp"

namespace zek {

namespace {

using C = CanvasCallbacks;

CanvasMenuEntry separator() { return {}; }

// The icon of each row, by its label.
constexpr std::pair<std::string_view, std::string_view> kMenuIcons[] = {
    {"canvas.commitMove", "apply"},          {"canvas.commitCopy", "apply"},
    {"canvas.commitPaste", "apply"},         {"dialog.common.cancel", "close"},
    {"menu.edit.copy", "copy"},              {"menu.edit.cut", "cut"},
    {"menu.edit.layerViaCopy", "layers"},    {"menu.edit.layerViaCut", "layers"},
    {"menu.edit.fill", "fill"},              {"common.delete", "trash"},
    {"menu.edit.trimLayerToSelection", "crop"}, {"menu.edit.cropToSelection", "crop"},
    {"slice.createFromSelection", "slice"},  {"menu.edit.newBrush", "brush"},
    {"menu.edit.paste", "paste"},            {"menu.edit.pasteImage", "image"},
    {"menu.select.invert", "invert"},        {"canvas.deselect", "selection"},
    {"menu.edit.canvasSize", "resize"},      {"menu.edit.resizeByDrag", "resize"},
    {"menu.edit.trimCanvas", "crop"},        {"menu.edit.centerContent", "center"},
    {"menu.view.pixelGrid", "grid"},         {"menu.view.onionSkin", "onion"},
    {"canvas.underlayShow", "eye"},          {"canvas.underlayAdjust", "props"},
    {"canvas.underlayToWindow", "image"},    {"canvas.underlayRemove", "trash"},
};

std::vector<CanvasMenuEntry> withIcons(std::vector<CanvasMenuEntry> items) {
  for (CanvasMenuEntry& item : items)
    for (const auto& [label, icon] : kMenuIcons)
      if (item.labelKey == label) item.icon = icon;
  return items;
}

std::vector<CanvasMenuEntry> pasteItems(const CanvasScene& s) {
  return {{"menu.edit.paste", "edit.paste", &C::onPaste, false, !s.canPaste},
          {"menu.edit.pasteImage", "edit.pasteImage", &C::onPasteImage, false, !s.canPasteImage}};
}

std::vector<CanvasMenuEntry> canvasItems(const CanvasScene& s) {
  std::vector<CanvasMenuEntry> items = pasteItems(s);
  items.insert(items.end(), {separator(),
                             {"menu.edit.canvasSize", {}, &C::onOpenCanvasSize},
                             {"menu.edit.resizeByDrag", {}, &C::onBeginCanvasResize},
                             separator(),
                             {"menu.edit.trimCanvas", {}, &C::onTrimCanvas},
                             {"menu.edit.centerContent", {}, &C::onCenterContent}});
  return items;
}

std::vector<CanvasMenuEntry> canvasMenuRows(const CanvasScene& s, PixelPoint cell, bool suppress) {
  if (suppress || isOverlayTool(s.currentTool)) return {};
  if (s.currentTool == "pen" && s.penRightClick != "menu" && !s.floating) return {};
  if (s.floating) {
    const std::string key = s.floating->kind == "move"   ? "canvas.commitMove"
                            : s.floating->kind == "copy" ? "canvas.commitCopy"
                                                         : "canvas.commitPaste";
    return {{key, {}, &C::onCommitFloating}, {"dialog.common.cancel", {}, &C::onCancelFloating}};
  }
  if (s.selection && s.selection->contains(cell.x, cell.y)) {
    std::vector<CanvasMenuEntry> items{
        {"menu.edit.copy", "edit.copy", &C::onCopy},
        {"menu.edit.cut", "edit.cut", &C::onCut},
        {"menu.edit.layerViaCopy", "edit.layerViaCopy", &C::onLayerViaCopy},
        {"menu.edit.layerViaCut", "edit.layerViaCut", &C::onLayerViaCut},
        {"menu.edit.fill", "edit.fillSelection", &C::onFillSelection},
        {"common.delete", {}, &C::onDeleteSelection},
        separator(),
        {"menu.edit.trimLayerToSelection", {}, &C::onTrimLayerToSelection},
        {"menu.edit.cropToSelection", {}, &C::onCropToSelection},
        separator(),
        {"slice.createFromSelection", {}, &C::onCreateSliceFromSelection},
        {"menu.edit.newBrush", "edit.newBrush", &C::onNewBrushFromSelection},
        separator()};
    for (auto& item : pasteItems(s)) items.push_back(item);
    items.insert(items.end(), {separator(),
                               {"menu.select.invert", "edit.invertSelection", &C::onInvertSelection},
                               {"canvas.deselect", {}, &C::onClearSelection}});
    return items;
  }
  std::vector<CanvasMenuEntry> items = canvasItems(s);
  items.insert(items.end(), {separator(),
                             {"menu.view.pixelGrid", {}, &C::onToggleGrid, s.showGrid},
                             {"menu.view.onionSkin", {}, &C::onToggleOnion, s.showOnion}});
  if (s.underlayVisible) {
    items.insert(items.end(),
                 {separator(),
                  {"canvas.underlayShow", {}, &C::onUnderlayToggle, *s.underlayVisible},
                  {"canvas.underlayAdjust", {}, &C::onUnderlayAdjustStart},
                  {"canvas.underlayToWindow", {}, &C::onUnderlayToWindow},
                  {"canvas.underlayRemove", {}, &C::onUnderlayRemove}});
  }
  return items;
}

}  // namespace

std::vector<CanvasMenuEntry> canvasMenu(const CanvasScene& s, PixelPoint cell, bool suppress) {
  return withIcons(canvasMenuRows(s, cell, suppress));
}

std::vector<CanvasMenuEntry> stageMenu(const CanvasScene& s) {
  if (s.canvasResizeDraft) return {};
  return withIcons(canvasItems(s));
}

}  // namespace zek
