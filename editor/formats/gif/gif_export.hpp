#pragma once
// A document's animation as an animated GIF, optionally with its palette colour cycling baked
// into extra frames. Callers pass the document as seen through its active palette variant.
#include <optional>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

struct GifExportOptions {
  // The frames to include; the file keeps the document's play order whatever the list's
  // order and repeats. None: every frame.
  std::optional<std::vector<EntityId>> frameIds;
  double scale = 1;               // max(1, floor(scale))
  std::optional<double> delayMs;  // one delay for every frame; ignored when cycles are baked
  bool bakeCycles = false;
};

// Fails "no frames to export as a GIF" when no frame is included, and before allocating when
// the enlarged frame would exceed 65535 pixels a side.
Result<Bytes> encodeDocumentGif(const Document& doc, const GifExportOptions& options = {});

}  // namespace zek
