#pragma once
// The texts of the autotile sheet's refusals. The shell recognises them by their wording.
#include <cstdint>
#include <string>

namespace zek::autotile_messages {

std::string unknownSlice(const std::string& sliceId);
std::string sliceOffCanvas(const std::string& sliceName);
std::string notTwoByThree(std::int64_t w, std::int64_t h);
std::string oddTile(double tile);
std::string noBaseBlock();
std::string unknownFrame(const std::string& frameId);
std::string tooLarge(std::int64_t w, std::int64_t h);

}  // namespace zek::autotile_messages
