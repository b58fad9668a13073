#include "shell/stage/stage_bar_rows.hpp"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "shell/stage/flow_layout.hpp"

namespace zek {

namespace {

// The room kept between a bar and the stage's sides.
constexpr int kInset = 8;
// The least of the hint that shows beside the controls.
constexpr int kLeastHint = 120;
constexpr QMargins kMargins{10, 6, 6, 6};
constexpr int kSpacing = 8;

// A label that shows as much of its text as its room holds, the end cut with "…".
class HintLabel final : public QLabel {
 public:
  explicit HintLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }
  bool cut() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, Qt::AlignVCenter | Qt::AlignLeft, palette(), isEnabled(),
                          shown, foregroundRole());
  }
};

}  // namespace

StageBarRows::StageBarRows(QWidget& bar) : bar_(bar) {
  // Opaque over the canvas, in the window's colour.
  bar.setAutoFillBackground(true);
  hint_ = new HintLabel(&bar);
  hint_->setObjectName("stageBarHint");
  line_ = new QWidget(&bar);
  line_->setObjectName("stageBarLine");
  lineLayout_ = new FlowLayout(line_, kSpacing);
  // Any change of what the bar's parts want reaches the bar as a layout request.
  bar.installEventFilter(this);
}

bool StageBarRows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &bar_ && event->type() == QEvent::LayoutRequest && stage_ && bar_.isVisible())
    place(*stage_, y_);
  return false;
}

void StageBarRows::place(const QWidget& stage, int y) {
  stage_ = &stage;
  y_ = y;
  const int room = std::max(0, stage.width() - 2 * kInset);
  const QSize hint = hint_->sizeHint();
  const QSize line = line_->sizeHint();
  const int sides = kMargins.left() + kMargins.right();
  const bool beside =
      hint_->text().isEmpty() || sides + kLeastHint + kSpacing + line.width() <= room;
  if (beside) {
    const int width = std::min(sides + hint.width() + kSpacing + line.width(), room);
    const int height = std::max(hint.height(), line.height());
    const int hintWidth = std::max(0, width - sides - kSpacing - line.width());
    hint_->setGeometry(kMargins.left(), kMargins.top() + (height - hint.height()) / 2, hintWidth,
                       hint.height());
    line_->setGeometry(kMargins.left() + hintWidth + kSpacing,
                       kMargins.top() + (height - line.height()) / 2, line.width(), line.height());
    bar_.resize(width, kMargins.top() + height + kMargins.bottom());
  } else {
    // The hint above, the controls below, wrapped to the room.
    const int width = std::min(sides + std::max(hint.width(), line.width()), room);
    const int inner = std::max(0, width - sides);
    const int lineWidth = std::min(line.width(), inner);
    const int lineHeight = line_->heightForWidth(lineWidth);
    hint_->setGeometry(kMargins.left(), kMargins.top(), inner, hint.height());
    line_->setGeometry(kMargins.left(), kMargins.top() + hint.height() + kSpacing, lineWidth,
                       std::max(lineHeight, line.height()));
    bar_.resize(width, line_->geometry().bottom() + 1 + kMargins.bottom());
  }
  hint_->setToolTip(static_cast<const HintLabel*>(hint_)->cut() ? hint_->text() : QString());
  bar_.move(std::max(0, (stage.width() - bar_.width()) / 2), y);
}

}  // namespace zek
