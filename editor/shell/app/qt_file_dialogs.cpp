#include "shell/app/qt_file_dialogs.hpp"

#include <QFileDialog>
#include <QStringList>

namespace zek {

QString qtNameFilter(const FileFilter& filter) {
  QStringList patterns;
  for (const auto& ext : filter.extensions) patterns << "*." + QString::fromStdString(ext);
  return QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
}

namespace {

// Answers once, when the dialog finishes, and lets the dialog delete itself.
void runDialog(QFileDialog* dialog, PathChosen done) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done](int result) {
    std::optional<std::string> path;
    const QStringList files = dialog->selectedFiles();
    if (result == QDialog::Accepted && files.size() == 1) path = files.front().toStdString();
    if (done) done(std::move(path));
  });
  dialog->open();
}

}  // namespace

void QtFileDialogs::chooseSavePath(const std::string& defaultName, const FileFilter& filter,
                                   PathChosen done) {
  auto* dialog = new QFileDialog(parent_);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(qtNameFilter(filter));
  if (!filter.extensions.empty())
    dialog->setDefaultSuffix(QString::fromStdString(filter.extensions.front()));
  dialog->selectFile(QString::fromStdString(defaultName));
  runDialog(dialog, std::move(done));
}

void QtFileDialogs::chooseOpenPath(const std::vector<FileFilter>& filters, PathChosen done) {
  auto* dialog = new QFileDialog(parent_);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  QStringList names;
  for (const auto& filter : filters) names << qtNameFilter(filter);
  dialog->setNameFilters(names);
  runDialog(dialog, std::move(done));
}

}  // namespace zek
