// Termination requests on Windows: the console's control events (Ctrl+C, Ctrl+Break, the
// console window closed; logoff and shutdown too when a console is attached). The system calls
// the handler on a thread of its own and ends the process once a close, logoff or shutdown
// handler returns: this one hands the request to the event loop and waits, a few seconds at
// most, until the book is saved.
#include "TerminationRequests.h"

#include <windows.h>

#include <QObject>
#include <QPointer>
#include <mutex>
#include <vector>

namespace {

struct Listener {
    QPointer<QObject> context;
    std::function<void()> onRequest;
};

std::mutex g_Mutex;
std::vector<Listener> g_Listeners;  // the latest last
int g_Waiting = 0;                  // requests that came while nobody listened
HANDLE g_Handled = nullptr;         // set once a request has been acted on

// Hands one request to the latest living listener; false when there is none. Under g_Mutex.
bool Deliver() {
    while (!g_Listeners.empty() && g_Listeners.back().context.isNull()) {
        g_Listeners.pop_back();
    }
    if (g_Listeners.empty()) {
        return false;
    }
    const Listener& listener = g_Listeners.back();
    QMetaObject::invokeMethod(
        listener.context.data(),
        [onRequest = listener.onRequest] {
            onRequest();
            ::SetEvent(g_Handled);
        },
        Qt::QueuedConnection);
    return true;
}

BOOL WINAPI OnConsoleControl(DWORD event) {
    {
        const std::lock_guard<std::mutex> lock(g_Mutex);
        if (!Deliver()) {
            ++g_Waiting;
        }
    }
    const bool endsTheProcess =
        event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
    if (endsTheProcess) {
        // The system allows about five seconds before it ends the process regardless.
        constexpr DWORD kPatienceMs = 4500;
        ::WaitForSingleObject(g_Handled, kPatienceMs);
    }
    return TRUE;
}

}  // namespace

void CatchTerminationRequests() {
    g_Handled = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (g_Handled != nullptr) {
        ::SetConsoleCtrlHandler(&OnConsoleControl, TRUE);
    }
}

void OnTerminationRequest(QObject* context, std::function<void()> onRequest) {
    if (g_Handled == nullptr) {
        return;
    }
    const std::lock_guard<std::mutex> lock(g_Mutex);
    g_Listeners.push_back({context, std::move(onRequest)});
    for (; g_Waiting > 0; --g_Waiting) {
        Deliver();
    }
}
