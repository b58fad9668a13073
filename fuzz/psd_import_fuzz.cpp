// Feeds arbitrary bytes to the PSD reader and importer (layers and composite), and writes
// back what it imports.

#include <cstddef>
#include <cstdint>

#include "import_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zek::fuzzcheck::checkPsdBytes(std::span<const std::uint8_t>(data, size));
  return 0;
}
