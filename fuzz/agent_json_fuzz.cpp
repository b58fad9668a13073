// Feeds arbitrary bytes to the agent input reader and to nlohmann's reader, and stops when
// their answers differ.

#include <cstddef>
#include <cstdint>

#include "agent_json_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zek::fuzzcheck::checkAgentJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
