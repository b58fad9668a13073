#pragma once

namespace zek::host {

// Ends the event loop like a closed window when the process is asked to stop (SIGTERM,
// SIGINT, SIGHUP, as at logout), so that the exit clean-up runs. Needs the application.
void quitOnStopSignals();
// Gives the stop signals back their default action once the loop has ended.
void restoreStopSignals();

}  // namespace zek::host
