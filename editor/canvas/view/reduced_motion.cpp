#include "canvas/view/reduced_motion.hpp"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace zek {

bool animationsOffIn(const QString& settingsIni) {
  for (const QString& raw : settingsIni.split('\n')) {
    const QString line = raw.trimmed();
    if (!line.startsWith("gtk-enable-animations")) continue;
    const int eq = line.indexOf('=');
    if (eq < 0) continue;
    const QString value = line.mid(eq + 1).trimmed().toLower();
    return value == "false" || value == "0" || value == "no";
  }
  return false;
}

bool reducedMotionPreferred() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + "/.config";
  for (const char* folder : {"/gtk-4.0/settings.ini", "/gtk-3.0/settings.ini"}) {
    QFile file(config + folder);
    if (file.open(QIODevice::ReadOnly)) return animationsOffIn(QString::fromUtf8(file.readAll()));
  }
  return false;
}

}  // namespace zek
