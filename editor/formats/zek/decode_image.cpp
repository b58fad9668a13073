#include "core/util/base64.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {

std::optional<Bytes> decodeImage(std::string_view base64, std::size_t length) {
  auto bytes = base64ToBytes(base64);
  if (!bytes) return std::nullopt;
  if (bytes->size() > length) {
    // A fresh buffer, so a long text leaves no spare capacity behind.
    return Bytes(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(length));
  }
  bytes->resize(length, 0);
  return bytes;
}

}  // namespace zek
