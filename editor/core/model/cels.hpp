#pragma once
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

// "<layer id>:<frame id>".
CelKey celKey(const std::string& layerId, const std::string& frameId);

// A zero-filled buffer of width * height bytes (0 for a negative size).
IndexBuffer blankBuffer(int width, int height);

struct GridSize {
  int cols = 0, rows = 0;
  friend bool operator==(const GridSize&, const GridSize&) = default;
};

// ceil(width / tile) x ceil(height / tile); 0 x 0 when tile is not an integer >= 1.
GridSize terrainGridSize(int width, int height, double tile);

// Bytes a cel on the layer holds: the terrain cell grid for a terrain layer with settings,
// else width * height.
std::size_t celLengthFor(const Document& doc, const std::string& layerId);

// A cel with a new image id.
Cel makeCel(const std::string& layerId, const std::string& frameId, IndexBuffer buffer);

Cel* getCel(Document& doc, const std::string& layerId, const std::string& frameId);
const Cel* getCel(const Document& doc, const std::string& layerId, const std::string& frameId);

// The cel, putting a blank one into the cel map first when there is none (in place, not an
// undo step: a blank cel and a missing cel look the same).
Cel& ensureCel(Document& doc, const std::string& layerId, const std::string& frameId);

// Frames (in frame order) whose cel on the layer shares this frame's image, this frame
// included; [frameId] when the frame has no cel on the layer.
std::vector<EntityId> linkedFrameIds(const Document& doc, const std::string& layerId,
                                     const std::string& frameId);

}  // namespace zek
