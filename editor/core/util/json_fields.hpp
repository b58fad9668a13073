#pragma once
// Small readers for members of JSON values from outside (files, stores, ops):
// a null pointer stands for a missing value throughout.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zek {

// The member of an object, or null when the value is missing, not an object or
// has no such member.
const nlohmann::ordered_json* jsonMember(const nlohmann::ordered_json* object,
                                         std::string_view name);
inline const nlohmann::ordered_json* jsonMember(const nlohmann::ordered_json& object,
                                                std::string_view name) {
  return jsonMember(&object, name);
}

bool isFiniteNumber(const nlohmann::ordered_json* value);
// True for a text equal to `text`.
bool isJsonText(const nlohmann::ordered_json* value, std::string_view text);
// The text, or null when the value is not one.
const std::string* jsonText(const nlohmann::ordered_json* value);
// True only for the boolean true.
bool isJsonTrue(const nlohmann::ordered_json* value);
// Whether a value counts as set: false for missing, null, false, 0, NaN and "".
bool isJsonTruthy(const nlohmann::ordered_json* value);
// The value when it is an integer (finite, equal to its floor) in lo..hi.
std::optional<std::int64_t> jsonIntegerIn(const nlohmann::ordered_json* value, std::int64_t lo,
                                          std::int64_t hi);

}  // namespace zek
