#include "shell/app/background_task.hpp"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

#include "formats/timelapse/serial_worker.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/modal.hpp"

namespace zek {

BackgroundTasks::BackgroundTasks(QWidget& window)
    : window_(window), worker_(std::make_unique<SerialWorker>(1)) {}

BackgroundTasks::~BackgroundTasks() {
  *alive_ = false;
  if (dialog_) delete dialog_.data();
  worker_.reset();  // a job still running finishes; its answer is dropped
}

Modal* BackgroundTasks::progressDialog() const {
  return dialog_.data();
}

void BackgroundTasks::cancel() {
  if (current_) *current_ = false;
  current_.reset();
  if (dialog_) dialog_->deleteLater();
  dialog_ = nullptr;
}

void BackgroundTasks::start(const QString& title, const QString& cancelLabel,
                            std::function<void()> work, std::function<void()> deliver) {
  cancel();
  auto wanted = std::make_shared<bool>(true);
  current_ = wanted;
  auto* dialog = new Modal(&window_, ModalOptions{.title = title, .dismissOnScrim = false});
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QProgressBar;
  bar->setRange(0, 0);  // the encoders and readers report no steps: a busy bar
  column->addWidget(bar);
  dialog->setContent(body);
  auto* button = new Button(cancelLabel, {ButtonVariant::Secondary, ButtonSize::Sm});
  dialog->addFooterWidget(button);
  QObject::connect(button, &QPushButton::clicked, dialog, [this] { cancel(); });
  dialog->onDismiss = [this] { cancel(); };
  dialog->show();
  dialog_ = dialog;
  // The window outlives the worker: the destructor waits for the running job.
  worker_->postAlways([this, work = std::move(work), deliver = std::move(deliver), wanted,
                       alive = std::weak_ptr<bool>(alive_)]() mutable {
    work();
    QMetaObject::invokeMethod(
        &window_,
        [this, deliver = std::move(deliver), wanted, alive] {
          const auto owner = alive.lock();
          if (!owner || !*owner || !*wanted) return;
          cancel();  // closes the progress dialog; the answer is still wanted
          deliver();
        },
        Qt::QueuedConnection);
  });
}

void BackgroundTasks::settle() {
  worker_->drain();
  QCoreApplication::processEvents();
}

}  // namespace zek
