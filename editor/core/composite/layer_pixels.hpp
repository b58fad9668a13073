#pragma once
// Where the pixels of a layer come from in one composition: an override, the terrain rendering
// or the cel. A buffer whose length is not the canvas size is never drawn.
#include <string>
#include <unordered_map>

#include "core/model/document.hpp"

namespace zek {

// Layer id → canvas-size buffer replacing that layer's cel pixels for one composition.
using OverrideMap = std::unordered_map<EntityId, IndexBuffer>;

std::size_t canvasLength(const Document& doc);

// The cel's buffer when it is a canvas picture of the right length; null for a missing cel, a
// buffer of the wrong length and any cel of a terrain layer (which holds cells).
IndexBuffer canvasCelPixels(const Document& doc, const Layer& layer, const std::string& frameId);

// The override for the layer when there is one of the canvas length, else canvasCelPixels.
IndexBuffer shownPixels(const Document& doc, const OverrideMap& overrides, const Layer& layer,
                        const std::string& frameId);

// A terrain layer's rendering when it has a cel in the frame, else the cel's own buffer.
IndexBuffer layerPixels(const Document& doc, const Layer& layer, const std::string& frameId);

// The overrides plus the rendering of every terrain layer that has a cel and no override.
OverrideMap withTerrainRenders(const Document& doc, const std::string& frameId,
                               const OverrideMap& overrides);

// A copy that is 0 wherever the mask is 0; the buffer itself when there is no mask. A mask is
// any canvas-size buffer, non-zero meaning "shows".
IndexBuffer applyMask(const IndexBuffer& buffer, const Bytes* mask);

}  // namespace zek
