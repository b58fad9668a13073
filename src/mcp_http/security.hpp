#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "mcp_http/answer.hpp"

namespace zek::mcp {

// True when a Host or Origin value names this machine: localhost, 127.0.0.1 or [::1]. A value
// with user information ("http://localhost:1@evil.example") names no machine of its own.
bool is_local_host(std::string_view value);

// Given every Host and every Origin header of a request: refuses two of either (400), a Host
// that is missing, unreadable or not local and an Origin that is unreadable or not local
// (403); nullopt lets the request pass.
std::optional<HttpAnswer> security_check(std::span<const std::string_view> hosts,
                                         std::span<const std::string_view> origins);

}  // namespace zek::mcp
