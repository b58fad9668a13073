#pragma once
#include <string_view>

namespace zek {

// The product version, defined once by the build (the CMake project version).
std::string_view appVersion();

}  // namespace zek
