#pragma once
// The editor's own clipboard for animation material: a run of cels of one layer, or whole
// layers with their subtrees. One slot per running program, shared by every tab, replaced by
// each copy, left alone by a paste and never saved.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

// One copied frame of a "cels" record.
struct CelClipboardEntry {
  std::optional<Bytes> pixels;  // a copy of the cel's picture; none when the frame had no cel
  double durationMs = 100;
};

// One copied layer of a "layers" record.
struct CelClipboardLayer {
  Layer props;  // every field but `id` and `parentId`, which are left empty
  std::optional<std::size_t> parentIndex;  // the parent's position in `layers`, when copied too
  std::vector<std::optional<std::size_t>> cels;  // per source frame: position in `images`
  // A terrain layer whose base layer was copied too: the base's position in `layers`.
  std::optional<std::size_t> terrainBaseIndex;
};

struct CelClipboard {
  enum class Kind { Cels, Layers };
  Kind kind = Kind::Cels;
  int width = 0, height = 0;        // the source canvas
  std::vector<std::string> colors;  // the source's base palette as colour texts
  // Kind::Cels copied from a terrain layer: its tile; the pictures are its cell grids.
  std::optional<int> terrainTile;
  // Kind::Cels: one entry per copied frame, in the order the frames were given.
  std::vector<CelClipboardEntry> entries;
  // Kind::Layers: every source frame's duration, the distinct pictures in first-use order
  // and the copied layers in document order.
  std::vector<double> frameDurations;
  std::vector<Bytes> images;
  std::vector<CelClipboardLayer> layers;
};

// The slot: empty at start.
const std::optional<CelClipboard>& getCelClipboard();
void setCelClipboard(CelClipboard record);
void clearCelClipboard();

}  // namespace zek
