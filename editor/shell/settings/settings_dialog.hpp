#pragma once
// The settings dialog: six categories in a navigation column, the current one's page, and a
// footer with the category's reset, the version and Close. Every control writes its setting
// at once (the store saves 500 ms after the last change); there is no OK or Cancel. Escape,
// Close and a click beside the dialog tell `closeRequested`, except that Escape ends a key capture
// or the preset question while the Shortcuts page has one open. Parts by object name: "cat-<id>"
// (navigation), "reset", "close", "version".
#include <QPointer>
#include <functional>
#include <string>

#include "shell/settings/agent_page.hpp"
#include "shell/settings/settings_pages.hpp"
#include "ui/keymap/key_combo_text.hpp"
#include "ui/widgets/modal.hpp"

class QScrollArea;

namespace zek {

class SettingsStore;
class SettingsControls;
namespace strings {
class StringTable;
}

struct SettingsDialogInputs {
  SettingsStore& store;
  const strings::StringTable& strings;
  RunToggles toggles;
  AgentPageServices agent;
  KeyPlatform platform = currentKeyPlatform();
};

inline constexpr const char* kSettingsVersionText = "Zek Editor v0.15.0";

class SettingsDialog : public Modal {
  Q_OBJECT

 public:
  SettingsDialog(QWidget* window, SettingsDialogInputs inputs);
  ~SettingsDialog() override;

  const std::string& category() const { return category_; }
  void showCategory(const std::string& id);
  QWidget* page() const { return page_; }

 signals:
  void closeRequested();

 protected:
  // A new language builds the page again in it.
  void changeEvent(QEvent* event) override;

 private:
  void close();

  SettingsDialogInputs in_;
  std::string category_;
  QScrollArea* pane_ = nullptr;
  QPointer<QWidget> page_;
  std::unique_ptr<SettingsControls> controls_;
  std::function<void()> refreshPage_;
  int subscription_ = 0;
  bool escapeGuard_ = false;
};

}  // namespace zek
