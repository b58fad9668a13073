#include "core/export/autotile_messages.hpp"

#include "core/util/json_number.hpp"

namespace zek::autotile_messages {

std::string unknownSlice(const std::string& sliceId) {
  return "unknown slice: " + sliceId;
}
std::string sliceOffCanvas(const std::string& sliceName) {
  return "slice \"" + sliceName +
         "\" is not fully on the canvas \u2014 the whole 2:3 block must be inside it";
}
std::string notTwoByThree(std::int64_t w, std::int64_t h) {
  return "the autotile base must be 2:3 (got " + std::to_string(w) + "x" + std::to_string(h) + ")";
}
std::string oddTile(double tile) {
  return "the tile size must be even (got " + formatJsNumber(tile) + "px) \u2014 a quadrant is t/2";
}
std::string noBaseBlock() {
  return "autotile: no base block";
}
std::string unknownFrame(const std::string& frameId) {
  return "unknown frame: " + frameId;
}
std::string tooLarge(std::int64_t w, std::int64_t h) {
  return "autotile sheet too large (" + std::to_string(w) + "x" + std::to_string(h) + ")";
}

}  // namespace zek::autotile_messages
