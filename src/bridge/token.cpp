#include "bridge/token.hpp"

#include <array>
#include <cstdint>

#include <sodium.h>

namespace zek::bridge {

std::string make_token() {
  if (sodium_init() < 0) return {};
  std::array<std::uint8_t, 16> bytes;
  randombytes_buf(bytes.data(), bytes.size());
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (std::uint8_t b : bytes) {
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 0x0f]);
  }
  return token;
}

bool check_token(std::string_view target, std::string_view token) {
  const auto question = target.find('?');
  if (question == std::string_view::npos || token.empty()) return false;
  const std::string expected = "token=" + std::string(token);
  std::string_view query = target.substr(question + 1);
  bool found = false;
  while (true) {
    const auto amp = query.find('&');
    const std::string_view piece = query.substr(0, amp);
    if (piece.size() == expected.size() &&
        sodium_memcmp(piece.data(), expected.data(), expected.size()) == 0) {
      found = true;
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return found;
}

}  // namespace zek::bridge
