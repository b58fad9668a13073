#pragma once
// The pixels a document plans and the most it may plan: what a file may ask for and what the
// edits inside the editor may grow a document to, so that whatever is saved opens again.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/model/document.hpp"

namespace zek {

// One byte for each pixel of a cel on every layer that holds pixels, in every frame (a terrain
// layer counts its cells), whether or not it is painted yet: what the editor comes to hold as
// the cels are painted. Two cels of 16,384 × 16,384 fit.
inline constexpr std::uint64_t kMaxDocumentPixelBytes = std::uint64_t{1} << 29;

// The most layers (groups included) a document may hold, in a file or after an edit. Each layer
// costs the editor about 2 KB beside its pixels (the document's record and index, the view's row
// and its cels' entries), and every view build, panel and undo step walks the list: a longer list
// would hold the window for many seconds on each change. Two 10⁵-layer lists fit.
inline constexpr std::size_t kMaxDocumentLayers = std::size_t{1} << 17;

// The longest document file that is read: the Base64 text of every pixel a document may plan
// (the bulk of what the editor writes) and 256 MiB for all else a file holds beside its images
// (lists, names, saved selections, the floating windows' pictures). Every open path reads up
// to it, so a document within the limits that the editor saved opens again, and a file can
// never make a read take more.
inline constexpr std::uint64_t kMaxDocumentFileBytes =
    (kMaxDocumentPixelBytes + 2) / 3 * 4 + (std::uint64_t{256} << 20);

// The bytes of one cel of the layer: the terrain grid's cells for a terrain layer, else the
// canvas.
std::size_t celLengthOf(const Document& doc, const Layer& layer);

struct PlannedPixels {
  std::uint64_t bytes = 0;  // saturates at the largest value
  std::size_t layers = 0;   // the layers that hold pixels
  std::size_t frames = 0;
  int width = 0, height = 0;
};
// What the document plans, in one walk of its layers.
PlannedPixels plannedPixels(const Document& doc);
// What it would plan on a canvas of width × height with every terrain tile `tileFactor` times
// as large (a resize or a scale, judged before anything is allocated).
PlannedPixels plannedPixelsAt(const Document& doc, int width, int height, int tileFactor = 1);
// What it would plan with one more layer like `added`.
PlannedPixels plannedPixelsWith(const Document& doc, const Layer& added);
// Whether the document may plan more than kMaxDocumentPixelBytes: a bound from the counts
// alone (every layer a full canvas in every frame), so that a document well within the budget
// costs no walk; plannedPixels then tells.
bool mayPassPixelBudget(const Document& doc);
// What the document plans when that passes kMaxDocumentPixelBytes; none within it.
std::optional<PlannedPixels> pixelsPastBudget(const Document& doc);

}  // namespace zek
