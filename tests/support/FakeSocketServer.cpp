/*
 * Runs a WebSocket server on the loopback address in the caller's own thread and keeps what
 * arrives for later checks. onNewConnection() takes the sockets from the server, sorts out those
 * it does not keep and wires the rest so that their frames land in m_frames; sending goes over the
 * kept ones in m_clients. The wait functions turn the event loop themselves, since the sockets
 * make no progress without it.
 */
#include "FakeSocketServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>

namespace orvane::testing {

FakeSocketServer::FakeSocketServer(QObject *parent) : QObject(parent) {}

FakeSocketServer::~FakeSocketServer() { stop(); }

bool FakeSocketServer::start(quint16 port)
{
    stop();
    m_server = std::make_unique<QWebSocketServer>(QStringLiteral("orvane-fake-socket"), QWebSocketServer::NonSecureMode);
    connect(m_server.get(), &QWebSocketServer::newConnection, this, &FakeSocketServer::onNewConnection);
    // Port 0 falls back on m_port, which stop() leaves alone: if the first start(0) got 40000,
    // start(0) after stop() asks for 40000 again.
    if (!m_server->listen(QHostAddress::LocalHost, port ? port : m_port)) {
        m_server.reset();
        return false;
    }
    m_port = m_server->serverPort();
    return true;
}

void FakeSocketServer::stop()
{
    for (const QPointer<QWebSocket> &c : std::as_const(m_clients)) {
        if (c) {
            c->abort();
            c->deleteLater();
        }
    }
    m_clients.clear();
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
}

bool FakeSocketServer::isListening() const { return m_server && m_server->isListening(); }

QString FakeSocketServer::baseUrl() const { return QStringLiteral("ws://127.0.0.1:") + QString::number(m_port); }

int FakeSocketServer::openClients() const
{
    int n = 0;
    for (const QPointer<QWebSocket> &c : m_clients)
        if (c && c->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

void FakeSocketServer::onNewConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QWebSocket *c = m_server->nextPendingConnection();
        const QUrl url = c->requestUrl();
        // path() leaves out the query, so "/ws?a=1" meets a required "/ws". A refused socket is
        // neither counted nor announced.
        if (!m_requiredPath.isEmpty() && url.path() != m_requiredPath) {
            c->close(QWebSocketProtocol::CloseCodePolicyViolated);
            c->deleteLater();
            continue;
        }
        m_requestUrls.append(url);
        ++m_connections;
        // Such a connection is counted and its address recorded, but it never enters m_clients and
        // no clientDisconnected() follows.
        if (m_closeImmediately) {
            c->close();
            c->deleteLater();
            Q_EMIT clientConnected(url);
            continue;
        }
        m_clients.append(c);
        // The pending socket is a child of the QWebSocketServer; the new parent keeps it from
        // being deleted together with m_server.
        c->setParent(this);
        connect(c, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            m_frames.append(text);
            Q_EMIT frameReceived(text);
        });
        connect(c, &QWebSocket::disconnected, this, [this, c] {
            m_clients.removeAll(QPointer<QWebSocket>(c));
            c->deleteLater();
            Q_EMIT clientDisconnected();
        });
        Q_EMIT clientConnected(url);
    }
}

int FakeSocketServer::sendToAll(const QString &text)
{
    int n = 0;
    for (const QPointer<QWebSocket> &c : std::as_const(m_clients))
        if (c && c->state() == QAbstractSocket::ConnectedState && c->sendTextMessage(text) > 0)
            ++n;
    return n;
}

int FakeSocketServer::pushNotification(const QString &message, const QByteArray &dataJson)
{
    QJsonObject frame{{QStringLiteral("type"), QStringLiteral("notification")}, {QStringLiteral("message"), message}};
    // Empty dataJson leaves the key out; text that is not a JSON object gives "data":{}.
    if (!dataJson.isEmpty())
        frame.insert(QStringLiteral("data"), QJsonDocument::fromJson(dataJson).object());
    return sendToAll(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

// The condition is tested before the deadline, so one that already holds succeeds even with a
// timeout of 0.
static bool spinUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// n is a total over this object's life, as stop() does not reset the count: after 2 connections,
// waiting for a reconnect takes n = 3.
bool FakeSocketServer::waitForConnections(int n, int timeoutMs)
{
    return spinUntil([&] { return connectionCount() >= n; }, timeoutMs);
}

bool FakeSocketServer::waitForFrames(const QString &text, int n, int timeoutMs)
{
    return spinUntil([&] { return frameCount(text) >= n; }, timeoutMs);
}

} // namespace orvane::testing
