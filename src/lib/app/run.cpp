#include <unistd.h>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "lib/app/bridge_file.hpp"
#include "lib/app/logging.hpp"
#include "lib/app/quit_signals.hpp"
#include "lib/app/startup.hpp"

namespace zek::host {

namespace {

int fatal(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  return kFatalStatus;
}

QIcon windowIcon(const RgbaPicture& picture) {
  if (picture.rgba.empty()) return {};
  QImage image(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
               QImage::Format_RGBA8888);
  return QIcon(QPixmap::fromImage(image.copy()));
}

void relaunch(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
}

}  // namespace

std::optional<ApplicationContext> builtInContext(std::string* error) {
  return generateContext(embeddedFiles(), error);
}

int run(int argc, char** argv, HostBuilder builder, WindowFactory createMainWindow,
        ContextSource contextSource) {
  // Built on the start-up thread while this one waits in the join.
  std::optional<ApplicationContext> context;
  std::string contextError;
  int threadError = runOnStartupThread(kStartupStackBytes, [&] {
    try {
      context = contextSource(&contextError);
    } catch (const std::exception& e) {
      contextError = e.what();
    }
  });
  if (threadError != 0) {
    return fatal(std::string("unable to create thread with 8MiB stack: ") +
                 std::strerror(threadError));
  }
  if (!context) {
    return fatal("the generated application context failed during its creation: " + contextError);
  }

  std::vector<std::string> originalArgs(argv, argv + argc);
  installStderrLogging();
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(context->productName));
  QApplication::setApplicationVersion(QString::fromStdString(context->version));
  QApplication::setWindowIcon(windowIcon(context->defaultWindowIcon));
  quitOnStopSignals();
  std::string buildError;
  auto app = builder.build(
      std::move(*context),
      homeFolder() ? std::optional<std::string>(homeFolder()->string()) : std::nullopt,
      &buildError);
  if (!app) return fatal("running the application failed: " + buildError);
  std::string program = QCoreApplication::applicationFilePath().toStdString();

  std::unique_ptr<QWidget> mainWindow;
  bool windowFailed = false;
  QTimer::singleShot(0, &qtApp, [&] {
    const WindowConfig& config = app->context().mainWindow();
    mainWindow = createMainWindow(*app, config);
    if (!mainWindow) {
      windowFailed = true;
      QCoreApplication::exit(kFatalStatus);
      return;
    }
    mainWindow->show();
    on_setup(*app, builder.setupTasks());
  });
  int status = qtApp.exec();
  if (windowFailed) {
    status = fatal("creating the window \"" + app->context().mainWindow().label + "\" failed");
  }
  bool restart = app->platform().process && app->platform().process->restartRequested();
  mainWindow.reset();
  // The servers stop first, so that a bridge still starting cannot write the discovery file
  // again after the exit handler deleted it.
  app->stopRuntime();
  on_run_event(*app, RunEvent::Exit);
  // Until here a stop signal only asks again to quit, so that a second one cannot end the
  // process between the servers' stop and the removal of the discovery file.
  restoreStopSignals();
  app.reset();
  if (restart && !windowFailed) relaunch(program, originalArgs);
  return status;
}

}  // namespace zek::host
