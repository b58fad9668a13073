#include "core/terrain/terrain_messages.hpp"

namespace zek::terrain_messages {

namespace {
std::string num(std::int64_t v) {
  return std::to_string(v);
}
}  // namespace

std::string tileTooSmall(std::int64_t tile) {
  return tileTooSmall(num(tile));
}
std::string tileTooSmall(const std::string& tileText) {
  return "the tile size must be an integer >= 4px (got " + tileText + ")";
}
std::string tileOdd(std::int64_t tile) {
  return tileOdd(num(tile));
}
std::string tileOdd(const std::string& tileText) {
  return "the tile size must be even (got " + tileText + "px) — a quadrant is t/2";
}
std::string basePosition(const std::string& baseX, const std::string& baseY) {
  return "the base position must be integers (got " + baseX + ", " + baseY + ")";
}
std::string selfBase() {
  return "a terrain layer cannot use itself as its base";
}
std::string unknownBase(const std::string& baseLayerId) {
  return "unknown base layer: " + baseLayerId;
}
std::string baseNotImage(const std::string& name) {
  return "the base layer must be an image layer: " + name;
}
std::string notTerrain(const std::string& name) {
  return "layer is not a terrain layer: " + name;
}
std::string blockOffCanvas(std::int64_t tile, std::int64_t baseX, std::int64_t baseY) {
  return "the " + num(2 * tile) + "x" + num(3 * tile) + " base block at (" + num(baseX) + ", " +
         num(baseY) + ") is not fully on the canvas";
}

}  // namespace zek::terrain_messages
