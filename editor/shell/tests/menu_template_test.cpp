#include <gtest/gtest.h>

#include "core/util/json.hpp"
#include "shell/menus/menu_template.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {
namespace {

struct Row {
  const char* id;
  const char* labelKey;
  const char* shortcut;  // as shown outside macOS
  const char* action;
  bool MenuState::*enabledBy;  // null: always enabled
};

using S = MenuState;

// The in-window bar's entries other than separators, in order, with the state all off.
const Row kRows[] = {
    {"file.newTab", "menu.file.newTab", "Ctrl+T", "onNewTab", nullptr},
    {"file.newAutotileTemplate", "menu.file.newAutotileTemplate", "", "onNewAutotileTemplate",
     nullptr},
    {"file.open", "menu.file.open", "Ctrl+O", "onOpen", nullptr},
    {"file.save", "menu.file.save", "Ctrl+S", "onSave", nullptr},
    {"file.saveAs", "menu.file.saveAs", "Ctrl+Shift+S", "onSaveAs", nullptr},
    {"file.closeTab", "menu.file.closeTab", "Ctrl+W", "onCloseTab", nullptr},
    {"file.ioLabel", "menu.file.importExportLabel", "", "", nullptr},
    {"file.importImage", "menu.file.importImage", "", "onImportImage", nullptr},
    {"file.exportPng", "menu.file.exportPng", "", "onExportPng", nullptr},
    {"file.exportGif", "menu.file.exportGif", "", "onExportGif", nullptr},
    {"file.exportSequence", "menu.file.exportSequence", "", "onExportSequence", nullptr},
    {"file.exportSpriteSheet", "menu.file.exportSpriteSheet", "", "onExportSpriteSheet", nullptr},
    {"file.exportAutotile", "menu.file.exportAutotile", "", "onExportAutotile", nullptr},
    {"file.exportAse", "menu.file.exportAse", "", "onExportAse", nullptr},
    {"file.exportPsd", "menu.file.exportPsd", "", "onExportPsd", nullptr},
    {"file.timelapse", "menu.file.timelapse", "", "onOpenTimelapse", nullptr},
    {"file.settings", "menu.app.settings", "Ctrl+,", "onOpenSettings", nullptr},
    {"file.checkUpdates", "menu.app.checkUpdates", "", "onCheckForUpdates", nullptr},
    {"file.about", "menu.app.about", "", "onOpenAbout", nullptr},
    {"file.quit", "menu.app.quit", "Ctrl+Q", "onQuit", nullptr},
    {"edit.undo", "menu.edit.undo", "Ctrl+Z", "onUndo", &S::canUndo},
    {"edit.redo", "menu.edit.redo", "Ctrl+Shift+Z", "onRedo", &S::canRedo},
    {"edit.copy", "menu.edit.copy", "Ctrl+C", "onCopy", &S::canCopy},
    {"edit.cut", "menu.edit.cut", "Ctrl+X", "onCut", &S::hasSelection},
    {"edit.paste", "menu.edit.paste", "Ctrl+V", "onPaste", &S::canPaste},
    {"edit.pasteImage", "menu.edit.pasteImage", "Ctrl+Shift+V", "onPasteImage", &S::canPasteImage},
    {"edit.fill", "menu.edit.fill", "Alt+Backspace", "onFillSelection", nullptr},
    {"edit.fillBg", "menu.edit.fillBg", "Ctrl+Backspace", "onFillSelectionBg", nullptr},
    {"edit.freeTransform", "menu.edit.freeTransform", "Ctrl+Shift+T", "onFreeTransform", nullptr},
    {"edit.layerViaCopy", "menu.edit.layerViaCopy", "Ctrl+J", "onLayerViaCopy", &S::hasSelection},
    {"edit.layerViaCut", "menu.edit.layerViaCut", "Ctrl+Shift+J", "onLayerViaCut",
     &S::hasSelection},
    {"edit.trimLayerToSelection", "menu.edit.trimLayerToSelection", "", "onTrimLayerToSelection",
     &S::hasSelection},
    {"edit.createSlice", "slice.createFromSelection", "", "onCreateSlice", &S::hasSelection},
    {"edit.newBrush", "menu.edit.newBrush", "Ctrl+B", "onNewBrush", &S::hasSelection},
    {"edit.flipH", "menu.edit.flipH", "", "onFlipHorizontal", nullptr},
    {"edit.flipV", "menu.edit.flipV", "", "onFlipVertical", nullptr},
    {"edit.mirrorHalf.l2r", "menu.edit.mirrorHalf.l2r", "", "onMirrorHalfL2R", nullptr},
    {"edit.mirrorHalf.r2l", "menu.edit.mirrorHalf.r2l", "", "onMirrorHalfR2L", nullptr},
    {"edit.mirrorHalf.t2b", "menu.edit.mirrorHalf.t2b", "", "onMirrorHalfT2B", nullptr},
    {"edit.mirrorHalf.b2t", "menu.edit.mirrorHalf.b2t", "", "onMirrorHalfB2T", nullptr},
    {"edit.canvasSize", "menu.edit.canvasSize", "", "onCanvasSize", nullptr},
    {"edit.resizeByDrag", "menu.edit.resizeByDrag", "", "onResizeByDrag", nullptr},
    {"edit.trimCanvas", "menu.edit.trimCanvas", "", "onTrimCanvas", nullptr},
    {"edit.cropToSelection", "menu.edit.cropToSelection", "", "onCropToSelection",
     &S::hasSelection},
    {"edit.centerContent", "menu.edit.centerContent", "", "onCenterContent", nullptr},
    {"edit.docSettings", "menu.edit.docSettings", "", "onDocSettings", nullptr},
    {"edit.clearCanvas", "menu.edit.clearCanvas", "", "onClear", nullptr},
    {"select.all", "menu.select.all", "Ctrl+A", "onSelectAll", nullptr},
    {"select.invert", "menu.select.invert", "Ctrl+Shift+I", "onInvertSelection", nullptr},
    {"select.deselect", "menu.select.deselect", "Ctrl+D", "onDeselect", &S::canDeselect},
    {"select.save", "menu.select.save", "", "onSaveSelection", &S::canSaveSelection},
    {"view.pixelGrid", "menu.view.pixelGrid", "", "onToggleGrid", nullptr},
    {"view.baseGrid", "menu.view.baseGridUnset", "", "onToggleBaseGrid", nullptr},
    {"view.isoGuide", "menu.view.isoGuide", "", "onToggleIsoGuide", nullptr},
    {"view.isoSnap", "menu.view.isoSnap", "", "onToggleIsoSnap", nullptr},
    {"view.symmetry", "menu.view.symmetry", "Y", "onToggleSymmetry", nullptr},
    {"view.tileMode", "menu.view.tileMode", "", "onToggleTileMode", nullptr},
    {"view.onionSkin", "menu.view.onionSkin", "", "onToggleOnion", nullptr},
    {"view.underlay", "menu.view.underlay", "", "onToggleUnderlay", nullptr},
    {"view.slices", "menu.view.slices", "", "onToggleSlices", nullptr},
    {"view.colorUsage", "menu.view.colorUsage", "", "onToggleColorUsage", nullptr},
    {"view.focusMode", "menu.view.focusMode", "Tab", "onToggleFocusMode", nullptr},
    {"view.stageClear", "menu.view.stageClear", "", "onToggleStageTransparent", nullptr},
    {"view.zoomIn", "menu.view.zoomIn", "Ctrl+=", "onZoomIn", &S::canZoomIn},
    {"view.zoomOut", "menu.view.zoomOut", "Ctrl+-", "onZoomOut", &S::canZoomOut},
    {"view.fit", "menu.view.fit", "Ctrl+0", "onZoomFit", nullptr},
    {"view.actualSize", "menu.view.actualSize", "Ctrl+1", "onZoomActualSize", nullptr},
    {"view.previewWindow", "menu.view.previewWindow", "", "onOpenPreview", nullptr},
    {"view.animPreview", "menu.view.animPreview", "", "onOpenAnimPreview", &S::canAnimate},
};

MenuState allOff() {
  MenuState s;
  s.showGrid = s.showBaseGrid = s.canZoomIn = s.canZoomOut = false;
  return s;
}

std::vector<const MenuItem*> entries(const std::vector<Menu>& menus) {
  std::vector<const MenuItem*> out;
  for (const Menu& m : menus)
    for (const MenuItem& i : m.items)
      if (i.kind != MenuItemKind::Separator) out.push_back(&i);
  return out;
}

TEST(MenuTemplate, EveryEntryInBothLanguagesWithShortcutAndState) {
  const Keymap keymap(Json::object(), KeyPlatform::other);
  for (strings::Language language : {strings::Language::En, strings::Language::Ja}) {
    const auto& table = strings::StringTable::forLanguage(language);
    const auto menus =
        filterMenuVariant(buildMenuTemplate(table, allOff(), false), MenuOnly::InWindow);
    const auto items = entries(menus);
    ASSERT_EQ(items.size(), std::size(kRows));
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Row& row = kRows[i];
      const MenuItem& item = *items[i];
      EXPECT_EQ(item.id, row.id);
      std::string label = table.text(row.labelKey);
      if (std::string_view(row.id).starts_with("edit.mirrorHalf."))
        label = table.text("menu.edit.mirrorHalf") + ": " + label;
      EXPECT_EQ(item.label, label) << row.id;
      EXPECT_NE(item.label, row.labelKey) << row.id << " has no text";
      EXPECT_EQ(item.kbd.empty() && item.cmd ? keymap.display(*item.cmd) : item.kbd, row.shortcut)
          << row.id;
      EXPECT_EQ(item.action, row.action) << row.id;
      const bool underlay = item.id == "view.underlay";
      EXPECT_EQ(item.enabled, !underlay && row.enabledBy == nullptr) << row.id;
      MenuState on = allOff();
      if (row.enabledBy) on.*row.enabledBy = true;
      const auto menusOn =
          filterMenuVariant(buildMenuTemplate(table, on, false), MenuOnly::InWindow);
      EXPECT_TRUE(entries(menusOn)[i]->enabled || underlay) << row.id;
    }
  }
}

TEST(MenuTemplate, StructureFollowsTheState) {
  const auto& en = strings::StringTable::forLanguage(strings::Language::En);
  MenuState s;
  const std::string plain = menuSignature(buildMenuTemplate(en, s, true));
  s.canUndo = true;  // a state change keeps the structure
  EXPECT_EQ(menuSignature(buildMenuTemplate(en, s, true)), plain);
  s.undoToggleMode = true;
  const auto toggle = buildMenuTemplate(en, s, true);
  EXPECT_NE(menuSignature(toggle), plain);
  const MenuItem& back = toggle[2].items[1];  // toggle outlives it
  EXPECT_EQ(back.id, "edit.stepBackward");
  EXPECT_EQ(back.kbd, "⌥⌘Z");
  EXPECT_EQ(back.accelerator, "CmdOrCtrl+Alt+Z");
  EXPECT_EQ(toggle[2].items[0].label, en.text("menu.edit.toggleLastState"));
  EXPECT_EQ(buildMenuTemplate(en, s, false)[2].items[1].kbd, "Ctrl+Alt+Z");
  s.hasVariants = true;
  EXPECT_NE(menuSignature(buildMenuTemplate(en, s, true)).find("file.exportVariants"),
            std::string::npos);
  // The application menu and Full Screen are the native menu's; the in-window bar ends File with
  // Settings, Check for Updates, About and Quit.
  const auto native = filterMenuVariant(buildMenuTemplate(en, s, true), MenuOnly::Native);
  EXPECT_EQ(native.front().id, "app");
  EXPECT_EQ(native.back().items.back().predefined, "Fullscreen");
  const auto inWindow = filterMenuVariant(buildMenuTemplate(en, s, false), MenuOnly::InWindow);
  EXPECT_EQ(inWindow.front().id, "file");
  EXPECT_EQ(inWindow.front().items.back().id, "file.quit");
  EXPECT_EQ(inWindow.front().items.back().accelerator, "CmdOrCtrl+Q");
  EXPECT_EQ(filterMenuVariant(buildMenuTemplate(en, s, true), MenuOnly::InWindow)
                .front()
                .items.back()
                .kbd,
            "⌘Q");
  // A placed, visible underlay: checked and enabled.
  s.underlayVisible = true;
  const auto withUnderlay = buildMenuTemplate(en, s, false);
  const MenuItem& underlay = withUnderlay[4].items[7];
  EXPECT_EQ(underlay.id, "view.underlay");
  EXPECT_TRUE(underlay.checked && underlay.enabled);
  // Copy and its neighbours show their shortcut but carry no native accelerator.
  for (const MenuItem& item : withUnderlay[2].items) {
    if (item.id == "edit.copy" || item.id == "edit.fill") {
      EXPECT_FALSE(item.nativeAccel) << item.id;
    }
  }
}

}  // namespace
}  // namespace zek
