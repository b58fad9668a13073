#include "mcp_http/security.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "mcp_http/constants.hpp"

namespace zek::mcp {
namespace {

bool readable(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == '\t' || (b >= 0x20 && b <= 0x7e);
  });
}

}  // namespace

HttpAnswer plain_text(unsigned status, std::string body) {
  return HttpAnswer{status, "text/plain; charset=utf-8", std::move(body), {}};
}

bool is_local_host(std::string_view value) {
  if (const auto scheme = value.find("://"); scheme != std::string_view::npos) {
    value.remove_prefix(scheme + 3);
  }
  value = value.substr(0, value.find('/'));
  if (!value.empty() && value.front() == '[') {
    value.remove_prefix(1);
    value = value.substr(0, value.find(']'));
  } else {
    value = value.substr(0, value.find(':'));
  }
  if (value.empty()) return false;
  std::string lower(value);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  constexpr std::array<std::string_view, 3> kLocal = {"localhost", "127.0.0.1", "::1"};
  return std::find(kLocal.begin(), kLocal.end(), lower) != kLocal.end();
}

std::optional<HttpAnswer> security_check(std::optional<std::string_view> host,
                                         std::optional<std::string_view> origin) {
  if (!host || !readable(*host) || !is_local_host(*host)) {
    return plain_text(403, std::string(kHostNotLocal));
  }
  if (origin && (!readable(*origin) || !is_local_host(*origin))) {
    return plain_text(403, std::string(kOriginNotAllowed));
  }
  return std::nullopt;
}

}  // namespace zek::mcp
