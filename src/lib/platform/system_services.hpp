#pragma once
#include <atomic>

#include "lib/platform/services.hpp"

// The Qt and system implementations of the platform services.
namespace zek::host {

class QtMainThread : public MainThread {
 public:
  void post(std::function<void()> step) override;
  bool isCurrent() const override;
};

// The open hand is shown at once as the application's override cursor and handed back to the
// widgets' own cursors at the next pointer move, as a system cursor set from code behaves.
class QtCursor : public CursorService {
 public:
  void setOpenHand() override;
  // Qt never hides the pointer while keys are typed, so there is nothing to switch off.
  void disableKeyCursorHiding() override {}
};

class QtClipboard : public ClipboardService {
 public:
  std::optional<std::string> fileUrl() override;
  bool hasImage() override;
  std::optional<RgbaPicture> readImage() override;
  std::optional<std::string> readText() override;
  void writeText(const std::string& text) override;
};

// Qt's file dialogs and message boxes, opened window-modal over the main window without a
// nested event loop.
class QtDialogs : public DialogService {
 public:
  void pickFiles(const FileDialogRequest& request,
                 std::function<void(std::vector<std::string>)> done) override;
  void message(const std::string& title, const std::string& text, const std::string& kind,
               std::function<void()> done) override;
};

// The desktop portal's colour picker where the session offers one, else the screen pixel
// under the pointer.
class DesktopColorSampler : public ColorSampler {
 public:
  void sample(std::function<void(Picked)> done) override;
};

// Starts the desktop's URL opener ("xdg-open", "open" on macOS) directly, with the URL as its
// one argument and no shell in between.
class SystemUrlLauncher : public UrlLauncher {
 public:
  std::optional<std::string> open(const std::string& url) override;
};

// Restart: the event loop is asked to end, and the start-up starts the program again after
// its clean-up.
class RestartFlag : public ProcessControl {
 public:
  void requestRestart() override;
  bool restartRequested() const override { return requested_; }
  std::string executablePath() const override;

 private:
  std::atomic<bool> requested_{false};
};

}  // namespace zek::host
