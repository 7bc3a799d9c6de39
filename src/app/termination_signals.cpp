#include "termination_signals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <system_error>

#include <sys/socket.h>
#include <unistd.h>

namespace globturn {
namespace {

// The signal handler writes a byte into one end; the event loop reads it from the other.
int wakeUp[2] = {-1, -1};

extern "C" void WakeTheEventLoop(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // Nothing to do when the socket is full: a wake-up is already waiting.
    [[maybe_unused]] const auto written = ::write(wakeUp[1], &byte, 1);
    errno = savedErrno;
}

void DrainWakeUps() {
    char bytes[64];
    while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void CloseOnTermination(QWidget& window) {
    if (wakeUp[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wakeUp) != 0) {
        throw std::system_error(errno, std::generic_category(), "socketpair");
    }
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        DrainWakeUps();
        window.close();
    });

    struct sigaction action {};
    action.sa_handler = WakeTheEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ::sigaction(signal, &action, nullptr);
    }

    // The session manager asks every program to save its data before the session ends.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.close(); });
}

} // namespace globturn
