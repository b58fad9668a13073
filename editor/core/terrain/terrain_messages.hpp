#pragma once
// The texts of terrain validation. The shell recognises them by their wording.
#include <cstdint>
#include <string>

namespace zek::terrain_messages {

std::string tileTooSmall(std::int64_t tile);
std::string tileOdd(std::int64_t tile);
std::string selfBase();
std::string unknownBase(const std::string& baseLayerId);
std::string baseNotImage(const std::string& name);
std::string notTerrain(const std::string& name);
std::string blockOffCanvas(std::int64_t tile, std::int64_t baseX, std::int64_t baseY);

}  // namespace zek::terrain_messages
