#include "canvas/view/motion_watcher.hpp"

#include <QDir>
#include <QFileInfo>

#include "canvas/view/reduced_motion.hpp"

namespace zek {

MotionWatcher::MotionWatcher(std::function<void(bool)> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)), reduced_(reducedMotionPreferred()) {
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reread(); });
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { reread(); });
  watch();
}

// The folders that exist, and the files in them; a file replaced by a rename is watched
// again when its folder reports the change.
void MotionWatcher::watch() {
  for (const QString& folder : reducedMotionFolders()) {
    // The configuration folder itself, for a GTK folder made later.
    const QString parent = QFileInfo(folder).path();
    if (QDir(parent).exists() && !watcher_.directories().contains(parent)) watcher_.addPath(parent);
    if (!QDir(folder).exists()) continue;
    if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
    const QString file = folder + "/settings.ini";
    if (QFile::exists(file) && !watcher_.files().contains(file)) watcher_.addPath(file);
  }
}

void MotionWatcher::reread() {
  watch();
  const bool now = reducedMotionPreferred();
  if (now == reduced_) return;
  reduced_ = now;
  if (changed_) changed_(now);
}

}  // namespace zek
