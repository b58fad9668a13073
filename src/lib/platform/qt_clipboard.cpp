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

}  // namespace zek::host
