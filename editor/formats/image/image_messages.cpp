/*
 * Composes the picture codecs' failure texts from sizes, limits and details. Sizes go through
 * dims, so they read the same in each message.
 */
#include "formats/image/image_messages.hpp"

#include "formats/image/image_codec.hpp"

namespace zek::image_messages {

namespace {
std::string dims(std::int64_t width, std::int64_t height) {
  // The multiplication sign is escaped so that it does not depend on the source file's encoding.
  return std::to_string(width) + "\u00d7" + std::to_string(height);
}
}  // namespace

// Without a limit given, the one for reading applies.
std::string tooLarge(std::int64_t width, std::int64_t height) {
  return tooLarge(width, height, kMaxImagePixels);
}

std::string tooLarge(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
  return "image too large: " + dims(width, height) + " pixels (at most " +
         std::to_string(kMaxImageSide) + " on a side, " + std::to_string(maxPixels) + " in all)";
}

std::string empty(std::int64_t width, std::int64_t height) {
  return "image has no pixels: " + dims(width, height);
}

std::string decodeFailed(const std::string& detail) {
  // An empty detail drops the colon as well.
  return detail.empty() ? std::string(kDecodeFailed) : std::string(kDecodeFailed) + ": " + detail;
}

// The need is four bytes a pixel: 3 × 2 needs 24.
std::string badBuffer(std::size_t bytes, std::int64_t width, std::int64_t height) {
  return "pixel buffer holds " + std::to_string(bytes) + " bytes, " + dims(width, height) +
         " needs " + std::to_string(width * height * 4);
}

std::string encodeFailed(const std::string& detail) {
  return "Failed to encode PNG: " + detail;
}

}  // namespace zek::image_messages
