#pragma once
// Pictures (PNG, JPEG, GIF's first frame, WebP) and the sprite sheet's PNG as rows of the format
// table: a picture opens through the image import, a sheet is built by the controller.
#include "formats/registry/document_format.hpp"

namespace zek {

DocumentFormat pictureFormat();
DocumentFormat spriteSheetFormat();

}  // namespace zek
