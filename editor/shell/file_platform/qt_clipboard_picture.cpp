#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <cstring>

#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"
#include "shell/file_platform/native_file_platform.hpp"

namespace zek {

namespace {

Result<std::optional<RgbaImage>> fromQImage(QImage image) {
  if (auto size = checkImageSize(image.width(), image.height()); !size) return fail(size.error());
  image = image.convertToFormat(QImage::Format_RGBA8888);
  RgbaImage out{image.width(), image.height(), {}};
  out.rgba.resize(out.byteCount());
  const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.rgba.data() + rowBytes * static_cast<std::size_t>(y), image.constScanLine(y),
                rowBytes);
  }
  return std::optional<RgbaImage>(std::move(out));
}

// A picture in an encoding of its own (BMP, TIFF …): Qt reads its size before its pixels.
std::optional<Result<std::optional<RgbaImage>>> readWithQt(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid()) return std::nullopt;
  if (auto ok = checkImageSize(size.width(), size.height()); !ok) {
    return Result<std::optional<RgbaImage>>(fail(ok.error()));
  }
  QImage image = reader.read();
  if (image.isNull()) return Result<std::optional<RgbaImage>>(fail(image_messages::kDecodeFailed));
  return fromQImage(std::move(image));
}

}  // namespace

Result<std::optional<RgbaImage>> readQtClipboardPicture() {
  if (!qApp) return std::optional<RgbaImage>{};
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return std::optional<RgbaImage>{};
  for (const QString& format : data->formats()) {
    if (!format.startsWith("image/")) continue;
    const QByteArray bytes = data->data(format);
    if (bytes.isEmpty()) continue;
    std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                       static_cast<std::size_t>(bytes.size()));
    if (sniffImageKind(view) != ImageKind::Unknown) {
      auto image = decodeImageBytes(view);
      if (!image) return fail(image.error());
      return std::optional<RgbaImage>(std::move(*image));
    }
    if (auto read = readWithQt(bytes)) return std::move(*read);
  }
  // A picture this program put there itself is held decoded already; anything else that only
  // Qt could decode without a size check is left alone.
  if (data->hasFormat("application/x-qt-image")) {
    QImage image = qvariant_cast<QImage>(data->imageData());
    if (!image.isNull()) return fromQImage(std::move(image));
  }
  return std::optional<RgbaImage>{};
}

}  // namespace zek
