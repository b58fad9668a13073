#pragma once
// The draw list of a frame: index layers in drawing order, bottom first, with clipping,
// outlines and terrain renderings applied.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/composite/clip.hpp"
#include "core/composite/layer_pixels.hpp"
#include "core/composite/outline.hpp"

namespace zek {

struct DrawEntry {
  IndexBuffer pixels;  // canvas size; 0 draws nothing
  double opacity = 1;  // the layer's; 1 for a group's outline entries
  ClipMask clip;       // the layer's clip mask (drawn only where it is non-zero), or none
};

using LayerFilter = std::unordered_set<EntityId>;

// Outline buffers by layer id. content(layer) of every visible root is traced; the maps are
// limited by the layer's clip mask.
std::unordered_map<EntityId, OutlineMaps> layerOutlines(const Document& doc,
                                                        const std::string& frameId,
                                                        const OverrideMap& overrides,
                                                        ClipMasks* clip);

// Per layer: its outline's under, its clipped pixels, its outline's over. A group's over is
// drawn right after its last descendant. filter null = every layer.
std::vector<DrawEntry> buildDrawList(const Document& doc, const std::string& frameId,
                                     const OverrideMap& overrides, const LayerFilter* filter);

}  // namespace zek
