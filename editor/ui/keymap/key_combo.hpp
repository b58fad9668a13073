#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zek {

// A key binding's parts. The binding text is modifiers and the key joined by "+"
// ("Shift+Mod+S", "Alt+ArrowLeft", "Mod++"); Mod is Command on macOS, Control elsewhere.
struct KeyCombo {
  bool mod = false;
  bool shift = false;
  bool alt = false;
  std::string key;
  bool operator==(const KeyCombo&) const = default;
};

// A key press as the interface reports it: the key's name (the character a printing key
// types, "a", "A", "+", " ", or the key's own name, "ArrowLeft", "Backspace") and the
// modifiers held.
struct KeyEvent {
  std::string key;
  bool ctrl = false;
  bool meta = false;
  bool shift = false;
  bool alt = false;
};

std::optional<KeyCombo> parseKeyCombo(std::string_view binding);

// A single ASCII letter.
bool isLetterKey(std::string_view key);

// Command or Control counts as Mod. Letters compare without case and with Shift; other keys
// compare exactly and ignore Shift (so "Mod+=" matches with Shift held).
bool keyComboMatches(std::string_view binding, const KeyEvent& event);

}  // namespace zek
