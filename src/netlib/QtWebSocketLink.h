#pragma once

// WebSockets for the program (the notification socket, the chat server), on
// QWebSocket. Part of the network library.

#include "net/NetLibrary.h"

#include <QWebSocket>

namespace orvane::net {

class QtWebSocketLink : public QWebSocket, public WebSocketLink {
public:
    explicit QtWebSocketLink(QObject *parent) : QWebSocket(QString(), QWebSocketProtocol::VersionLatest, parent) {}
    QObject *object() override { return this; }
    void setEvents(QObject *context, WebSocketEvents events) override;
    void open(const QUrl &url) override { QWebSocket::open(url); }
    qint64 sendText(const QString &text) override { return sendTextMessage(text); }
    int state() const override { return int(QWebSocket::state()); }
    int error() const override { return int(QWebSocket::error()); }
    QString errorString() const override { return QWebSocket::errorString(); }
    void close() override { QWebSocket::close(); }
    void abort() override { QWebSocket::abort(); }
};

} // namespace orvane::net
