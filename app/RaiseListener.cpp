#include "RaiseListener.h"

#include <unistd.h>

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <memory>

#include "RaiseRequest.h"

namespace {

// After a refused accept (out of descriptors), the pause before the next try.
constexpr int kRetryAfterRefusalMs = 100;

}  // namespace

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> onRaise,
                             QObject* parent)
    : QObject(parent), m_SocketPath(socketPath), m_OnRaise(std::move(onRaise)) {
    m_Fd = ListenForRaiseRequests(QFile::encodeName(socketPath).toStdString());
    if (m_Fd < 0) {
        return;  // the program runs as before, only a second start cannot raise it
    }
    m_Notifier = new QSocketNotifier(m_Fd, QSocketNotifier::Read, this);
    connect(m_Notifier, &QSocketNotifier::activated, this, &RaiseListener::OnConnectionWaiting);
}

RaiseListener::~RaiseListener() {
    if (m_Fd >= 0) {
        delete m_Notifier;
        ::close(m_Fd);
        ::unlink(QFile::encodeName(m_SocketPath).constData());
    }
}

// Runs when the process may have no descriptor left, where the sanitizer's check of an
// object's dynamic type fails for want of one (it probes memory through a pipe).
__attribute__((no_sanitize("vptr"))) void RaiseListener::OnConnectionWaiting() {
    for (;;) {
        const int fd = AcceptRaiseConnection(m_Fd);
        if (fd >= 0) {
            auto* connection = new QLocalSocket(this);
            connection->setSocketDescriptor(fd);
            Take(connection);
            continue;
        }
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            // The connection waits in the queue: try again once descriptors may be free,
            // rather than spin on it now.
            m_Notifier->setEnabled(false);
            QTimer::singleShot(kRetryAfterRefusalMs, m_Notifier,
                               [notifier = m_Notifier] { notifier->setEnabled(true); });
        }
        return;  // none waiting (EAGAIN), or one given up by its client (ECONNABORTED)
    }
}
