#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "lib/platform/system_services.hpp"

namespace zek::host {

std::optional<std::string> QtClipboard::fileUrl() {
  if (!qApp) return std::nullopt;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return std::nullopt;
  return urls.front().toString(QUrl::FullyEncoded).toStdString();
}

bool QtClipboard::hasImage() {
  if (!qApp) return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasImage()) return false;
  return !QGuiApplication::clipboard()->image().isNull();
}

std::optional<RgbaPicture> QtClipboard::readImage() {
  // Larger pictures than any canvas the editor can take are refused before they are copied.
  constexpr qint64 kMaxPixels = 16384LL * 16384LL;
  if (!qApp) return std::nullopt;
  QImage image = QGuiApplication::clipboard()->image();
  if (image.isNull() || qint64(image.width()) * image.height() > kMaxPixels) return std::nullopt;
  image = image.convertToFormat(QImage::Format_RGBA8888);
  RgbaPicture picture{image.width(), image.height(), {}};
  picture.rgba.reserve(size_t(image.width()) * size_t(image.height()) * 4);
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    picture.rgba.insert(picture.rgba.end(), row, row + image.width() * 4);
  }
  return picture;
}

std::optional<std::string> QtClipboard::readText() {
  if (!qApp) return std::nullopt;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

void QtClipboard::writeText(const std::string& text) {
  if (qApp) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace zek::host
