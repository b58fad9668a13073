#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/util/json.hpp"

namespace zek {

// One user preference: its key, its default and the check a stored value must pass.
struct SettingSpec {
  std::string_view key;
  Json defaultValue;
  std::function<bool(const Json&)> validate;
};

// The 37 settings in their fixed order.
std::span<const SettingSpec> settingsSchema();

// The entry of a key, or nullptr when the key is not a setting.
const SettingSpec* findSetting(std::string_view key);

// Every setting with its default, in schema order.
Json defaultSettings();

// The five colour settings that may hold "auto", each with the colour "auto" stands for.
struct AutoColorDefault {
  std::string_view key;
  std::string_view color;
};
std::span<const AutoColorDefault> autoColorDefaults();

// The built-in colour of `key` when `value` is "auto", else the value itself.
std::string resolveAutoColor(std::string_view key, std::string_view value);

// A text of the form "#rrggbb" or "#rrggbbaa", hex digits in either case.
bool isHexColorText(std::string_view text);

}  // namespace zek
