#pragma once

namespace zek::host {

// Ends the event loop when the process is asked to stop (SIGTERM, SIGINT, SIGHUP, as at
// logout), so that the exit clean-up runs: without closing the windows first, so no quit
// question about unsaved tabs holds the exit; their edits are lost, their files untouched.
// The handler only writes a byte to a pipe that the event loop watches. Needs the application.
void quitOnStopSignals();
// Gives the stop signals back their default action once the loop has ended.
void restoreStopSignals();

}  // namespace zek::host
