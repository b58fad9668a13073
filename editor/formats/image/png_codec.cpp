// PNG through libpng's simplified interface: it reports errors as values, so no
// setjmp crosses C++ frames here.

#include <png.h>

#include <memory>

#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"

namespace zek {

namespace {

struct ImageGuard {
  png_image* image;
  ~ImageGuard() { png_image_free(image); }
};

}  // namespace

Result<RgbaImage> decodePng(std::span<const std::uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ImageGuard guard{&image};
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return fail(image_messages::decodeFailed(image.message));
  }
  if (auto size = checkImageSize(image.width, image.height); !size) return fail(size.error());
  // 16-bit files without colour-space chunks are sRGB like every other picture.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  out.rgba.resize(out.byteCount());
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    return fail(image_messages::decodeFailed(image.message));
  }
  return out;
}

Result<std::vector<std::uint8_t>> encodePng(std::span<const std::uint8_t> rgba, int width,
                                            int height) {
  if (auto size = checkImageSize(width, height, kMaxEncodePixels); !size) return fail(size.error());
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (rgba.size() != needed) return fail(image_messages::badBuffer(rgba.size(), width, height));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  ImageGuard guard{&image};
  png_alloc_size_t length = 0;
  if (!png_image_write_to_memory(&image, nullptr, &length, 0, rgba.data(), 0, nullptr)) {
    return fail(image_messages::encodeFailed(image.message));
  }
  std::vector<std::uint8_t> out(length);
  if (!png_image_write_to_memory(&image, out.data(), &length, 0, rgba.data(), 0, nullptr)) {
    return fail(image_messages::encodeFailed(image.message));
  }
  out.resize(length);
  return out;
}

}  // namespace zek
