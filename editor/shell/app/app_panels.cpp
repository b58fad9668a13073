// The panels around the stage. Each is made here, once, over the controller and the shell's
// services, and put in its place of the window; the widgets own them from then on.
#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"

namespace zek {

void App::createPanels() {}

}  // namespace zek
