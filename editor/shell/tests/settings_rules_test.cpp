// The settings dialog's rules: number and colour commits, the shortcut conflict check,
// captures and presets, and what each category's reset restores.
#include <gtest/gtest.h>

#include "core/util/json.hpp"
#include "shell/settings/agent_setup.hpp"
#include "shell/settings/settings_rules.hpp"
#include "ui/testing/settings_fakes.hpp"

namespace zek {
namespace {

using testing::ManualTimer;
using testing::MemoryStorage;

TEST(SettingsRules, NumberFieldsRoundAndClampOnCommitAndStoreOnlyInRangeWhileTyping) {
  struct Case {
    const char* text;
    std::optional<int> commit, typing;
  };
  const Case cases[] = {
      {"5", 10, std::nullopt},    {"150", 100, std::nullopt}, {"50", 50, 50},
      {"", 10, std::nullopt},     {"  ", 10, std::nullopt},   {"abc", std::nullopt, std::nullopt},
      {"20.5", 21, std::nullopt}, {"1e2", 100, 100},          {"inf", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberFieldValue(c.text, 10, 100), c.commit) << c.text;
    EXPECT_EQ(numberWhileTyping(c.text, 10, 100), c.typing) << c.text;
  }
  EXPECT_EQ(numberFieldValue("-2.5", -5, 5), -2) << "halves go up";
}

TEST(SettingsRules, ColourFieldsTakeSixOrEightHexDigits) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"FFAA00", "#ffaa00"},     {" #FFaa0080 ", "#ffaa0080"}, {"#ffaa0", std::nullopt},
      {"ffaa00f", std::nullopt}, {"red", std::nullopt},        {"", std::nullopt},
  };
  for (const auto& [text, stored] : cases) EXPECT_EQ(committedColorText(text), stored) << text;
}

TEST(SettingsRules, ConflictsNameTheOtherCommandOfTheFirstSharedBinding) {
  KeymapBindings bindings = defaultKeymap();
  auto at = [](KeymapCommand c) { return static_cast<std::size_t>(c); };
  EXPECT_EQ(keymapConflicts(bindings)[at(KeymapCommand::toolPen)], std::nullopt);
  bindings[at(KeymapCommand::toolFill)] = {"P"};
  const auto conflicts = keymapConflicts(bindings);
  EXPECT_EQ(conflicts[at(KeymapCommand::toolFill)], KeymapCommand::toolPen);
  EXPECT_EQ(conflicts[at(KeymapCommand::toolPen)], KeymapCommand::toolFill);
  bindings[at(KeymapCommand::toolEraser)] = {"X", "P"};
  EXPECT_EQ(keymapConflicts(bindings)[at(KeymapCommand::toolPen)], KeymapCommand::toolEraser)
      << "the first other command that has the binding, in command order (the eraser comes "
         "before the fill)";
}

TEST(SettingsRules, CapturesPutTheNewBindingFirstAndDefaultsRemoveTheOverride) {
  EXPECT_EQ(capturedBindings({"Backspace", "Delete"}, "Delete"),
            std::vector<std::string>{"Delete"});
  EXPECT_EQ(capturedBindings({"E"}, "Mod+K"), std::vector<std::string>{"Mod+K"});
  EXPECT_EQ(capturedBindings({"A", "B", "C"}, "D"), (std::vector<std::string>{"D", "B", "C"}));
  EXPECT_EQ(keymapOverride(KeymapCommand::toolEraser, {"Mod+K"}),
            ExtrasPatch::value_type("keymap.tool.eraser", Json::array({"Mod+K"})));
  EXPECT_EQ(keymapOverride(KeymapCommand::toolEraser, {"E"}),
            ExtrasPatch::value_type("keymap.tool.eraser", std::nullopt));
}

TEST(SettingsRules, PresetsStoreOnlyWhatDiffersFromTheDefaults) {
  std::vector<std::pair<std::string, Json>> stored;
  for (const auto& [key, value] : keymapPresetPatch("aseprite"))
    if (value) stored.emplace_back(key, *value);
  EXPECT_EQ(stored,
            (std::vector<std::pair<std::string, Json>>{{"keymap.tool.pen", Json::array({"B"})},
                                                       {"keymap.tool.fill", Json::array({"G"})}}));
  const ExtrasPatch zek = keymapPresetPatch("zek");
  EXPECT_EQ(zek.size(), kKeymapCommandCount);
  for (const auto& [key, value] : zek) EXPECT_FALSE(value) << key;
}

TEST(SettingsRules, AResetRestoresOnlyItsCategory) {
  MemoryStorage storage;
  storage.text =
      R"({"tile.dim": 40, "iso.guide.tileW": 32, "picker.mode": "rgb", "keymap.tool.pen": ["B"]})";
  ManualTimer timer;
  SettingsStore store(storage, timer);
  store.load();
  resetSettingsCategory(store, "display");
  EXPECT_EQ(store.setting("tile.dim"), 100);
  EXPECT_EQ(store.setting("iso.guide.tileW"), 32);
  EXPECT_TRUE(store.extras().contains("keymap.tool.pen"));
  resetSettingsCategory(store, "keymap");
  EXPECT_FALSE(store.extras().contains("keymap.tool.pen"));
  EXPECT_EQ(store.setting("picker.mode"), "rgb");
  resetSettingsCategory(store, "color");
  EXPECT_EQ(store.setting("picker.mode"), "okhsl");
  EXPECT_FALSE(findSettingsCategory("agent")->resettable);
}

TEST(AgentSetup, TheSnippetsUseTheBoundEndpointOrTheDefault) {
  const AgentSnippets fallback = agentSnippets(std::nullopt);
  EXPECT_EQ(fallback.url, "http://127.0.0.1:20514/mcp");
  EXPECT_EQ(fallback.claudeCommand,
            "claude mcp add --scope user --transport http zekeditor http://127.0.0.1:20514/mcp");
  EXPECT_EQ(fallback.vscodeLink.rfind("vscode:mcp/install?%7B%22name%22%3A%22zekeditor%22", 0), 0u)
      << fallback.vscodeLink;
  EXPECT_EQ(fallback.vscodeLink,
            "vscode:mcp/"
            "install?%7B%22name%22%3A%22zekeditor%22%2C%22type%22%3A%22http%22%2C%22url%22%3A%"
            "22http%3A%2F%2F127.0.0.1%3A20514%2Fmcp%22%7D");
  // {"url":"http://127.0.0.1:20514/mcp"} in Base64 with padding.
  EXPECT_EQ(fallback.cursorLink.substr(fallback.cursorLink.find("/mcp/install?")),
            "/mcp/install?name=zekeditor&config=eyJ1cmwiOiJodHRwOi8vMTI3LjAuMC4xOjIwNTE0L21jcCJ9");
  EXPECT_EQ(fallback.cursorLink.rfind("cursor://", 0), 0u);

  const auto bound = mcpEndpointFromJson({{"defaultPort", false},
                                          {"dev", true},
                                          {"port", 20517},
                                          {"url", "http://127.0.0.1:20517/mcp"}});
  ASSERT_TRUE(bound);
  const AgentSnippets s = agentSnippets(bound);
  EXPECT_EQ(
      s.claudeCommand,
      "claude mcp add --scope user --transport http zekeditor-dev http://127.0.0.1:20517/mcp");
  EXPECT_NE(s.vscodeLink.find("20517"), std::string::npos);
  EXPECT_FALSE(mcpEndpointFromJson(nullptr));
  EXPECT_EQ(percentEncode("a-_.!~*'()b /é"), "a-_.!~*'()b%20%2F%C3%A9");
}

}  // namespace
}  // namespace zek
