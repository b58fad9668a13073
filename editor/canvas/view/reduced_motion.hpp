#pragma once
// Whether the desktop asks for less motion. Qt has no such setting on Linux: the GTK setting
// gtk-enable-animations (settings.ini of GTK 3 or 4 under the XDG configuration folder) is
// read where it exists; without it motion is on.
#include <QString>
#include <QStringList>

namespace zek {

bool reducedMotionPreferred();
// The GTK settings folders read, the newer version first.
QStringList reducedMotionFolders();
// Reads one settings.ini text: true when it turns animations off.
bool animationsOffIn(const QString& settingsIni);

}  // namespace zek
