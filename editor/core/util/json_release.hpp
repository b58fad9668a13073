#pragma once
#include "core/util/json.hpp"

namespace zek {

// Frees the value part by part and leaves it null. nlohmann's own destructor first gathers
// every part of a list into one flat list, which it grows by copies: an agent's mask of a
// million points took some 50 MB more to free than to hold. Recursive, one level a call.
void releaseJson(Json& value);

}  // namespace zek
