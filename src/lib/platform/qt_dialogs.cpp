#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>
#include <memory>

#include "lib/platform/system_services.hpp"

namespace zek::host {

namespace {

// Dialogs open over the main window when it exists.
QWidget* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "main") return widget;
  }
  return nullptr;
}

QString nameFilter(const FileDialogFilter& filter) {
  QStringList patterns;
  for (const auto& ext : filter.extensions) patterns << "*." + QString::fromStdString(ext);
  return QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
}

// A saved file keeps the kind its filter names: a typed name whose extension is not one of the
// filter's gets the filter's first extension, as the macOS save panel does.
QString withFilterExtension(const QString& path, const FileDialogFilter& filter) {
  if (filter.extensions.empty()) return path;
  const QString name = path.section('/', -1);
  const qsizetype dot = name.lastIndexOf('.');
  if (dot > 0) {
    const QString typed = name.mid(dot + 1).toLower();
    for (const auto& ext : filter.extensions)
      if (typed == QString::fromStdString(ext).toLower()) return path;
  }
  return path + "." + QString::fromStdString(filter.extensions.front());
}

QMessageBox::Icon iconOf(const std::string& kind) {
  if (kind == "warning") return QMessageBox::Warning;
  if (kind == "error") return QMessageBox::Critical;
  return QMessageBox::Information;
}

}  // namespace

void QtDialogs::pickFiles(const FileDialogRequest& request,
                          std::function<void(std::vector<std::string>)> done) {
  auto* dialog = new QFileDialog(mainWindow(), QString::fromStdString(request.title),
                                 QString::fromStdString(request.defaultPath));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(request.directory  ? QFileDialog::Directory
                      : request.save     ? QFileDialog::AnyFile
                      : request.multiple ? QFileDialog::ExistingFiles
                                         : QFileDialog::ExistingFile);
  QStringList filters;
  for (const auto& filter : request.filters) filters << nameFilter(filter);
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  // Exactly one answer: the picked files, or nothing when the dialog closes otherwise.
  auto answer = std::make_shared<std::function<void(std::vector<std::string>)>>(std::move(done));
  const bool save = request.save && !request.directory;
  QObject::connect(
      dialog, &QFileDialog::filesSelected, dialog,
      [answer, dialog, save, filters, kinds = request.filters](const QStringList& files) {
        if (!*answer) return;
        const qsizetype chosen = filters.indexOf(dialog->selectedNameFilter());
        std::vector<std::string> paths;
        for (const auto& file : files) {
          const bool typed = save && chosen >= 0 && chosen < qsizetype(kinds.size());
          paths.push_back((typed ? withFilterExtension(file, kinds[chosen]) : file).toStdString());
        }
        auto done = std::move(*answer);
        *answer = nullptr;
        done(std::move(paths));
      });
  QObject::connect(dialog, &QDialog::finished, dialog, [answer](int) {
    if (!*answer) return;
    auto done = std::move(*answer);
    *answer = nullptr;
    done({});
  });
  dialog->open();
}

void QtDialogs::message(const std::string& title, const std::string& text, const std::string& kind,
                        std::function<void()> done) {
  auto* box = new QMessageBox(iconOf(kind), QString::fromStdString(title),
                              QString::fromStdString(text), QMessageBox::Ok, mainWindow());
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(box, &QDialog::finished, box, [done = std::move(done)](int) { done(); });
  box->open();
}

}  // namespace zek::host
