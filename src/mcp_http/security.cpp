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
  if (value.find('@') != std::string_view::npos) return false;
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

std::optional<HttpAnswer> security_check(std::span<const std::string_view> hosts,
                                         std::span<const std::string_view> origins) {
  // Two of a header are refused whole: a check of one of them would let the other through.
  if (hosts.size() > 1) return plain_text(400, std::string(kTwoHosts));
  if (origins.size() > 1) return plain_text(400, std::string(kTwoOrigins));
  if (hosts.empty() || !readable(hosts[0]) || !is_local_host(hosts[0])) {
    return plain_text(403, std::string(kHostNotLocal));
  }
  if (!origins.empty() && (!readable(origins[0]) || !is_local_host(origins[0]))) {
    return plain_text(403, std::string(kOriginNotAllowed));
  }
  return std::nullopt;
}

}  // namespace zek::mcp
