#pragma once
// The picture of a reference float kept in a document file (Base64 of a PNG file).

#include "core/raster/rgba_image.hpp"
#include "core/util/result.hpp"
#include "formats/zek/floats.hpp"

namespace zek {

// Decoded like any picture from outside: its header is size-checked before its pixels.
// Fails for a float that is not a reference picture or whose text is not Base64.
Result<RgbaImage> decodeFloatPicture(const FileFloat& entry);

}  // namespace zek
