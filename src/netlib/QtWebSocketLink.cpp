/*
 * Connects the socket's signals to the functions the program supplied, leaving out the empty ones.
 * The connections end with the context object; a second setEvents() adds to the first set and does
 * not replace it.
 */
#include "netlib/QtWebSocketLink.h"

namespace orvane::net {

void QtWebSocketLink::setEvents(QObject *context, WebSocketEvents events)
{
    if (events.connected)
        QObject::connect(this, &QWebSocket::connected, context, events.connected);
    if (events.text)
        QObject::connect(this, &QWebSocket::textMessageReceived, context, events.text);
    if (events.binary)
        QObject::connect(this, &QWebSocket::binaryMessageReceived, context, events.binary);
    // error is also the name of a getter, so the signal's overload must be picked.
    if (events.error)
        QObject::connect(this, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), context,
                         [error = events.error](QAbstractSocket::SocketError e) { error(int(e)); });
    if (events.disconnected)
        QObject::connect(this, &QWebSocket::disconnected, context, events.disconnected);
}

} // namespace orvane::net
