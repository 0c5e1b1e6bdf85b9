#include "net/SingleInstanceIpc.h"

#include "core/Settings.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcHandoff, "orvane.handoff")

namespace orvane {

struct SingleInstanceIpc::Connection {
    QByteArray buffer;
    QTimer *idle = nullptr; // a child of the socket, deleted with it
    bool done = false;
};

static quint16 portOrSetting(quint16 port)
{
    return port ? port : Settings::instance().values().handoffPort;
}

SingleInstanceIpc::SingleInstanceIpc(QObject *parent) : QObject(parent) {}

SingleInstanceIpc::~SingleInstanceIpc() { stopServer(); }

bool SingleInstanceIpc::startServer(ArgsHandler handler, quint16 port, QString *error)
{
    stopServer();
    m_handler = std::move(handler);
    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::newConnection, this, &SingleInstanceIpc::onNewConnection);
    if (!m_server->listen(QHostAddress::LocalHost, portOrSetting(port))) {
        if (error)
            *error = m_server->errorString();
        qCWarning(lcHandoff).noquote() << "❌ Hand-off server cannot listen:" << m_server->errorString();
        m_server.reset();
        return false;
    }
    return true;
}

void SingleInstanceIpc::stopServer()
{
    const QList<QTcpSocket *> sockets = m_connections.keys();
    for (QTcpSocket *s : sockets)
        drop(s);
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
}

bool SingleInstanceIpc::isListening() const { return m_server && m_server->isListening(); }

qint64 SingleInstanceIpc::pendingBytes() const
{
    qint64 n = 0;
    for (const auto &c : m_connections)
        n += c->buffer.size();
    return n;
}

quint16 SingleInstanceIpc::serverPort() const { return m_server ? m_server->serverPort() : 0; }

std::optional<QStringList> SingleInstanceIpc::parseMessage(const QByteArray &bytes, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<QStringList> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not JSON: ") + err.errorString());
    if (!doc.isArray())
        return fail(QStringLiteral("not an array"));
    QStringList out;
    for (const QJsonValue &v : doc.array()) {
        if (!v.isString())
            return fail(QStringLiteral("an element is not text"));
        out.append(v.toString());
    }
    return out;
}

void SingleInstanceIpc::onNewConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket *s = m_server->nextPendingConnection();
        if (!s)
            break;
        if (openConnections() >= m_limits.maxOpenConnections) {
            qCWarning(lcHandoff) << "⚠️ Hand-off connection refused: too many open connections";
            s->abort();
            s->deleteLater();
            continue;
        }
        auto conn = std::make_shared<Connection>();
        m_connections.insert(s, conn);
        conn->idle = new QTimer(s);
        conn->idle->setSingleShot(true);
        connect(conn->idle, &QTimer::timeout, this, [this, s] { finish(s, false); });
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { finish(s, true); });
        connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
            if (e != QAbstractSocket::RemoteHostClosedError)
                finish(s, true);
        });
        conn->idle->start(m_limits.idleTimeoutMs);
        if (s->bytesAvailable() > 0)
            onReadyRead(s);
    }
}

void SingleInstanceIpc::onReadyRead(QTcpSocket *s)
{
    const auto conn = m_connections.value(s);
    if (!conn || conn->done)
        return;
    const qint64 room = m_limits.maxMessageBytes - conn->buffer.size();
    conn->buffer += s->read(room + 1);
    if (conn->buffer.size() > m_limits.maxMessageBytes) {
        reject(s, QStringLiteral("message larger than ") + QString::number(m_limits.maxMessageBytes) + QStringLiteral(" bytes"));
        return;
    }
    conn->idle->start(m_limits.idleTimeoutMs);
    // Complete already? A JSON array cannot be the beginning of a longer one.
    if (parseMessage(conn->buffer))
        finish(s, false);
}

void SingleInstanceIpc::finish(QTcpSocket *s, bool senderClosed)
{
    const auto conn = m_connections.value(s);
    if (!conn || conn->done)
        return;
    if (senderClosed && s->bytesAvailable() > 0)
        conn->buffer += s->read(m_limits.maxMessageBytes + 1 - conn->buffer.size());
    if (conn->buffer.size() > m_limits.maxMessageBytes) {
        reject(s, QStringLiteral("message too large"));
        return;
    }
    conn->done = true;
    if (conn->buffer.trimmed().isEmpty()) {
        drop(s);
        Q_EMIT messageRejected(senderClosed ? QStringLiteral("empty connection") : QStringLiteral("idle connection"));
        return;
    }
    QString error;
    const std::optional<QStringList> args = parseMessage(conn->buffer, &error);
    drop(s);
    if (!args) {
        qCWarning(lcHandoff).noquote() << "❌ Hand-off message dropped:" << error;
        Q_EMIT messageRejected(error);
        return;
    }
    Q_EMIT argsReceived(*args);
    if (m_handler)
        m_handler(*args);
}

void SingleInstanceIpc::reject(QTcpSocket *s, const QString &reason)
{
    if (const auto conn = m_connections.value(s))
        conn->done = true;
    qCWarning(lcHandoff).noquote() << "❌ Hand-off message dropped:" << reason;
    drop(s);
    Q_EMIT messageRejected(reason);
}

void SingleInstanceIpc::drop(QTcpSocket *s)
{
    const auto conn = m_connections.take(s);
    if (conn && conn->idle)
        conn->idle->stop();
    QObject::disconnect(s, nullptr, this, nullptr);
    s->abort();
    s->deleteLater();
}

bool SingleInstanceIpc::sendArgs(const QStringList &args, quint16 port, int connectTimeoutMs)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, portOrSetting(port));
    if (!s.waitForConnected(connectTimeoutMs))
        return false;
    const QByteArray message = QJsonDocument(QJsonArray::fromStringList(args)).toJson(QJsonDocument::Compact);
    if (s.write(message) != message.size())
        return false;
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(2000))
            return false;
    s.disconnectFromHost();
    if (s.state() != QAbstractSocket::UnconnectedState)
        s.waitForDisconnected(2000);
    return true;
}

} // namespace orvane
