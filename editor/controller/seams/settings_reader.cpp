#include "controller/seams/settings_reader.hpp"

namespace zek {

int SettingsReader::integer(std::string_view key, int fallback) const {
  const auto v = value(key);
  return v.is_number_integer() ? v.get<int>() : fallback;
}

bool SettingsReader::flag(std::string_view key, bool fallback) const {
  const auto v = value(key);
  return v.is_boolean() ? v.get<bool>() : fallback;
}

std::string SettingsReader::text(std::string_view key, std::string_view fallback) const {
  const auto v = value(key);
  return v.is_string() ? v.get<std::string>() : std::string(fallback);
}

}  // namespace zek
