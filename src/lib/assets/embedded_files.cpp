#include "lib/assets/embedded_files.hpp"

#include <brotli/decode.h>

namespace zek::host {

const EmbeddedFile* EditorFiles::find(std::string_view path) const {
  for (const auto& file : files_) {
    if (file.path == path) return &file;
  }
  return nullptr;
}

std::optional<std::string> EditorFiles::read(std::string_view path) const {
  const EmbeddedFile* file = find(path);
  if (!file) return std::nullopt;
  std::string out(file->size, '\0');
  size_t size = out.size();
  auto status = BrotliDecoderDecompress(file->stored.size(), file->stored.data(), &size,
                                        reinterpret_cast<uint8_t*>(out.data()));
  if (status != BROTLI_DECODER_RESULT_SUCCESS || size != file->size) return std::nullopt;
  return out;
}

}  // namespace zek::host
