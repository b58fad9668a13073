#pragma once
// About Zek Editor: the program's icon, its wordmark and version, and the licences of what it
// carries, each shown as plain text in a view of its own over the dialog.
#include <QPointer>
#include <functional>
#include <optional>

#include "ui/widgets/modal.hpp"

class QLabel;

namespace zek {

namespace strings {
class StringTable;
}

// Whether the white wordmark is the one shown: for the dark theme, or for the system's
// appearance when the theme is neither "light" nor "dark".
bool aboutUsesWhiteWordmark(const QString& theme, bool systemPrefersDark);

// The licence texts: a list of the components and the chosen one's text.
class LicenceDialog : public Modal {
 public:
  LicenceDialog(QWidget* window, const strings::StringTable& strings);
  // Shows the text of the entry at that place of the list.
  void showEntry(int row);
};

class AboutDialog : public Modal {
 public:
  AboutDialog(QWidget* window, const strings::StringTable& strings, std::function<void()> onClose);
  ~AboutDialog() override;
  // The licence view while it is open, else null.
  LicenceDialog* licences() const { return licences_; }
  void openLicences();
  // The licences go with the dialog.
  void setVisible(bool visible) override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Shows the wordmark of the theme (or of the system's appearance) and colours the box for it.
  void followTheme();

  const strings::StringTable& strings_;
  QPointer<LicenceDialog> licences_;
  QLabel* icon_ = nullptr;
  QLabel* darkInk_ = nullptr;
  QLabel* whiteInk_ = nullptr;
  QLabel* version_ = nullptr;
  std::optional<bool> shownWhite_;
};

}  // namespace zek
