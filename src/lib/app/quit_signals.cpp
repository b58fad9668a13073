#include "lib/app/quit_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace zek::host {

namespace {

int wakeFds[2] = {-1, -1};

void onStopSignal(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeFds[1], &byte, 1);
}

}  // namespace

void quitOnStopSignals() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (wakeFds[0] < 0) {
    if (::pipe(wakeFds) != 0) return;
    for (int fd : wakeFds) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(wakeFds[1], F_SETFL, O_NONBLOCK);
  }
  auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, app);
  QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
    char buffer[16];
    [[maybe_unused]] ssize_t n = ::read(wakeFds[0], buffer, sizeof buffer);
    // exit, not quit: quit first asks every window to close, and a window holding unsaved
    // tabs answers that with its quit question, which nobody may be there to answer (an
    // offscreen editor, a logout). A stop signal ends the loop as it is; unsaved edits are
    // lost as in any program the system stops, the files on disk stay as they were.
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

void restoreStopSignals() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, SIG_DFL);
}

}  // namespace zek::host
