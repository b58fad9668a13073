#include "shell/stage/session_bars.hpp"

#include <QEvent>
#include <QLabel>

#include "shell/app/shell_state.hpp"
#include "shell/stage/session_controls.hpp"
#include "shell/stage/stage_bar_rows.hpp"
#include "shell/stage/stage_sessions.hpp"
#include "shell/stage/stage_view.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

SessionBarKind sessionBarKind(const SessionPort& s, const StageSessions& shell) {
  if (s.transformOpen()) return SessionBarKind::Transform;
  if (s.pathOpen()) return SessionBarKind::Path;
  if (s.waveOpen()) return SessionBarKind::Wave;
  if (shell.resizeDraft()) return SessionBarKind::Resize;
  return SessionBarKind::None;
}

SessionBars::SessionBars(StageSessions& shell, TransformActions& transforms,
                         TweenSessionActions& tweens, const strings::StringTable& strings,
                         StageView& stage)
    : QWidget(&stage), shell_(shell), strings_(strings), stage_(stage) {
  setObjectName("sessionBar");
  setProperty("commitShield", true);
  setAttribute(Qt::WA_StyledBackground);
  rows_ = std::make_unique<StageBarRows>(*this);
  hint_ = &rows_->hint();
  QWidget* line = &rows_->lineWidget();
  detail_ = new QLabel(line);
  detail_->setTextFormat(Qt::PlainText);
  cancel_ = new Button(QString(), {ButtonVariant::Secondary, ButtonSize::Sm}, line);
  apply_ = new Button(QString(), {ButtonVariant::Primary, ButtonSize::Sm}, line);
  controls_ = new SessionControls(shell, transforms, tweens, strings, line);
  for (QWidget* w : std::initializer_list<QWidget*>{detail_, controls_, cancel_, apply_})
    rows_->line().addWidget(w);
  QObject::connect(apply_, &QPushButton::clicked, this, [this] {
    switch (kind_) {
      case SessionBarKind::Transform:
        shell_.commitTransform();
        break;
      case SessionBarKind::Path:
        shell_.applyPathSession();
        break;
      case SessionBarKind::Wave:
        shell_.applyWaveSession();
        break;
      case SessionBarKind::Resize:
        shell_.applyResizeDraft();
        break;
      case SessionBarKind::None:
        break;
    }
    refresh();
  });
  QObject::connect(cancel_, &QPushButton::clicked, this, [this] {
    switch (kind_) {
      case SessionBarKind::Transform:
        shell_.cancelTransform();
        break;
      case SessionBarKind::Path:
        shell_.cancelPathSession();
        break;
      case SessionBarKind::Wave:
        shell_.cancelWaveSession();
        break;
      case SessionBarKind::Resize:
        shell_.cancelResizeDraft();
        break;
      case SessionBarKind::None:
        break;
    }
    refresh();
  });
  stage.installEventFilter(this);
  // The texts set on each refresh (the hint, Cancel, Apply, the state's tooltips) follow a
  // change of language at once.
  onLanguageChange(this, [this] { refresh(); });
  hide();
}

SessionBars::~SessionBars() = default;

void SessionBars::refresh() {
  const SessionPort& s = shell_.sessions();
  const SessionBarKind kind = sessionBarKind(s, shell_);
  // No session before or now: the bar stays hidden as it is.
  if (kind == SessionBarKind::None && kind_ == SessionBarKind::None && isHidden()) return;
  kind_ = kind;
  const auto& strings = strings_;
  std::string hint;
  std::string detail;
  bool canApply = true;
  switch (kind_) {
    case SessionBarKind::None:
      controls_->refresh(kind_);
      hide();
      return;
    case SessionBarKind::Transform:
      hint = s.transformHint();
      break;
    case SessionBarKind::Path:
      hint = "path.hint";
      canApply = s.pathPointCount() >= 2;
      break;
    case SessionBarKind::Wave:
      hint = "wave.hint";
      break;
    case SessionBarKind::Resize: {
      const ResizeDraft& d = *shell_.resizeDraft();
      hint = "resize.hint";
      detail = strings.text("resize.newSize") + " " + std::to_string(d.x1 - d.x0) + " × " +
               std::to_string(d.y1 - d.y0);
      break;
    }
  }
  hint_->setText(QString::fromStdString(strings.text(hint)));
  detail_->setText(QString::fromStdString(detail));
  detail_->setVisible(!detail.empty());
  cancel_->setText(QString::fromStdString(strings.text("dialog.common.cancel")));
  apply_->setText(QString::fromStdString(strings.text("dialog.common.apply")));
  apply_->setEnabled(canApply);
  controls_->refresh(kind_);
  show();
  raise();
  place();
}

void SessionBars::place() {
  rows_->place(stage_, 8);
}

bool SessionBars::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &stage_ && event->type() == QEvent::Resize && isVisible()) place();
  return QWidget::eventFilter(watched, event);
}

}  // namespace zek
