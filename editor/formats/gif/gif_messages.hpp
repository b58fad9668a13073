#pragma once
// The English failure texts of the GIF writers, in one place.
#include <cstddef>
#include <string>

namespace zek::gif {

// A GIF of no frames is no GIF: the export is refused instead of writing a bare trailer.
std::string noFrames();
std::string writeFailed(const char* reason);
std::string tooManyColors(std::size_t count);
std::string badFrameSize(long long width, long long height);

}  // namespace zek::gif
