#pragma once
// Picture files as the editor reads and writes them: PNG encoding, and decoding of
// PNG, JPEG (turned upright by its Exif orientation), GIF (the first frame on its logical
// screen) and WebP (the first frame of an animation) into RGBA. Every decoder reads the header
// first and refuses a picture larger than kMaxImageSide on a side or kMaxImagePixels in all
// before it decodes or allocates anything; corrupt or truncated data is a failure, never a
// partial picture.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/raster/rgba_image.hpp"
#include "core/util/result.hpp"

namespace zek {

inline constexpr int kMaxImageSide = 16384;
// A picture read (a file, the clipboard) is decoded on the UI thread before the import dialog
// opens: 16 Mpx (4096 × 4096, 64 MiB as RGBA) decode well inside the time the thread may be
// held, and take in the photos of phone cameras; a hostile 450-byte JPEG declaring
// 8200 × 4098 is refused by its header instead of taking seconds.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{16} << 20;
// A PNG written (exports: sprite sheets, pictures) may be larger: 64 Mpx.
inline constexpr std::int64_t kMaxEncodePixels = std::int64_t{64} << 20;

enum class ImageKind { Unknown, Png, Jpeg, Gif, WebP };

// The kind the leading bytes (signature) announce.
ImageKind sniffImageKind(std::span<const std::uint8_t> bytes);

// Fails with imageTooLarge / imageEmpty texts when the size may not be decoded (or, with
// kMaxEncodePixels, encoded).
Status checkImageSize(std::int64_t width, std::int64_t height,
                      std::int64_t maxPixels = kMaxImagePixels);

// Any of the four kinds, told apart by signature.
Result<RgbaImage> decodeImageBytes(std::span<const std::uint8_t> bytes);

Result<RgbaImage> decodePng(std::span<const std::uint8_t> bytes);
Result<RgbaImage> decodeJpeg(std::span<const std::uint8_t> bytes);
Result<RgbaImage> decodeGif(std::span<const std::uint8_t> bytes);
Result<RgbaImage> decodeWebP(std::span<const std::uint8_t> bytes);

// A PNG file (8-bit RGBA) of the picture; `rgba` must hold width × height × 4 bytes.
Result<std::vector<std::uint8_t>> encodePng(std::span<const std::uint8_t> rgba, int width,
                                            int height);
inline Result<std::vector<std::uint8_t>> encodePng(const RgbaImage& image) {
  return encodePng(image.rgba, image.width, image.height);
}

}  // namespace zek
