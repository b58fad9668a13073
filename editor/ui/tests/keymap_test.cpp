#include <gtest/gtest.h>

#include <set>

#include "core/util/json.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/testing/key_press.hpp"

namespace zek {
namespace {

using Cmd = KeymapCommand;

using testing::press;

TEST(KeymapCommands, TheTableHoldsSixtyFourCommandsInEnumOrderWithValidDefaults) {
  const auto commands = keymapCommands();
  ASSERT_EQ(commands.size(), kKeymapCommandCount);
  std::set<std::string_view> ids;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(commands[i].command), i) << commands[i].id;
    EXPECT_EQ(keymapCommandFromId(commands[i].id), commands[i].command);
    EXPECT_TRUE(ids.insert(commands[i].id).second) << "duplicate " << commands[i].id;
    for (auto binding : commands[i].defaults)
      EXPECT_TRUE(parseKeyCombo(binding)) << commands[i].id << ": " << binding;
  }
  EXPECT_EQ(keymapCommandIds().front(), "app.settings");
  EXPECT_EQ(keymapCommandIds().back(), "timeline.moveFrameRight");
  EXPECT_EQ(keymapCommandFromId("file.print"), std::nullopt);
  EXPECT_EQ(keymapOverrideKey(Cmd::fileSave), "keymap.file.save");
  EXPECT_EQ(keymapGroupLabelKey(keymapCommandInfo(Cmd::toolPen).group),
            "settings.keymap.groupTool");
  EXPECT_EQ(keymapCommandInfo(Cmd::editPasteImage).group, KeymapGroup::none);
  EXPECT_EQ(springLoadedCommands().size(), 14u);
  std::vector<int> sizes;
  for (const auto& z : zoomLevelCommands()) sizes.push_back(z.pixelSize);
  EXPECT_EQ(sizes, (std::vector<int>{1, 2, 4, 8, 16, 32}));
}

TEST(KeymapPresets, AsepriteDiffersFromTheDefaultsOnlyInPenAndFill) {
  const KeymapBindings zek = keymapPreset("zek");
  const KeymapBindings aseprite = keymapPreset("aseprite");
  EXPECT_EQ(zek, defaultKeymap());
  EXPECT_EQ(keymapPreset("unknown"), defaultKeymap());
  for (const auto& info : keymapCommands()) {
    const auto i = static_cast<std::size_t>(info.command);
    if (info.command == Cmd::toolPen)
      EXPECT_EQ(aseprite[i], (std::vector<std::string>{"B"}));
    else if (info.command == Cmd::toolFill)
      EXPECT_EQ(aseprite[i], (std::vector<std::string>{"G"}));
    else
      EXPECT_TRUE(sameCombos(aseprite[i], zek[i])) << info.id;
  }
  const auto i = [](Cmd c) { return static_cast<std::size_t>(c); };
  EXPECT_EQ(zek[i(Cmd::toolPuppet)], (std::vector<std::string>{"G"}));
  EXPECT_EQ(zek[i(Cmd::viewZoomIn)], (std::vector<std::string>{"Mod+=", "Mod++"}));
  EXPECT_TRUE(zek[i(Cmd::layerClip)].empty());
  EXPECT_FALSE(sameCombos({"A", "B"}, {"B", "A"}));
}

TEST(KeymapOverrides, ReplaceTheDefaultsOnlyWhenEveryBindingParses) {
  struct Case {
    const char* extras;
    std::vector<std::string> pen;
  } cases[] = {
      {R"({"keymap.tool.pen": "B"})", {"B"}},
      {R"({"keymap.tool.pen": ["B", "Shift+B"]})", {"B", "Shift+B"}},
      {R"({"keymap.tool.pen": ["Mod+", "B"]})", {"P"}},
      {R"({"keymap.tool.pen": []})", {"P"}},
      {R"({"keymap.tool.pen": ["B", 2]})", {"P"}},
      {R"({"keymap.tool.pen": 66})", {"P"}},
      {R"({"keymap.tool.pen": {"key": "B"}})", {"P"}},
      {R"({"keymap.tool.pen": null})", {"P"}},
      {R"({"tool.pen": "B"})", {"P"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Keymap(Json::parse(c.extras)).bindings(Cmd::toolPen), c.pen) << c.extras;
}

TEST(Keymap, MatchesAnyBindingOfACommand) {
  const Keymap keymap(Json::object(), KeyPlatform::other);
  struct Case {
    KeyEvent event;
    Cmd command;
    bool matches;
  } cases[] = {
      {press("s", "m"), Cmd::fileSave, true},
      {press("S", "ms"), Cmd::fileSave, false},
      {press("S", "ms"), Cmd::fileSaveAs, true},
      {press("z", "ma"), Cmd::editUndo, false},
      {press("Z", "msa"), Cmd::editRedo, false},
      {press("=", "m"), Cmd::viewZoomIn, true},
      {press("+", "ms"), Cmd::viewZoomIn, true},
      {press("Delete"), Cmd::editDeleteSelection, true},
      {press("Backspace"), Cmd::editDeleteSelection, true},
      {press("Backspace", "a"), Cmd::editDeleteSelection, false},
      {press("Backspace", "a"), Cmd::editFillSelection, true},
      {press("F2"), Cmd::timelineNextFrame, true},
      {press("ArrowLeft", "a"), Cmd::timelineMoveFrameLeft, true},
      {press("ArrowLeft", "a"), Cmd::timelinePrevFrame, false},
      {press("+"), Cmd::brushSizeUp, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keymap.matches(c.event, c.command), c.matches)
        << keymapCommandId(c.command) << " vs " << c.event.key;
  EXPECT_TRUE(Keymap(Json::object(), KeyPlatform::mac).matches(press("s", "c"), Cmd::fileSave))
      << "Control counts as Mod on macOS too";
}

TEST(Keymap, DisplaysAndAcceleratesThePrimaryBindingOnly) {
  const Json extras = Json::parse(R"({"keymap.file.save": ["F5", "Mod+S"]})");
  const Keymap mac(extras, KeyPlatform::mac);
  const Keymap other(extras, KeyPlatform::other);
  struct Case {
    Cmd command;
    const char* mac;
    const char* other;
    const char* accelerator;
  } cases[] = {
      {Cmd::viewZoomIn, "⌘=", "Ctrl+=", "CmdOrCtrl+="},
      {Cmd::editDeleteSelection, "⌫", "Backspace", "Backspace"},
      {Cmd::fileSaveAs, "⇧⌘S", "Ctrl+Shift+S", "CmdOrCtrl+Shift+S"},
      {Cmd::fileSave, "F5", "F5", "F5"},
      {Cmd::layerClip, "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mac.display(c.command), c.mac) << keymapCommandId(c.command);
    EXPECT_EQ(other.display(c.command), c.other) << keymapCommandId(c.command);
    EXPECT_EQ(mac.accelerator(c.command), c.accelerator) << keymapCommandId(c.command);
  }
}

}  // namespace
}  // namespace zek
