#pragma once
// Pieces the document readers of every version share.

#include <cstddef>
#include <optional>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"
#include "formats/zek/file_limits.hpp"

namespace zek::zekfile {

struct CanvasSize {
  int width = 0, height = 0;
};

// Integers 1..kMaxFileCanvasSide, else the file is refused.
Result<CanvasSize> readCanvasSize(const Json& file);
// A member that must be a list.
Result<const Json*> requiredList(const Json& file, const char* name);
// The position the value names in a list of `count` entries, or none.
std::optional<std::size_t> positionIn(const Json* value, std::size_t count);

// Colour texts through parseHexColor; index 0 is always the transparent slot.
Result<std::vector<ColorValue>> readPaletteColors(const Json& list);
// One frame per entry with a new id; an empty list gives one frame of 100 ms.
Result<std::vector<Frame>> readFrames(const Json& list);
// Layer fields every version shares: id (new when empty), name, visible, opacity.
Layer readBaseLayer(const Json& entry);
// Refuses two layers with one id.
Status checkUniqueLayerIds(const std::vector<Layer>& layers);
// The saved deformers whose parameters pass their checks.
std::vector<Deformer> readDeformers(const Json* list);
// The fields of `meta` that hold known values.
DocumentMeta readMeta(const Json* meta);
// Refuses a document whose layers and frames plan more than kMaxDocumentPixelBytes, before
// any of its cels is decoded.
Status checkPlannedPixels(const Document& doc);
// A buffer of `length` bytes decoded from the Base64 text (the caller has
// counted it against the budget).
Result<IndexBuffer> decodeCelImage(const Json& image, std::size_t index, std::size_t length);
Result<IndexBuffer> decodeCelImage(std::string_view image, std::size_t index, std::size_t length);

}  // namespace zek::zekfile
