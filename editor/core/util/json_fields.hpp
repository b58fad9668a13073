#pragma once
// Small readers for members of JSON values from outside (files, stores, ops):
// a null pointer stands for a missing value throughout.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/json.hpp"

namespace zek {

// The member of an object, or null when the value is missing, not an object or
// has no such member.
const Json* jsonMember(const Json* object, std::string_view name);
inline const Json* jsonMember(const Json& object, std::string_view name) {
  return jsonMember(&object, name);
}

bool isFiniteNumber(const Json* value);
// True for a text equal to `text`.
bool isJsonText(const Json* value, std::string_view text);
// The text, or null when the value is not one.
const std::string* jsonText(const Json* value);
// True only for the boolean true.
bool isJsonTrue(const Json* value);
// Whether a value counts as set: false for missing, null, false, 0, NaN and "".
bool isJsonTruthy(const Json* value);
// The value when it is an integer (finite, equal to its floor) in lo..hi.
std::optional<std::int64_t> jsonIntegerIn(const Json* value, std::int64_t lo, std::int64_t hi);

}  // namespace zek
