#pragma once
// The update dialog over the host's self-update: it checks once when it opens, shows the newer
// version's notes in the interface language, downloads and installs it with a percentage and
// restarts the program, asking first while documents have unsaved changes. Failures show only
// the state texts; closing never cancels a download already running in the host.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/util/json.hpp"
#include "ui/widgets/confirm_dialog.hpp"

class QVBoxLayout;

namespace zek {

namespace strings {
class StringTable;
}
class NativeHost;

enum class UpdateState { Checking, Available, UpToDate, Unreachable, Downloading, Ready, Failed };

struct UpdateServices {
  NativeHost* host = nullptr;  // none outside the desktop shell: the check cannot run
  std::string language;        // "ja" or "en"
  std::function<std::vector<std::string>()> dirtyTitles;
};

// Close, Escape and a click beside it tell `closeRequested`.
class UpdateDialog : public Modal {
  Q_OBJECT

 public:
  UpdateDialog(QWidget* window, const strings::StringTable& strings, UpdateServices services);
  ~UpdateDialog() override;

  UpdateState state() const { return state_; }
  std::optional<int> percent() const { return percent_; }
  // The question asked before a restart drops unsaved changes, while it is open.
  ConfirmDialog* restartQuestion() const { return question_; }

 signals:
  void closeRequested();

 private:
  void check();
  void install();
  void askRestart();
  void restart();
  void progress(const Json& event);
  void enter(UpdateState state);
  void stopListening();
  QString textOf(const char* key) const;

  const strings::StringTable& strings_;
  UpdateServices services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  UpdateState state_ = UpdateState::Checking;
  nlohmann::json record_;
  long long total_ = 0;
  long long received_ = 0;
  std::optional<int> percent_;
  std::optional<std::uint64_t> listener_;
  QWidget* body_ = nullptr;
  QWidget* buttons_ = nullptr;
  QPointer<ConfirmDialog> question_;
};

}  // namespace zek
