#include <QCoreApplication>
#include <QMetaObject>

#include "lib/platform/system_services.hpp"

namespace zek::host {

void RestartFlag::requestRestart() {
  requested_ = true;
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
  }
}

std::string RestartFlag::executablePath() const {
  QCoreApplication* app = QCoreApplication::instance();
  return app ? QCoreApplication::applicationFilePath().toStdString() : std::string();
}

}  // namespace zek::host
