#pragma once
// What a part that owns commands of the command table asks of the window: another command by
// name, and the menus drawn again from the editor's state after a command changed it. The App
// is the one.
#include "shell/commands/command_runner.hpp"

namespace zek {

class CommandShell : public CommandRunner {
 public:
  virtual void refreshMenus() = 0;
};

}  // namespace zek
