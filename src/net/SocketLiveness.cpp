#include "net/SocketLiveness.h"

#include "core/Settings.h"

#include <QWebSocket>
#include <utility>

namespace orvane {

SocketLiveness::SocketLiveness(std::function<void(qint64)> onSilent, QObject *parent)
    : QObject(parent), m_onSilent(std::move(onSilent))
{
    connect(&m_ticks, &QTimer::timeout, this, &SocketLiveness::tick);
}

void SocketLiveness::watch(QWebSocket *socket, int intervalMs)
{
    stop();
    m_socket = socket;
    if (!socket || intervalMs <= 0)
        return;
    m_lastHeard.start();
    m_heardSinceTick = false;
    m_silentTicks = 0;
    // Whatever comes from the peer counts: the handshake, a pong, any frame
    // (also the first frame of a long message still on its way).
    connect(socket, &QWebSocket::connected, this, &SocketLiveness::heard);
    connect(socket, &QWebSocket::pong, this, &SocketLiveness::heard);
    connect(socket, &QWebSocket::textFrameReceived, this, &SocketLiveness::heard);
    connect(socket, &QWebSocket::binaryFrameReceived, this, &SocketLiveness::heard);
    m_ticks.start(intervalMs);
}

void SocketLiveness::stop()
{
    m_ticks.stop();
    if (m_socket)
        QObject::disconnect(m_socket, nullptr, this, nullptr);
    m_socket = nullptr;
}

void SocketLiveness::heard()
{
    m_heardSinceTick = true;
    m_lastHeard.start();
}

void SocketLiveness::tick()
{
    if (!m_socket) {
        stop();
        return;
    }
    // Counted in whole intervals, not by the clock: a process that was not
    // scheduled for a while does not take its own pause for the peer's silence.
    m_silentTicks = std::exchange(m_heardSinceTick, false) ? 0 : m_silentTicks + 1;
    if (m_silentTicks >= 2) {
        const qint64 silent = m_lastHeard.elapsed();
        stop();
        if (m_onSilent)
            m_onSilent(silent);
        return;
    }
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->ping();
}

void SocketLiveness::limitIncoming(QWebSocket *socket)
{
    const qint64 bytes = qint64(Settings::instance().values().maxSocketMessageKiB) * 1024;
    socket->setMaxAllowedIncomingFrameSize(quint64(bytes));
    socket->setMaxAllowedIncomingMessageSize(quint64(bytes));
}

} // namespace orvane
