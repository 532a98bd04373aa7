// The ends of a run that do not come through the window's close box: SIGTERM, SIGINT and
// SIGHUP (a logout, a shutdown, `kill`, Ctrl+C in a terminal) and the end of the desktop
// session. Each goes the way of the close box: the last game is written, then the program
// ends.
#pragma once

#include <functional>

namespace velmora {

// What an end of the run does to the main window, handed by the run: Close closes it as its
// close box does (its close handler writes the last game), WriteLastGame writes the last game
// and leaves it open. Each does nothing while the run has no window.
struct TWindowEnds {
    std::function<void()> Close;
    std::function<void()> WriteLastGame;
};

// Catches the three signals and watches the session, reaching the main window through
// `window`; call after the application object exists (a second call only hands another
// window). A signal only writes a byte to a pipe: the work is done in the event loop.
void WatchTermination(TWindowEnds window);

// The signal that ended the run, 0 when none did.
int TerminationSignal();

// Whether the run is to end now, before the main window is built (a signal came during the
// name dialog).
bool TerminationRequested();

// What a caught signal leads to, in the event loop: the main window closes as by its close
// box (so its last game is written) and every event loop ends.
void EndRun(int signal);

// The desktop session is ending: the last game is written, the window stays until the
// session ends the program (a logout can still be cancelled).
void SessionEnding();

// Whether the run is ending without the player at the screen: a signal came, or the desktop
// session is ending. Nobody could answer a message box then.
bool EndingUnattended();

// Runs the work of a run's end with nobody to answer a box: a refused write (or any other
// run-time error) is told on standard error in one line, and the program ends all the same.
void RunUnattended(const std::function<void()>& work);

// After everything is torn down: a run ended by a signal ends by that signal, so whoever
// sent it sees it.
void RaiseTerminationSignal();

}  // namespace velmora
