#pragma once
// The settings dialog's rules, apart from its widgets: the categories and what each one's
// reset restores, how number and colour fields commit what was typed, and the shortcut
// editor's conflict check, capture and presets.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/keymap/keymap.hpp"
#include "ui/settings/settings_store.hpp"

namespace zek {

struct SettingsCategory {
  std::string_view id;  // "display", "input", "iso", "keymap", "color", "agent"
  std::string_view labelKey;
  std::vector<std::string_view> resetKeys;  // the settings its reset restores
  bool resetsKeymap = false;                // its reset removes every shortcut override
  bool resettable = true;                   // the reset button is shown
};

// The six categories in navigation order.
std::span<const SettingsCategory> settingsCategories();
const SettingsCategory* findSettingsCategory(std::string_view id);

// Restores the category's settings (or the shortcuts) to their defaults.
void resetSettingsCategory(SettingsStore& store, std::string_view id);

// A number field's text as its setting would take it: the number rounded (halves up) and
// clamped to min..max; blank text counts as 0; none for text that is no finite number.
std::optional<int> numberFieldValue(std::string_view text, int min, int max);
// The number typed so far when it may be stored while typing: a whole number inside
// min..max. Anything else waits for the commit, which clamps.
std::optional<int> numberWhileTyping(std::string_view text, int min, int max);

// A colour field's text on commit: trimmed, lower-cased and prefixed with "#" when it lacks
// one; stored only when it is then "#" and 6 or 8 hexadecimal digits.
std::optional<std::string> committedColorText(std::string_view text);

// For each command, the other command that shares one of its bindings (the first binding
// shared with anyone, then the first other command having it), or none.
std::array<std::optional<KeymapCommand>, kKeymapCommandCount> keymapConflicts(
    const KeymapBindings& bindings);

// The command's bindings after a capture: the captured one first, then the current ones
// after the first without it.
std::vector<std::string> capturedBindings(const std::vector<std::string>& current,
                                          const std::string& captured);

// The override entry that stores `bindings` for the command: removed when they equal its
// defaults.
ExtrasPatch::value_type keymapOverride(KeymapCommand command,
                                       const std::vector<std::string>& bindings);
// One patch for all 64 commands: a preset's lists ("zek" removes every override).
ExtrasPatch keymapPresetPatch(std::string_view presetId);
// Whether any binding is a bare function key ("F1" … "F24"), of which macOS needs telling.
bool hasBareFunctionKey(const KeymapBindings& bindings);

}  // namespace zek
