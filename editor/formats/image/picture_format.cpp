#include "formats/image/picture_format.hpp"

#include "formats/image/image_codec.hpp"

namespace zek {

DocumentFormat pictureFormat() {
  return {
      .id = "image",
      .openFilterName = "Image",
      .saveFilterName = "PNG Image",
      .openExtensions = {"png", "jpg", "jpeg", "gif", "webp"},
      .saveExtensions = {"png"},
      .importsAsPicture = true,
      .readPicture = [](std::span<const std::uint8_t> bytes) { return decodeImageBytes(bytes); }};
}

DocumentFormat spriteSheetFormat() {
  return {.id = "spritesheet", .saveFilterName = "PNG Image", .saveExtensions = {"png"}};
}

}  // namespace zek
