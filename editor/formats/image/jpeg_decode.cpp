// JPEG through libjpeg(-turbo). Its errors leave by longjmp, so every call that may fail
// sits in a function whose own frame holds nothing with a destructor.

#include <cstdio>  // before jpeglib.h, which uses FILE

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <string>

#include "formats/image/exif_orientation.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"

namespace zek {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool cutShort;
};

void onError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings stay quiet; data that ends before the picture does is remembered.
void onMessage(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) errors->cutShort = true;
}

struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager errors;
};

bool readHeader(Decoder& d, const std::uint8_t* data, std::size_t size) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_create_decompress(&d.info);
  jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xffff);
  jpeg_read_header(&d.info, TRUE);
  return true;
}

bool isCmyk(const Decoder& d) {
  return d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
}

// Decodes into `out` (width × height × 4 bytes). CMYK files come as inverted CMYK (as Adobe
// writes them) and are turned into RGB in place.
bool readPixels(Decoder& d, std::uint8_t* out) {
  if (setjmp(d.errors.jump)) return false;
  d.info.out_color_space = isCmyk(d) ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&d.info);
  const std::size_t stride = static_cast<std::size_t>(d.info.output_width) * 4;
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW row = out + stride * d.info.output_scanline;
    jpeg_read_scanlines(&d.info, &row, 1);
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

void cmykToRgba(std::uint8_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = pixels + i * 4;
    const int k = p[3];
    p[0] = static_cast<std::uint8_t>((p[0] * k + 127) / 255);
    p[1] = static_cast<std::uint8_t>((p[1] * k + 127) / 255);
    p[2] = static_cast<std::uint8_t>((p[2] * k + 127) / 255);
    p[3] = 255;
  }
}

// The Exif orientation of the first APP1 block that has one.
int orientationOf(const Decoder& d) {
  for (jpeg_saved_marker_ptr m = d.info.marker_list; m; m = m->next) {
    if (m->marker != JPEG_APP0 + 1) continue;
    const int orientation = exifOrientation({m->data, m->data_length});
    if (orientation != 1) return orientation;
  }
  return 1;
}

struct DecoderGuard {
  Decoder& d;
  ~DecoderGuard() { jpeg_destroy_decompress(&d.info); }
};

}  // namespace

Result<RgbaImage> decodeJpeg(std::span<const std::uint8_t> bytes) {
  Decoder d{};
  d.info.err = jpeg_std_error(&d.errors.base);
  d.errors.base.error_exit = onError;
  d.errors.base.emit_message = onMessage;
  DecoderGuard guard{d};
  if (!readHeader(d, bytes.data(), bytes.size())) {
    return fail(image_messages::decodeFailed(d.errors.message));
  }
  if (auto size = checkImageSize(d.info.image_width, d.info.image_height); !size) {
    return fail(size.error());
  }
  // Read now: finishing the decompression frees the saved markers.
  const int orientation = orientationOf(d);
  RgbaImage out{static_cast<int>(d.info.image_width), static_cast<int>(d.info.image_height), {}};
  out.rgba.resize(out.byteCount());
  if (!readPixels(d, out.rgba.data())) return fail(image_messages::decodeFailed(d.errors.message));
  if (d.errors.cutShort) return fail(image_messages::decodeFailed("the file ends too early"));
  if (d.info.out_color_space == JCS_CMYK) {
    cmykToRgba(out.rgba.data(), static_cast<std::size_t>(out.width) * out.height);
  }
  return applyExifOrientation(std::move(out), orientation);
}

}  // namespace zek
