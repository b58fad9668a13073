#include <gtest/gtest.h>

#include "ui/keymap/key_combo.hpp"
#include "ui/keymap/key_combo_text.hpp"
#include "ui/testing/key_press.hpp"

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
      {"Alt+Backspace", "⌥⌫", "Alt+Backspace", "Alt+Backspace"},
      {"Mod+Backspace", "⌘⌫", "Ctrl+Backspace", "CmdOrCtrl+Backspace"},
      {"Enter", "Enter", "Enter", "Enter"},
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

// Key hints inside texts read as the platform names the keys: the Mac keeps the symbols,
// elsewhere a run of them reads like a shown binding, joined by "+" to a key or word after it.
TEST(KeyCombo, KeyHintsInTextsNameTheKeysAsThePlatformDoes) {
  struct Case {
    const char* text;
    const char* other;
  } cases[] = {
      {"Drag to move · ⌘⌥-drag duplicates · arrows nudge 1px",
       "Drag to move · Ctrl+Alt-drag duplicates · arrows nudge 1px"},
      {"click: in / ⌥click: out / hold Z or ⌘Space: temporary",
       "click: in / Alt+click: out / hold Z or Ctrl+Space: temporary"},
      {"select an area and press ⌘B", "select an area and press Ctrl+B"},
      {"⇧ drag: add / ⌥: subtract / ⇧⌥: intersect",
       "Shift drag: add / Alt: subtract / Alt+Shift: intersect"},
      // The order of a shown binding, whatever the text's order.
      {"Use ⌥⌘Z to step back and ⇧⌘Z to step forward",
       "Use Ctrl+Alt+Z to step back and Ctrl+Shift+Z to step forward"},
      {"⌘⌥ drag: duplicate / ⌘click: grab", "Ctrl+Alt drag: duplicate / Ctrl+click: grab"},
      {"Other tools and ⇧+right-click", "Other tools and Shift+right-click"},
      {"Scroll (⌘/Ctrl+wheel zooms)", "Scroll (Ctrl+wheel zooms)"},
      {"undoable with ⌘Z).", "undoable with Ctrl+Z)."},
      {"⌥⌫", "Alt+Backspace"},
      // The keys' glyphs by the keys' names, the arrows as they are.
      {"↩ commits · ⎋ cancels · ⇥ next · ⌦ deletes · ⌫ erases",
       "Enter commits · Esc cancels · Tab next · Delete deletes · Backspace erases"},
      {"⇧⇥ back / ⌘↩ stamp / ←→ nudge", "Shift+Tab back / Ctrl+Enter stamp / ←→ nudge"},
      // Japanese words after the keys, and full-width punctuation that is not one.
      {"⌘⌥ドラッグで複製", "Ctrl+Alt+ドラッグで複製"},
      {"選択範囲に追加（⇧ドラッグ）", "選択範囲に追加（Shift+ドラッグ）"},
      {"範囲を選択して ⌘B で作成", "範囲を選択して Ctrl+B で作成"},
      {"⇧ 追加 · ⌥ 削除", "Shift 追加 · Alt 削除"},
      {"（⌥）", "（Alt）"},
      // Nothing to name.
      {"Recordings stay on this Mac only", "Recordings stay on this Mac only"},
      {"", ""},
      {"⌘", "Ctrl"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platformKeyText(c.text, KeyPlatform::other), c.other) << c.text;
    EXPECT_EQ(platformKeyText(c.text, KeyPlatform::mac), c.text);
  }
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
