// Feeds arbitrary bytes to the Aseprite reader and importer.

#include <cstddef>
#include <cstdint>

#include "import_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zek::fuzzcheck::checkAsepriteBytes(std::span<const std::uint8_t>(data, size));
  return 0;
}
