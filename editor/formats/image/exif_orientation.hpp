#pragma once
// The orientation a camera records in a JPEG's Exif block, applied as picture viewers apply
// it: a phone photo taken upright comes out upright.

#include <cstdint>
#include <span>

#include "core/raster/rgba_image.hpp"

namespace zek {

// The Orientation tag (1–8) of an APP1 Exif payload ("Exif\0\0" and a TIFF block); 1 when
// it is missing, out of range or the block is malformed.
int exifOrientation(std::span<const std::uint8_t> app1);

// The picture as orientation `orientation` says it is to be seen (5–8 swap width and height).
RgbaImage applyExifOrientation(RgbaImage image, int orientation);

}  // namespace zek
