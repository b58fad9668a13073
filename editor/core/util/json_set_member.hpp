#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace zek {

// Sets the object's member `key` (a value that is not an object becomes one). An ordered
// object keeps its members in a vector whose elements are copied, not moved, when it grows
// (their keys are const), so a plain insert copies every other member whole; here the new
// storage takes the values by move. What adds members to large agent input uses this.
void setJsonMember(nlohmann::ordered_json& object, std::string_view key,
                   nlohmann::ordered_json value);

}  // namespace zek
