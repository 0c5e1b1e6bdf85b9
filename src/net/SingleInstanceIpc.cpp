#include "net/SingleInstanceIpc.h"

#include "core/Settings.h"

#include "net/NetLibrary.h"

#include <QAbstractSocket>
#include <QJsonArray>
#include <QJsonDocument>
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
    m_server = net::netLibrary().makeTcpListener(this);
    m_server->setNewConnection(this, [this](net::TcpLink *s) { take(s); });
    if (!m_server->listen(portOrSetting(port))) {
        if (error)
            *error = m_server->errorString();
        qCWarning(lcHandoff).noquote() << "❌ Hand-off server cannot listen:" << m_server->errorString();
        delete m_server->object();
        m_server = nullptr;
        return false;
    }
    return true;
}

void SingleInstanceIpc::stopServer()
{
    const QList<net::TcpLink *> sockets = m_connections.keys();
    for (net::TcpLink *s : sockets)
        drop(s);
    if (m_server) {
        m_server->close();
        delete m_server->object();
        m_server = nullptr;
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

quint16 SingleInstanceIpc::serverPort() const { return m_server ? m_server->port() : 0; }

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

void SingleInstanceIpc::take(net::TcpLink *s)
{
    if (openConnections() >= m_limits.maxOpenConnections) {
        qCWarning(lcHandoff) << "⚠️ Hand-off connection refused: too many open connections";
        s->abort();
        s->object()->deleteLater();
        return;
    }
    auto conn = std::make_shared<Connection>();
    m_connections.insert(s, conn);
    conn->idle = new QTimer(s->object());
    conn->idle->setSingleShot(true);
    connect(conn->idle, &QTimer::timeout, this, [this, s] { finish(s, false); });
    net::TcpEvents events;
    events.readyRead = [this, s] { onReadyRead(s); };
    events.disconnected = [this, s] { finish(s, true); };
    events.error = [this, s](int e) {
        if (e != QAbstractSocket::RemoteHostClosedError)
            finish(s, true);
    };
    s->setEvents(this, std::move(events));
    conn->idle->start(m_limits.idleTimeoutMs);
    if (s->bytesAvailable() > 0)
        onReadyRead(s);
}

void SingleInstanceIpc::onReadyRead(net::TcpLink *s)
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

void SingleInstanceIpc::finish(net::TcpLink *s, bool senderClosed)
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

void SingleInstanceIpc::reject(net::TcpLink *s, const QString &reason)
{
    if (const auto conn = m_connections.value(s))
        conn->done = true;
    qCWarning(lcHandoff).noquote() << "❌ Hand-off message dropped:" << reason;
    drop(s);
    Q_EMIT messageRejected(reason);
}

void SingleInstanceIpc::drop(net::TcpLink *s)
{
    const auto conn = m_connections.take(s);
    if (conn && conn->idle)
        conn->idle->stop();
    QObject::disconnect(s->object(), nullptr, this, nullptr);
    s->abort();
    s->object()->deleteLater();
}

bool SingleInstanceIpc::sendArgs(const QStringList &args, quint16 port, int connectTimeoutMs)
{
    const std::unique_ptr<QObject> owner(std::make_unique<QObject>());
    net::TcpLink &s = *net::netLibrary().makeTcpLink(owner.get());
    s.connectToHost(QStringLiteral("127.0.0.1"), portOrSetting(port));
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
