#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/keymap/key_combo.hpp"

namespace zek {

enum class KeyPlatform { mac, other };

// "mac" when the platform's name begins with "Mac", else "other".
KeyPlatform keyPlatformFromName(std::string_view name);
// The platform this program was built for.
KeyPlatform currentKeyPlatform();

// A binding as the user reads it: "⇧⌘S" on macOS, "Ctrl+Shift+S" elsewhere; the arrows as
// arrows, Backspace as "⌫" on macOS and by its name elsewhere. An unparsable binding is shown
// as it stands.
std::string formatKeyCombo(std::string_view binding, KeyPlatform platform);

// A text's key hints as the platform names the keys. The texts write modifiers and keys as the
// Mac's symbols ("⌘⌥-drag duplicates", "⌥click: out", "press ⌘B", "⌥⌫", "↩"); on macOS they
// stay, elsewhere a run of modifiers reads as `formatKeyCombo` shows a binding, joined to a key
// or word that follows at once by "+" ("Ctrl+Alt-drag duplicates", "Alt+click: out", "press
// Ctrl+B"), and the keys ⌫ ⌦ ↩ ⎋ ⇥ read by their names ("Alt+Backspace", "Enter"; the arrows
// stay arrows).
std::string platformKeyText(std::string_view text, KeyPlatform platform);

// A binding as native menu accelerator text ("CmdOrCtrl+Shift+S").
std::string keyComboToAccelerator(std::string_view binding);

// Keys that a captured binding may not use: Space, Enter, Escape and Tab.
std::span<const std::string_view> reservedCaptureKeys();

// The binding a key press stands for when the user records a shortcut, or nothing for bare
// modifiers, the reserved keys and any press with Alt.
std::optional<std::string> keyComboFromEvent(const KeyEvent& event);

}  // namespace zek
