#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "lib/commands/command_result.hpp"

// The download of a palette from the Lospec palette service.
namespace zek::host {

struct LospecService {
  std::string origin;      // "https://lospec.com"
  std::string caFile;      // certificates to trust; empty: the system's store
  long timeoutMs = 10000;  // connecting, sending and reading the whole answer
  std::size_t bodyCap = std::size_t{1} << 20;
};

// "invalid slug: <slug>" unless the slug is 1 to 100 bytes of a-z, 0-9 and '-', not starting
// with '-'.
std::optional<std::string> lospecSlugFault(const std::string& slug);

// The standard reason phrase of an HTTP status, "<unknown status code>" for one without.
std::string httpReasonPhrase(long status);

// GET <origin>/palette-list/<slug>.json with a fresh client: the body as text (invalid UTF-8
// replaced), "not_found" for 404, "HTTP <status> <reason>" for any other status outside
// 200-299, or the client's own text when the transfer fails.
CommandResult fetchLospecPalette(const std::string& slug, const LospecService& service);

}  // namespace zek::host
