#include "shell/app/close_guard.hpp"

#include <QCloseEvent>
#include <QWidget>

#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/qt_text.hpp"

namespace zek {

TextMaker unsavedTitlesText(std::vector<std::string> titles) {
  return [titles = std::move(titles)](const strings::StringTable& s) {
    QString body = qs(s.text("dialog.quit.body"));
    for (const auto& title : titles) body += "\n• " + qs(title);
    return body;
  };
}

CloseGuard::CloseGuard(QWidget& window, std::function<std::vector<std::string>()> dirtyTitles,
                       std::function<const strings::StringTable&()> strings)
    : window_(window), dirtyTitles_(std::move(dirtyTitles)), strings_(std::move(strings)) {
  window_.installEventFilter(this);
}

CloseGuard::~CloseGuard() {
  window_.removeEventFilter(this);
  closeDialog();
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || event->type() != QEvent::Close || quitting_) return false;
  const auto titles = dirtyTitles_();
  if (titles.empty()) return false;
  event->ignore();
  openDialog(titles);
  return true;
}

void CloseGuard::openDialog(const std::vector<std::string>& titles) {
  closeDialog();
  Wording t(strings_());
  const QString body = t.made(unsavedTitlesText(titles));
  dialog_ = new ConfirmDialog(
      &window_, t("dialog.quit.title"), body,
      {{t("dialog.common.cancel"), ActionKind::Default, true, [this] { closeDialog(); }},
       {t("dialog.quit.discard"), ActionKind::Danger, false, [this] { quit(); }}});
  dialog_->onDismiss = [this] { closeDialog(); };
  t.keep(dialog_);
  dialog_->show();
}

void CloseGuard::closeDialog() {
  if (!dialog_) return;
  dialog_->hide();
  dialog_->deleteLater();
  dialog_ = nullptr;
}

void CloseGuard::quit() {
  closeDialog();
  quitting_ = true;
  window_.close();
}

}  // namespace zek
