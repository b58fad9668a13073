#pragma once
// The pixel bytes of the largest open document, told to the host (the native command
// `agent_pixel_bytes`), which bounds by them how much memory an agent's request may take while
// it is read.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/model/document.hpp"
#include "shell/app/native_host.hpp"
#include "shell/tabs/document_tab.hpp"

namespace zek {

// One byte for each canvas pixel of every layer that holds pixels, in every frame (a document
// without frames counts one).
std::uint64_t documentPixelBytes(const Document& doc);

class PixelBytesReport {
 public:
  explicit PixelBytesReport(NativeHost& host) : host_(host) {}

  // After a change of the tabs or of a document: tells the host the largest figure when it is
  // not the one told last. A document's layers are counted again only when its size, its
  // number of layers or its number of frames changed since the last call, so a paint stroke or
  // an op that only paints costs a look at four numbers a tab.
  void update(const std::vector<std::unique_ptr<DocumentTab>>& tabs);

 private:
  struct Counted {
    const DocumentEditor* editor = nullptr;
    int width = 0, height = 0;
    std::size_t layers = 0, frames = 0;
    std::uint64_t bytes = 0;
  };

  NativeHost& host_;
  std::vector<Counted> counted_;  // one a tab, in the order of the last call
  std::optional<std::uint64_t> told_;
};

}  // namespace zek
