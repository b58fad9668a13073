#pragma once
// Photoshop documents as new documents: layers, groups, masks and the timeline's frames, or the
// composite image as one layer. Nothing is dropped because no frame of the timeline shows it:
// such a layer comes in hidden, with its pixels in every frame.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/import/import_result.hpp"

namespace zek {

struct PsdPreflight {
  int width = 0;
  int height = 0;
  int layerCount = 0;  // layers that are not groups, in the whole tree
  int frameCount = 0;  // timeline frames, at least 1
};

struct PsdSize {
  int width = 0;
  int height = 0;
};

struct PsdImportOptions {
  std::string mode = "layers";      // or "composite"
  std::optional<PsdSize> resizeTo;  // the composite's size in a composite import
  std::optional<QuantizeOptions> quantize;
  std::string compositeName;  // the composite layer's name; "Layer 1" when empty
  bool foldExclusive = true;  // layers that take turns in the timeline become one layer
};

// The "unsupportedFormat" detail of a PSB file (version 2 of the format).
inline constexpr const char* kPsbDetail = "PSB (large document format)";
inline constexpr const char* kPsbDetailKey = "notice.fileKind.psb";

// The "unsupportedFormat" detail of a colour mode other than RGB: its name ("CMYK",
// "Grayscale", …), or "color mode <n>" for a number the format does not define.
std::string psdColorModeName(int mode);
// The details the import answers that the interface words in its language, each with its
// string key: the colour modes and the PSB.
std::vector<std::pair<std::string, std::string>> psdUnsupportedDetails();

// The facts the import dialog shows, read without any pixel data; none for a file it cannot
// read.
std::optional<PsdPreflight> preflightPsd(const Bytes& bytes);
ImportResult importPsd(const Bytes& bytes, const PsdImportOptions& options);

}  // namespace zek
