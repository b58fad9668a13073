/*
 * Builds the refusals of terrain validation from one table, so that wording, name and id stay
 * together. The public builders turn their values into text and pass them, in placeholder order,
 * to a single local helper. Where a value may come as a number or as text, the numeric overload
 * converts it and forwards to the text one, which gives both the same message.
 */
#include "core/terrain/terrain_messages.hpp"

#include "core/util/message_table.hpp"

namespace zek::terrain_messages {

namespace {

using M = TerrainMessage;

// Each row joins an id, its name and its template; the arguments a builder passes must match the
// number and order of the {} markers here.
constexpr MessageRow<TerrainMessage> kTerrainMessages[] = {
    {M::TileTooSmall, "tileTooSmall", "the tile size must be an integer >= {}px (got {})"},
    {M::TileOdd, "tileOdd", "the tile size must be even (got {}px) \u2014 a quadrant is t/2"},
    {M::BasePosition, "basePosition", "the base position must be integers (got {}, {})"},
    {M::SelfBase, "selfBase", "a terrain layer cannot use itself as its base"},
    {M::UnknownBase, "unknownBase", "unknown base layer: {}"},
    {M::BaseNotImage, "baseNotImage", "the base layer must be an image layer: {}"},
    {M::NotTerrain, "notTerrain", "layer is not a terrain layer: {}"},
    {M::BlockOffCanvas, "blockOffCanvas",
     "the {}x{} base block at ({}, {}) is not fully on the canvas"},
};

Failure terrainRefusal(TerrainMessage id, std::initializer_list<std::string> args) {
  return messageRefusal<TerrainMessage>(kTerrainMessages, id, args);
}

std::string num(std::int64_t v) {
  return std::to_string(v);
}

}  // namespace

std::span<const MessageRow<TerrainMessage>> terrainMessageRows() {
  return kTerrainMessages;
}

std::string_view terrainMessageTemplate(TerrainMessage id) {
  return messageRow<TerrainMessage>(kTerrainMessages, id).text;
}

std::string_view terrainMessageName(TerrainMessage id) {
  return messageRow<TerrainMessage>(kTerrainMessages, id).name;
}

Failure tileTooSmall(std::int64_t tile) {
  return tileTooSmall(num(tile));
}
Failure tileTooSmall(const std::string& tileText) {
  // The minimum is written out as text and has to agree with the limit that the settings check
  // compares against.
  return terrainRefusal(M::TileTooSmall, {"4", tileText});
}
Failure tileOdd(std::int64_t tile) {
  return tileOdd(num(tile));
}
Failure tileOdd(const std::string& tileText) {
  return terrainRefusal(M::TileOdd, {tileText});
}
Failure basePosition(const std::string& baseX, const std::string& baseY) {
  // Both coordinates arrive as text because the value being refused may not be an integer at all.
  return terrainRefusal(M::BasePosition, {baseX, baseY});
}
Failure selfBase() {
  return terrainRefusal(M::SelfBase, {});
}
Failure unknownBase(const std::string& baseLayerId) {
  return terrainRefusal(M::UnknownBase, {baseLayerId});
}
Failure baseNotImage(const std::string& name) {
  return terrainRefusal(M::BaseNotImage, {name});
}
Failure notTerrain(const std::string& name) {
  return terrainRefusal(M::NotTerrain, {name});
}
Failure blockOffCanvas(std::int64_t tile, std::int64_t baseX, std::int64_t baseY) {
  // Size comes before position, as in the template: tile 16 at (3, 5) reads "32x48 base block at
  // (3, 5)".
  return terrainRefusal(M::BlockOffCanvas, {num(2 * tile), num(3 * tile), num(baseX), num(baseY)});
}

}  // namespace zek::terrain_messages
