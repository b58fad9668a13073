#pragma once
// A Photoshop document as our reader hands it over and our writer takes it: the canvas, the
// layer tree with groups, masks and per-frame animation states, the composite image and the
// animation timeline.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

// Straight (not premultiplied) RGBA pixels placed at left, top on the canvas.
struct PsdImage {
  int left = 0, top = 0;
  int width = 0, height = 0;
  Bytes rgba;
  // Read: the layer has pixels, all off the canvas (the reader keeps only what is on it).
  bool cut = false;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Read: the one mask of the layer, cut at the canvas like its pixels: its pixel mask, or the
// vector mask Photoshop drew into pixels, or the two multiplied, each at its density.
struct PsdMask {
  int left = 0, top = 0;
  int width = 0, height = 0;
  Bytes values;          // one byte per pixel
  int defaultColor = 0;  // outside the mask's rectangle
  bool disabled = false;
};

struct PsdOffset {
  int x = 0, y = 0;
  friend bool operator==(const PsdOffset&, const PsdOffset&) = default;
};

// One entry of a layer's animation states: the frames (timeline frame ids) it names and what
// it sets there.
struct PsdFrameState {
  std::vector<int> frames;
  std::optional<bool> enable;
  std::optional<PsdOffset> offset;
  std::optional<double> opacity;  // 0–1
};

struct PsdLayer {
  std::string name;
  bool hidden = false;
  double opacity = 1;                // 0–1
  std::string blendMode = "normal";  // "pass through", "multiply", … (psd_blend_modes.cpp)
  bool clipping = false;
  bool isGroup = false;
  bool opened = true;              // groups
  std::vector<PsdLayer> children;  // bottom to top
  std::string color = "none";      // "red", "orange", "yellow", "green", "blue", "violet", "gray"
  std::optional<PsdImage> image;
  std::optional<PsdMask> mask;
  std::vector<PsdFrameState> frameStates;
  int id = 0;  // written as the layer id; 0 writes none
  // Read: what the file gives the layer that the editor has no place for, each once, in the
  // order read: "maskFeather" (of a mask it applies), "layerEffects", "vectorMask" (one not
  // drawn into the mask), "fillOpacity", "artboard" (an artboard's background).
  std::vector<std::string> leftOut;
};

struct PsdTimelineFrame {
  int id = 0;
  std::optional<double> delay;  // seconds
};

struct PsdTimeline {
  std::vector<PsdTimelineFrame> frames;
  std::vector<std::vector<int>> animations;  // each the frame ids in play order
};

struct PsdDocument {
  int version = 1;  // 2: the large document format (PSB)
  int width = 0, height = 0;
  int depth = 8;      // bits per channel
  int colorMode = 3;  // 3 = RGB
  std::optional<PsdImage> composite;
  std::vector<PsdLayer> layers;  // bottom to top
  std::optional<PsdTimeline> timeline;
};

struct PsdReadOptions {
  bool pixels = true;     // layer images and masks
  bool composite = true;  // the composite image
};

// Reads an 8-bit RGB document in full; for any other depth or colour mode, and for the large
// document format, only the header (the caller refuses those). Fails with the reader's message.
Result<PsdDocument> readPsd(std::span<const std::uint8_t> bytes,
                            const PsdReadOptions& options = {});

// Writes the document: RLE-compressed channels, each layer image trimmed to its pixels that
// are not transparent, no background layer, the composite as the image data.
Result<Bytes> writePsd(const PsdDocument& doc);

// Blend mode keys of the file ("norm", "mul " …) and their names.
std::string psdBlendModeName(std::string_view key);
std::string psdBlendModeKey(std::string_view name);
// Layer colours by index 0–7 ("none", "red", … "gray").
std::string psdColorName(int index);
int psdColorIndex(std::string_view name);

}  // namespace zek
