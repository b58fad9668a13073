#pragma once
// What the controller reads of the shell's settings. The shell validates every value; a
// missing or invalid value reads as the setting's default, so readers never check.
#include <string>
#include <string_view>

#include "core/util/json.hpp"

namespace zek {

class SettingsReader {
 public:
  virtual ~SettingsReader() = default;
  // The setting's current value (null for a key that is not a setting).
  virtual Json value(std::string_view key) const = 0;
  // A colour setting with "auto" replaced by the built-in colour of that key.
  virtual std::string resolvedColor(std::string_view key) const = 0;

  int integer(std::string_view key, int fallback) const;
  bool flag(std::string_view key, bool fallback) const;
  std::string text(std::string_view key, std::string_view fallback) const;
};

}  // namespace zek
