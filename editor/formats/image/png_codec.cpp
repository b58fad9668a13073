// PNG. Reading goes through libpng's full interface: its simplified one decodes interlaced
// 16-bit files to 8 bits with scrambled pixels. libpng reports errors by longjmp, so the three
// functions that call setjmp hold nothing with a destructor, and the C++ buffers live in their
// caller; writing stays on the simplified interface, which reports errors as values.

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"

namespace zek {

namespace {

struct ImageGuard {
  png_image* image;
  ~ImageGuard() { png_image_free(image); }
};

// The bytes libpng reads from, and the text of its error.
struct PngInput {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
  char error[128];
};

void readInput(png_structp png, png_bytep out, std::size_t length) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (length > input->size - input->at) png_error(png, "unexpected end of file");
  std::memcpy(out, input->data + input->at, length);
  input->at += length;
}

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
  std::strncpy(input->error, message, sizeof input->error - 1);
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

struct ReadGuard {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadGuard() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool readPngHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  return true;
}

// Asks for 8-bit RGBA rows whatever the file holds: palettes and greys expanded, a tRNS colour
// made alpha, 16 bits scaled to 8 (rounded, as ImageMagick scales a sample to a byte), Adam7
// passes combined. No gamma is applied. False when libpng failed.
bool askForRgbaRows(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  const png_byte type = png_get_color_type(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
    png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  png_set_scale_16(png);
  if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool readPngRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

Result<RgbaImage> decodePng(std::span<const std::uint8_t> bytes) {
  PngInput input{bytes.data(), bytes.size(), 0, {}};
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    return fail(image_messages::decodeFailed("not a PNG file"));
  ReadGuard guard;
  guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, onPngError, onPngWarning);
  if (guard.png) guard.info = png_create_info_struct(guard.png);
  if (!guard.info) return fail(image_messages::decodeFailed("out of memory"));
  png_set_read_fn(guard.png, &input, readInput);
  png_uint_32 width = 0, height = 0;
  if (!readPngHeader(guard.png, guard.info, &width, &height))
    return fail(image_messages::decodeFailed(input.error));
  // The size is checked before libpng or this allocates a row.
  if (auto size = checkImageSize(width, height); !size) return fail(size.error());
  if (!askForRgbaRows(guard.png, guard.info))
    return fail(image_messages::decodeFailed(input.error));
  if (png_get_rowbytes(guard.png, guard.info) != std::size_t{width} * 4)
    return fail(image_messages::decodeFailed("unexpected row layout"));
  RgbaImage out{static_cast<int>(width), static_cast<int>(height), {}};
  out.rgba.resize(out.byteCount());
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = out.rgba.data() + y * width * 4;
  if (!readPngRows(guard.png, rows.data())) return fail(image_messages::decodeFailed(input.error));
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
