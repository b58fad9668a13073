#pragma once
// A question in a `Modal` (role "alertdialog") answered by one of a row or stack of small
// buttons; Escape and a backdrop click call `onDismiss`.
#include <functional>
#include <vector>

#include "ui/widgets/button.hpp"
#include "ui/widgets/modal.hpp"

namespace zek {

enum class ActionKind { Default, Primary, Danger, Plain };

struct ConfirmAction {
  QString label;  // unique within one dialog
  ActionKind kind = ActionKind::Default;
  bool autoFocus = false;
  std::function<void()> onClick;
};

// primary → "ai", danger → "danger-outline", plain and default → "secondary".
ButtonVariant confirmActionVariant(ActionKind kind);

class ConfirmDialog : public Modal {
 public:
  // The body is shown as plain text; none when empty.
  ConfirmDialog(QWidget* window, const QString& title, const QString& body,
                std::vector<ConfirmAction> actions, FooterLayout layout = FooterLayout::Row);

  Button* actionButton(const QString& label) const;
  const std::vector<Button*>& buttons() const { return buttons_; }

 private:
  std::vector<Button*> buttons_;
};

}  // namespace zek
