#include "shell/tabs/close_question.hpp"

#include <QPointer>

#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

ConfirmDialog* openCloseQuestion(QWidget* window, const strings::StringTable& strings,
                                 DocumentTabs& tabs) {
  const DocumentTab* tab = tabs.pendingClose();
  if (!tab) return nullptr;
  Wording t(strings);
  auto dialog = std::make_shared<QPointer<ConfirmDialog>>();
  // Answering may open the next question at once; this one goes away first.
  auto answer = [dialog, &tabs](CloseChoice choice) {
    if (!*dialog) return;
    (*dialog)->hide();
    (*dialog)->deleteLater();
    *dialog = nullptr;
    tabs.resolvePendingClose(choice);
  };
  *dialog = new ConfirmDialog(
      window, t.format("dialog.close.title", {tab->title}), t("dialog.close.body"),
      {{t("dialog.common.cancel"), ActionKind::Default, true,
        [answer] { answer(CloseChoice::Cancel); }},
       {t("dialog.close.dontSave"), ActionKind::Danger, false,
        [answer] { answer(CloseChoice::Discard); }},
       {t("menu.file.save"), ActionKind::Primary, false, [answer] { answer(CloseChoice::Save); }}});
  (*dialog)->onDismiss = [answer] { answer(CloseChoice::Cancel); };
  t.keep(*dialog);
  return *dialog;
}

}  // namespace zek
