#include "ui/keymap/key_combo_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace zek {
namespace {

struct KeyGlyph {
  std::string_view key;
  std::string_view shown;
};
constexpr std::array<KeyGlyph, 5> kKeyGlyphs{{
    {"ArrowLeft", "←"},
    {"ArrowRight", "→"},
    {"ArrowUp", "↑"},
    {"ArrowDown", "↓"},
    {"Backspace", "⌫"},
}};

// The space bar's key name is a single space.
constexpr std::array<std::string_view, 4> kReservedKeys{{" ", "Enter", "Escape", "Tab"}};
constexpr std::array<std::string_view, 5> kBareModifiers{
    {"Shift", "Meta", "Control", "Alt", "CapsLock"}};

std::string upperIfOneCharacter(std::string key) {
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

std::string shownKey(const std::string& key) {
  if (key.size() == 1) return upperIfOneCharacter(key);
  for (const auto& g : kKeyGlyphs)
    if (g.key == key) return std::string(g.shown);
  return key;
}

// Joins the named parts that are present with "+".
std::string joinParts(std::initializer_list<std::pair<bool, std::string_view>> parts) {
  std::string out;
  for (const auto& [present, text] : parts) {
    if (!present) continue;
    if (!out.empty()) out += '+';
    out += text;
  }
  return out;
}

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

KeyPlatform keyPlatformFromName(std::string_view name) {
  return name.starts_with("Mac") ? KeyPlatform::mac : KeyPlatform::other;
}

KeyPlatform currentKeyPlatform() {
#ifdef __APPLE__
  return KeyPlatform::mac;
#else
  return KeyPlatform::other;
#endif
}

std::string formatKeyCombo(std::string_view binding, KeyPlatform platform) {
  const auto combo = parseKeyCombo(binding);
  if (!combo) return std::string(binding);
  const std::string key = shownKey(combo->key);
  if (platform == KeyPlatform::mac) {
    std::string out;
    if (combo->alt) out += "⌥";
    if (combo->shift) out += "⇧";
    if (combo->mod) out += "⌘";
    return out + key;
  }
  return joinParts(
      {{combo->mod, "Ctrl"}, {combo->alt, "Alt"}, {combo->shift, "Shift"}, {true, key}});
}

std::string keyComboToAccelerator(std::string_view binding) {
  const auto combo = parseKeyCombo(binding);
  if (!combo) return std::string(binding);
  const std::string key = upperIfOneCharacter(combo->key);
  return joinParts(
      {{combo->mod, "CmdOrCtrl"}, {combo->alt, "Alt"}, {combo->shift, "Shift"}, {true, key}});
}

std::span<const std::string_view> reservedCaptureKeys() {
  return kReservedKeys;
}

std::optional<std::string> keyComboFromEvent(const KeyEvent& event) {
  if (contains(kBareModifiers, event.key) || contains(kReservedKeys, event.key) || event.alt)
    return std::nullopt;
  const bool letter = isLetterKey(event.key);
  std::string text;
  if (letter && event.shift) text += "Shift+";
  if (event.ctrl || event.meta) text += "Mod+";
  text += letter ? upperIfOneCharacter(event.key) : event.key;
  if (!parseKeyCombo(text)) return std::nullopt;
  return text;
}

}  // namespace zek
