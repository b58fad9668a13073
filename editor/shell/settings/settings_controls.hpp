#pragma once
// The settings dialog's rows, each bound to one setting of the store: a choice, a number, a
// check box, a text, a colour, a colour that may be "auto", or a check box bound to one of
// the shell's run-time toggles. Every control writes at once; refresh() shows the stored
// values again (after a reset, or a change made elsewhere). Controls are found by the
// setting's key as object name ("tile.dim"); a colour row's swatch is "<key>.swatch" and its
// "Default color" box "<key>.auto".
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace zek {

class SettingsStore;
namespace strings {
class StringTable;
}

struct ChoiceItem {
  std::string value;
  QString label;
};

class SettingsControls {
 public:
  SettingsControls(SettingsStore& store, const strings::StringTable& strings, QVBoxLayout& page);

  void section(const char* labelKey);
  void note(const char* key);
  void choice(const char* key, const char* labelKey, std::vector<ChoiceItem> items);
  void number(const char* key, const char* labelKey, int min, int max);
  void check(const char* key, const char* labelKey, const char* noteKey = nullptr);
  void text(const char* key, const char* labelKey);
  void color(const char* key, const char* labelKey, bool canBeAuto);
  void toggle(const char* name, const char* labelKey, const char* noteKey, std::function<bool()> on,
              std::function<void()> flip);

  void refresh();
  QString tr(const char* key) const;

 private:
  void row(const char* labelKey, QWidget* control);

  SettingsStore& store_;
  const strings::StringTable& strings_;
  QVBoxLayout& page_;
  std::vector<std::function<void()>> refreshers_;
};

}  // namespace zek
