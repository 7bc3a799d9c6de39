// Ending the program from outside as its user would: on SIGTERM, SIGHUP or SIGINT (a shell's
// kill, a closed terminal, Ctrl+C in the terminal it was started from, a system shutting down)
// and at the end of the desktop session, the window is closed, which writes the settings, and the
// program exits with status 0.
#pragma once

class QWidget;

namespace globturn {

// For the program's one window, once it is constructed. A signal only wakes the event loop
// (a handler may do little else); the window is closed from there.
void CloseOnTermination(QWidget& window);

} // namespace globturn
