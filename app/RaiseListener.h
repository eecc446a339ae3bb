// The running instance's end of a second start: listens on the per-user local socket and,
// for each connection that sends exactly the raise request and closes, calls its action once.
// Anything else (other bytes, too many bytes, a connection left open) is dropped.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

class RaiseListener : public QObject {
    Q_OBJECT
  public:
    // Only the instance holding the single-instance lock may listen: a socket file left
    // behind by a crash is removed first.
    RaiseListener(const QString& socketPath, std::function<void()> onRaise,
                  QObject* parent = nullptr);
    ~RaiseListener() override;

    bool IsListening() const;

  private:
    void OnNewConnection();
    void Take(QLocalSocket* connection);

    QLocalServer* m_Server = nullptr;
    std::function<void()> m_OnRaise;
};

// Brings a window to the front: out of the minimised state, raised and asked to be active,
// together with a modal box it may have open.
void BringToFront(QWidget& window);
