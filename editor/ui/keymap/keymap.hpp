#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/json.hpp"
#include "ui/keymap/key_combo.hpp"
#include "ui/keymap/key_combo_text.hpp"
#include "ui/keymap/keymap_commands.hpp"

namespace zek {

// Bindings per command, indexed by KeymapCommand. The first binding of a command is its
// primary one (shown, and used as the menu accelerator); the others are aliases.
using KeymapBindings = std::array<std::vector<std::string>, kKeymapCommandCount>;

KeymapBindings defaultKeymap();
// "aseprite" gives that preset; any other id gives the defaults ("zek").
KeymapBindings keymapPreset(std::string_view presetId);

// The settings extra that holds a command's override: "keymap." + id.
std::string keymapOverrideKey(KeymapCommand command);

// Defaults with the user's overrides from the settings extras. An override is one binding
// text or a non-empty list of texts, and replaces the defaults only when every binding in it
// parses; anything else is ignored.
KeymapBindings resolveKeymap(const Json& extras);

bool sameCombos(const std::vector<std::string>& a, const std::vector<std::string>& b);

// The resolved shortcuts of one settings state, for one platform.
class Keymap {
 public:
  explicit Keymap(const Json& extras, KeyPlatform platform = currentKeyPlatform());

  const KeymapBindings& bindings() const { return bindings_; }
  const std::vector<std::string>& bindings(KeymapCommand command) const;
  // True when any binding of the command matches the key press.
  bool matches(const KeyEvent& event, KeymapCommand command) const;
  // The primary binding as the platform shows it, or "" without one.
  std::string display(KeymapCommand command) const;
  // The primary binding as menu accelerator text, or "" without one.
  std::string accelerator(KeymapCommand command) const;

 private:
  KeymapBindings bindings_;
  KeyPlatform platform_;
};

}  // namespace zek
