// The command table as a whole: what the menus, the keys and the context menus name is a row
// of it, every row can be shown in both languages, and no key press is given to two commands
// by default.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "canvas/input/canvas_menu.hpp"
#include "shell/commands/command_table.hpp"
#include "shell/keyboard/spring_tools.hpp"
#include "shell/menus/menu_template.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {
namespace {

using C = KeymapCommand;

TEST(CommandTable, EveryRowHasAHandlerAndALabelInBothLanguages) {
  std::set<std::string_view> names;
  for (const CommandRow& row : commandRows()) {
    EXPECT_TRUE(names.insert(row.name).second) << "two rows named " << row.name;
    EXPECT_NE(row.run, nullptr) << row.name;
    EXPECT_EQ(findCommand(row.name), &row);
    for (strings::Language language : {strings::Language::En, strings::Language::Ja}) {
      const std::string label = strings::StringTable::forLanguage(language).text(row.labelKey);
      EXPECT_FALSE(label.empty()) << row.name;
      EXPECT_NE(label, row.labelKey) << row.name << " has no text in one language";
    }
  }
  EXPECT_EQ(findCommand("onPrint"), nullptr);
}

// Each shortcut command runs at most one row; the tool keys (the tool switcher's) and the
// zoom-level and brush-size keys (the dispatcher's own) run none.
TEST(CommandTable, AShortcutRunsOneRow) {
  std::map<C, std::string_view> owner;
  for (const CommandRow& row : commandRows()) {
    if (!row.shortcut) continue;
    const auto [it, fresh] = owner.emplace(*row.shortcut, row.name);
    EXPECT_TRUE(fresh) << row.name << " and " << it->second << " share a shortcut";
    EXPECT_EQ(commandOfShortcut(*row.shortcut), &row);
  }
  EXPECT_EQ(commandOfShortcut(C::toolPen), nullptr);
  EXPECT_EQ(commandOfShortcut(C::viewZoomLevel3), nullptr);
  EXPECT_EQ(commandOfShortcut(C::brushSizeUp), nullptr);
  EXPECT_EQ(commandOfShortcut(C::fileSave)->name, "onSave");
}

// A binding as the key press it takes: letters without case.
std::string pressOf(std::string_view binding) {
  const std::optional<KeyCombo> combo = parseKeyCombo(binding);
  if (!combo) return "unparsable " + std::string(binding);
  std::string key = combo->key;
  if (isLetterKey(key))
    key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return std::string(combo->mod ? "Mod+" : "") + (combo->shift ? "Shift+" : "") +
         (combo->alt ? "Alt+" : "") + key;
}

TEST(CommandTable, NoTwoCommandsShareADefaultBindingInOnePreset) {
  for (const char* preset : {"zek", "aseprite"}) {
    std::map<std::string, std::vector<std::string_view>> takers;
    for (const KeymapCommandInfo& info : keymapCommands())
      for (std::string_view binding : presetBindings(info, preset))
        takers[pressOf(binding)].push_back(info.id);
    for (const auto& [press, ids] : takers) {
      EXPECT_FALSE(press.starts_with("unparsable")) << preset << ": " << press;
      // The one shared key is Aseprite's G: the tool switcher tries the fill pair before the
      // puppet, so G gives the fill pair there.
      if (std::string_view(preset) == "aseprite" && press == "G") {
        EXPECT_EQ(ids, (std::vector<std::string_view>{"tool.fill", "tool.puppet"}));
        continue;
      }
      EXPECT_EQ(ids.size(), 1u) << preset << ": " << press << " is bound to " << ids.front()
                                << " and " << ids.back();
    }
  }
  const auto& springs = springToolCommands();
  EXPECT_LT(std::find(springs.begin(), springs.end(), C::toolFill) - springs.begin(),
            std::find(springs.begin(), springs.end(), C::toolPuppet) - springs.begin());
}

// Every entry of every menu, in each state that changes the menus' structure, is a row's:
// it runs the row's command and shows the row's shortcut, and a check entry is a row with a
// checked test.
TEST(CommandTable, EveryMenuEntryComesFromARow) {
  const auto& en = strings::StringTable::forLanguage(strings::Language::En);
  MenuState plain, toggle;
  toggle.undoToggleMode = toggle.hasVariants = true;
  int entries = 0;
  for (const MenuState& state : {plain, toggle})
    for (bool mac : {false, true})
      for (const Menu& menu : buildMenuTemplate(en, state, mac))
        for (const MenuItem& item : menu.items) {
          if (item.kind != MenuItemKind::Item && item.kind != MenuItemKind::Check) continue;
          ++entries;
          const CommandRow* row = findCommand(item.action);
          ASSERT_NE(row, nullptr) << item.id << " runs " << item.action;
          EXPECT_EQ(item.cmd, row->shortcut) << item.id;
          EXPECT_EQ(item.kind == MenuItemKind::Check, row->checked != nullptr) << item.id;
        }
  EXPECT_GT(entries, 60);
}

// The canvas's and the stage's context menus run rows of the table, or rows of the canvas's
// own (floating pixels, the selection, the reference picture).
TEST(CommandTable, EveryContextMenuCommandIsARow) {
  CanvasScene scene;
  scene.width = scene.height = 8;
  scene.underlayVisible = true;
  std::vector<std::vector<CanvasMenuEntry>> menus{canvasMenu(scene, {0, 0}, false),
                                                  stageMenu(scene)};
  Selection selection;
  selection.add(1, 1);
  scene.selection = selection;
  menus.push_back(canvasMenu(scene, {1, 1}, false));
  FloatingPixels floating;
  floating.kind = "move";
  scene.floating = floating;
  menus.push_back(canvasMenu(scene, {1, 1}, false));
  std::set<std::string> commands;
  for (const auto& menu : menus)
    for (const CanvasMenuEntry& entry : menu) {
      if (entry.labelKey.empty()) continue;  // a separator
      EXPECT_NE(entry.command.empty(), entry.action == nullptr) << entry.labelKey;
      if (entry.command.empty()) continue;
      commands.insert(entry.command);
      EXPECT_NE(findCommand(entry.command), nullptr) << entry.labelKey << " runs " << entry.command;
      if (!entry.shortcut.empty())
        EXPECT_EQ(findCommand(entry.command)->shortcut, keymapCommandFromId(entry.shortcut))
            << entry.labelKey;
    }
  EXPECT_TRUE(commands.count("onCopy") && commands.count("onTrimCanvas") &&
              commands.count("onToggleOnion"));
}

}  // namespace
}  // namespace zek
