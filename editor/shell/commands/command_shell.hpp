#pragma once
// What a part that owns commands of the command table asks of the window: another command by
// name, the menus drawn again from the editor's state after a command changed it, and every
// control that shows a view toggle brought up to it after one flipped. The App is the one.
#include "shell/commands/command_runner.hpp"

namespace zek {

class CommandShell : public CommandRunner {
 public:
  virtual void refreshMenus() = 0;
  // A view toggle changed (the grid, the onion skin, symmetry, tile mode, …): the menus, the
  // rail's and the options bar's toggles and the timeline's show it, whichever changed it.
  virtual void viewStateChanged() = 0;
};

}  // namespace zek
