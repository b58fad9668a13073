#pragma once
#include <optional>
#include <string_view>

#include "mcp_http/answer.hpp"

namespace zek::mcp {

// True when a Host or Origin value names this machine: localhost, 127.0.0.1 or [::1].
bool is_local_host(std::string_view value);

// Refuses requests whose first Host header (required) or first Origin header (optional) is
// unreadable or not local; nullopt lets the request pass.
std::optional<HttpAnswer> security_check(std::optional<std::string_view> host,
                                         std::optional<std::string_view> origin);

}  // namespace zek::mcp
