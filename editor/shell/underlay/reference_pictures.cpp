#include "shell/underlay/reference_pictures.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/base64.hpp"
#include "formats/image/image_codec.hpp"
#include "shell/underlay/underlay_rules.hpp"

namespace zek {

std::optional<RgbaImage> decodeBase64Png(std::string_view base64) {
  const auto bytes = base64ToBytes(base64);
  if (!bytes || bytes->empty()) return std::nullopt;
  // The decoder reads the header's size and refuses an oversized picture before allocating.
  auto picture = decodePng(*bytes);
  if (!picture.ok() || picture->width <= 0 || picture->height <= 0) return std::nullopt;
  return std::move(picture.value());
}

RgbaImage downscalePicture(RgbaImage picture) {
  const int longer = std::max(picture.width, picture.height);
  if (longer <= kMaxReferenceSide) return picture;
  const double factor = double(kMaxReferenceSide) / longer;
  const int w = std::max(1, int(std::lround(picture.width * factor)));
  const int h = std::max(1, int(std::lround(picture.height * factor)));
  const QImage source(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                      QImage::Format_RGBA8888);
  const QImage scaled = source.convertToFormat(QImage::Format_RGBA8888_Premultiplied)
                            .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGBA8888);
  if (scaled.isNull()) return picture;
  RgbaImage out{scaled.width(), scaled.height(), {}};
  out.rgba.resize(out.byteCount());
  for (int y = 0; y < out.height; ++y)
    std::copy_n(scaled.constScanLine(y), std::size_t(out.width) * 4,
                out.rgba.data() + std::size_t(y) * out.width * 4);
  return out;
}

QImage toQImage(const RgbaImage& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != picture.byteCount())
    return {};
  return QImage(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                QImage::Format_RGBA8888)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace zek
