#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/platform/rgba_picture.hpp"

namespace zek::host {

// Runs steps on the UI thread: a queued call, never inline.
class MainThread {
 public:
  virtual ~MainThread() = default;
  virtual void post(std::function<void()> step) = 0;
  virtual bool isCurrent() const = 0;
};

// The pointer: the open hand while panning, and the system's hide-while-typing behaviour.
class CursorService {
 public:
  virtual ~CursorService() = default;
  virtual void setOpenHand() = 0;
  // Stops the system from hiding the pointer while keys are typed. Nothing to do where the
  // system does not do that.
  virtual void disableKeyCursorHiding() = 0;
};

// The general clipboard as the host's own commands need it.
class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  // The text of the first file URL on the clipboard ("file:///…"), or nothing.
  virtual std::optional<std::string> fileUrl() = 0;
  // Whether the clipboard offers a bitmap (judged by its formats; the picture is not decoded).
  virtual bool hasImage() = 0;
  virtual std::optional<RgbaPicture> readImage() = 0;
  virtual std::optional<std::string> readText() = 0;
  virtual void writeText(const std::string& text) = 0;
};

struct FileDialogFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct FileDialogRequest {
  bool save = false;
  bool multiple = false;
  bool directory = false;
  std::string title;
  std::string defaultPath;
  std::vector<FileDialogFilter> filters;
};

// Native file and message dialogs. They never block: the answer arrives later, on the UI
// thread, as a continuation.
class DialogService {
 public:
  virtual ~DialogService() = default;
  // The picked paths, or none when the user cancels.
  virtual void pickFiles(const FileDialogRequest& request,
                         std::function<void(std::vector<std::string>)> done) = 0;
  virtual void message(const std::string& title, const std::string& text, const std::string& kind,
                       std::function<void()> done) = 0;
};

// Hands a URL to the application registered for its scheme, without waiting for it.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // Empty on success, else the operating system's error text.
  virtual std::optional<std::string> open(const std::string& url) = 0;
};

// Process control: restart after the event loop has ended.
class ProcessControl {
 public:
  virtual ~ProcessControl() = default;
  virtual void requestRestart() = 0;
  virtual bool restartRequested() const = 0;
  // The program's own executable file, which an installed update replaces.
  virtual std::string executablePath() const = 0;
};

// The system's screen colour picker. `done` receives the picked colour's red, green and blue
// in sRGB (nominally 0..1; wide-gamut picks may fall outside) or nothing when the user
// cancels or the colour has no sRGB form. Called on the UI thread; `done` runs on the UI
// thread, later or at once, at most once, and may be dropped without running.
class ColorSampler {
 public:
  using Picked = std::optional<std::array<double, 3>>;
  virtual ~ColorSampler() = default;
  virtual void sample(std::function<void(Picked)> done) = 0;
};

// The platform services of the host, created in the order the start-up registers them.
struct PlatformServices {
  std::shared_ptr<DialogService> dialogs;
  std::shared_ptr<ClipboardService> clipboard;
  std::shared_ptr<ProcessControl> process;
  std::shared_ptr<CursorService> cursor;
  std::shared_ptr<UrlLauncher> launcher;
  std::shared_ptr<MainThread> mainThread;
  std::shared_ptr<ColorSampler> colorSampler;
};

// The services of this platform, backed by Qt and the system.
PlatformServices systemPlatformServices();

}  // namespace zek::host
