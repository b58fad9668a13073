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

// A binding as the user reads it: "⇧⌘S" on macOS, "Ctrl+Shift+S" elsewhere. An unparsable
// binding is shown as it stands.
std::string formatKeyCombo(std::string_view binding, KeyPlatform platform);

// A binding as native menu accelerator text ("CmdOrCtrl+Shift+S").
std::string keyComboToAccelerator(std::string_view binding);

// Keys that a captured binding may not use: Space, Enter, Escape and Tab.
std::span<const std::string_view> reservedCaptureKeys();

// The binding a key press stands for when the user records a shortcut, or nothing for bare
// modifiers, the reserved keys and any press with Alt.
std::optional<std::string> keyComboFromEvent(const KeyEvent& event);

}  // namespace zek
