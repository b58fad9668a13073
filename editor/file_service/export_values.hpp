#pragma once
// The two value checks of the agents' export path.

#include "core/util/json.hpp"

namespace zek {

// A number equal to one of the export scales 1, 2, 4, 8 (2.0 counts; "2" does not).
bool isExportScale(const Json& value);
// A number equal to one of the sprite-sheet spacings 0, 1, 2.
bool isSheetSpacing(const Json& value);

}  // namespace zek
