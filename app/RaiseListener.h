// The running instance's end of a second start: listens on the per-user local socket and,
// for each connection that sends exactly the raise request and closes, calls its action once.
// Anything else (other bytes, too many bytes, a connection left open) is dropped. A refused
// accept (the process out of descriptors under a flood of connections) only pauses the
// listener: the socket stays, and later requests are answered.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalSocket;
class QSocketNotifier;
class QWidget;

class RaiseListener : public QObject {
    Q_OBJECT
  public:
    // Only the instance holding the single-instance lock may listen: a socket file left
    // behind by a crash is removed first.
    RaiseListener(const QString& socketPath, std::function<void()> onRaise,
                  QObject* parent = nullptr);
    ~RaiseListener() override;

    bool IsListening() const { return m_Fd >= 0; }

  private:
    void OnConnectionWaiting();
    void Take(QLocalSocket* connection);

    QString m_SocketPath;
    int m_Fd = -1;
    QSocketNotifier* m_Notifier = nullptr;
    std::function<void()> m_OnRaise;
};

// Brings a window to the front: out of the minimised state, raised and asked to be active,
// together with a modal box it may have open.
void BringToFront(QWidget& window);
