#pragma once
// Every text the picture codecs answer.

#include <cstdint>
#include <string>

namespace zek::image_messages {

// The one failure of a picture that cannot be decoded (unknown kind, corrupt or cut short).
inline constexpr const char* kDecodeFailed = "Failed to decode image";

// "image too large: 8200×4098 pixels (at most 16384 on a side, 16777216 in all)", the second
// figure the limit that applies (kMaxImagePixels when reading, kMaxEncodePixels when writing).
std::string tooLarge(std::int64_t width, std::int64_t height);
std::string tooLarge(std::int64_t width, std::int64_t height, std::int64_t maxPixels);
// "image has no pixels: 0×5"
std::string empty(std::int64_t width, std::int64_t height);
// "Failed to decode image: <detail>"
std::string decodeFailed(const std::string& detail);
// "pixel buffer holds 12 bytes, 4×4 needs 64"
std::string badBuffer(std::size_t bytes, std::int64_t width, std::int64_t height);
std::string encodeFailed(const std::string& detail);

}  // namespace zek::image_messages
