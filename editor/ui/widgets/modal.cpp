/*
 * Covers a window with a dimmed child widget and centres a dialog box in it. The constructor
 * builds the head and shows the dialog at once; the owner then adds the body and footer widgets
 * and sets `onDismiss`. Escape and a press on the backdrop both end in `dismiss`, which just calls
 * that function: hiding or deleting the dialog is left to the owner.
 */
#include "ui/widgets/modal.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/escape_guard.hpp"
#include "ui/widgets/style_sheet.hpp"

namespace zek {
namespace {

// Presses inside the box stay there and never reach the backdrop.
class ModalBox : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace

Modal::Modal(QWidget* window, ModalOptions options)
    : QWidget(window), options_(std::move(options)) {
  setObjectName("modalBackdrop");
  setProperty("role", options_.role);
  setProperty("ariaModal", true);
  setAccessibleName(options_.title);
  setGeometry(window->rect());
  // The backdrop is in no layout of the window, so it has to watch for resizes itself to keep
  // covering it; see eventFilter.
  window->installEventFilter(this);

  box_ = new ModalBox(this);
  box_->setObjectName("modalBox");
  box_->setProperty("class", options_.className);
  box_->setFixedWidth(options_.width);
  box_->setAutoFillBackground(true);
  auto* boxLayout = new QVBoxLayout(box_);
  if (!options_.titleHidden) {
    auto* head = new QHBoxLayout;
    if (!options_.icon.isNull()) {
      auto* icon = new QLabel(box_);
      icon->setPixmap(options_.icon.pixmap(20, 20));
      head->addWidget(icon);
    }
    auto* title = new QLabel(options_.title, box_);
    title->setObjectName("modalTitle");
    title->setTextFormat(Qt::PlainText);
    head->addWidget(title, 1);
    boxLayout->addLayout(head);
  }

  auto* outer = new QVBoxLayout(this);
  outer->addStretch();
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(box_);
  row->addStretch();
  outer->addLayout(row);
  outer->addStretch();

  raise();
  // Runs Modal::setVisible, which registers the Escape handler.
  show();
}

// Hiding drops the handler and showing makes a new one. A second show without a hide between keeps
// the present handler, and with it its place among the open dialogs.
void Modal::setVisible(bool visible) {
  QWidget::setVisible(visible);
  if (!visible)
    escape_.reset();
  else if (!escape_)
    escape_ = std::make_unique<EscapeHandler>([this] { dismiss(); });
}

// Defined here, where EscapeHandler is a complete type, as the unique_ptr must be able to delete
// it.
Modal::~Modal() = default;

void Modal::setContent(QWidget* content) {
  content->setParent(box_);
  content->setObjectName(content->objectName().isEmpty() ? "modalBody" : content->objectName());
  auto* layout = static_cast<QVBoxLayout*>(box_->layout());
  // The body goes right below the head, or first when there is none, so it lands above the footer
  // even if the footer was added earlier.
  layout->insertWidget(options_.titleHidden ? 0 : 1, content);
}

void Modal::addFooterWidget(QWidget* widget) {
  if (!footer_) {
    footer_ = new QWidget(box_);
    footer_->setObjectName("modalFooter");
    if (options_.footerLayout == FooterLayout::Stack) {
      new QVBoxLayout(footer_);
    } else {
      auto* rowLayout = new QHBoxLayout(footer_);
      // The leading stretch pushes the row's widgets to the right edge.
      rowLayout->addStretch();
    }
    box_->layout()->addWidget(footer_);
  }
  if (options_.footerLayout == FooterLayout::Stack)
    widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
  footer_->layout()->addWidget(widget);
}

void Modal::dismiss() {
  if (onDismiss) onDismiss();
}

void Modal::mousePressEvent(QMouseEvent* event) {
  // Accepted even when the backdrop does not dismiss, so the press does not go on to the window
  // beneath.
  event->accept();
  if (options_.dismissOnScrim && !box_->geometry().contains(event->position().toPoint())) dismiss();
}

void Modal::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), style::color(style::Tone::Backdrop));
}

bool Modal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  // The event is not swallowed, so the window still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

}  // namespace zek
