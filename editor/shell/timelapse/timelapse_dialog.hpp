#pragma once
// The time-lapse dialog: the recording's statistics, a preview that plays or scrubs the
// snapshots, the export choices, the pause switch of the active tab and the two-press clear.
// Its rules live in TimelapseDialogModel; this draws them.
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "shell/timelapse/timelapse_dialog_model.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/modal.hpp"

class QCheckBox;
class QLabel;
class QSlider;

namespace zek {

namespace strings {
class StringTable;
}
class Button;

struct TimelapseDialogActions {
  std::function<void(bool paused)> setPaused;
  std::function<void()> clear;
  std::function<void(const std::string& format, const TimelapseExportOptions& options)> exportVideo;
  std::function<void()> close;
};

class TimelapseDialog : public Modal {
 public:
  TimelapseDialog(QWidget* window, const strings::StringTable& strings,
                  TimelapseDialogInputs inputs, TimelapseDialogActions actions);

  void setExporting(std::optional<std::string> format);
  const TimelapseDialogModel& model() const { return model_; }
  Button* exportButton() const { return exportButton_; }
  Button* clearButton() const { return clearButton_; }
  Button* choice(const std::string& group, const std::string& value) const;
  QCheckBox* recordBox() const { return record_; }
  QLabel* planLabel() const { return plan_; }

 private:
  QWidget* buildStats();
  QWidget* buildPreview();
  QWidget* buildExport();
  QWidget* buildRecording();
  void refresh();
  void showSelected();
  // The texts, remembered while the dialog is built so that they follow a change of language.
  QString text(const char* key);
  QString format(const char* key, std::vector<strings::StringArg> args);

  const strings::StringTable& strings_;
  std::optional<Wording> wording_;
  TimelapseDialogModel model_;
  TimelapseDialogActions actions_;
  QTimer playTimer_, disarmTimer_;
  std::vector<std::pair<std::string, Button*>> choices_;  // "group:value"
  QLabel* picture_ = nullptr;
  QLabel* position_ = nullptr;
  QSlider* slider_ = nullptr;
  Button* play_ = nullptr;
  QLabel* plan_ = nullptr;
  QWidget* backgroundRow_ = nullptr;
  Button* exportButton_ = nullptr;
  Button* clearButton_ = nullptr;
  QCheckBox* record_ = nullptr;
};

}  // namespace zek
