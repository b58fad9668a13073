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

// dumpJson(value) written once to count its bytes and then into a buffer of that size: for a
// large answer, whose buffer would otherwise grow by copies to up to twice its size.
std::string dumpJsonSized(const nlohmann::json& value);

// dumpJson(object) of an object whose member `key` is written as `text`, the compact JSON text
// of its value, instead of as the value the object holds: a large member can be written ahead
// without being held as values. The other members are written around `text` in its own buffer.
std::string dumpJsonAround(const Json& object, std::string_view key, std::string text);

// One JSON string literal (with its quotes).
std::string jsonQuote(const std::string& text);

}  // namespace zek
