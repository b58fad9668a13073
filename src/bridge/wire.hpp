#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zek {

// Compact JSON as the agent servers send it; invalid UTF-8 is replaced, never thrown on.
std::string wire_text(const nlohmann::json& value);

// The JSON reader's description of a fault, without the library's bracketed error tag.
std::string reader_message(const nlohmann::json::exception& e);

}  // namespace zek
