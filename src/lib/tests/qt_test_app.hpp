#pragma once
// A Qt application for the tests of the Qt services, alive as long as this object.
#include <QApplication>

namespace zek::host::testing {

struct TestQtApp {
  int argc = 1;
  char name[15] = "zek_host_tests";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

}  // namespace zek::host::testing
