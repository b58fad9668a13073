#pragma once
// The pixel bytes of the largest open document, told to the host (the native command
// `agent_pixel_bytes`), which bounds by them how much memory an agent's request may take while
// it is read.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "shell/app/native_host.hpp"
#include "shell/tabs/document_tab.hpp"

namespace zek {

class PixelBytesReport {
 public:
  explicit PixelBytesReport(NativeHost& host) : host_(host) {}

  // After a change of the tabs or of a document: tells the host the largest figure the open
  // documents plan (plannedPixels, one look at each layer) when it is not the one told last.
  void update(const std::vector<std::unique_ptr<DocumentTab>>& tabs);

 private:
  NativeHost& host_;
  std::optional<std::uint64_t> told_;
};

}  // namespace zek
