#pragma once
#include <nlohmann/json.hpp>

#include "core/util/json.hpp"

namespace zek {

// A JSON number that is finite and equal to its floor: 2 and 2.0 are integers; 2.5, "2",
// true and null are not.
bool isJsonInteger(const Json& value);
bool isJsonInteger(const nlohmann::json& value);

}  // namespace zek
