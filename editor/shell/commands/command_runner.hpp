#pragma once
// Runs a command of the command table by its row's name ("onToggleGrid"): what a part that
// offers the window's commands (the canvas's context menu and eyedropper, the tool rail's
// toggles, the tab strip's New) is given of the App, which is the one runner.
#include <string_view>

namespace zek {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;

  // Runs the handler of that name; false when the table has no row of it.
  virtual bool runCommand(std::string_view name) = 0;
};

}  // namespace zek
