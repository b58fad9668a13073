#pragma once
#include <QKeyEvent>

#include "ui/keymap/key_combo.hpp"

namespace zek {

// The keymap's name of a Qt key ("a" or "A" by Shift, "ArrowLeft", "+", " ") from the
// key code alone, never from the event's text, so Ctrl+S reads as "s" and not as a
// control character.
std::string keyNameFromQt(int key, Qt::KeyboardModifiers modifiers);

// A key press as the shortcut map reads it. On macOS Qt reports Command as Control; the
// event's `meta` is Command there and `ctrl` is the Control key.
KeyEvent keyEventFromQt(const QKeyEvent& event);

}  // namespace zek
