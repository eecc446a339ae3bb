// What a raise connection sends, judged the same on every platform: exactly the request, then
// the end of the connection; and what the request does.
#include <QApplication>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "RaiseListener.h"
#include "RaiseRequest.h"

namespace {

const QByteArray kRequest(kRaiseRequest);
// A client that neither finishes nor goes away is dropped after this long.
constexpr int kConnectionTimeoutMs = 2000;

}  // namespace

void RaiseListener::Take(QLocalSocket* connection) {
    struct Exchange {
        QByteArray received;
        bool over = false;
    };
    auto exchange = std::make_shared<Exchange>();
    // Reads what came, at most one byte more than the request (which is then not the request).
    const auto take = [connection, exchange] {
        exchange->received.append(
            connection->read(kRequest.size() + 1 - exchange->received.size()));
    };
    const auto finish = [connection, exchange] {
        exchange->over = true;
        connection->abort();
        connection->deleteLater();
    };
    connect(connection, &QLocalSocket::readyRead, this, [exchange, take, finish] {
        if (exchange->over) {
            return;
        }
        take();
        if (exchange->received.size() > kRequest.size()) {
            finish();
        }
    });
    connect(connection, &QLocalSocket::disconnected, this, [this, exchange, take, finish] {
        if (exchange->over) {
            return;
        }
        take();
        const bool isRequest = exchange->received == kRequest;
        finish();
        if (isRequest && m_OnRaise) {
            m_OnRaise();
        }
    });
    QTimer::singleShot(kConnectionTimeoutMs, connection, [exchange, finish] {
        if (!exchange->over) {
            finish();
        }
    });
}

void BringToFront(QWidget& window) {
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    window.show();
    window.raise();
    window.activateWindow();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != &window) {
        modal->raise();
        modal->activateWindow();
    }
}
