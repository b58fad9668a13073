#pragma once
// The clipboard's text as the text-field commands use it: the desktop shell's clipboard
// service, or the system clipboard.
#include <QString>

namespace zek {

class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  // Empty when the clipboard holds no text.
  virtual QString readClipboardText() = 0;
  virtual void writeClipboardText(const QString& text) = 0;
};

// The application's system clipboard (the one the desktop shell's clipboard service uses).
class SystemTextClipboard final : public TextClipboard {
 public:
  QString readClipboardText() override;
  void writeClipboardText(const QString& text) override;
};

}  // namespace zek
