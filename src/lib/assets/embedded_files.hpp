#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zek::host {

// One bundled file: its request path, the Brotli-compressed bytes stored in the executable and
// the size of the original file.
struct EmbeddedFile {
  std::string_view path;
  std::span<const unsigned char> stored;
  std::size_t size = 0;
};

// Every file bundled into the executable by the build (generated code).
std::span<const EmbeddedFile> embeddedFiles();

// The bundled files found by exact path, decompressed on each read.
class EditorFiles {
 public:
  explicit EditorFiles(std::span<const EmbeddedFile> files) : files_(files) {}

  const EmbeddedFile* find(std::string_view path) const;
  // The file's original bytes; nothing for a path that is not in the table or whose stored
  // bytes do not decompress to exactly the recorded size.
  std::optional<std::string> read(std::string_view path) const;
  std::span<const EmbeddedFile> entries() const { return files_; }

 private:
  std::span<const EmbeddedFile> files_;
};

}  // namespace zek::host
