#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "lib/platform/system_services.hpp"

namespace zek::host {

void QtMainThread::post(std::function<void()> step) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(step), Qt::QueuedConnection);
}

bool QtMainThread::isCurrent() const {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace zek::host
