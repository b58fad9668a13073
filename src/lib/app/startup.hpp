#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/app/host_builder.hpp"

class QWidget;  // the files that create or own the window include <QWidget>

namespace zek::host {

// The exit status of every fatal start-up failure.
inline constexpr int kFatalStatus = 101;
// The stack of the start-up thread that builds the application context.
inline constexpr std::size_t kStartupStackBytes = 8 * 1024 * 1024;

// Creates a configured window; the shell's factory builds the editor inside "main". Null
// means the window could not be created.
using WindowFactory =
    std::function<std::unique_ptr<QWidget>(const AppHandle&, const WindowConfig&)>;
// Builds the application context (on the start-up thread); nothing, with the reason, on
// failure.
using ContextSource = std::function<std::optional<ApplicationContext>(std::string* error)>;

// The context of this build from the bundled files.
std::optional<ApplicationContext> builtInContext(std::string* error);

// Makes a write to a closed socket or pipe fail with an error instead of ending the process.
void ignoreBrokenPipe();

// The program body: builds the context on the start-up thread while this thread waits,
// creates the application, and runs the event loop until the main window closes. When the
// loop is ready it creates the main window and runs the setup step. Answers the exit status
// (101 for a fatal start-up failure, after one line on standard error). A requested restart
// starts the program again after the clean-up and does not return.
int run(int argc, char** argv, HostBuilder builder, WindowFactory createMainWindow,
        ContextSource context = builtInContext);

// Runs `body` on a new thread with the given stack size and waits for it. Answers 0, or the
// system's error number when the thread cannot be created.
int runOnStartupThread(std::size_t stackBytes, const std::function<void()>& body);

enum class RunEvent { Ready, Exit };

// The setup step: switches off pointer hiding while typing, then starts the background tasks
// in order, detached.
void on_setup(const AppHandle& app,
              const std::vector<std::pair<std::string, BackgroundTask>>& tasks);
void disable_key_cursor_hiding(const AppHandle& app);
// Acts on the exit event only: deletes the bridge's discovery file, ignoring any failure.
void on_run_event(const AppHandle& app, RunEvent event);

}  // namespace zek::host
