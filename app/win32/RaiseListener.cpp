// The running instance's end of a second start on Windows: a named pipe (QLocalServer) that
// only this user may open, taking exactly the raise request as on Linux. m_Fd is 0 while the
// pipe listens (no descriptor of its own here); m_Notifier stays unused.
#include "RaiseListener.h"

#include <QLocalServer>
#include <QLocalSocket>

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> onRaise,
                             QObject* parent)
    : QObject(parent), m_SocketPath(socketPath), m_OnRaise(std::move(onRaise)) {
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A pipe of that name held by another process (a crashed instance's is gone with it) is
    // not ours to take over: the program runs on, only a second start cannot raise it.
    if (!server->listen(socketPath)) {
        delete server;
        return;
    }
    m_Fd = 0;
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* connection = server->nextPendingConnection()) {
            connection->setParent(this);
            Take(connection);
        }
    });
}

RaiseListener::~RaiseListener() = default;

void RaiseListener::OnConnectionWaiting() {}
