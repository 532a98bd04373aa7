// Signals through a self-pipe: the handler writes the signal number into a pipe, and a
// socket notifier reads it in the event loop, where Qt may be called.
#include "shell/Termination.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "shell/Messages.h"

namespace velmora {

namespace {

int PipeFds[2] = {-1, -1};
volatile std::sig_atomic_t CaughtSignal = 0;
// The message loop has ended by the session manager's last word.
bool SessionEnds = false;
constexpr int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How the ends reach the main window, handed by WatchTermination.
TWindowEnds Window;
bool Watching = false;

void CloseWindow() {
    if (Window.Close) Window.Close();
}

extern "C" void OnSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // The pipe does not block; if it is full, a byte is waiting already.
    [[maybe_unused]] const ssize_t n = ::write(PipeFds[1], &byte, 1);
    errno = saved;
}

void ReadPipe() {
    unsigned char byte = 0;
    while (::read(PipeFds[0], &byte, 1) == 1) {
        if (CaughtSignal == 0) CaughtSignal = byte;
    }
    if (CaughtSignal != 0) EndRun(CaughtSignal);
}

}  // namespace

void WatchTermination(TWindowEnds window) {
    Window = std::move(window);
    if (Watching) return;
    auto* app = QCoreApplication::instance();
    if (PipeFds[0] < 0) {
        if (::pipe2(PipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
        auto* notifier = new QSocketNotifier(PipeFds[0], QSocketNotifier::Read, app);
        QObject::connect(notifier, &QSocketNotifier::activated, app, [] { ReadPipe(); });
        struct sigaction action = {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : WatchedSignals) ::sigaction(s, &action, nullptr);
    }
    // A quit that comes from elsewhere (the session manager's last word) closes the
    // windows first; should a loop end without that, the window is closed here, so its
    // game is written all the same.
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
        SessionEnds = true;
        CloseWindow();
    });
    if (auto* gui = qobject_cast<QGuiApplication*>(app))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, gui,
                         [](QSessionManager&) { SessionEnding(); });
    Watching = true;
}

int TerminationSignal() {
    return CaughtSignal;
}

bool TerminationRequested() {
    return CaughtSignal != 0;
}

void EndRun(int signal) {
    if (CaughtSignal == 0) CaughtSignal = signal;
    // The close box's way: the window's close handler writes the last game once.
    CloseWindow();
    // Ends the message loop and every modal dialog's loop on top of it.
    QCoreApplication::exit(0);
}

void SessionEnding() {
    // The window stays (a logout can still be cancelled), so only this write is unattended.
    if (Window.WriteLastGame) RunUnattended(Window.WriteLastGame);
}

bool EndingUnattended() {
    return CaughtSignal != 0 || SessionEnds;
}

void RunUnattended(const std::function<void()>& work) {
    const auto tell = [](std::string line) {
        // One line, whatever the text holds: the box would have shown its line breaks.
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        std::fprintf(stderr, "velmora: %s\n", line.c_str());
    };
    try {
        work();
    } catch (const EIniWriteError& e) {
        tell(WriteErrorLine(e).toStdString());
    } catch (const std::exception& e) {
        tell(e.what());
    }
}

void RaiseTerminationSignal() {
    const int signal = CaughtSignal;
    if (signal == 0) return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

}  // namespace velmora
