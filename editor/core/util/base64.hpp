#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

// Standard Base64 (A–Z a–z 0–9 + /) with "=" padding.
std::string bytesToBase64(const std::uint8_t* data, std::size_t size);
std::string bytesToBase64(const std::vector<std::uint8_t>& bytes);

// Strict decoding: the length is a multiple of four, only alphabet characters, at most two
// "=" and only at the end. Anything else (white space included) gives none.
std::optional<std::vector<std::uint8_t>> base64ToBytes(std::string_view text);
// The same check of the whole text, decoded into exactly `length` bytes: cut when the text
// holds more, zero-padded when it holds less.
std::optional<std::vector<std::uint8_t>> base64ToBytes(std::string_view text, std::size_t length);

}  // namespace zek
