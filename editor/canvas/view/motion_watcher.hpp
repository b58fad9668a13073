#pragma once
// Follows the desktop's animation preference while the editor runs: the GTK settings files
// (and their folders, so that a file written anew or for the first time is seen too) are
// watched, and each change is read again; the callback hears only a changed answer.
#include <QFileSystemWatcher>
#include <QObject>
#include <functional>

namespace zek {

class MotionWatcher : public QObject {
 public:
  explicit MotionWatcher(std::function<void(bool reduced)> changed, QObject* parent = nullptr);

  bool reduced() const { return reduced_; }
  // Reads the preference again; calls back when it differs from the last answer.
  void reread();

 private:
  void watch();

  std::function<void(bool)> changed_;
  QFileSystemWatcher watcher_;
  bool reduced_ = false;
};

}  // namespace zek
