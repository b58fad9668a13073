#pragma once
#include <nlohmann/json.hpp>

#include "core/util/json.hpp"

namespace zek {

// The value with every object's members in key order, as the host's JSON holds them, made by
// taking the value apart: its texts, lists and members are moved, never copied, so a large
// answer is not held twice on its way out.
nlohmann::json sortedJson(Json&& value);

}  // namespace zek
