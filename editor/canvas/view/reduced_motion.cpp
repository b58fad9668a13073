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

QStringList reducedMotionFolders() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + "/.config";
  return {config + "/gtk-4.0", config + "/gtk-3.0"};
}

bool reducedMotionPreferred() {
  for (const QString& folder : reducedMotionFolders()) {
    QFile file(folder + "/settings.ini");
    if (file.open(QIODevice::ReadOnly)) return animationsOffIn(QString::fromUtf8(file.readAll()));
  }
  return false;
}

}  // namespace zek
