#pragma once
// Photoshop documents as new documents: layers, groups, masks and the timeline's frames.
#include <optional>
#include <string>

#include "formats/import/import_result.hpp"

namespace zek {

struct PsdPreflight {
  int width = 0;
  int height = 0;
  int layerCount = 0;
  int frameCount = 0;
};

struct PsdImportOptions {
  std::string mode = "layers";  // or "composite"
  std::optional<QuantizeOptions> quantize;
  std::string compositeName;
  bool foldExclusive = true;
};

// The facts the import dialog shows, read without any pixel data; none for a file it cannot
// read.
std::optional<PsdPreflight> preflightPsd(const Bytes& bytes);
ImportResult importPsd(const Bytes& bytes, const PsdImportOptions& options);

}  // namespace zek
