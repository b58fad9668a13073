#pragma once
#include <string>
#include <string_view>

#include "ui/keymap/key_combo.hpp"

namespace zek::testing {

// A key press; modifier letters: c = Control, m = Meta (Command), s = Shift, a = Alt.
inline KeyEvent press(std::string key, std::string_view mods = "") {
  KeyEvent e;
  e.key = std::move(key);
  e.ctrl = mods.find('c') != std::string_view::npos;
  e.meta = mods.find('m') != std::string_view::npos;
  e.shift = mods.find('s') != std::string_view::npos;
  e.alt = mods.find('a') != std::string_view::npos;
  return e;
}

}  // namespace zek::testing
