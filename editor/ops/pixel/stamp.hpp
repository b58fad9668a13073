#pragma once
// Writing rasterised points and flood fills into an index buffer, with ink, symmetry, wrap
// and mask.
#include <optional>
#include <vector>

#include "core/model/document.hpp"
#include "core/raster/points.hpp"
#include "core/selection/mask_rle.hpp"
#include "ops/pixel/ink.hpp"

namespace zek {

// Each point folded by the wrap (off-canvas points on a bounded axis dropped) and written with
// the ink's value, else its own index (when `ownIndex` is given, parallel to the points), else
// the colour index; with a symmetry also at its mirror images. Later writes win.
void stampPoints(Bytes& buffer, int width, int height, const PixelPoints& points, int colorIndex,
                 const CompiledSymmetry* symmetry, const Ink* ink, std::optional<TileMode> wrap,
                 const std::vector<int>* ownIndex = nullptr);

// Every cell set in `cover` (width × height) written with the colour index, with a symmetry
// also at its mirror images.
void stampCover(Bytes& buffer, int width, int height, const std::vector<std::uint8_t>& cover,
                int colorIndex, const CompiledSymmetry* symmetry, std::optional<TileMode> wrap);

// The origin and its mirror images.
PixelPoints symmetrySeeds(const CompiledSymmetry& symmetry, int x, int y, int width, int height,
                          std::optional<TileMode> wrap);

// `output` with the 4-connected region of the seed's index in `sample` (inside the mask)
// written with the ink or the colour index. `sample` may be `output` itself only for one
// flood over it.
Bytes floodFill(Bytes output, const Bytes& sample, int width, int height, int x, int y,
                int colorIndex, const std::optional<SelectionMask>& mask, const Ink* ink,
                std::optional<TileMode> wrap);

}  // namespace zek
