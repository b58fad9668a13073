#include "shell/menus/menu_template.hpp"

#include "shell/menus/menu_items.hpp"
#include "ui/keymap/key_combo_text.hpp"

namespace zek {

using namespace menu_items;
using C = KeymapCommand;

namespace {

Menu appMenu(const Builder& b) {
  return {"app",
          "Zek Editor",
          208,
          MenuOnly::Native,
          {b.item("app.about", "menu.app.about", std::nullopt, "onOpenAbout"),
           b.item("app.checkUpdates", "menu.app.checkUpdates", std::nullopt, "onCheckForUpdates"),
           separator("app.sep1"),
           b.item("app.settings", "menu.app.settings", C::appSettings, "onOpenSettings"),
           separator("app.sep2"),
           b.predefined("app.hide", "menu.app.hide", "Hide"),
           b.predefined("app.hideOthers", "menu.app.hideOthers", "HideOthers"),
           b.predefined("app.showAll", "menu.app.showAll", "ShowAll"),
           separator("app.sep3"),
           b.predefined("app.quit", "menu.app.quit", "Quit")}};
}

Menu fileMenu(const Builder& b, const MenuState& state, bool isMac) {
  Menu menu{"file", b.strings.text("menu.file.title"), 232, MenuOnly::Both, {}};
  auto& items = menu.items;
  items = {b.item("file.newTab", "menu.file.newTab", C::fileNewTab, "onNewTab"),
           b.item("file.newAutotileTemplate", "menu.file.newAutotileTemplate", std::nullopt,
                  "onNewAutotileTemplate"),
           b.item("file.open", "menu.file.open", C::fileOpen, "onOpen"),
           separator("file.sep1"),
           b.item("file.save", "menu.file.save", C::fileSave, "onSave"),
           b.item("file.saveAs", "menu.file.saveAs", C::fileSaveAs, "onSaveAs"),
           separator("file.sep2"),
           b.item("file.closeTab", "menu.file.closeTab", C::fileCloseTab, "onCloseTab"),
           separator("file.sep3"),
           only(b.label("file.ioLabel", "menu.file.importExportLabel"), MenuOnly::Html),
           b.item("file.importImage", "menu.file.importImage", std::nullopt, "onImportImage"),
           b.item("file.exportPng", "menu.file.exportPng", std::nullopt, "onExportPng")};
  if (state.hasVariants)
    items.push_back(
        b.item("file.exportVariants", "menu.file.exportVariants", std::nullopt, "onExportVariants"));
  const std::pair<const char*, const char*> exports[] = {
      {"file.exportGif", "onExportGif"},
      {"file.exportSequence", "onExportSequence"},
      {"file.exportSpriteSheet", "onExportSpriteSheet"},
      {"file.exportAutotile", "onExportAutotile"},
      {"file.exportAse", "onExportAse"},
      {"file.exportPsd", "onExportPsd"},
  };
  for (const auto& [id, action] : exports)
    items.push_back(b.item(id, std::string("menu.") + id, std::nullopt, action));
  items.push_back(b.item("file.timelapse", "menu.file.timelapse", std::nullopt, "onOpenTimelapse"));
  items.push_back(separator("file.sep4"));
  items.push_back(separator("file.sep5", MenuOnly::Html));
  items.push_back(only(b.item("file.settings", "menu.app.settings", C::appSettings, "onOpenSettings"),
                       MenuOnly::Html));
  items.push_back(only(b.item("file.checkUpdates", "menu.app.checkUpdates", std::nullopt,
                              "onCheckForUpdates"),
                       MenuOnly::Html));
  // Without an application menu, About (and the licences it shows) and Quit close File.
  items.push_back(only(b.item("file.about", "menu.app.about", std::nullopt, "onOpenAbout"),
                       MenuOnly::Html));
  items.push_back(separator("file.sep6", MenuOnly::Html));
  MenuItem quit = only(b.item("file.quit", "menu.app.quit", std::nullopt, "onQuit"), MenuOnly::Html);
  quit.kbd = formatKeyCombo("Mod+Q", isMac ? KeyPlatform::mac : KeyPlatform::other);
  quit.accelerator = "CmdOrCtrl+Q";
  items.push_back(quit);
  return menu;
}

Menu selectMenu(const Builder& b, const MenuState& state) {
  return {"select",
          b.strings.text("menu.select.title"),
          208,
          MenuOnly::Both,
          {b.item("select.all", "menu.select.all", C::editSelectAll, "onSelectAll"),
           b.item("select.invert", "menu.select.invert", C::editInvertSelection, "onInvertSelection"),
           separator("select.sep1"),
           b.item("select.deselect", "menu.select.deselect", C::editDeselect, "onDeselect",
                  state.canDeselect),
           separator("select.sep2"),
           b.item("select.save", "menu.select.save", std::nullopt, "onSaveSelection",
                  state.canSaveSelection)}};
}

}  // namespace

std::vector<Menu> buildMenuTemplate(const strings::StringTable& strings, const MenuState& state,
                                    bool isMac) {
  const Builder b{strings};
  return {appMenu(b), fileMenu(b, state, isMac), editMenu(b, state, isMac), selectMenu(b, state),
          viewMenu(b, state)};
}

std::vector<Menu> filterMenuVariant(const std::vector<Menu>& menus, MenuOnly variant) {
  std::vector<Menu> out;
  for (const Menu& menu : menus) {
    if (menu.only != MenuOnly::Both && menu.only != variant) continue;
    Menu kept = menu;
    kept.items.clear();
    for (const MenuItem& item : menu.items)
      if (item.only == MenuOnly::Both || item.only == variant) kept.items.push_back(item);
    out.push_back(std::move(kept));
  }
  return out;
}

std::string menuSignature(const std::vector<Menu>& menus) {
  std::string out;
  for (std::size_t m = 0; m < menus.size(); ++m) {
    if (m) out += '|';
    out += menus[m].id + ':';
    for (std::size_t i = 0; i < menus[m].items.size(); ++i)
      out += (i ? "," : "") + menus[m].items[i].id;
  }
  return out;
}

}  // namespace zek
