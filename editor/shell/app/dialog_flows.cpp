#include "shell/app/dialog_flows.hpp"

#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

// The dialogs that hold the keyboard while they are open.
constexpr std::array<FlowDialog, 8> kModal{FlowDialog::PsdImport,      FlowDialog::ImageImport,
                                           FlowDialog::ImportQuestion, FlowDialog::ImportReport,
                                           FlowDialog::CanvasSize,     FlowDialog::DocSettings,
                                           FlowDialog::Settings,       FlowDialog::About};

}  // namespace

std::string pathFileName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

DialogFlows::DialogFlows(QWidget& window, FlowParts parts,
                         std::function<void(const std::string&)> log)
    : window_(window), parts_(parts), log_(std::move(log)), tasks_(window) {}

DialogFlows::~DialogFlows() {
  *alive_ = false;
  // Closed dialogs whose deletion is still queued go now too, while what they watch lives.
  for (auto& dialog : closing_)
    if (dialog) delete dialog.data();
  for (auto& dialog : dialogs_)
    if (dialog) delete dialog.data();
}

void DialogFlows::show(FlowDialog which, QWidget* dialog) {
  close(which);
  dialogs_[static_cast<std::size_t>(which)] = dialog;
  dialog->show();
}

void DialogFlows::close(FlowDialog which) {
  auto& dialog = dialogs_[static_cast<std::size_t>(which)];
  if (!dialog) return;
  dialog->hide();
  dialog->deleteLater();
  std::erase_if(closing_, [](const QPointer<QWidget>& gone) { return !gone; });
  closing_.push_back(dialog);
  dialog = nullptr;
}

std::function<void()> DialogFlows::closer(FlowDialog which) {
  return [this, which, alive = alive_] {
    if (*alive) close(which);
  };
}

QWidget* DialogFlows::dialog(FlowDialog which) const {
  QWidget* dialog = dialogs_[static_cast<std::size_t>(which)].data();
  return dialog && !dialog->isHidden() ? dialog : nullptr;
}

bool DialogFlows::modalOpen() const {
  for (FlowDialog which : kModal)
    if (dialog(which)) return true;
  return tasks_.busy();
}

QString DialogFlows::text(const char* key) const {
  return QString::fromStdString(parts_.strings.text(key));
}

std::optional<Result<Bytes>> DialogFlows::takePreparedGif() {
  auto prepared = std::move(preparedGif_);
  preparedGif_.reset();
  return prepared;
}

}  // namespace zek
