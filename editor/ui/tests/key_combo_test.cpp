#include <gtest/gtest.h>

#include "ui/testing/key_press.hpp"
#include "ui/keymap/key_combo.hpp"
#include "ui/keymap/key_combo_text.hpp"

namespace zek {
namespace {

TEST(KeyCombo, ParsesModifiersInAnyOrderAndThePlusKey) {
  struct Case {
    const char* text;
    std::optional<KeyCombo> combo;
  } cases[] = {
      {"P", KeyCombo{false, false, false, "P"}},
      {"Shift+Mod+S", KeyCombo{true, true, false, "S"}},
      {"Mod+Shift+S", KeyCombo{true, true, false, "S"}},
      {"Alt+ArrowLeft", KeyCombo{false, false, true, "ArrowLeft"}},
      {"Mod+,", KeyCombo{true, false, false, ","}},
      {"+", KeyCombo{false, false, false, "+"}},
      {"Mod++", KeyCombo{true, false, false, "+"}},
      {"Shift+Alt++", KeyCombo{false, true, true, "+"}},
      {"Mod+", std::nullopt},
      {"", std::nullopt},
      {"Ctrl+S", std::nullopt},
      {"mod+S", std::nullopt},
      {"Mod++S", std::nullopt},
      {"+S", std::nullopt},
      {"Mod+Shift+", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseKeyCombo(c.text), c.combo) << '"' << c.text << '"';
}

using testing::press;

TEST(KeyCombo, MatchingTreatsCommandAndControlAlikeAndShiftOnlyForLetters) {
  struct Case {
    const char* binding;
    KeyEvent event;
    bool matches;
  } cases[] = {
      {"Mod+S", press("s", "m"), true},
      {"Mod+S", press("s", "c"), true},
      {"Mod+S", press("s", "cm"), true},
      {"Mod+S", press("S", "ms"), false},
      {"Shift+Mod+S", press("s", "m"), false},
      {"Shift+Mod+S", press("S", "ms"), true},
      {"Shift+Mod+Z", press("Z", "msa"), false},
      {"Mod+Z", press("z", "ma"), false},
      {"Mod+Z", press("z"), false},
      {"P", press("p"), true},
      {"P", press("P", "s"), false},
      {"P", press("p", "c"), false},
      {"Shift+I", press("I", "s"), true},
      {"Mod+=", press("=", "m"), true},
      {"Mod+=", press("=", "ms"), true},
      {"Mod++", press("+", "cs"), true},
      {"+", press("+", "s"), true},
      {"+", press("+"), true},
      {"ArrowLeft", press("ArrowLeft", "s"), true},
      {"Alt+ArrowLeft", press("ArrowLeft"), false},
      {"Alt+ArrowLeft", press("ArrowLeft", "a"), true},
      {"Backspace", press("backspace"), false},
      {"Mod+", press("+", "m"), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keyComboMatches(c.binding, c.event), c.matches)
        << c.binding << " vs " << c.event.key << " ctrl=" << c.event.ctrl
        << " meta=" << c.event.meta << " shift=" << c.event.shift << " alt=" << c.event.alt;
}

TEST(KeyCombo, DisplayAndAcceleratorPerPlatform) {
  struct Case {
    const char* binding;
    const char* mac;
    const char* other;
    const char* accelerator;
  } cases[] = {
      {"Shift+Mod+S", "⇧⌘S", "Ctrl+Shift+S", "CmdOrCtrl+Shift+S"},
      {"Mod+=", "⌘=", "Ctrl+=", "CmdOrCtrl+="},
      {"Mod++", "⌘+", "Ctrl++", "CmdOrCtrl++"},
      {"Alt+Shift+Mod+a", "⌥⇧⌘A", "Ctrl+Alt+Shift+A", "CmdOrCtrl+Alt+Shift+A"},
      {"Alt+Backspace", "⌥⌫", "Alt+⌫", "Alt+Backspace"},
      {"ArrowLeft", "←", "←", "ArrowLeft"},
      {"ArrowRight", "→", "→", "ArrowRight"},
      {"ArrowUp", "↑", "↑", "ArrowUp"},
      {"ArrowDown", "↓", "↓", "ArrowDown"},
      {"Delete", "Delete", "Delete", "Delete"},
      {"F1", "F1", "F1", "F1"},
      {"Mod+,", "⌘,", "Ctrl+,", "CmdOrCtrl+,"},
      {"Mod+", "Mod+", "Mod+", "Mod+"},
      {"Hyper+K", "Hyper+K", "Hyper+K", "Hyper+K"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatKeyCombo(c.binding, KeyPlatform::mac), c.mac) << c.binding;
    EXPECT_EQ(formatKeyCombo(c.binding, KeyPlatform::other), c.other) << c.binding;
    EXPECT_EQ(keyComboToAccelerator(c.binding), c.accelerator) << c.binding;
  }
  EXPECT_EQ(keyPlatformFromName("MacIntel"), KeyPlatform::mac);
  EXPECT_EQ(keyPlatformFromName("Linux x86_64"), KeyPlatform::other);
  EXPECT_EQ(keyPlatformFromName("mac"), KeyPlatform::other);
}

TEST(KeyCombo, CapturingAPressGivesABindingOrNothing) {
  struct Case {
    KeyEvent event;
    std::optional<std::string> binding;
  } cases[] = {
      {press("k", "ms"), "Shift+Mod+K"},
      {press("K", "cs"), "Shift+Mod+K"},
      {press("k"), "K"},
      {press("ArrowLeft", "s"), "ArrowLeft"},
      {press("+", "s"), "+"},
      {press("+", "ms"), "Mod++"},
      {press("=", "c"), "Mod+="},
      {press("F2"), "F2"},
      {press("Backspace", "a"), std::nullopt},
      {press("k", "ma"), std::nullopt},
      {press("Shift", "s"), std::nullopt},
      {press("Meta", "m"), std::nullopt},
      {press("Control", "c"), std::nullopt},
      {press("Alt", "a"), std::nullopt},
      {press("CapsLock"), std::nullopt},
      {press(" "), std::nullopt},
      {press("Enter", "m"), std::nullopt},
      {press("Escape"), std::nullopt},
      {press("Tab", "s"), std::nullopt},
      {press(""), std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keyComboFromEvent(c.event), c.binding) << '"' << c.event.key << '"';
}

}  // namespace
}  // namespace zek
