#pragma once
// What every import answers: the new document with the notes of what was converted, or why
// nothing was imported; and the picture checks the import dialog asks before it opens.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

// The notes shown after an import, entries {kind, …}: "normalizedBlend", "skippedLayer",
// "flattenedGroup", "clippingIgnored", "frameOpacityDropped", "foldedAnimation",
// "skippedData", "sliceKeysDropped", "normalizedTagDirection", "quantized", "clampedOpacity".
using ImportReport = std::vector<nlohmann::ordered_json>;

struct QuantizeOptions {
  int colors = 255;
};

struct ImportResult {
  // "parseFailed", "unsupportedFormat" (with detail), "noComposite", "tooManyColors" (with
  // colorCount); none when the import succeeded.
  std::optional<std::string> error;
  std::optional<std::string> detail;
  std::optional<int> colorCount;
  Document doc;
  ImportReport report;
  bool ok() const { return !error; }
};

// "edit" for pixel art to work on, "reference" for a picture to draw from.
std::string suggestImportIntent(const Bytes& rgba, int width, int height);
// The factor (10, 8, 4 or 2) by which pixel art was enlarged, 1 when none fits.
int detectUpscaleFactor(const Bytes& rgba, int width, int height);

struct MedianCut {
  std::unordered_map<ColorValue, ColorValue> map;  // colour → its box's representative
  std::vector<ColorValue> palette;
};
MedianCut medianCut(const std::vector<ColorValue>& colors,
                    const std::unordered_map<ColorValue, std::int64_t>& counts, int k);

}  // namespace zek
