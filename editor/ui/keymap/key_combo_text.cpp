#include "ui/keymap/key_combo_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace zek {
namespace {

// The keys a binding shows as a glyph: the arrows everywhere, Backspace on macOS only.
struct KeyGlyph {
  std::string_view key;
  std::string_view shown;
  bool macOnly;
};
constexpr std::array<KeyGlyph, 5> kKeyGlyphs{{
    {"ArrowLeft", "←", false},
    {"ArrowRight", "→", false},
    {"ArrowUp", "↑", false},
    {"ArrowDown", "↓", false},
    {"Backspace", "⌫", true},
}};

// The Mac's glyphs of keys that texts may write, and what the keys are called elsewhere.
struct GlyphName {
  std::string_view glyph;
  std::string_view name;
};
constexpr std::array<GlyphName, 5> kGlyphNames{{
    {"⌫", "Backspace"},
    {"⌦", "Delete"},
    {"↩", "Enter"},
    {"⎋", "Esc"},
    {"⇥", "Tab"},
}};

// The space bar's key name is a single space.
constexpr std::array<std::string_view, 4> kReservedKeys{{" ", "Enter", "Escape", "Tab"}};
constexpr std::array<std::string_view, 5> kBareModifiers{
    {"Shift", "Meta", "Control", "Alt", "CapsLock"}};

std::string upperIfOneCharacter(std::string key) {
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

std::string shownKey(const std::string& key, KeyPlatform platform) {
  if (key.size() == 1) return upperIfOneCharacter(key);
  for (const auto& g : kKeyGlyphs)
    if (g.key == key && (platform == KeyPlatform::mac || !g.macOnly)) return std::string(g.shown);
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

// The modifier symbols of the Mac, each with its bit in a run.
struct ModifierSymbol {
  std::string_view symbol;
  int bit;
};
constexpr int kCtrl = 1, kAlt = 2, kShift = 4;
constexpr std::array<ModifierSymbol, 4> kModifierSymbols{
    {{"⌘", kCtrl}, {"⌃", kCtrl}, {"⌥", kAlt}, {"⇧", kShift}}};

int modifierAt(std::string_view text, std::size_t at, std::size_t& length) {
  for (const auto& m : kModifierSymbols)
    if (text.substr(at).starts_with(m.symbol)) {
      length = m.symbol.size();
      return m.bit;
    }
  return 0;
}

const GlyphName* glyphAt(std::string_view text, std::size_t at) {
  for (const auto& g : kGlyphNames)
    if (text.substr(at).starts_with(g.glyph)) return &g;
  return nullptr;
}

// The code point of the UTF-8 sequence at `at` (0 for a broken one).
char32_t codePointAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const unsigned c = byte(at);
  if (c < 0x80) return c;
  const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra == 0) return 0;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(at + k) & 0x3F);
  }
  return cp;
}

// Whether what starts at `at` is a key or a word the modifiers hold down with it: a letter or
// digit (Latin, kana, kanji, full-width), or a key's glyph. Spaces and punctuation ("-drag",
// ": out", "（") are not.
bool keyFollows(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  for (const auto& g : kKeyGlyphs)
    if (text.substr(at).starts_with(g.shown)) return true;
  for (const auto& g : kGlyphNames)
    if (text.substr(at).starts_with(g.glyph)) return true;
  const char32_t c = codePointAt(text, at);
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
  return (c >= 0xC0 && c <= 0x24F) || (c >= 0x3040 && c <= 0x30FF) ||
         (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF10 && c <= 0xFF19) ||
         (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A) ||
         (c >= 0xFF66 && c <= 0xFF9F);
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
  const std::string key = shownKey(combo->key, platform);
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

std::string platformKeyText(std::string_view text, KeyPlatform platform) {
  if (platform == KeyPlatform::mac) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    int run = 0;
    for (int bit; (bit = modifierAt(text, i, length)) != 0; i += length) run |= bit;
    if (run == 0) {
      if (const GlyphName* g = glyphAt(text, i)) {
        out += g->name;
        i += g->glyph.size();
      } else {
        out += text[i++];
      }
      continue;
    }
    const std::string names = joinParts(
        {{(run & kCtrl) != 0, "Ctrl"}, {(run & kAlt) != 0, "Alt"}, {(run & kShift) != 0, "Shift"}});
    // "⌘/Ctrl+wheel" names one key twice once the symbol reads as its name.
    if (text.substr(i).starts_with("/" + names)) {
      out += names;
      i += 1 + names.size();
      continue;
    }
    out += names;
    if (keyFollows(text, i)) out += '+';
  }
  return out;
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
