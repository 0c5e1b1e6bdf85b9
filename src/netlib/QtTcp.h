/*
 * Fits Qt's sockets to the program's TcpLink and TcpListener interfaces by inheriting both sides:
 * a link is itself the socket, a listener itself the server. Calls go on to the Qt base, and
 * states and errors cross as plain int. The listener turns each raw connection into a link and
 * hands it over through setNewConnection().
 */
#pragma once

// TCP for the program (the single-instance hand-off, the connectivity probe),
// on QTcpSocket and QTcpServer. Part of the network library.

#include "net/NetLibrary.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace orvane::net {

class QtTcpLink : public QTcpSocket, public TcpLink {
public:
    explicit QtTcpLink(QObject *parent) : QTcpSocket(parent) {}
    QObject *object() override { return this; }
    void setEvents(QObject *context, TcpEvents events) override;
    // The base is named outright: an unqualified call would pick this override again and recurse
    // without end.
    void connectToHost(const QString &host, quint16 port) override { QTcpSocket::connectToHost(host, port); }
    int state() const override { return int(QTcpSocket::state()); }
    qint64 bytesAvailable() const override { return QTcpSocket::bytesAvailable(); }
    QByteArray read(qint64 maxBytes) override { return QTcpSocket::read(maxBytes); }
    qint64 write(const QByteArray &bytes) override { return QTcpSocket::write(bytes); }
    qint64 bytesToWrite() const override { return QTcpSocket::bytesToWrite(); }
    void disconnectFromHost() override { QTcpSocket::disconnectFromHost(); }
    void abort() override { QTcpSocket::abort(); }
    bool waitForConnected(int ms) override { return QTcpSocket::waitForConnected(ms); }
    bool waitForBytesWritten(int ms) override { return QTcpSocket::waitForBytesWritten(ms); }
    bool waitForDisconnected(int ms) override { return QTcpSocket::waitForDisconnected(ms); }
};

class QtTcpListener : public QTcpServer, public TcpListener {
public:
    explicit QtTcpListener(QObject *parent) : QTcpServer(parent) {}
    QObject *object() override { return this; }
    void setNewConnection(QObject *context, std::function<void(TcpLink *link)> taken) override;
    // Bound to the loopback address, so only programs on this machine can connect. With port 0 the
    // system chooses one, and port() tells which.
    bool listen(quint16 port) override { return QTcpServer::listen(QHostAddress::LocalHost, port); }
    QString errorString() const override { return QTcpServer::errorString(); }
    bool isListening() const override { return QTcpServer::isListening(); }
    quint16 port() const override { return serverPort(); }
    void close() override { QTcpServer::close(); }

protected:
    void incomingConnection(qintptr handle) override;
};

} // namespace orvane::net
