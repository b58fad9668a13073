#include <algorithm>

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

// From the offered formats alone: decoding a large picture only to answer yes would stall the
// UI thread, and a picture that then fails to decode is answered by readImage.
bool QtClipboard::hasImage() {
  if (!qApp) return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return false;
  if (data->hasImage()) return true;
  const QStringList formats = data->formats();
  return std::any_of(formats.begin(), formats.end(),
                     [](const QString& f) { return f.startsWith(QLatin1String("image/")); });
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
