#pragma once
#include <string_view>

#include "core/util/json.hpp"

namespace zek {

// Sets the object's member `key` (a value that is not an object becomes one). An ordered
// object keeps its members in a vector whose elements are copied, not moved, when it grows
// (their keys are const), so a plain insert copies every other member whole; here the new
// storage takes the values by move. What adds members to large agent input uses this.
void setJsonMember(Json& object, std::string_view key, Json value);

}  // namespace zek
