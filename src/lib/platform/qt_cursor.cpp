#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

#include "lib/platform/system_services.hpp"

namespace zek::host {

namespace {

// Removes the override cursor at the first pointer move after it was set.
class RestoreOnMove : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove && QGuiApplication::overrideCursor()) {
      QGuiApplication::restoreOverrideCursor();
      qApp->removeEventFilter(this);
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void QtCursor::setOpenHand() {
  if (!qApp) return;
  if (QGuiApplication::overrideCursor()) {
    QGuiApplication::changeOverrideCursor(QCursor(Qt::OpenHandCursor));
    return;
  }
  QGuiApplication::setOverrideCursor(QCursor(Qt::OpenHandCursor));
  qApp->installEventFilter(new RestoreOnMove(qApp));
}

}  // namespace zek::host
