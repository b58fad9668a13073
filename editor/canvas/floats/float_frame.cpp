/*
 * Provides the shell of a floating window: title bar, checkered picture area, footer and the
 * pointer handling for them. A subclass supplies the content, its size and the footer items;
 * setFrameState stores the place, zoom and orientation, and relayout then applies them to the
 * widgets. Input from the child widgets is caught by one event filter and becomes signals. The
 * frame does not move, zoom or turn itself in answer to the pointer: it follows once a new state
 * has been set and laid out.
 */
#include "canvas/floats/float_frame.hpp"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>

#include "canvas/cursors/cursor_pictures.hpp"
#include "ui/widgets/icons.hpp"
#include "ui/widgets/theme.hpp"

namespace zek {

namespace {

// Sides of the title and footer buttons and the space between them, in pixels.
constexpr int kButton = 18, kFooterButton = 16, kGap = 3;

// The picture area paints through the frame.
class PictureArea : public QWidget {
 public:
  // The callback paints in the coordinates of this widget, with (0, 0) at its top left.
  PictureArea(std::function<void(QPainter&, const QRect&)> paint, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paint_(painter, rect());
  }

 private:
  std::function<void(QPainter&, const QRect&)> paint_;
};

QToolButton* smallButton(QWidget* parent, int side) {
  auto* button = new QToolButton(parent);
  button->setFixedSize(side, side);
  button->setAutoRaise(true);
  // A click on a button must not take the keyboard focus from where the user is working.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Opposite edges and corners share a shape, as both drag along the same line.
Qt::CursorShape handleCursor(FloatHandle h) {
  switch (h) {
    case FloatHandle::N:
    case FloatHandle::S:
      return Qt::SizeVerCursor;
    case FloatHandle::E:
    case FloatHandle::W:
      return Qt::SizeHorCursor;
    case FloatHandle::NE:
    case FloatHandle::SW:
      return Qt::SizeBDiagCursor;
    case FloatHandle::NW:
    case FloatHandle::SE:
      return Qt::SizeFDiagCursor;
    case FloatHandle::None:
      break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

// Pressed and filled with the accent while the window is pinned.
void FloatFrame::tintPin() {
  // Reads the button's own checked state and not frame_.pinned, so it is right both after a click
  // and after relayout.
  const PanelTheme& theme = panelThemeFor(this);
  const bool pinned = pin_->isChecked();
  pin_->setStyleSheet(
      pinned ? QString("QToolButton { background: %1; border: none; border-radius: 3px; }")
                   .arg(theme.accent.name())
             : QString());
  pin_->setIcon(
      panelIcon("pin", pinned ? theme.accentText : palette().color(QPalette::ButtonText), 12));
}

void FloatFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A palette change can arrive before the constructor has made the button. The icon is painted in
  // theme colours, so it has to be made again for a new palette.
  if (event->type() == QEvent::PaletteChange && pin_) tintPin();
}

CanvasMenuRow floatMenuRow(std::string label, std::function<void()> run, bool checked,
                           bool disabled) {
  CanvasMenuRow r;
  r.label = std::move(label);
  r.checked = checked;
  r.disabled = disabled;
  r.run = std::move(run);
  return r;
}

FloatFrame::FloatFrame(FloatServices services, QWidget* parent)
    : QWidget(parent), services_(services) {
  setObjectName("floatWindow");
  setAttribute(Qt::WA_StyledBackground);
  markCommitShield(this);
  titleBar_ = new QWidget(this);
  titleBar_->setObjectName("floatTitle");
  title_ = new QLabel(titleBar_);
  title_->setTextFormat(Qt::PlainText);
  pin_ = smallButton(titleBar_, kButton);
  pin_->setCheckable(true);
  // Listens to toggled, which also fires when relayout calls setChecked, so the tint follows the
  // state as well as clicks.
  QObject::connect(pin_, &QToolButton::toggled, this, [this] { tintPin(); });
  // Drawn from the shared icons: a pin glyph of the system's fonts may be missing.
  pin_->setIconSize({12, 12});
  tintPin();
  close_ = smallButton(titleBar_, kButton);
  close_->setText(QStringLiteral("×"));
  // Listens to clicked, which setChecked does not fire; otherwise each new state that changes the
  // pin would send a request back.
  QObject::connect(pin_, &QToolButton::clicked, this, [this] { emit pinToggleRequested(); });
  QObject::connect(close_, &QToolButton::clicked, this, [this] { emit closeRequested(); });
  picture_ = new PictureArea([this](QPainter& p, const QRect& r) { paintPicture(p, r); }, this);
  footer_ = new QWidget(this);
  // The frame filters its own events too, so a press on its bare border is handled like one on a
  // child. Tracking brings moves without a held button, which hover needs for its cursors.
  for (QWidget* w :
       {static_cast<QWidget*>(this), titleBar_, static_cast<QWidget*>(title_), picture_, footer_}) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
  }
  // Filtered so that a press on these also asks for focus; press then lets the event through to
  // the button.
  pin_->installEventFilter(this);
  close_->installEventFilter(this);
  titleBar_->setCursor(Qt::OpenHandCursor);
  title_->setCursor(Qt::OpenHandCursor);
}

FloatFrame::~FloatFrame() = default;

// Only stores the state: the widgets keep their old geometry until relayout runs.
void FloatFrame::setFrameState(FloatFrameState state) {
  frame_ = std::move(state);
}

QSize FloatFrame::pictureSize() const {
  const FloatSize e = effective();
  return {std::max(1, static_cast<int>(std::lround(e.width * frame_.zoom))),
          std::max(1, static_cast<int>(std::lround(e.height * frame_.zoom)))};
}

QRect FloatFrame::pictureRect() const {
  return picture_->geometry();
}

// Looks only among the present footer buttons; labels are passed over, and null means no match.
// The pointer is good until relayout rebuilds the footer.
QToolButton* FloatFrame::footerButton(const QString& accessibleName) const {
  for (QWidget* w : footerWidgets_)
    if (auto* b = qobject_cast<QToolButton*>(w); b && b->accessibleName() == accessibleName)
      return b;
  return nullptr;
}

std::vector<FloatFrame::FooterItem> FloatFrame::orientationItems() {
  std::vector<FooterItem> items;
  const FloatOrientation& o = frame_.orientation;
  const auto item = [this](QString glyph, std::string_view key, std::function<void()> run,
                           bool pressed = false) {
    const QString label = QString::fromStdString(text(key));
    return FooterItem{std::move(glyph), label, label, pressed, true, false, std::move(run)};
  };
  // Present only while there is something to reset, and always first: DocFloatWindow counts on
  // this when it inserts its frame controls.
  if (oriented(o)) {
    FooterItem reset =
        item(QStringLiteral("⟲"), "float.orientResetAria", [this] { emit orientResetRequested(); });
    reset.hint = QString::fromStdString(
        text("float.orientResetHint",
             {orientationDescription(o, [this](std::string_view k) { return text(k); })}));
    reset.highlight = true;
    items.push_back(std::move(reset));
  }
  items.push_back(
      item(QStringLiteral("↺"), "float.rotateLeft", [this] { emit rotateRequested(-1); }));
  items.push_back(
      item(QStringLiteral("↻"), "float.rotateRight", [this] { emit rotateRequested(1); }));
  // The flips can show as pressed because each has a flag in the orientation; the rotations and
  // diagonal flips are plain actions.
  items.push_back(item(
      QStringLiteral("⇆"), "float.flipH", [this] { emit flipRequested("h"); }, o.flipH));
  items.push_back(item(
      QStringLiteral("⇅"), "float.flipV", [this] { emit flipRequested("v"); }, o.flipV));
  items.push_back(
      item(QStringLiteral("↘"), "float.flipDiagMain", [this] { emit flipDiagRequested("main"); }));
  items.push_back(
      item(QStringLiteral("↗"), "float.flipDiagAnti", [this] { emit flipDiagRequested("anti"); }));
  return items;
}

std::vector<CanvasMenuRow> FloatFrame::orientationRows() {
  const FloatOrientation& o = frame_.orientation;
  const auto row = [this](std::string_view key, std::function<void()> run, bool checked = false,
                          bool disabled = false) {
    return floatMenuRow(text(key), std::move(run), checked, disabled);
  };
  // Unlike in the footer, the reset row is always there and is disabled when the view has its
  // normal orientation.
  return {row("float.rotateRight", [this] { emit rotateRequested(1); }),
          row("float.rotateLeft", [this] { emit rotateRequested(-1); }),
          row(
              "float.flipH", [this] { emit flipRequested("h"); }, o.flipH),
          row(
              "float.flipV", [this] { emit flipRequested("v"); }, o.flipV),
          row("float.flipDiagMain", [this] { emit flipDiagRequested("main"); }),
          row("float.flipDiagAnti", [this] { emit flipDiagRequested("anti"); }),
          row(
              "float.orientReset", [this] { emit orientResetRequested(); }, false, !oriented(o))};
}

// Brings every widget in line with the current state, and must run after setFrameState. The footer
// widgets are rebuilt only when the look of an item changes, so a button survives between press
// and release while states stream in.
void FloatFrame::relayout() {
  std::vector<FooterItem> specs = footerItems();
  bool same = specs.size() == footerSpecs_.size();
  for (std::size_t i = 0; same && i < specs.size(); ++i) same = specs[i].sameLook(footerSpecs_[i]);
  if (!same) {
    // A press may be on its way to one of the old buttons: they go once it is handled.
    for (QWidget* w : footerWidgets_) {
      // Hidden at once, as deletion waits for the event loop and the old buttons would overlap the
      // new ones until then.
      w->hide();
      w->deleteLater();
    }
    footerWidgets_.clear();
    for (std::size_t i = 0; i < specs.size(); ++i) {
      const FooterItem& spec = specs[i];
      if (!spec.run) {
        auto* label = new QLabel(spec.glyph, footer_);
        label->setTextFormat(Qt::PlainText);
        label->installEventFilter(this);
        footerWidgets_.push_back(label);
        continue;
      }
      QToolButton* b = smallButton(footer_, kFooterButton);
      b->setText(spec.glyph);
      b->setAccessibleName(spec.label);
      b->setToolTip(spec.hint);
      b->setCheckable(spec.pressed);
      b->setChecked(spec.pressed);
      b->setEnabled(spec.enabled);
      b->setProperty("highlight", spec.highlight);
      b->installEventFilter(this);
      // Captures the index and not the action, so a button kept across states runs the newest
      // action. The bound covers an old button whose list has since become shorter.
      QObject::connect(b, &QToolButton::clicked, this, [this, i] {
        if (i < footerSpecs_.size() && footerSpecs_[i].run) footerSpecs_[i].run();
      });
      footerWidgets_.push_back(b);
    }
  }
  footerSpecs_ = std::move(specs);  // the runs follow the state even when the looks stay

  const QSize picture = pictureSize();
  // The 2 are the border, 1 px on each side. The least width of 100 keeps room for the title
  // buttons over a tiny picture.
  const int width = std::max(100, picture.width() + 2);
  titleBar_->setGeometry(1, 1, width - 2, kTitleHeight);
  // Room for two buttons, each with a gap after it. At width 100 this is 98 - 42 = 56, so the pin
  // starts at 56, the close button at 77, and 3 px stay free at the right.
  const int buttonsLeft = width - 2 - 2 * (kButton + kGap);
  pin_->move(buttonsLeft, (kTitleHeight - kButton) / 2);
  close_->move(buttonsLeft + kButton + kGap, (kTitleHeight - kButton) / 2);
  pin_->setChecked(frame_.pinned);
  // Named at every state, so that the names follow a change of language.
  pin_->setAccessibleName(QString::fromStdString(text("float.pinAria")));
  close_->setAccessibleName(QString::fromStdString(text("float.closeAria")));
  pin_->setToolTip(
      QString::fromStdString(text(frame_.pinned ? "float.pinOnHint" : "float.pinOffHint")));
  close_->setToolTip(closeHint());
  // Ends 2 px short of the pin: with buttonsLeft at 56 it runs from 6 to 54.
  title_->setGeometry(6, 0, std::max(0, buttonsLeft - 8), kTitleHeight);
  title_->setText(title_->fontMetrics().elidedText(titleText(), Qt::ElideRight, title_->width()));
  titleBar_->setToolTip(barHint());
  // Centred when narrower than the frame: 40 px in a width of 100 starts at 30.
  picture_->setGeometry((width - picture.width()) / 2, 1 + kTitleHeight, picture.width(),
                        picture.height());
  picture_->setCursor(frame_.eyedropper ? canvasQtCursor(CanvasCursor::Eyedropper)
                                        : QCursor(Qt::ArrowCursor));
  // QRect's bottom() is the last row inside, so + 1 is the first row below the picture. The height
  // of 22 is provisional; layoutFooter sets the real one.
  footer_->setGeometry(1, picture_->geometry().bottom() + 1, width - 2, 22);
  layoutFooter();
  // Has to follow layoutFooter, since the height depends on how many rows the buttons took. Of the
  // + 2, one turns the last row into a height and one is the lower border.
  setGeometry(static_cast<int>(std::lround(frame_.x)), static_cast<int>(std::lround(frame_.y)),
              width, footer_->geometry().bottom() + 2);
  picture_->update();
}

// Buttons left to right, wrapping onto new rows; at least 22 px high.
void FloatFrame::layoutFooter() {
  const int width = footer_->width();
  int x = kGap, y = kGap, rowHeight = kFooterButton;
  for (QWidget* w : footerWidgets_) {
    const QSize size = qobject_cast<QLabel*>(w)
                           ? w->sizeHint().boundedTo({width - 2 * kGap, kFooterButton})
                           : QSize(kFooterButton, kFooterButton);
    // The first item of a row never wraps, however wide, so no row stays empty. In a footer 98 px
    // wide five buttons fit, the last ending at 79 + 16 = 95; the sixth would start at 98 and goes
    // to the next row at y = 22.
    if (x > kGap && x + size.width() > width - kGap) {
      x = kGap;
      y += rowHeight + kGap;
    }
    w->setGeometry(x, y, size.width(), kFooterButton);
    // Widgets added to a parent that is already visible stay hidden until shown.
    w->show();
    x += size.width() + kGap;
  }
  // One row gives 3 + 16 + 3 = 22, two rows give 22 + 16 + 3 = 41.
  footer_->setFixedHeight(std::max(22, y + rowHeight + kGap));
  footer_->resize(width, std::max(22, y + rowHeight + kGap));
}

void FloatFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().mid().color());
  // Drawn 1 px smaller because drawRect puts its right and bottom lines just outside the
  // rectangle. The children are inset by 1 px, so the line stays visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FloatFrame::paintPicture(QPainter& painter, const QRect& area) {
  const Checker& c = frame_.checker;
  // A size of 0 would divide by zero and keep the loops from ever advancing.
  const int cell = std::max(1, c.size);
  // Painted before the transform, so the squares stay upright and keep their size at any zoom or
  // orientation. With cells of 8, the one at (8, 0) has the sum 1 and takes color2.
  for (int y = 0; y < area.height(); y += cell)
    for (int x = 0; x < area.width(); x += cell)
      painter.fillRect(x, y, cell, cell,
                       QColor::fromRgb(((x / cell + y / cell) % 2) ? c.color2 : c.color1));
  // Turning and flipping happen about the centre, so drawContent must draw around (0, 0).
  painter.translate(area.width() / 2.0, area.height() / 2.0);
  const OrientationMatrix m = orientationMatrix(frame_.orientation);
  // The matrix is in row order, while QTransform multiplies row vectors, so the middle entries
  // trade places. With 0, -1, 1, 0 the point (1, 0) lands on (0, 1). The last argument adds this
  // to the translation instead of replacing it.
  painter.setTransform(QTransform(m[0], m[2], m[1], m[3], 0, 0), true);
  drawContent(painter);
}

// Drags are measured in the parent's coordinates because the frame itself moves under the pointer.
// A frame without a parent uses global ones.
QPointF FloatFrame::parentPoint(QPointF global) const {
  return parentWidget() ? QPointF(parentWidget()->mapFromGlobal(global.toPoint())) : global;
}

// Returns true to consume the press. Focus is asked for with any mouse button and on any part,
// before the rest is decided.
bool FloatFrame::press(QWidget* on, QMouseEvent* event) {
  emit focusRequested();
  if (event->button() != Qt::LeftButton) return false;
  const QPoint at = on->mapTo(this, event->position().toPoint());
  // Tested before the handles, so a button close to an edge still clicks instead of starting a
  // resize.
  if (qobject_cast<QToolButton*>(on)) return false;  // the buttons click
  const FloatHandle handle = floatHandleAt(at.x(), at.y(), width(), height());
  // Goes before the title test, so the outer edge of the title bar resizes and its inside moves.
  if (handle != FloatHandle::None) {
    grab_ = Grab::Resize;
    grabPointer_ = parentPoint(event->globalPosition());
    // Keeps the geometry at the start. drag works from it and the whole distance since the press,
    // so rounding does not add up from move to move.
    resize_ = {handle, frame_.x, frame_.y, frame_.zoom};
    return true;
  }
  if (on == titleBar_ || on == title_) {
    grab_ = Grab::Move;
    // Where in the frame it was taken hold of: pressed at 55 with the frame at 40 gives 15, and a
    // pointer at 70 then requests 55.
    grabOffset_ = parentPoint(event->globalPosition()) - QPointF(frame_.x, frame_.y);
    return true;
  }
  if (on == picture_ && frame_.eyedropper) {
    const QSize size = pictureSize();
    // Counted from the centre of the picture, the same origin that paintPicture gives to
    // drawContent.
    const QPointF p = event->position() - QPointF(size.width() / 2.0, size.height() / 2.0);
    const FloatPixel pixel =
        floatPixelAt(p.x(), p.y(), frame_.orientation, frame_.zoom, contentSize());
    // The press is consumed even if there is no colour at the pixel.
    if (auto color = pickColor(pixel)) emit colorPicked(*color);
    return true;
  }
  return false;
}

bool FloatFrame::drag(QMouseEvent* event) {
  const QPointF at = parentPoint(event->globalPosition());
  if (grab_ == Grab::Move) {
    emit moveRequested(at.x() - grabOffset_.x(), at.y() - grabOffset_.y());
    return true;
  }
  // Reached only for a resize, as drag is called only during a grab and a move has returned above.
  const FloatResize r = resizeFloat(resize_, kind(), effective(), at.x() - grabPointer_.x(),
                                    at.y() - grabPointer_.y());
  // A resize is a change of zoom, since the window's size follows from it; a new position is
  // requested only if resizeFloat gives one.
  emit zoomRequested(r.zoom);
  if (r.x) emit moveRequested(*r.x, *r.y);
  return true;
}

void FloatFrame::hover(QWidget* on, QPoint framePoint) {
  // The same order as in press, so the cursor announces what a press would do. The ordinary
  // cursors are set again here because a handle cursor may have replaced them.
  const FloatHandle handle = floatHandleAt(framePoint.x(), framePoint.y(), width(), height());
  if (handle != FloatHandle::None)
    on->setCursor(handleCursor(handle));
  else if (on == titleBar_ || on == title_)
    on->setCursor(Qt::OpenHandCursor);
  else if (on == picture_ && frame_.eyedropper)
    on->setCursor(canvasQtCursor(CanvasCursor::Eyedropper));
  else
    on->unsetCursor();
}

bool FloatFrame::eventFilter(QObject* watched, QEvent* event) {
  auto* on = qobject_cast<QWidget*>(watched);
  // False passes the event on to its widget; true ends it here.
  if (!on) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      return press(on, static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // While something is grabbed, moves do not reach hover, so the cursor keeps its shape even
      // if the pointer leaves the handle.
      if (grab_ != Grab::None && (mouse->buttons() & Qt::LeftButton)) return drag(mouse);
      if (grab_ == Grab::None) hover(on, on->mapTo(this, mouse->position().toPoint()));
      return false;
    }
    case QEvent::MouseButtonRelease:
      // Only the release that ends a grab is consumed; the buttons need theirs to click.
      if (grab_ == Grab::None || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
      grab_ = Grab::None;
      return true;
    case QEvent::MouseButtonDblClick:
      // Qt sends this in place of the second press, so no new grab starts and the release after it
      // passes through.
      if (on == titleBar_ || on == title_) {
        titleDoubleClicked();
        return true;
      }
      return false;
    case QEvent::ContextMenu:
      if (on == titleBar_ || on == title_ || on == picture_) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // The position is relative to the widget sent with it, not to the frame. The rows are
        // built at this moment, from the current state.
        emit menuRequested(on, menu->pos(), menuRows());
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace zek
