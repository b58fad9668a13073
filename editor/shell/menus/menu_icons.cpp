// The line icon of each item of the menus (ui/widgets/line_icons.hpp names them).
#include <string_view>

#include "shell/menus/menu_items.hpp"

namespace zek::menu_items {

namespace {

// Both views point at string literals, which live as long as the program, so entryIcon can return
// one without a copy.
struct EntryIcon {
  std::string_view entry;
  std::string_view icon;
};

// Keys are entry ids, not command names, so a command shown in two menus needs two rows:
// "app.about" and "file.about" both give "info". A renamed id has to be changed here as well,
// since a missing row raises no error and the entry just loses its icon. An icon given to a check
// entry would not show, because Builder::command clears it.
constexpr EntryIcon kEntryIcons[] = {
    {"app.about", "info"},
    {"app.checkUpdates", "refresh"},
    {"app.settings", "gear"},
    {"file.newTab", "file-new"},
    {"file.newAutotileTemplate", "tiles"},
    {"file.open", "folder-open"},
    {"file.save", "save"},
    {"file.saveAs", "save-as"},
    {"file.closeTab", "tab-close"},
    {"file.importImage", "image-in"},
    {"file.exportPng", "image-out"},
    {"file.exportVariants", "swatches"},
    {"file.exportGif", "film"},
    {"file.exportSequence", "frames"},
    {"file.exportSpriteSheet", "sheet"},
    {"file.exportAutotile", "tiles"},
    {"file.exportAse", "file-out"},
    {"file.exportPsd", "layers"},
    {"file.timelapse", "clock"},
    {"file.settings", "gear"},
    {"file.checkUpdates", "refresh"},
    {"file.about", "info"},
    {"file.quit", "quit"},
    {"edit.undo", "undo"},
    {"edit.stepBackward", "step-back"},
    {"edit.redo", "redo"},
    {"edit.copy", "copy"},
    {"edit.cut", "scissors"},
    {"edit.paste", "clipboard"},
    {"edit.pasteImage", "clipboard-image"},
    {"edit.fill", "bucket"},
    {"edit.fillBg", "bucket"},
    {"edit.freeTransform", "transform"},
    {"edit.layerViaCopy", "layer-copy"},
    {"edit.layerViaCut", "layer-cut"},
    {"edit.trimLayerToSelection", "crop"},
    {"edit.createSlice", "slice"},
    {"edit.newBrush", "brush"},
    {"edit.flipH", "flip-h"},
    {"edit.flipV", "flip-v"},
    {"edit.mirrorHalf.l2r", "mirror-l2r"},
    {"edit.mirrorHalf.r2l", "mirror-r2l"},
    {"edit.mirrorHalf.t2b", "mirror-t2b"},
    {"edit.mirrorHalf.b2t", "mirror-b2t"},
    {"edit.canvasSize", "canvas-size"},
    {"edit.resizeByDrag", "resize"},
    {"edit.trimCanvas", "trim"},
    {"edit.cropToSelection", "crop"},
    {"edit.centerContent", "center"},
    {"edit.docSettings", "sliders"},
    {"edit.clearCanvas", "trash"},
    {"select.all", "select-all"},
    {"select.invert", "invert"},
    {"select.deselect", "deselect"},
    {"select.save", "bookmark"},
    {"view.zoomIn", "zoom-in"},
    {"view.zoomOut", "zoom-out"},
    {"view.fit", "fit"},
    {"view.actualSize", "actual-size"},
    {"view.previewWindow", "window"},
    {"view.animPreview", "play"},
};

}  // namespace

// Compares whole ids from the top, and the first match wins: "edit.mirrorHalf.r2l" gives
// "mirror-r2l", while "edit.mirrorHalf" alone gives an empty view. MenuBarView then sets no
// lineIcon property, and the row is drawn without an icon.
std::string_view entryIcon(std::string_view entryId) {
  for (const EntryIcon& row : kEntryIcons)
    if (row.entry == entryId) return row.icon;
  return {};
}

}  // namespace zek::menu_items
