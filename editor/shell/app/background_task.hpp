#pragma once
// Long work (encoding a GIF, reading a large PSD) off the UI thread: a progress dialog with a
// busy bar and Cancel shows while one job runs on the worker thread; the answer comes back on
// the UI thread unless the user cancelled or the owner is gone. A cancelled job finishes in
// the background and its answer is dropped, so nothing it made is written or opened.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/widgets/modal.hpp"

namespace zek {

class SerialWorker;

class BackgroundTasks {
 public:
  explicit BackgroundTasks(QWidget& window);
  ~BackgroundTasks();

  // Runs `job` on the worker; `done` gets its answer on the UI thread. `title` and `cancel`
  // label the progress dialog.
  template <class T>
  void run(const QString& title, const QString& cancel, std::function<T()> job,
           std::function<void(T)> done) {
    auto answer = std::make_shared<std::optional<T>>();
    start(
        title, cancel, [job = std::move(job), answer] { *answer = job(); },
        [answer, done = std::move(done)] { done(std::move(**answer)); });
  }

  bool busy() const { return static_cast<bool>(dialog_); }
  Modal* progressDialog() const;
  void cancel();
  // Waits for the worker's jobs, then delivers their answers (tests).
  void settle();

 private:
  void start(const QString& title, const QString& cancel, std::function<void()> work,
             std::function<void()> deliver);

  QWidget& window_;
  std::unique_ptr<SerialWorker> worker_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<bool> current_;  // the running job's "still wanted" flag
  QPointer<Modal> dialog_;
};

}  // namespace zek
