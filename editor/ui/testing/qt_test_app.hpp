#pragma once
#include <QApplication>

namespace zek::testing {

// The one QApplication of the shell's test program, made on first use.
inline QApplication& qtTestApp() {
  static int argc = 1;
  static char name[] = "zek_shell_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace zek::testing
