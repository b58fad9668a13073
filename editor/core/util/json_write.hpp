#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "core/util/json.hpp"

namespace zek {

// Compact or indented JSON text: numbers through formatNumber (so 100.0
// is "100" and 1e-7 is "1e-7"; NaN and infinities as null), strings escaped as nlohmann does
// with invalid UTF-8 replaced by U+FFFD, member order as the value holds it. indent < 0 gives
// compact text; indent >= 0 pretty text with that many spaces per level and no trailing newline.
std::string dumpJson(const Json& value, int indent = -1);
std::string dumpJson(const nlohmann::json& value, int indent = -1);

// One JSON string literal (with its quotes).
std::string jsonQuote(const std::string& text);

}  // namespace zek
