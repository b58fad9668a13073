// The shell's time-lapse: the recorder on the active tab, its dialog and the export.
#include <QMainWindow>
#include <QMetaObject>

#include "formats/timelapse/serial_worker.hpp"
#include "formats/timelapse/timelapse_mp4.hpp"
#include "formats/timelapse/timelapse_recorder.hpp"
#include "shell/app/app.hpp"
#include "shell/dialogs/export_dialog_rules.hpp"
#include "shell/timelapse/timelapse_dialog.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

void App::startTimelapseRecorder() {
  recorder_ = std::make_unique<TimelapseRecorder>(TimelapseRecorderInputs{
      .editor = [this] { return tabs_->activeTab().editor.get(); },
      .activeFrameId = [this] { return controller_->activeFrameId(); },
      .settled = [this](const std::function<void()>& read) { controller_->readSettled(read); },
      .recordSetting =
          [this] {
            const auto& on = settings_.setting("timelapse.record");
            return !on.is_boolean() || on.get<bool>();
          },
      .activeTabId = [this] { return tabs_->activeTabId(); },
      .tabOpen = [this](const std::string& id) { return tabs_->findTab(id) != nullptr; },
      .activeFilePath = [this] { return tabs_->activeTab().filePath; },
      .folder = services_.timelapseFolder,
      .log = [this](const std::string& line) { log(line); }});
  timelapseWorker_ = std::make_unique<SerialWorker>(1);
  recorder_->activate();
}

void App::openTimelapse() {
  if (timelapseDialog_) return;
  if (!canMp4_) canMp4_ = canEncodeMp4();
  recorder_->drain();
  const auto& on = settings_.setting("timelapse.record");
  TimelapseDialogInputs inputs{recorder_->snapshots(),
                               recorder_->paused(),
                               !on.is_boolean() || on.get<bool>(),
                               true,
                               *canMp4_,
                               timelapseExporting_};
  TimelapseDialogActions actions;
  actions.setPaused = [this](bool paused) { recorder_->setPaused(paused); };
  actions.clear = [this] { recorder_->clear(); };
  actions.exportVideo = [this](const std::string& format, const TimelapseExportOptions& options) {
    exportTimelapse(format, options);
  };
  actions.close = [this] {
    if (timelapseDialog_) timelapseDialog_->deleteLater();
  };
  timelapseDialog_ =
      new TimelapseDialog(&window_, *strings_, std::move(inputs), std::move(actions));
  timelapseDialog_->show();
}

void App::exportTimelapse(const std::string& format, const TimelapseExportOptions& options) {
  auto snapshots = recorder_->snapshots();
  if (snapshots.empty() || timelapseExporting_) return;
  auto plan =
      planTimelapseFrames(static_cast<int>(snapshots.size()), options.targetSec, options.fps);
  const std::string name = timelapseFileName(tabs_->activeTab().title, format);
  timelapseExporting_ = format;
  if (timelapseDialog_) timelapseDialog_->setExporting(format);
  // Encoding takes seconds: it runs on the engine's worker and answers on the UI thread.
  timelapseWorker_->postAlways([this, alive = std::weak_ptr<bool>(alive_), format, name, options,
                                snapshots = std::move(snapshots), plan = std::move(plan)] {
    Result<Bytes> bytes =
        format == "mp4"
            ? encodeTimelapseMp4(snapshots, plan, options.fps, options.scale, options.background)
            : encodeTimelapseGif(snapshots, plan, options.fps, options.scale);
    QMetaObject::invokeMethod(
        &window_,
        [this, alive, format, name, bytes = std::move(bytes)]() mutable {
          if (alive.lock()) timelapseExported(format, name, std::move(bytes));
        },
        Qt::QueuedConnection);
  });
}

void App::timelapseExported(const std::string& format, const std::string& name,
                            Result<Bytes> bytes) {
  const auto finish = [this](std::optional<bool> written, const std::string& error) {
    timelapseExporting_.reset();
    if (timelapseDialog_) timelapseDialog_->setExporting(std::nullopt);
    if (written && *written)
      return showNotice(strings_->text("timelapse.exported"), NoticeKind::Info);
    if (!written) return;  // the save dialog was cancelled
    log("timelapse export failed: " + error);
    showNotice(strings_->text("timelapse.exportFailed"), NoticeKind::Error);
  };
  if (!bytes) return finish(false, bytes.error());
  files_->exportTimelapseVideo(std::move(*bytes), format, name,
                               [finish](FileOutcome<std::string> outcome) {
                                 if (outcome.isCancelled()) return finish(std::nullopt, {});
                                 finish(outcome.isDone(), outcome.error);
                               });
}

}  // namespace zek

namespace zek {

TimelapseDialog* App::timelapseDialog() const {
  return timelapseDialog_.data();
}

TimelapseRecorder& App::timelapseRecorder() const {
  return *recorder_;
}

}  // namespace zek
