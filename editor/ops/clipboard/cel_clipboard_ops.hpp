#pragma once
// Copying a run of one layer's cels, or whole layers, into the editor's own clipboard, and the
// one undo step that pastes a copy into a document whose size and palette may differ: colours
// carried over by value, pictures cut or padded at the top-left corner, missing frames
// appended. Terrain cels travel as their cell grids (0 or 1 per cell), never as pictures.
#include <optional>
#include <string>
#include <vector>

#include "core/clipboard/cel_clipboard.hpp"
#include "core/history/edit_command.hpp"
#include "core/util/result.hpp"

namespace zek {

// None when the layer is unknown or a group, a frame is unknown, or the list is empty.
std::optional<CelClipboard> captureCels(const Document& doc, const EntityId& layerId,
                                        const std::vector<EntityId>& frameIds);
// The given layers with their subtrees in document order; none when no id names a layer.
std::optional<CelClipboard> captureLayers(const Document& doc,
                                          const std::vector<EntityId>& layerIds);

struct ClipboardColors {
  std::vector<int> map;                 // clipboard index → target index, 256 entries or more
  std::vector<ColorValue> colorsAfter;  // the target's colours with the appended ones
};
// The target index of every clipboard colour used by the pictures, appending the ones the
// target lacks; the full-palette message when they do not fit.
Result<ClipboardColors> remapClipboardColors(const Document& doc,
                                             const std::vector<std::string>& colors,
                                             const std::vector<const Bytes*>& pictures);
// A target-size buffer holding the mapped picture at the top-left corner.
Bytes fitClipboardImage(const Bytes& pixels, int sourceWidth, int sourceHeight, int targetWidth,
                        int targetHeight, const std::vector<int>& map);

// A terrain layer with its cell grid (its cels hold 0 or 1, not palette indices).
bool hasCellGrid(const Layer& layer);
// The map of a cell grid: 0 stays 0, every other value becomes 1.
const std::vector<int>& cellGridMap();

struct ClipboardPastePlan {
  std::optional<EditCommand> command;  // none: nothing changes
  int framesAdded = 0;
  int count = 0;  // entries or layers pasted
};
// A "cels" record onto the layer from the frame at startIndex on.
Result<ClipboardPastePlan> planPasteCels(const Document& doc, const CelClipboard& record,
                                         const EntityId& layerId, int startIndex);
// A "layers" record above the top-level item holding the target layer (on top without one).
Result<ClipboardPastePlan> planPasteLayers(const Document& doc, const CelClipboard& record,
                                           const std::optional<EntityId>& targetLayerId);

}  // namespace zek
