/*
 * Unpacks a reference picture's Base64 text and decodes the bytes by their signature, passing on
 * the decoder's own failure.
 */
#include "formats/image/float_picture.hpp"

#include "core/util/base64.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"

namespace zek {

Result<RgbaImage> decodeFloatPicture(const FileFloat& entry) {
  // Other kinds are refused before their text is touched.
  if (entry.kind != FileFloat::Kind::Image) return fail(image_messages::decodeFailed("no picture"));
  auto bytes = base64ToBytes(entry.png);
  if (!bytes) return fail(image_messages::decodeFailed("not Base64"));
  return decodeImageBytes(*bytes);
}

}  // namespace zek
