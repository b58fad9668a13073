#pragma once
// What the PSD and Aseprite importers must hold for any bytes: they never crash, a failure
// names its reason, and a document they make is whole (frames and layers, cels of the canvas
// size with indices the palette has, durations and opacities in range). A PSD document also
// survives our own writer and importer. Shared by the fuzz targets and the test that replays
// their corpora.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/model/layer_tree.hpp"
#include "formats/aseprite/aseprite_import.hpp"
#include "formats/psd/psd_export.hpp"
#include "formats/psd/psd_import.hpp"
#include "formats/zek/file_limits.hpp"

namespace zek::fuzzcheck {

inline void require(bool condition) {
  if (!condition) std::abort();
}

inline void checkImportResult(const ImportResult& result) {
  if (!result.ok()) {
    require(!result.error->empty());
    return;
  }
  const Document& doc = result.doc;
  require(doc.width >= 1 && doc.height >= 1 && doc.width <= kMaxFileCanvasSide &&
          doc.height <= kMaxFileCanvasSide);
  require(!doc.frames.empty() && !doc.layers.empty());
  const auto slots = doc.palette.colors.size();
  require(slots >= 1 && slots <= 256 && doc.palette.colors[0] == 0);
  for (ColorValue c : doc.palette.colors) require((c & 0xFF) != 0 || c == 0);
  for (const Frame& f : doc.frames) require(f.durationMs >= 10 && f.durationMs <= 10000);
  for (const Layer& l : doc.layers) {
    require(l.opacity >= 0.1 && l.opacity <= 1);
    if (l.parentId) require(findLayer(doc, *l.parentId) && isGroup(*findLayer(doc, *l.parentId)));
  }
  const std::size_t length =
      static_cast<std::size_t>(doc.width) * static_cast<std::size_t>(doc.height);
  for (const auto& [key, cel] : doc.cels) {
    const Layer* layer = findLayer(doc, cel.layerId);
    require(layer && !isGroup(*layer) && cel.pixels && cel.pixels->size() == length);
    for (std::uint8_t index : *cel.pixels) require(index < slots);
  }
}

inline void checkPsdBytes(std::span<const std::uint8_t> data) {
  const Bytes bytes(data.begin(), data.end());
  (void)preflightPsd(bytes);
  PsdImportOptions composite;
  composite.mode = "composite";
  checkImportResult(importPsd(bytes, composite));
  const ImportResult layers = importPsd(bytes, {});
  checkImportResult(layers);
  if (!layers.ok() || std::size_t(layers.doc.width) * std::size_t(layers.doc.height) > 65536)
    return;
  // What we import, we write; what we write, we read.
  auto written = encodePsd(layers.doc, {std::nullopt, "animation"});
  require(written.ok());
  const ImportResult again = importPsd(*written, {});
  checkImportResult(again);
  require(again.ok() && again.doc.width == layers.doc.width &&
          again.doc.height == layers.doc.height);
}

inline void checkAsepriteBytes(std::span<const std::uint8_t> data) {
  const Bytes bytes(data.begin(), data.end());
  checkImportResult(importAseprite(bytes));
  checkImportResult(importAseprite(bytes, QuantizeOptions{16}));
}

}  // namespace zek::fuzzcheck
