/*
 * Recognises a picture file by its leading bytes and passes it to the matching decoder.
 * decodeImageBytes asks sniffImageKind for the kind and looks it up in kDecoders. checkImageSize
 * is the shared limit on sides and pixel count.
 */
#include "formats/image/image_codec.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "formats/image/image_messages.hpp"

namespace zek {

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view prefix, std::size_t at = 0) {
  return bytes.size() >= at + prefix.size() &&
         std::memcmp(bytes.data() + at, prefix.data(), prefix.size()) == 0;
}

using DecodeFunction = Result<RgbaImage> (*)(std::span<const std::uint8_t>);

struct KindDecoder {
  ImageKind kind;
  DecodeFunction decode;
};

// A new format needs a row here and a signature in sniffImageKind; Unknown has no row, which makes
// the lookup fail.
constexpr std::array<KindDecoder, 4> kDecoders{{
    {ImageKind::Png, decodePng},
    {ImageKind::Jpeg, decodeJpeg},
    {ImageKind::Gif, decodeGif},
    {ImageKind::WebP, decodeWebP},
}};

}  // namespace

ImageKind sniffImageKind(std::span<const std::uint8_t> bytes) {
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return ImageKind::Png;
  if (startsWith(bytes, "\xff\xd8\xff")) return ImageKind::Jpeg;
  if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return ImageKind::Gif;
  // RIFF is a container for other formats too, so the name at byte 8 decides.
  if (startsWith(bytes, "RIFF") && startsWith(bytes, "WEBP", 8)) return ImageKind::WebP;
  return ImageKind::Unknown;
}

Status checkImageSize(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
  if (width <= 0 || height <= 0) return fail(image_messages::empty(width, height));
  // The sides are tested before the product, which therefore cannot overflow. 8200 × 4098 passes
  // on sides but, at 33603600 pixels, exceeds the default 16777216.
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > maxPixels) {
    return fail(image_messages::tooLarge(width, height, maxPixels));
  }
  return {};
}

Result<RgbaImage> decodeImageBytes(std::span<const std::uint8_t> bytes) {
  const ImageKind kind = sniffImageKind(bytes);
  auto it = std::find_if(kDecoders.begin(), kDecoders.end(),
                         [kind](const KindDecoder& d) { return d.kind == kind; });
  if (it == kDecoders.end()) return fail(image_messages::decodeFailed("unknown image format"));
  return it->decode(bytes);
}

}  // namespace zek
