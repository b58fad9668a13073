#include "shell/underlay/underlay_bar.hpp"

#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <cmath>

#include "shell/stage/stage_bar_rows.hpp"
#include "shell/underlay/reference_underlay.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/slider.hpp"

namespace zek {

namespace {

QString text(const strings::StringTable& strings, const char* key) {
  return QString::fromStdString(strings.text(key));
}

}  // namespace

UnderlayBar::UnderlayBar(ReferenceUnderlay& underlay, const strings::StringTable& strings,
                         QWidget& stage)
    : QWidget(&stage), underlay_(underlay), strings_(strings), stage_(stage) {
  setObjectName("underlayBar");
  setProperty("commitShield", true);
  setAttribute(Qt::WA_StyledBackground);
  rows_ = std::make_unique<StageBarRows>(*this);
  hint_ = &rows_->hint();
  QWidget* line = &rows_->lineWidget();
  label_ = new QLabel(line);
  percent_ = new QLabel(line);
  for (QLabel* l : {label_, percent_}) l->setTextFormat(Qt::PlainText);
  opacity_ = new Slider(50, 5, 100, 1, line);
  opacity_->setFixedWidth(96);
  const ButtonStyle small{ButtonVariant::Secondary, ButtonSize::Sm};
  desaturate_ = new Button(QString(), small, line);
  above_ = new Button(QString(), small, line);
  toWindow_ = new Button(QString(), small, line);
  done_ = new Button(QString(), {ButtonVariant::Primary, ButtonSize::Sm}, line);
  for (Button* b : {desaturate_, above_}) b->setCheckable(true);
  for (QWidget* w : std::initializer_list<QWidget*>{label_, opacity_, percent_, desaturate_, above_,
                                                    toWindow_, done_})
    rows_->line().addWidget(w);
  opacity_->onValueChange = [&underlay](double percent) {
    underlay.patch({.opacity = percent / 100});
  };
  connect(desaturate_, &QPushButton::toggled, this,
          [&underlay](bool on) { underlay.patch({.desaturate = on}); });
  connect(above_, &QPushButton::toggled, this,
          [&underlay](bool on) { underlay.patch({.above = on}); });
  connect(toWindow_, &QPushButton::clicked, this, [&underlay] { underlay.toWindow(); });
  connect(done_, &QPushButton::clicked, this, [&underlay] { underlay.adjustDone(); });
  stage.installEventFilter(this);
  onLanguageChange(this, [this] { refresh(); });
  hide();
}

UnderlayBar::~UnderlayBar() = default;

void UnderlayBar::refresh() {
  const FloatWindow* picture = underlay_.adjusting() ? underlay_.active() : nullptr;
  if (!picture) {
    hide();
    return;
  }
  const UnderlayPlacement& p = *picture->placed;
  hint_->setText(text(strings_, "underlay.hint"));
  label_->setText(text(strings_, "underlay.opacity"));
  const int percent = static_cast<int>(std::floor(p.opacity * 100 + 0.5));
  opacity_->setNumber(percent);
  percent_->setText(QString::number(percent) + "%");
  desaturate_->setText(text(strings_, "underlay.desaturate"));
  desaturate_->setToolTip(text(strings_, "underlay.desaturateHint"));
  above_->setText(text(strings_, "underlay.above"));
  above_->setToolTip(text(strings_, "underlay.aboveHint"));
  toWindow_->setText(text(strings_, "underlay.toWindow"));
  done_->setText(text(strings_, "underlay.done"));
  for (const auto& [button, on] :
       {std::pair{desaturate_, p.desaturate}, std::pair{above_, p.above}}) {
    const QSignalBlocker quiet(button);
    button->setChecked(on);
  }
  show();
  raise();
  place();
}

void UnderlayBar::place() {
  // Under the session bar when one shows.
  int y = 8;
  if (const QWidget* bar = stage_.findChild<QWidget*>("sessionBar", Qt::FindDirectChildrenOnly);
      bar && !bar->isHidden())
    y = bar->geometry().bottom() + 8;
  rows_->place(stage_, y);
}

bool UnderlayBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &stage_ && event->type() == QEvent::Resize && !isHidden()) place();
  return QWidget::eventFilter(watched, event);
}

}  // namespace zek
