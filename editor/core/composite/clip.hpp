#pragma once
// Clipping: a clipped layer shows only where its clip base has pixels.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/composite/layer_pixels.hpp"

namespace zek {

// What limits a layer: a canvas-size buffer in which a non-zero byte lets the layer show.
// Often a base layer's own pixel buffer, shared and never copied.
using ClipMask = std::shared_ptr<const Bytes>;

// The clip state of one frame. Coverage and masks are computed once per layer; a layer's
// coverage is its own shown buffer (no copy), only groups and intersections make new bytes.
// Holds references to the document and the overrides it was built from.
class ClipMasks {
 public:
  ClipMasks(const Document& doc, const std::string& frameId, const OverrideMap& overrides);

  // Null when nothing limits the layer.
  const ClipMask& maskFor(const Layer& layer);

 private:
  const ClipMask& coverage(const Layer& layer);
  const ClipMask& blank();

  const Document& doc_;
  std::string frameId_;
  const OverrideMap& overrides_;
  std::unordered_map<std::string, ClipMask> masks_;
  std::unordered_map<std::string, ClipMask> coverage_;
  ClipMask blank_;
};

bool anyLayerClipped(const Document& doc);

// Null when no layer of the document is clipped.
std::unique_ptr<ClipMasks> buildClipMasks(const Document& doc, const std::string& frameId,
                                          const OverrideMap& overrides);

// True when clipping lets the layer show at pixel index p.
bool passesClipAt(const Document& doc, const Layer& layer, const std::string& frameId,
                  std::size_t p);

// layerPixels limited by the layer's clip mask; for an id that names no layer, the buffer of
// the cel stored under it.
IndexBuffer clippedLayerPixels(const Document& doc, const std::string& layerId,
                               const std::string& frameId);

// A terrain layer, a clipped layer, or a layer with a clipped ancestor group: its shown pixels
// depend on other layers as well as its own cel.
bool dependsOnOtherLayers(const Document& doc, const Layer& layer);

}  // namespace zek
