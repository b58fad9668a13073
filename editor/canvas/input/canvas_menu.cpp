/*
 * Builds the context menus from the scene as lists of rows, each carrying a command name or a
 * function the canvas runs. On the canvas, floating pixels decide the menu first, then a selection
 * under the cell, then the general rows; the stage gets the paste and canvas-size rows alone. Both
 * menus take their icons in a last pass, by label.
 */
#include "canvas/input/canvas_menu.hpp"

#include "canvas/input/canvas_gestures.hpp"

namespace zek {

namespace {

// An entry with its defaults has an empty label, which is what marks a separator.
CanvasMenuEntry separator() {
  return {};
}

// A row that runs a command of the shell's command table.
CanvasMenuEntry command(std::string labelKey, std::string shortcut, std::string name,
                        bool checked = false) {
  // Filled by position, so the order of CanvasMenuEntry's fields matters here. The null action
  // leaves the name as the one thing to run.
  return {std::move(labelKey), std::move(shortcut), std::move(name), nullptr, checked};
}

// A row that the canvas runs itself.
CanvasMenuEntry own(std::string labelKey, CanvasMenuAction action, std::string shortcut = {},
                    bool checked = false) {
  // The empty name marks the row as the canvas's own. The action is a plain function pointer, so a
  // lambda passed here can't capture; it gets what it needs through its two arguments.
  return {std::move(labelKey), std::move(shortcut), {}, action, checked};
}

// The icon of each row, by its label.
constexpr std::pair<std::string_view, std::string_view> kMenuIcons[] = {
    {"canvas.commitMove", "apply"},
    {"canvas.commitCopy", "apply"},
    {"canvas.commitPaste", "apply"},
    {"dialog.common.cancel", "close"},
    {"menu.edit.copy", "copy"},
    {"menu.edit.cut", "cut"},
    {"menu.edit.layerViaCopy", "layers"},
    {"menu.edit.layerViaCut", "layers"},
    {"menu.edit.fill", "fill"},
    {"common.delete", "trash"},
    {"menu.edit.trimLayerToSelection", "crop"},
    {"menu.edit.cropToSelection", "crop"},
    {"slice.createFromSelection", "slice"},
    {"menu.edit.newBrush", "brush"},
    {"menu.edit.paste", "paste"},
    {"menu.edit.pasteImage", "image"},
    {"menu.select.invert", "invert"},
    {"canvas.deselect", "selection"},
    {"menu.edit.canvasSize", "resize"},
    {"menu.edit.resizeByDrag", "resize"},
    {"menu.edit.trimCanvas", "crop"},
    {"menu.edit.centerContent", "center"},
    {"menu.view.pixelGrid", "grid"},
    {"menu.view.onionSkin", "onion"},
    {"canvas.underlayShow", "eye"},
    {"canvas.underlayAdjust", "props"},
    {"canvas.underlayToWindow", "image"},
    {"canvas.underlayRemove", "trash"},
};

// A new row needs an entry in the table to get an icon; a label missing there, like a separator's
// empty one, keeps its icon name empty.
std::vector<CanvasMenuEntry> withIcons(std::vector<CanvasMenuEntry> items) {
  for (CanvasMenuEntry& item : items)
    for (const auto& [label, icon] : kMenuIcons)
      if (item.labelKey == label) item.icon = icon;
  return items;
}

// The rows stay in the menu when there is nothing to paste and are disabled instead. They are
// written out in full because command() takes no disabled flag.
std::vector<CanvasMenuEntry> pasteItems(const CanvasScene& s) {
  return {{"menu.edit.paste", "edit.paste", "onPaste", nullptr, false, !s.canPaste},
          {"menu.edit.pasteImage", "edit.pasteImage", "onPasteImage", nullptr, false,
           !s.canPasteImage}};
}

// Shared by the stage menu and the canvas menu outside a selection, so a row added here shows up
// in both.
std::vector<CanvasMenuEntry> canvasItems(const CanvasScene& s) {
  std::vector<CanvasMenuEntry> items = pasteItems(s);
  items.insert(items.end(), {separator(), command("menu.edit.canvasSize", {}, "onCanvasSize"),
                             command("menu.edit.resizeByDrag", {}, "onResizeByDrag"), separator(),
                             command("menu.edit.trimCanvas", {}, "onTrimCanvas"),
                             command("menu.edit.centerContent", {}, "onCenterContent")});
  return items;
}

std::vector<CanvasMenuEntry> canvasMenuRows(const CanvasScene& s, PixelPoint cell, bool suppress) {
  if (suppress || isOverlayTool(s.currentTool)) return {};
  // Here the pen uses the right button for itself. Floating pixels lift the rule, as canvasPress
  // does, so that their menu can still open.
  if (s.currentTool == "pen" && s.penRightClick != "menu" && !s.floating) return {};
  if (s.floating) {
    // Any kind other than "move" and "copy" gets the paste label.
    const std::string key = s.floating->kind == "move"   ? "canvas.commitMove"
                            : s.floating->kind == "copy" ? "canvas.commitCopy"
                                                         : "canvas.commitPaste";
    // Returned before the selection is looked at, so while pixels float the menu offers just these
    // two rows wherever the click lands.
    return {own(key, [](CanvasEdits& e, CanvasWindow&) { e.commitFloating(); }),
            own("dialog.common.cancel", [](CanvasEdits& e, CanvasWindow&) { e.cancelFloating(); })};
  }
  // The cell under the click counts, not merely having a selection: a click outside it falls
  // through to the general rows.
  if (s.selection && s.selection->contains(cell.x, cell.y)) {
    std::vector<CanvasMenuEntry> items{
        command("menu.edit.copy", "edit.copy", "onCopy"),
        command("menu.edit.cut", "edit.cut", "onCut"),
        command("menu.edit.layerViaCopy", "edit.layerViaCopy", "onLayerViaCopy"),
        command("menu.edit.layerViaCut", "edit.layerViaCut", "onLayerViaCut"),
        command("menu.edit.fill", "edit.fillSelection", "onFillSelection"),
        command("common.delete", {}, "onDeleteSelection"),
        separator(),
        command("menu.edit.trimLayerToSelection", {}, "onTrimLayerToSelection"),
        command("menu.edit.cropToSelection", {}, "onCropToSelection"),
        separator(),
        command("slice.createFromSelection", {}, "onCreateSlice"),
        command("menu.edit.newBrush", "edit.newBrush", "onNewBrush"),
        separator()};
    for (auto& item : pasteItems(s)) items.push_back(item);
    items.insert(
        items.end(),
        {separator(),
         own(
             "menu.select.invert", [](CanvasEdits& e, CanvasWindow&) { e.invertSelection(); },
             "edit.invertSelection"),
         own("canvas.deselect", [](CanvasEdits& e, CanvasWindow&) { e.clearSelection(); })});
    return items;
  }
  std::vector<CanvasMenuEntry> items = canvasItems(s);
  items.insert(items.end(),
               {separator(), command("menu.view.pixelGrid", {}, "onToggleGrid", s.showGrid),
                command("menu.view.onionSkin", {}, "onToggleOnion", s.showOnion)});
  // An optional bool with three cases: no value leaves the four rows out, false shows them with
  // the first unchecked, and true shows them with it checked. The dereference below relies on this
  // test.
  if (s.underlayVisible) {
    items.insert(
        items.end(),
        {separator(),
         own(
             "canvas.underlayShow", [](CanvasEdits&, CanvasWindow& w) { w.toggleUnderlay(); }, {},
             *s.underlayVisible),
         own("canvas.underlayAdjust", [](CanvasEdits&, CanvasWindow& w) { w.adjustUnderlay(); }),
         own("canvas.underlayToWindow",
             [](CanvasEdits&, CanvasWindow& w) { w.underlayToWindow(); }),
         own("canvas.underlayRemove", [](CanvasEdits&, CanvasWindow& w) { w.removeUnderlay(); })});
  }
  return items;
}

}  // namespace

// An empty list passes through the icon step unchanged, so a swallowed click stays swallowed.
std::vector<CanvasMenuEntry> canvasMenu(const CanvasScene& s, PixelPoint cell, bool suppress) {
  return withIcons(canvasMenuRows(s, cell, suppress));
}

std::vector<CanvasMenuEntry> stageMenu(const CanvasScene& s) {
  // While the canvas is being resized by its frame, a click on the stage opens no menu.
  if (s.canvasResizeDraft) return {};
  return withIcons(canvasItems(s));
}

}  // namespace zek
