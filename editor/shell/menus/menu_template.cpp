/*
 * Builds the full menu model from the string table and the menu state, narrows it to one variant,
 * and reduces it to a text that identifies its structure. buildMenuTemplate includes the entries
 * of both variants, so filterMenuVariant has to run before a model is shown. menuSignature is what
 * MenuBarView compares to tell a change of structure from a change of labels or states.
 */
#include "shell/menus/menu_template.hpp"

#include "shell/menus/menu_items.hpp"
#include "ui/keymap/key_combo_text.hpp"

namespace zek {

using namespace menu_items;

namespace {

// The whole menu is Native, so the in-window variant has none of it; fileMenu repeats About, the
// update check, Settings and Quit as InWindow entries.
Menu appMenu(const Builder& b) {
  return {
      "app",
      "Zek Editor",
      208,
      MenuOnly::Native,
      {b.command("app.about", "onOpenAbout"), b.command("app.checkUpdates", "onCheckForUpdates"),
       separator("app.sep1"), b.command("app.settings", "onOpenSettings"), separator("app.sep2"),
       b.predefined("app.hide", "menu.app.hide", "Hide"),
       b.predefined("app.hideOthers", "menu.app.hideOthers", "HideOthers"),
       b.predefined("app.showAll", "menu.app.showAll", "ShowAll"), separator("app.sep3"),
       b.predefined("app.quit", "menu.app.quit", "Quit")}};
}

Menu fileMenu(const Builder& b, bool isMac) {
  Menu menu{"file", b.strings.text("menu.file.title"), 232, MenuOnly::Both, {}};
  auto& items = menu.items;
  items = {b.command("file.newTab", "onNewTab"),
           b.command("file.newAutotileTemplate", "onNewAutotileTemplate"),
           b.command("file.open", "onOpen"),
           separator("file.sep1"),
           b.command("file.save", "onSave"),
           b.command("file.saveAs", "onSaveAs"),
           separator("file.sep2"),
           b.command("file.closeTab", "onCloseTab"),
           separator("file.sep3"),
           only(b.label("file.ioLabel", "menu.file.importExportLabel"), MenuOnly::InWindow),
           b.command("file.importImage", "onImportImage"),
           b.command("file.exportPng", "onExportPng")};
  // The entry is left out rather than disabled, so gaining or losing variants changes the
  // signature and causes a rebuild.
  if (b.state.hasVariants) items.push_back(b.command("file.exportVariants", "onExportVariants"));
  items.insert(
      items.end(),
      {b.command("file.exportGif", "onExportGif"),
       b.command("file.exportSequence", "onExportSequence"),
       b.command("file.exportSpriteSheet", "onExportSpriteSheet"),
       b.command("file.exportAutotile", "onExportAutotile"),
       b.command("file.exportAse", "onExportAse"), b.command("file.exportPsd", "onExportPsd"),
       b.command("file.timelapse", "onOpenTimelapse"), separator("file.sep4"),
       separator("file.sep5", MenuOnly::InWindow),
       only(b.command("file.settings", "onOpenSettings"), MenuOnly::InWindow),
       only(b.command("file.checkUpdates", "onCheckForUpdates"), MenuOnly::InWindow),
       // Without an application menu, About (and the licences it shows)
       // and Quit close File.
       only(b.command("file.about", "onOpenAbout"), MenuOnly::InWindow),
       separator("file.sep6", MenuOnly::InWindow)});
  // Formatted from a fixed combination, so the text follows the platform but not the user's
  // keymap.
  const std::string quitKeys =
      formatKeyCombo("Mod+Q", isMac ? KeyPlatform::mac : KeyPlatform::other);
  items.push_back(only(fixedShortcut(b.command("file.quit", "onQuit"), quitKeys, "CmdOrCtrl+Q"),
                       MenuOnly::InWindow));
  return menu;
}

Menu selectMenu(const Builder& b) {
  return {"select",
          b.strings.text("menu.select.title"),
          208,
          MenuOnly::Both,
          {b.command("select.all", "onSelectAll"), b.command("select.invert", "onInvertSelection"),
           separator("select.sep1"), b.command("select.deselect", "onDeselect"),
           separator("select.sep2"), b.command("select.save", "onSaveSelection")}};
}

}  // namespace

std::vector<Menu> buildMenuTemplate(const strings::StringTable& strings, const MenuState& state,
                                    bool isMac) {
  // The builder holds references only, and needs both arguments no longer than this call.
  const Builder b{strings, state};
  return {appMenu(b), fileMenu(b, isMac), editMenu(b, isMac), selectMenu(b), viewMenu(b)};
}

std::vector<Menu> filterMenuVariant(const std::vector<Menu>& menus, MenuOnly variant) {
  std::vector<Menu> out;
  for (const Menu& menu : menus) {
    // For InWindow this drops the app menu and keeps File. Passing Both as the variant would keep
    // only what is marked Both, not everything.
    if (menu.only != MenuOnly::Both && menu.only != variant) continue;
    // Copying the whole menu and then clearing its items carries over the title, width and other
    // fields.
    Menu kept = menu;
    kept.items.clear();
    for (const MenuItem& item : menu.items)
      if (item.only == MenuOnly::Both || item.only == variant) kept.items.push_back(item);
    out.push_back(std::move(kept));
  }
  return out;
}

// Two menus, a with entries x and y and b with none, give "a:x,y|b:". Labels, checks and enabled
// states are left out, so a change in them alone does not rebuild the bar; order counts, so moving
// an entry does.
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
