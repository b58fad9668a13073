#include "shell/underlay/reference_pictures.hpp"

#include <algorithm>
#include <cmath>

#include <optional>
#include <utility>
#include <vector>

#include "core/util/base64.hpp"
#include "formats/image/image_codec.hpp"
#include "shell/underlay/underlay_rules.hpp"

namespace zek {

namespace {

// The size a PNG's header (its IHDR chunk) declares, when the bytes begin like a PNG.
std::optional<std::pair<std::int64_t, std::int64_t>> pngHeaderSize(
    const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 24 || sniffImageKind(bytes) != ImageKind::Png) return std::nullopt;
  auto u32 = [&](std::size_t at) {
    return std::int64_t{bytes[at]} << 24 | std::int64_t{bytes[at + 1]} << 16 |
           std::int64_t{bytes[at + 2]} << 8 | std::int64_t{bytes[at + 3]};
  };
  return std::pair{u32(16), u32(20)};
}

}  // namespace

Result<RgbaImage> decodeBase64Png(std::string_view base64) {
  const auto bytes = base64ToBytes(base64);
  if (!bytes || bytes->empty()) return fail(kReferencePngUndecodable);
  // A valid picture too large to decode is told so, with the limits.
  if (auto size = pngHeaderSize(*bytes); size && size->first > 0 && size->second > 0) {
    if (auto allowed = checkImageSize(size->first, size->second); !allowed)
      return fail(allowed.error());
  }
  auto picture = decodePng(*bytes);
  if (!picture.ok() || picture->width <= 0 || picture->height <= 0)
    return fail(kReferencePngUndecodable);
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
