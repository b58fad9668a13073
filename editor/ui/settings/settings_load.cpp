/*
 * Turns the text of a settings file into a checked SettingsState. Each step works on the object
 * from parseSettingsText: the two migrations bring in older values, collapseDefaultColors shortens
 * colours to "auto", and validateSettings sorts the result into values and extras. Key renaming
 * has to come before the last two, as they know only the current names.
 */
#include "ui/settings/settings_load.hpp"

#include <array>
#include <cctype>

#include "core/util/json.hpp"
#include "ui/settings/settings_schema.hpp"

namespace zek {
namespace {

constexpr std::array<LegacySettingKey, 8> kLegacyKeys{{
    {"guide.iso.tileW", "iso.guide.tileW"},
    {"guide.iso.ratioW", "iso.guide.ratioW"},
    {"guide.iso.ratioH", "iso.guide.ratioH"},
    {"guide.iso.color", "iso.guide.color"},
    {"guide.iso.minZoom", "iso.guide.minZoom"},
    {"guide.iso.lineMode", "iso.snap.mode"},
    {"guide.iso.linePattern", "iso.snap.pattern"},
    {"guide.iso.snapDegrees", "iso.snap.degrees"},
}};

std::string lowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

ParsedSettings parseSettingsText(const std::optional<std::string>& text) {
  ParsedSettings out;
  if (!text || text->empty()) return out;
  Json parsed = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_object())
    out.object = std::move(parsed);
  else
    out.damaged = true;  // also covers parse failures, which come back as "discarded"
  return out;
}

bool migratePickerMode(Json& object, const std::optional<std::string>& legacy) {
  if (!legacy) return false;
  const Json value = *legacy;
  // A mode already in the object wins, and an invalid legacy value is ignored, yet both still
  // answer true so the caller can drop the old entry. findSetting's result is used unchecked, so
  // the schema must keep its "picker.mode" entry.
  if (!object.contains("picker.mode") && findSetting("picker.mode")->validate(value))
    object["picker.mode"] = value;
  return true;
}

std::span<const LegacySettingKey> legacySettingKeys() {
  return kLegacyKeys;
}

void migrateSettingKeys(Json& object) {
  for (const auto& legacy : kLegacyKeys) {
    const std::string from(legacy.from);
    auto it = object.find(from);
    if (it == object.end()) continue;
    const std::string to(legacy.to);
    if (!object.contains(to)) object[to] = *it;
    object.erase(from);
  }
}

void collapseDefaultColors(Json& object) {
  for (const auto& c : autoColorDefaults()) {
    auto it = object.find(std::string(c.key));
    // Letter case is ignored, but a written-out alpha is not: for checker.color2 "#FFFFFF" becomes
    // "auto" and "#ffffffff" stays.
    if (it != object.end() && it->is_string() && lowerAscii(it->get<std::string>()) == c.color)
      *it = "auto";
  }
}

SettingsState validateSettings(const Json& object) {
  SettingsState state;
  state.values = defaultSettings();
  for (const auto& [key, value] : object.items()) {
    // A known key with an invalid value goes to neither part: its default stays and the stored
    // value is dropped.
    const SettingSpec* spec = findSetting(key);
    if (!spec) {
      state.extras[key] = value;
    } else if (spec->validate(value)) {
      // Integral numbers are kept as integers, so 16.0 in a file is 16 from here on.
      if (value.is_number_float())
        state.values[key] = static_cast<std::int64_t>(value.get<double>());
      else
        state.values[key] = value;
    }
  }
  return state;
}

}  // namespace zek
