/*
 * Merges a SettingsState into one JSON object, sorts its keys and inserts them in that order into
 * a fresh object, which is then dumped as text.
 */
#include "ui/settings/settings_serialize.hpp"

#include <algorithm>
#include <vector>

#include "core/util/json.hpp"
#include "core/util/json_write.hpp"
#include "core/util/utf16.hpp"

namespace zek {
namespace {}  // namespace

bool utf16KeyLess(std::string_view a, std::string_view b) {
  return toUtf16(a) < toUtf16(b);
}

std::string serializeSettings(const SettingsState& state) {
  // Values go in second, so a setting wins over an extra with the same key.
  Json merged = state.extras;
  for (const auto& [key, value] : state.values.items()) merged[key] = value;

  std::vector<std::string> keys;
  for (const auto& [key, value] : merged.items()) keys.push_back(key);
  std::sort(keys.begin(), keys.end(),
            [](const std::string& a, const std::string& b) { return utf16KeyLess(a, b); });

  Json sorted = Json::object();
  for (const auto& key : keys) sorted[key] = merged[key];
  return dumpJson(sorted, 2) + "\n";
}

}  // namespace zek
