/*
 * Turns Qt's socket and server signals into calls of the program's functions. An incoming
 * connection is wrapped in a QtTcpLink before it is queued, and setNewConnection() relies on that
 * when it takes the connection out again.
 */
#include "netlib/QtTcp.h"

namespace orvane::net {

void QtTcpLink::setEvents(QObject *context, TcpEvents events)
{
    if (events.connected)
        QObject::connect(this, &QTcpSocket::connected, context, events.connected);
    if (events.readyRead)
        QObject::connect(this, &QTcpSocket::readyRead, context, events.readyRead);
    if (events.disconnected)
        QObject::connect(this, &QTcpSocket::disconnected, context, events.disconnected);
    if (events.error)
        QObject::connect(this, &QTcpSocket::errorOccurred, context,
                         [error = events.error](QAbstractSocket::SocketError e) { error(int(e)); });
}

void QtTcpListener::incomingConnection(qintptr handle)
{
    // Every connection is a link of ours, so the program can take it as one.
    auto *link = new QtTcpLink(this);
    if (!link->setSocketDescriptor(handle)) {
        delete link;
        return;
    }
    addPendingConnection(link);
}

void QtTcpListener::setNewConnection(QObject *context, std::function<void(TcpLink *link)> taken)
{
    QObject::connect(this, &QTcpServer::newConnection, context, [this, taken = std::move(taken)] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (hasPendingConnections()) {
            // The downcast holds because incomingConnection() queues nothing but a QtTcpLink.
            auto *link = static_cast<QtTcpLink *>(nextPendingConnection());
            if (!link)
                break;
            taken(link);
        }
    });
}

} // namespace orvane::net
