#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace zek {

// The template with each "{}" marker replaced by the next argument, in order; markers past the
// last argument and every other brace stay as they are.
std::string fillMarkers(std::string_view tpl, std::initializer_list<std::string> args);

}  // namespace zek
