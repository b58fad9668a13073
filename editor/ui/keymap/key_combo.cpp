#include "ui/keymap/key_combo.hpp"

#include <cctype>

namespace zek {
namespace {

bool applyModifier(std::string_view part, KeyCombo& combo) {
  if (part == "Mod")
    combo.mod = true;
  else if (part == "Shift")
    combo.shift = true;
  else if (part == "Alt")
    combo.alt = true;
  else
    return false;
  return true;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::optional<KeyCombo> parseKeyCombo(std::string_view binding) {
  KeyCombo combo;
  std::string_view modifiers;
  if (!binding.empty() && binding.back() == '+') {
    combo.key = "+";
    modifiers = binding.substr(0, binding.size() - 1);
    if (!modifiers.empty()) {
      if (modifiers.back() != '+') return std::nullopt;  // "Mod+" has no key
      modifiers.remove_suffix(1);
    }
  } else {
    const auto last = binding.rfind('+');
    if (last == std::string_view::npos) {
      combo.key = std::string(binding);
    } else {
      combo.key = std::string(binding.substr(last + 1));
      modifiers = binding.substr(0, last);
      if (modifiers.empty()) return std::nullopt;  // "+A"
    }
  }
  if (combo.key.empty()) return std::nullopt;
  while (!modifiers.empty()) {
    const auto plus = modifiers.find('+');
    if (!applyModifier(modifiers.substr(0, plus), combo)) return std::nullopt;
    if (plus == std::string_view::npos) break;
    modifiers.remove_prefix(plus + 1);
    if (modifiers.empty()) return std::nullopt;  // "Shift++A" and the like
  }
  return combo;
}

bool isLetterKey(std::string_view key) {
  return key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'));
}

bool keyComboMatches(std::string_view binding, const KeyEvent& event) {
  const auto combo = parseKeyCombo(binding);
  if (!combo) return false;
  if ((event.ctrl || event.meta) != combo->mod || event.alt != combo->alt) return false;
  if (isLetterKey(combo->key))
    return event.shift == combo->shift && sameIgnoringAsciiCase(event.key, combo->key);
  return event.key == combo->key;
}

}  // namespace zek
