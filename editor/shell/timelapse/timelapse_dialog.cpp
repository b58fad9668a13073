#include "shell/timelapse/timelapse_dialog.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"

namespace zek {

namespace {

QLabel* plainLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

void restyle(Button* button, ButtonVariant variant) {
  button->setProperty("class", buttonClasses({variant, ButtonSize::Sm}).join(' '));
  button->style()->unpolish(button);
  button->style()->polish(button);
}

}  // namespace

TimelapseDialog::TimelapseDialog(QWidget* window, const strings::StringTable& strings,
                                 TimelapseDialogInputs inputs, TimelapseDialogActions actions)
    : Modal(window, ModalOptions{.title = QString::fromStdString(strings.text("timelapse.title")),
                                 .width = 430}),
      strings_(strings),
      wording_(std::in_place, strings),
      model_(std::move(inputs)),
      actions_(std::move(actions)) {
  onDismiss = [this] {
    if (actions_.close) actions_.close();
  };
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(buildStats());
  if (!model_.inputs().recordingEnabled)
    column->addWidget(plainLabel(text("timelapse.disabledNote")));
  column->addWidget(buildPreview());
  column->addWidget(buildExport());
  column->addWidget(buildRecording());
  setContent(body);

  clearButton_ =
      new Button(text("timelapse.clear"), {ButtonVariant::DangerOutline, ButtonSize::Sm});
  QObject::connect(clearButton_, &QPushButton::clicked, this, [this] {
    if (model_.pressClear()) {
      disarmTimer_.stop();
      playTimer_.stop();
      if (actions_.clear) actions_.clear();
    } else {
      disarmTimer_.start();
    }
    refresh();
  });
  auto* close = new Button(text("timelapse.close"), {ButtonVariant::Secondary, ButtonSize::Sm});
  QObject::connect(close, &QPushButton::clicked, this, [this] {
    if (actions_.close) actions_.close();
  });
  addFooterWidget(clearButton_);
  addFooterWidget(close);

  playTimer_.setInterval(1000 / 24);
  QObject::connect(&playTimer_, &QTimer::timeout, this, [this] {
    model_.step();
    showSelected();
  });
  disarmTimer_.setSingleShot(true);
  disarmTimer_.setInterval(3000);
  QObject::connect(&disarmTimer_, &QTimer::timeout, this, [this] {
    model_.armed = false;
    refresh();
  });
  refresh();
  text("timelapse.title");  // the title, given above, follows the language as the rest does
  wording_->keep(this);
  wording_.reset();
  onLanguageChange(this, [this] { refresh(); });
}

QString TimelapseDialog::text(const char* key) {
  return wording_ ? wording_->text(key) : QString::fromStdString(strings_.text(key));
}

QString TimelapseDialog::format(const char* key, std::vector<strings::StringArg> args) {
  return wording_ ? wording_->format(key, std::move(args))
                  : QString::fromStdString(strings_.format(key, args));
}

QWidget* TimelapseDialog::buildStats() {
  auto* stats = new QWidget;
  auto* grid = new QGridLayout(stats);
  grid->setContentsMargins(0, 0, 0, 0);
  QString span = "—";
  if (const auto s = model_.span()) {
    using Unit = TimelapseSpan::Unit;
    span = s->unit == Unit::UnderMinute ? text("timelapse.spanUnderMinute")
           : s->unit == Unit::Minutes   ? format("timelapse.spanMinutes", {s->first})
           : s->unit == Unit::Hours     ? format("timelapse.spanHours", {s->first, s->second})
                                        : format("timelapse.spanDays", {s->first, s->second});
  }
  const auto& snapshots = model_.inputs().snapshots;
  const std::pair<const char*, QString> rows[] = {
      {"timelapse.statCount", snapshots.empty() ? "—" : QString::number(snapshots.size())},
      {"timelapse.statSpan", span},
      {"timelapse.statSize", QString::fromStdString(model_.sizeText().value_or("—"))}};
  int row = 0;
  for (const auto& [key, value] : rows) {
    grid->addWidget(plainLabel(text(key)), row, 0);
    grid->addWidget(plainLabel(value), row++, 1);
  }
  return stats;
}

QWidget* TimelapseDialog::buildPreview() {
  if (model_.inputs().snapshots.empty()) return plainLabel(text("timelapse.empty"));
  auto* preview = new QWidget;
  auto* column = new QVBoxLayout(preview);
  column->setContentsMargins(0, 0, 0, 0);
  picture_ = new QLabel;
  picture_->setAlignment(Qt::AlignCenter);
  column->addWidget(picture_);
  auto* controls = new QHBoxLayout;
  play_ = new Button(text("timelapse.playPreview"), {ButtonVariant::Secondary, ButtonSize::Sm});
  QObject::connect(play_, &QPushButton::clicked, this, [this] {
    model_.playing = !model_.playing;
    if (model_.playing)
      playTimer_.start();
    else
      playTimer_.stop();
    refresh();
  });
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setAccessibleName(text("timelapse.scrub"));
  slider_->setRange(0, static_cast<int>(model_.inputs().snapshots.size()) - 1);
  QObject::connect(slider_, &QSlider::sliderMoved, this, [this](int value) {
    model_.scrub(value);
    playTimer_.stop();
    refresh();
  });
  position_ = new QLabel;
  controls->addWidget(play_);
  controls->addWidget(slider_, 1);
  controls->addWidget(position_);
  column->addLayout(controls);
  return preview;
}

QWidget* TimelapseDialog::buildExport() {
  auto* section = new QWidget;
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(plainLabel(text("timelapse.exportSection")));
  const auto row = [&](const char* labelKey, const std::string& group,
                       std::vector<std::pair<std::string, QString>> options,
                       std::function<void(const std::string&)> choose) {
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainLabel(text(labelKey)));
    for (auto& [value, label] : options) {
      auto* button = new Button(label, {ButtonVariant::Secondary, ButtonSize::Sm});
      button->setCheckable(true);
      QObject::connect(button, &QPushButton::clicked, this, [this, choose, value = value] {
        choose(value);
        refresh();
      });
      choices_.emplace_back(group + ":" + value, button);
      layout->addWidget(button);
    }
    column->addWidget(line);
    return line;
  };
  row("timelapse.format", "format", {{"mp4", "MP4"}, {"gif", "GIF"}},
      [this](const std::string& v) { model_.format = v; });
  std::vector<std::pair<std::string, QString>> lengths;
  for (int s : timelapseLengthOptions)
    lengths.emplace_back(std::to_string(s), QString("%1s").arg(s));
  lengths.emplace_back("all", text("timelapse.lengthAll"));
  row("timelapse.length", "length", lengths, [this](const std::string& v) {
    model_.lengthSec = v == "all" ? std::nullopt : std::optional<int>(std::stoi(v));
  });
  std::vector<std::pair<std::string, QString>> scales{{"auto", text("timelapse.scaleAuto")}};
  for (int s : timelapseScaleOptions) scales.emplace_back(std::to_string(s), QString("%1x").arg(s));
  row("timelapse.scale", "scale", scales, [this](const std::string& v) {
    model_.scale = v == "auto" ? std::nullopt : std::optional<int>(std::stoi(v));
  });
  backgroundRow_ = row("timelapse.bg", "bg",
                       {{"white", text("timelapse.bgWhite")},
                        {"black", text("timelapse.bgBlack")},
                        {"checker", text("timelapse.bgChecker")}},
                       [this](const std::string& v) { model_.background = v; });
  backgroundRow_->setToolTip(text("timelapse.bgNote"));
  plan_ = plainLabel({});
  column->addWidget(plan_);
  exportButton_ = new Button(text("timelapse.export"), {ButtonVariant::Ai, ButtonSize::Sm});
  QObject::connect(exportButton_, &QPushButton::clicked, this, [this] {
    if (model_.exportEnabled() && actions_.exportVideo)
      actions_.exportVideo(model_.format, model_.exportOptions());
  });
  column->addWidget(exportButton_);
  return section;
}

QWidget* TimelapseDialog::buildRecording() {
  auto* section = new QWidget;
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(plainLabel(text("timelapse.recordSection")));
  record_ = new QCheckBox(text("timelapse.recordThisDoc"));
  QObject::connect(record_, &QCheckBox::toggled, this, [this](bool on) {
    if (on == model_.recordChecked()) return;
    model_.setPaused(!on);
    if (actions_.setPaused) actions_.setPaused(!on);
  });
  column->addWidget(record_);
  column->addWidget(plainLabel(text("timelapse.recordNote")));
  return section;
}

Button* TimelapseDialog::choice(const std::string& group, const std::string& value) const {
  for (const auto& [key, button] : choices_)
    if (key == group + ":" + value) return button;
  return nullptr;
}

void TimelapseDialog::setExporting(std::optional<std::string> format) {
  model_.setExporting(std::move(format));
  refresh();
}

void TimelapseDialog::showSelected() {
  if (!picture_) return;
  const auto& snapshots = model_.inputs().snapshots;
  if (snapshots.empty()) {
    picture_->clear();
  } else {
    const auto& last = snapshots.back();
    const Bytes rgba =
        snapshotRgba(snapshots[static_cast<std::size_t>(model_.selected)], last.w, last.h);
    QImage image(rgba.data(), last.w, last.h, last.w * 4, QImage::Format_RGBA8888);
    const int zoom = std::max(1, 200 / std::max(1, std::max(last.w, last.h)));
    picture_->setPixmap(QPixmap::fromImage(image.scaled(last.w * zoom, last.h * zoom)));
  }
  slider_->setValue(model_.selected);
  position_->setText(QString::fromStdString(model_.positionText()));
}

void TimelapseDialog::refresh() {
  const auto chosen = [this](const std::string& group, const std::string& value) {
    if (Button* b = choice(group, value)) b->setChecked(true);
  };
  for (auto& [key, button] : choices_) button->setChecked(false);
  chosen("format", model_.format);
  chosen("length", model_.lengthSec ? std::to_string(*model_.lengthSec) : "all");
  chosen("scale", model_.scale ? std::to_string(*model_.scale) : "auto");
  chosen("bg", model_.background);
  if (Button* mp4 = choice("format", "mp4")) {
    mp4->setEnabled(model_.mp4Available());
    mp4->setToolTip(model_.mp4Available() ? QString() : text("timelapse.noMp4Hint"));
  }
  backgroundRow_->setVisible(model_.format == "mp4");
  const auto line = model_.planLine();
  plan_->setText(QString::fromStdString(
      strings_.format("timelapse.plan", {line.frames, line.fps, line.width, line.height})));
  exportButton_->setText(
      text(model_.inputs().exporting ? "timelapse.exporting" : "timelapse.export"));
  exportButton_->setEnabled(model_.exportEnabled());
  const auto hint = model_.exportHintKey();
  exportButton_->setToolTip(hint ? text(hint->c_str()) : QString());
  record_->setChecked(model_.recordChecked());
  record_->setEnabled(model_.recordEnabled());
  clearButton_->setEnabled(model_.clearEnabled());
  clearButton_->setText(text(model_.armed ? "timelapse.clearConfirm" : "timelapse.clear"));
  restyle(clearButton_, model_.armed ? ButtonVariant::Danger : ButtonVariant::DangerOutline);
  if (play_)
    play_->setText(text(model_.playing ? "timelapse.pausePreview" : "timelapse.playPreview"));
  showSelected();
}

}  // namespace zek
