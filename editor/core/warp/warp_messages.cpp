#include "core/warp/warp_messages.hpp"

#include "core/warp/supersample.hpp"
#include "core/warp/warp.hpp"

namespace zek::warp_messages {

namespace {
std::string size(int w, int h) {
  return std::to_string(w) + "×" + std::to_string(h);
}
}  // namespace

std::string supersampleTooLarge(int w, int h) {
  return "a " + size(w, h) + " canvas is too large to warp: its 8× supersample would exceed " +
         std::to_string(kMaxSupersampleBytes >> 20) + " MiB";
}
std::string puppetTooLarge(std::size_t pins, int w, int h, std::uint64_t work) {
  return "a puppet warp of " + std::to_string(pins) + " pins on a " + size(w, h) +
         " canvas plans too much work: " + std::to_string(work) + " steps, at most " +
         std::to_string(kMaxPuppetWork) + " in one warp (use fewer pins)";
}
std::string meshTooLarge(const std::string& mesh, int w, int h) {
  return "a " + mesh + " on a " + size(w, h) + " canvas plans more than " +
         std::to_string(kMaxMeshWarpWork) +
         " steps of work, the most one warp may take (keep the mesh near the canvas, or use "
         "fewer cells or a lower subdiv)";
}
std::string sourceLength(std::size_t length, int w, int h) {
  return "the pixels to warp hold " + std::to_string(length) + " bytes, not " + size(w, h);
}
std::string meshPoints(std::size_t need, std::size_t got) {
  return "mesh needs " + std::to_string(need) + " points, got " + std::to_string(got);
}
std::string meshLines(const char* axis, std::size_t need, std::size_t got) {
  return std::string("mesh needs ") + std::to_string(need) + " " + axis + " lines, got " +
         std::to_string(got);
}
std::string meshSize(int cols, int rows) {
  return "invalid mesh size: " + std::to_string(cols) + "x" + std::to_string(rows);
}
std::string bezierSize(int cols, int rows) {
  return "invalid bezier mesh size: " + std::to_string(cols) + "x" + std::to_string(rows);
}
std::string bezierList(const char* list, std::size_t need) {
  return "bezier mesh needs " + std::to_string(need) + " " + list;
}

}  // namespace zek::warp_messages
