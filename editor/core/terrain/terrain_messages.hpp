#pragma once
// The texts of terrain validation. The shell recognises them by their wording.
#include <cstdint>
#include <string>

namespace zek::terrain_messages {

// The tile and positions as numbers, or as the JSON text of whatever value was given.
std::string tileTooSmall(std::int64_t tile);
std::string tileTooSmall(const std::string& tileText);
std::string tileOdd(std::int64_t tile);
std::string tileOdd(const std::string& tileText);
std::string basePosition(const std::string& baseX, const std::string& baseY);
std::string selfBase();
std::string unknownBase(const std::string& baseLayerId);
std::string baseNotImage(const std::string& name);
std::string notTerrain(const std::string& name);
std::string blockOffCanvas(std::int64_t tile, std::int64_t baseX, std::int64_t baseY);

}  // namespace zek::terrain_messages
