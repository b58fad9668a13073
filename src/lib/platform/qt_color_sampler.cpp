#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "lib/platform/system_services.hpp"

namespace zek::host {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";

// The colour of the screen pixel under the pointer, or nothing when the screen cannot be read.
ColorSampler::Picked grabUnderPointer() {
  const QPoint pos = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(pos);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  const QPoint local = pos - screen->geometry().topLeft();
  const QImage image = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
  if (image.isNull()) return std::nullopt;
  const QColor c = image.pixelColor(0, 0);
  return std::array<double, 3>{c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0};
}

// One pick through the desktop portal's colour picker: the portal answers on a request
// object whose path follows from the connection's name and the token given with the call.
class PortalPick : public QObject {
  Q_OBJECT
 public:
  PortalPick(QDBusConnection bus, std::function<void(ColorSampler::Picked)> done)
      : bus_(std::move(bus)), done_(std::move(done)) {}

  void start() {
    static int counter = 0;
    const QString token = QStringLiteral("zek%1").arg(++counter);
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    path_ = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    bus_.connect(kPortal, path_, "org.freedesktop.portal.Request", "Response", this,
                 SLOT(onResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortal, kPortalPath, "org.freedesktop.portal.Screenshot", "PickColor");
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
      w->deleteLater();
      if (!done_) return;  // answered already
      QDBusPendingReply<QDBusObjectPath> reply = *w;
      if (reply.isError())
        return finish(grabUnderPointer());  // no portal here: read the screen instead
      // Older portals answer on a request path of their own choosing.
      const QString handle = reply.value().path();
      if (!handle.isEmpty() && handle != path_) {
        bus_.disconnect(kPortal, path_, "org.freedesktop.portal.Request", "Response", this,
                        SLOT(onResponse(uint, QVariantMap)));
        path_ = handle;
        bus_.connect(kPortal, path_, "org.freedesktop.portal.Request", "Response", this,
                     SLOT(onResponse(uint, QVariantMap)));
      }
    });
  }

 private slots:
  void onResponse(uint code, const QVariantMap& results) {
    ColorSampler::Picked picked;
    if (code == 0 && results.contains(QStringLiteral("color"))) {
      const QDBusArgument arg = results.value(QStringLiteral("color")).value<QDBusArgument>();
      double r = 0, g = 0, b = 0;
      arg.beginStructure();
      arg >> r >> g >> b;
      arg.endStructure();
      picked = std::array<double, 3>{r, g, b};
    }
    finish(picked);
  }

 private:
  void finish(ColorSampler::Picked picked) {
    if (!done_) return;
    bus_.disconnect(kPortal, path_, "org.freedesktop.portal.Request", "Response", this,
                    SLOT(onResponse(uint, QVariantMap)));
    auto done = std::move(done_);
    done_ = nullptr;
    deleteLater();
    done(picked);
  }

  QDBusConnection bus_;
  QString path_;
  std::function<void(ColorSampler::Picked)> done_;
};

}  // namespace

void DesktopColorSampler::sample(std::function<void(Picked)> done) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    done(grabUnderPointer());
    return;
  }
  (new PortalPick(bus, std::move(done)))->start();
}

}  // namespace zek::host

#include "qt_color_sampler.moc"
