#pragma once
// The steps of the version 4 and 5 reader, one part of the file each.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "formats/zek/document_file.hpp"
#include "formats/zek/read_support.hpp"

namespace zek::zekfile {

// The bounds of the int fields, as the JSON reader's integers.
inline constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
inline constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();

Result<Palette> readPaletteV4(const Json& file, const Json& colors);
// Layers with their flags, outlines and terrain settings; refuses a broken
// terrain layer, a repeated id and a layer tree that is not a pre-order walk.
Result<std::vector<Layer>> readLayersV4(const Json& list, std::size_t paletteLength);
// Refuses a parent that is not a group enclosing the layer in the list.
Status checkLayerTree(const std::vector<Layer>& layers);
// Cels on the document's layers and frames. Linked cels share one buffer; a
// cel whose layer needs another length than the image's first use gets an
// image of its own. Images set `aside` are decoded from there.
Status readCelsV4(const Json& file, const Json& cels, const ImageTexts& aside, Document& doc,
                  PixelBudget& budget);
std::vector<TweenSpan> readSpans(const Json& file, const Document& doc);
std::vector<FrameTag> readTags(const Json* list, const std::vector<Frame>& frames);
std::vector<Ramp> readRamps(const Json* list, std::size_t paletteLength);
std::vector<Slice> readSlices(const Json* list);
Result<std::vector<SavedSelection>> readSelections(const Json* list, int width, int height,
                                                   PixelBudget& budget);
std::optional<Symmetry> readSymmetry(const Json* symmetry, int width, int height);
std::optional<std::string> readTile(const Json* tile);

}  // namespace zek::zekfile
