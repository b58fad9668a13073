/*
 * Builds a modal question from a list of actions, making one footer button for each in the order
 * given. The action's kind picks the button's look, and its callback is tied to the button's
 * click.
 */
#include "ui/widgets/confirm_dialog.hpp"

#include <QLabel>

namespace zek {

ButtonVariant confirmActionVariant(ActionKind kind) {
  switch (kind) {
    case ActionKind::Primary:
      return ButtonVariant::Ai;
    case ActionKind::Danger:
      return ButtonVariant::DangerOutline;
    default:
      return ButtonVariant::Secondary;
  }
}

ConfirmDialog::ConfirmDialog(QWidget* window, const QString& title, const QString& body,
                             std::vector<ConfirmAction> actions, FooterLayout layout)
    : Modal(window, ModalOptions{.title = title, .role = "alertdialog", .footerLayout = layout}) {
  if (!body.isEmpty()) {
    auto* text = new QLabel(body);
    // A QLabel would otherwise detect markup in the body by itself and render it.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    setContent(text);
  }
  Button* focused = nullptr;
  for (auto& action : actions) {
    auto* button =
        new Button(action.label, ButtonStyle{.variant = confirmActionVariant(action.kind),
                                             .size = ButtonSize::Sm,
                                             .block = layout == FooterLayout::Stack});
    // An empty std::function throws when called, so an action without a callback gets no
    // connection.
    if (action.onClick) QObject::connect(button, &QPushButton::clicked, button, action.onClick);
    // The first action that asks for focus wins; later requests are ignored.
    if (action.autoFocus && !focused) focused = button;
    addFooterWidget(button);
    buttons_.push_back(button);
  }
  if (focused) focused->setFocus(Qt::OtherFocusReason);
}

// Compares the text exactly and returns the first match, or nullptr when no button carries that
// label.
Button* ConfirmDialog::actionButton(const QString& label) const {
  for (Button* button : buttons_)
    if (button->text() == label) return button;
  return nullptr;
}

}  // namespace zek
