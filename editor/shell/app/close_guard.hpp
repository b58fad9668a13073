#pragma once
// The main window's close guard: a close request while documents have unsaved changes is
// held back and the quit dialog asks first. "Discard and Quit" lets the window close.
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace strings {
class StringTable;
}

// The quit question's body: its text and a bullet line for each title of a tab with unsaved
// changes. The update's restart question shows the same body.
TextMaker unsavedTitlesText(std::vector<std::string> titles);

class CloseGuard : public QObject {
 public:
  // `dirtyTitles` answers the titles of the tabs with unsaved changes at the moment of the
  // request; `strings` gives the current string table. The guard watches `window`.
  CloseGuard(QWidget& window, std::function<std::vector<std::string>()> dirtyTitles,
             std::function<const strings::StringTable&()> strings);
  ~CloseGuard() override;

  // The open quit dialog, or null.
  ConfirmDialog* dialog() const { return dialog_; }
  // Closes the window without asking.
  void quit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openDialog(const std::vector<std::string>& titles);
  void closeDialog();

  QWidget& window_;
  std::function<std::vector<std::string>()> dirtyTitles_;
  std::function<const strings::StringTable&()> strings_;
  QPointer<ConfirmDialog> dialog_;
  bool quitting_ = false;
};

}  // namespace zek
