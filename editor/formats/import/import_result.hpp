#pragma once
// What every import answers: the new document with the notes of what was converted, or why
// nothing was imported; the layer tree importers hand to the builder that makes the document;
// and the picture checks the import dialog asks before it opens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/json.hpp"

namespace zek {

// The notes shown after an import, entries {kind, …} in the order the conversions happened:
// "normalizedBlend", "skippedLayer", "flattenedGroup", "clippingIgnored",
// "frameOpacityDropped", "foldedAnimation", "skippedData", "sliceKeysDropped",
// "normalizedTagDirection", "quantized", "clampedOpacity" (import_report.hpp makes them).
using ImportReport = std::vector<Json>;

struct QuantizeOptions {
  int colors = 255;  // the most colours the import may keep
};

struct ImportResult {
  // "parseFailed" (with detail), "unsupportedFormat" (with detail), "noComposite",
  // "tooManyColors" (with colorCount); none when the import succeeded.
  std::optional<std::string> error;
  std::optional<std::string> detail;
  std::optional<int> colorCount;
  Document doc;
  ImportReport report;
  bool ok() const { return !error; }
};

// Straight-alpha RGBA pixels (or palette indices, for an indexed import) placed on the canvas
// with their top-left corner at left, top; a buffer of the canvas size sits at 0, 0. Only the
// part on the canvas counts. Entries that hold the same picture become one image: linked cels.
struct ImportPicture {
  int left = 0, top = 0;
  int width = 0, height = 0;
  std::shared_ptr<const Bytes> pixels;  // width × height pixels
};
using ImportBuffer = std::shared_ptr<const ImportPicture>;

ImportBuffer canvasPicture(int width, int height, Bytes pixels);
ImportBuffer placedPicture(int left, int top, int width, int height,
                           std::shared_ptr<const Bytes> pixels);

// The layer tree an importer hands to the builder: siblings bottom to top. A node is a group
// exactly when it has children.
struct ImportNode {
  std::string name;
  bool visible = true;
  double opacity = 1;
  std::optional<std::string> label;  // kept only when it is a layer label colour exactly
  bool clipped = false;
  bool collapsed = false;  // groups
  bool locked = false;
  std::optional<std::vector<ImportNode>> children;
  // One entry per document frame (null: no cel there); when absent, `rgba` in every frame.
  std::optional<std::vector<ImportBuffer>> rgbaFrames;
  ImportBuffer rgba;

  bool isGroup() const { return children.has_value(); }
};

struct ImportBuildOptions {
  std::optional<QuantizeOptions> quantize;
  ImportReport report;                 // the importer's own notes so far
  std::vector<double> frameDurations;  // ms; none gives one 100 ms frame
};

// A document of the size from the tree: the colours of every buffer become the palette
// (reduced by median cut when `quantize` asks or more than 255 colours need it), shared
// buffers linked cels, and a blank "Layer 1" when the tree holds no image layer.
ImportResult buildImportedDocument(int width, int height, const std::vector<ImportNode>& nodes,
                                   ImportBuildOptions options);
// The same for buffers of palette indices that index `palette` already; an index the palette
// does not have becomes 0.
ImportResult buildIndexedDocument(int width, int height, const std::vector<ImportNode>& nodes,
                                  Palette palette, ImportBuildOptions options);

// Opacity for an imported layer: below 0.1 it becomes 0.1 and the report notes it; above 1, 1.
double clampImportOpacity(double opacity, const std::string& layerName, ImportReport& report);

// Colour values (0xRRGGBBAA) of RGBA pixels.
using ColorCounts = std::unordered_map<ColorValue, std::int64_t>;
using ColorMap = std::unordered_map<ColorValue, ColorValue>;

// The distinct colours of every pixel on the canvas (width × height) whose alpha is not 0, in
// first-seen order (pictures in the given order, pixels row by row).
std::vector<ColorValue> collectColors(const std::vector<const ImportPicture*>& pictures, int width,
                                      int height);

struct ImportPalette {
  bool ok = true;      // false: more colours than allowed, colorCount says how many
  int colorCount = 0;  // the distinct colours of the pictures
  Palette palette;     // slot 0 transparent, then the import colours
  std::unordered_map<ColorValue, int> toIndex;
  std::optional<ColorMap> remap;  // each incoming colour to its representative, when reduced
  ImportReport report;            // empty, or one "quantized" entry
};
ImportPalette buildImportPalette(const std::vector<const ImportPicture*>& pictures, int width,
                                 int height, const std::optional<QuantizeOptions>& quantize);
// A canvas-size index per pixel: alpha 0 (and off the picture) gives 0, other colours go
// through remap and toIndex (0 when missing).
IndexBuffer rgbaToIndices(const ImportPicture& rgba, int width, int height,
                          const ImportPalette& palette);

struct MedianCut {
  ColorMap map;  // colour → its box's representative
  std::vector<ColorValue> palette;
};
MedianCut medianCut(const std::vector<ColorValue>& colors, const ColorCounts& counts, int k);

// RGBA tools the importers share. resampleNearest: target pixel (X, Y) takes the source pixel
// under its centre. compositeOver: the source drawn over the destination (same size) in place;
// compositeOverAt: a placed picture over a canvas-size destination.
Bytes resampleNearest(const Bytes& rgba, int width, int height, int targetWidth, int targetHeight);
void compositeOver(Bytes& destination, const Bytes& source);
void compositeOverAt(Bytes& destination, int width, int height, const ImportPicture& source);

// "edit" for pixel art to work on, "reference" for a picture to draw from.
std::string suggestImportIntent(const Bytes& rgba, int width, int height);
// The factor (10, 8, 4 or 2) by which pixel art was enlarged, 1 when none fits.
int detectUpscaleFactor(const Bytes& rgba, int width, int height);

}  // namespace zek
