#pragma once
// The file dialogs as Qt's QFileDialog, opened with open() (window-modal, no nested event
// loop); the answer comes from the dialog's finished signal.
#include <QPointer>
#include <QWidget>

#include "shell/app/file_dialogs.hpp"

namespace zek {

class QtFileDialogs final : public FileDialogService {
 public:
  // Dialogs open over `parent` (may be null).
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void chooseSavePath(const std::string& defaultName, const FileFilter& filter,
                      PathChosen done) override;
  void chooseOpenPath(const std::vector<FileFilter>& filters, PathChosen done) override;

 private:
  QPointer<QWidget> parent_;
};

// "Zek Editor File (*.zek)".
QString qtNameFilter(const FileFilter& filter);

}  // namespace zek
