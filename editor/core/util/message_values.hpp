#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/util/json.hpp"

namespace zek {

// Printers for values placed inside messages. A null pointer (or a discarded value) stands for
// a missing value, which prints as "undefined"; JSON null stays "null".

// A text as a message quotes it: at most kQuotedUnits UTF-16 code units, a longer text cut
// there (never inside a character) and ended with "…", so that no refusal echoes a huge value
// whole. Every value a message shows passes through it, also through the printers below.
inline constexpr std::size_t kQuotedUnits = 64;
std::string quotedText(std::string_view text);

// The value as text inside a message: a text as itself, a number as formatNumber, a list joined
// by commas (null and missing members print empty), an object as "[object Object]".
std::string valueAsText(const Json& value);
std::string valueAsText(const Json* value);
std::string valueAsText(const nlohmann::json& value);
std::string valueAsText(const nlohmann::json* value);

// The value as JSON text (texts in double quotes); a missing value as "undefined".
std::string valueAsJsonText(const Json& value);
std::string valueAsJsonText(const Json* value);
std::string valueAsJsonText(const nlohmann::json& value);
std::string valueAsJsonText(const nlohmann::json* value);

// The value's type name in a refusal: "number", "string", "boolean", "object" (also for null
// and lists), or "undefined" for a missing value.
const char* valueTypeName(const Json& value);
const char* valueTypeName(const Json* value);
const char* valueTypeName(const nlohmann::json& value);
const char* valueTypeName(const nlohmann::json* value);

}  // namespace zek
