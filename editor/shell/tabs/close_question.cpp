#include "shell/tabs/close_question.hpp"

#include <QPointer>

#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek {

ConfirmDialog* openCloseQuestion(QWidget* window, const strings::StringTable& strings,
                                 DocumentTabs& tabs) {
  const DocumentTab* tab = tabs.pendingClose();
  if (!tab) return nullptr;
  auto q = [](const std::string& text) { return QString::fromStdString(text); };
  auto dialog = std::make_shared<QPointer<ConfirmDialog>>();
  // Answering may open the next question at once; this one goes away first.
  auto answer = [dialog, &tabs](CloseChoice choice) {
    if (!*dialog) return;
    (*dialog)->hide();
    (*dialog)->deleteLater();
    *dialog = nullptr;
    tabs.resolvePendingClose(choice);
  };
  *dialog = new ConfirmDialog(window, q(strings.format("dialog.close.title", {tab->title})),
                              q(strings.text("dialog.close.body")),
                              {{q(strings.text("dialog.common.cancel")), ActionKind::Default, true,
                                [answer] { answer(CloseChoice::Cancel); }},
                               {q(strings.text("dialog.close.dontSave")), ActionKind::Danger, false,
                                [answer] { answer(CloseChoice::Discard); }},
                               {q(strings.text("menu.file.save")), ActionKind::Primary, false,
                                [answer] { answer(CloseChoice::Save); }}});
  (*dialog)->onDismiss = [answer] { answer(CloseChoice::Cancel); };
  return *dialog;
}

}  // namespace zek
