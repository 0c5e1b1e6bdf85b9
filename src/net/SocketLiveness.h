#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWebSocket;

namespace orvane {

// Tells a silent peer from a quiet one. A half-open TCP connection (the peer
// stopped, a network change, a laptop that slept, a NAT that forgot the
// connection) never errors by itself: every heartbeat interval the watched
// socket sends the WebSocket protocol's own ping, which every server answers
// with a pong (RFC 6455), and when two whole intervals have passed without a
// pong or any frame (or, while connecting, without the handshake finishing)
// the peer counts as gone. Silence is thus noticed two to three intervals
// after the last thing heard.
class SocketLiveness : public QObject {
    Q_OBJECT
public:
    // `onSilent` gets how long nothing was heard; the watch has stopped by then.
    explicit SocketLiveness(std::function<void(qint64 silentMs)> onSilent, QObject *parent = nullptr);

    // Watches `socket` from now on (it may still be connecting), pinging every `intervalMs`.
    void watch(QWebSocket *socket, int intervalMs);
    void stop();
    bool isWatching() const { return m_ticks.isActive(); }

    // Gives each socket of the process its bounds on incoming frames and
    // messages (the max_socket_message_kib setting): a larger one ends the connection.
    static void limitIncoming(QWebSocket *socket);

private:
    void heard();
    void tick();

    std::function<void(qint64)> m_onSilent;
    QPointer<QWebSocket> m_socket;
    QTimer m_ticks;
    QElapsedTimer m_lastHeard;
    bool m_heardSinceTick = false;
    int m_silentTicks = 0;
};

} // namespace orvane
