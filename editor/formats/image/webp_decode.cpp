// WebP through libwebp; an animation gives its first frame on the full canvas.

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>

#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"

namespace zek {

namespace {

Result<RgbaImage> firstAnimationFrame(std::span<const std::uint8_t> bytes) {
  WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return fail(image_messages::decodeFailed("webp"));
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  // The demuxer reads only the container's header and frame index.
  WebPDemuxer* demux = WebPDemux(&data);
  if (!demux) return fail(image_messages::decodeFailed("corrupt WebP container"));
  const auto width = WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH);
  const auto height = WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT);
  WebPDemuxDelete(demux);
  if (auto size = checkImageSize(width, height); !size) return fail(size.error());
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return fail(image_messages::decodeFailed("corrupt WebP animation"));
  std::uint8_t* pixels = nullptr;
  int timestamp = 0;
  Result<RgbaImage> result = fail(image_messages::decodeFailed("corrupt WebP frame"));
  if (WebPAnimDecoderGetNext(decoder, &pixels, &timestamp) && pixels) {
    RgbaImage out{static_cast<int>(width), static_cast<int>(height), {}};
    out.rgba.assign(pixels, pixels + out.byteCount());
    result = std::move(out);
  }
  WebPAnimDecoderDelete(decoder);
  return result;
}

}  // namespace

Result<RgbaImage> decodeWebP(std::span<const std::uint8_t> bytes) {
  WebPBitstreamFeatures features;
  const VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features);
  if (status != VP8_STATUS_OK) return fail(image_messages::decodeFailed("corrupt WebP header"));
  if (features.has_animation) return firstAnimationFrame(bytes);
  if (auto size = checkImageSize(features.width, features.height); !size) return fail(size.error());
  RgbaImage out{features.width, features.height, {}};
  out.rgba.resize(out.byteCount());
  if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.rgba.data(), out.rgba.size(),
                          out.width * 4)) {
    return fail(image_messages::decodeFailed("corrupt WebP data"));
  }
  return out;
}

}  // namespace zek
