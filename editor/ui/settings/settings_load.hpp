#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/util/json.hpp"

namespace zek {

// The settings in memory: `values` holds every setting, `extras` every other key that was
// read, kept as it was (shortcut overrides above all).
struct SettingsState {
  Json values = Json::object();
  Json extras = Json::object();
  bool operator==(const SettingsState&) const = default;
};

// The text of a settings file as an object. `damaged` is set when there was a non-empty
// text that is not a JSON object (unparsable, null, a list, a number ...).
struct ParsedSettings {
  Json object = Json::object();
  bool damaged = false;
};
ParsedSettings parseSettingsText(const std::optional<std::string>& text);

// Adopts the colour-picker mode kept by earlier versions when the object has none and the
// value is a valid mode. Answers whether a legacy value was present at all.
bool migratePickerMode(Json& object, const std::optional<std::string>& legacy);

// Older key names and the keys that replace them.
struct LegacySettingKey {
  std::string_view from;
  std::string_view to;
};
std::span<const LegacySettingKey> legacySettingKeys();

// Moves each legacy key to its new name (an existing new key wins) and drops the old one.
void migrateSettingKeys(Json& object);

// Stores "auto" for a colour setting that spells out its own built-in colour.
void collapseDefaultColors(Json& object);

// Defaults overlaid by every valid setting of `object`; other keys become extras.
SettingsState validateSettings(const Json& object);

}  // namespace zek
