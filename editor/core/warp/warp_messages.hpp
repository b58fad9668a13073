#pragma once
// The texts of warp failures.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zek::warp_messages {

std::string supersampleTooLarge(int w, int h);
std::string puppetTooLarge(std::size_t pins, int w, int h, std::uint64_t work);
// `mesh` names the warp and its size: "mesh warp of 32x32 cells".
std::string meshTooLarge(const std::string& mesh, int w, int h);
std::string sourceLength(std::size_t length, int w, int h);
std::string meshPoints(std::size_t need, std::size_t got);
std::string meshLines(const char* axis, std::size_t need, std::size_t got);
std::string meshSize(int cols, int rows);
std::string bezierSize(int cols, int rows);
std::string bezierList(const char* list, std::size_t need);

}  // namespace zek::warp_messages
