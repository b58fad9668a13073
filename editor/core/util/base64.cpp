#include "core/util/base64.hpp"

#include <algorithm>
#include <array>

namespace zek {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decodeTable() {
  std::array<int, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  return t;
}
constexpr auto kDecode = decodeTable();

}  // namespace

std::string bytesToBase64(const std::uint8_t* data, std::size_t size) {
  std::string out((size + 2) / 3 * 4, '=');
  char* o = out.data();
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3, o += 4) {
    const std::uint32_t n =
        (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
    o[0] = kAlphabet[(n >> 18) & 63];
    o[1] = kAlphabet[(n >> 12) & 63];
    o[2] = kAlphabet[(n >> 6) & 63];
    o[3] = kAlphabet[n & 63];
  }
  if (i < size) {  // one or two bytes left: the rest of the group stays "="
    const std::uint32_t n =
        (std::uint32_t{data[i]} << 16) | (i + 1 < size ? std::uint32_t{data[i + 1]} << 8 : 0);
    o[0] = kAlphabet[(n >> 18) & 63];
    o[1] = kAlphabet[(n >> 12) & 63];
    if (i + 1 < size) o[2] = kAlphabet[(n >> 6) & 63];
  }
  return out;
}

std::string bytesToBase64(const std::vector<std::uint8_t>& bytes) {
  return bytesToBase64(bytes.data(), bytes.size());
}

// Four characters at a time into three bytes; a character outside the alphabet anywhere but
// in the padding of the last group refuses the whole text. Bytes past `length` are checked but
// not kept; a shorter text leaves zeros at the end.
std::optional<std::vector<std::uint8_t>> base64ToBytes(std::string_view text, std::size_t length) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t pad = 0;
  if (!text.empty() && text.back() == '=')
    pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<std::uint8_t> out(length);
  if (text.empty()) return out;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t full = text.size() - 4;  // every group but the last
  // Groups whose three bytes all fit are written straight; the rest are only checked.
  const std::size_t direct = std::min(full, length / 3 * 4);
  std::uint8_t* o = out.data();
  for (std::size_t i = 0; i < direct; i += 4, o += 3) {
    const int a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]],
              d = kDecode[in[i + 3]];
    if ((a | b | c | d) < 0) return std::nullopt;
    const auto n = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
    o[0] = static_cast<std::uint8_t>(n >> 16);
    o[1] = static_cast<std::uint8_t>(n >> 8);
    o[2] = static_cast<std::uint8_t>(n);
  }
  auto put = [&](std::size_t at, std::uint32_t n, std::size_t count) {
    for (std::size_t k = 0; k < count && at + k < length; ++k)
      out[at + k] = static_cast<std::uint8_t>(n >> (16 - 8 * k));
  };
  for (std::size_t i = direct; i < full; i += 4) {
    const int a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]],
              d = kDecode[in[i + 3]];
    if ((a | b | c | d) < 0) return std::nullopt;
    put(i / 4 * 3, static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d), 3);
  }
  std::uint32_t n = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    int v = 0;  // padding, checked by position
    if (k < 4 - pad) {
      v = kDecode[in[full + k]];
      if (v < 0) return std::nullopt;
    }
    n = (n << 6) | static_cast<std::uint32_t>(v);
  }
  put(full / 4 * 3, n, 3 - pad);
  return out;
}

std::optional<std::vector<std::uint8_t>> base64ToBytes(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t pad = 0;
  if (!text.empty() && text.back() == '=')
    pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  return base64ToBytes(text, text.size() / 4 * 3 - pad);
}

}  // namespace zek
