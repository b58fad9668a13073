#pragma once
// The rows of a placed import picture that lie on the canvas.
#include <algorithm>
#include <cstddef>

#include "formats/import/import_result.hpp"

namespace zek::import {

// Calls row(source, count, canvasOffset) for each row part on the canvas: `source` points at
// the picture's first pixel there (bytesPerPixel apart), canvasOffset is that pixel's index
// on the canvas.
template <class Row>
void forEachCanvasRow(const ImportPicture& picture, int width, int height,
                      std::size_t bytesPerPixel, Row row) {
  if (!picture.pixels) return;
  const int x0 = std::max(0, picture.left), x1 = std::min(width, picture.left + picture.width);
  const int y0 = std::max(0, picture.top), y1 = std::min(height, picture.top + picture.height);
  if (x0 >= x1 || picture.pixels->size() <
                      static_cast<std::size_t>(picture.width) * picture.height * bytesPerPixel)
    return;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* source =
        picture.pixels->data() +
        (static_cast<std::size_t>(y - picture.top) * picture.width + (x0 - picture.left)) *
            bytesPerPixel;
    row(source, static_cast<std::size_t>(x1 - x0), static_cast<std::size_t>(y) * width + x0);
  }
}

}  // namespace zek::import
