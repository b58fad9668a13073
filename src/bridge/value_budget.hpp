#pragma once
// How much memory the values read from one agent request may hold (SortedBuilder counts
// them), by both agent servers.
#include <algorithm>
#include <cstdint>
#include <string>

#include "bridge/wire.hpp"

namespace zek {

// Twice the pixel bytes of the largest open document, and never less than 32 MiB. A request's
// text is at most 32 MiB (the MCP body limit) and sits beside its values until it is refused,
// so a request then holds at most max(64 MiB, 4 × those pixel bytes): 32 MiB of text and
// 32 MiB of values on a small document, and a text within twice the pixel bytes beside values
// within twice them once the document has 16 MiB of pixels or more.
inline constexpr std::uint64_t kValueBudgetFloor = std::uint64_t{32} << 20;
inline constexpr std::uint64_t kValueBudgetPerPixelByte = 2;

constexpr std::uint64_t agentValueBudget(std::uint64_t largestPixelBytes) {
  const std::uint64_t most = ~std::uint64_t{0};
  const std::uint64_t twice = largestPixelBytes > most / kValueBudgetPerPixelByte
                                  ? most
                                  : largestPixelBytes * kValueBudgetPerPixelByte;
  return std::max(kValueBudgetFloor, twice);
}

// What an agent is told of a request refused for its values' memory: what they needed and the
// limit.
std::string valuesOverBudgetText(const AgentValuesOverBudget& refused);

}  // namespace zek
