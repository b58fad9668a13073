// Feeds arbitrary bytes to the document file reader.

#include <cstddef>
#include <cstdint>

#include "document_file_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)zek::fuzzcheck::checkDocumentFileText(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
