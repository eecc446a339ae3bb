#include "TerminationRequests.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {

// The handler writes a byte to a socket; the event loop reads it.
int g_TerminationSockets[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_TerminationSockets[0], &byte, 1);
}

}  // namespace

void CatchTerminationRequests() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_TerminationSockets) != 0) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    // Started under nohup, the program was asked to outlive its terminal: SIGHUP stays ignored.
    struct sigaction hangup = {};
    if (::sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler != SIG_IGN) {
        ::sigaction(SIGHUP, &action, nullptr);
    }
}

void OnTerminationRequest(QObject* context, std::function<void()> onRequest) {
    if (g_TerminationSockets[1] < 0) {
        return;
    }
    // A signal that came earlier waits in the socket until a notifier is there.
    auto* notifier = new QSocketNotifier(g_TerminationSockets[1], QSocketNotifier::Read, context);
    QObject::connect(
        notifier, &QSocketNotifier::activated, context, [onRequest = std::move(onRequest)] {
            char byte = 0;
            [[maybe_unused]] const auto got = ::read(g_TerminationSockets[1], &byte, 1);
            onRequest();
        });
}
