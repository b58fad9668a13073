#pragma once
// The chunks of an Aseprite file, each written whole (size, type, data) onto a writer.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/rect.hpp"
#include "formats/bytes/byte_writer.hpp"

namespace zek::aseprite {

// Chunk types.
inline constexpr int kColorProfile = 0x2007, kPalette = 0x2019, kLayer = 0x2004, kUserData = 0x2020,
                     kTags = 0x2018, kSlice = 0x2022, kCel = 0x2005;

// Opens a chunk of the type; close it with endChunk once its data is written.
std::size_t beginChunk(ByteWriter& out, int type);
// Fills the chunk's size, which counts the size field itself.
void endChunk(ByteWriter& out, std::size_t size);

// STRING: WORD byte length, then the UTF-8 bytes; a text of more than 65535 bytes fails the
// writer.
void putString(ByteWriter& out, const std::string& text);

// The document chunks frame 0 begins with: colour profile, palette, the layers (each followed
// by its label's user data), the tags, the slices. Answers how many chunks were written.
int writeDocumentChunks(ByteWriter& out, const Document& doc, const std::vector<int>& levels);

// A compressed cel (type 2) of the box's rows, or a linked cel (type 1) to a frame position.
void writeImageCel(ByteWriter& out, int layerIndex, const Rect& box, const Bytes& zlibRows);
void writeLinkedCel(ByteWriter& out, int layerIndex, const Rect& box, int framePosition);

}  // namespace zek::aseprite
