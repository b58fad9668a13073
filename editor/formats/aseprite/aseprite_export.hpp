#pragma once
// A document as an indexed (8-bit) Aseprite file: palette indices written unchanged (index 0
// the file's transparent index), every layer of the tree a layer chunk at its nesting level,
// each cel cropped to its painted pixels, compressed where an image is first used and linked
// wherever it shows again. Callers pass the document as seen through its active palette
// variant, whose colours become the file's palette. Reads the document only.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/model/document.hpp"
#include "core/util/rect.hpp"
#include "core/util/result.hpp"

namespace zek {

// The smallest rectangle holding every non-zero index; none when all are 0 (or the buffer is
// not width × height bytes).
std::optional<Rect> contentBox(const Bytes& indices, int width, int height);

// Turns a cel's rows into the zlib stream the file stores; the writer uses deflateBytes.
using Compressor = std::function<Result<Bytes>(const Bytes& raw)>;

// The whole file. A failure of the compressor, or a document larger than the format's fields
// (canvases up to 32767 pixels a side, 65535 frames and layers), fails the export with its
// reason: nothing is half written.
Result<Bytes> encodeAseprite(const Document& doc);
Result<Bytes> encodeAseprite(const Document& doc, const Compressor& compress);

}  // namespace zek
