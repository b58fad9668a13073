#include "core/util/base64.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {

std::optional<Bytes> decodeImage(std::string_view base64, std::size_t length) {
  return base64ToBytes(base64, length);
}

}  // namespace zek
