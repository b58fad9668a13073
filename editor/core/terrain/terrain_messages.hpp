#pragma once
// The refusals of terrain validation, made from one table of templates: each carries its
// message's name and arguments, by which the interface shows it (`terrainError.` keys).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/util/message_table.hpp"
#include "core/util/result.hpp"

namespace zek::terrain_messages {

enum class TerrainMessage {
  TileTooSmall,
  TileOdd,
  BasePosition,
  SelfBase,
  UnknownBase,
  BaseNotImage,
  NotTerrain,
  BlockOffCanvas,
};

// The template of a message, its "{}" markers filled in order, and the name it travels under.
std::string_view terrainMessageTemplate(TerrainMessage id);
std::string_view terrainMessageName(TerrainMessage id);
// Every message, in the table's order.
std::span<const MessageRow<TerrainMessage>> terrainMessageRows();

// The tile and positions as numbers, or as the JSON text of whatever value was given.
Failure tileTooSmall(std::int64_t tile);
Failure tileTooSmall(const std::string& tileText);
Failure tileOdd(std::int64_t tile);
Failure tileOdd(const std::string& tileText);
Failure basePosition(const std::string& baseX, const std::string& baseY);
Failure selfBase();
Failure unknownBase(const std::string& baseLayerId);
Failure baseNotImage(const std::string& name);
Failure notTerrain(const std::string& name);
Failure blockOffCanvas(std::int64_t tile, std::int64_t baseX, std::int64_t baseY);

}  // namespace zek::terrain_messages
