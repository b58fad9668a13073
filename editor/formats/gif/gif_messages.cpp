/*
 * Builds the failure texts for GIF export, putting the offending count or size into the message.
 */
#include "formats/gif/gif_messages.hpp"

namespace zek::gif {

std::string noFrames() {
  return "no frames to export as a GIF";
}

// GifErrorString returns null for a code it does not know, hence the fallback text.
std::string writeFailed(const char* reason) {
  return std::string("gif write failed: ") + (reason ? reason : "unknown error");
}

std::string tooManyColors(std::size_t count) {
  return "a GIF frame holds at most 256 colours, not " + std::to_string(count);
}

std::string badFrameSize(long long width, long long height) {
  return "a GIF frame of " + std::to_string(width) + "x" + std::to_string(height) +
         " cannot be written (1 to 65535 pixels a side)";
}

}  // namespace zek::gif
