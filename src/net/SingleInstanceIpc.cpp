#include "net/SingleInstanceIpc.h"

#include "core/RuntimeFolder.h"
#include "core/Settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QMessageAuthenticationCode>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <utility>

Q_LOGGING_CATEGORY(lcHandoff, "orvane.handoff")

namespace orvane {

struct SingleInstanceIpc::Connection {
    QByteArray buffer;
    QTimer *idle = nullptr; // a child of the socket, deleted with it
    QTimer *deadline = nullptr; // the token's, from accept; a child of the socket
    quint64 order = 0; // when it was accepted
    bool done = false;
    bool challenged = false; // the sender's challenge is answered
    bool authorised = false; // the token came first
};

// "?", a nonce of 64 hexadecimal digits, a line break.
static constexpr int kChallengeLength = 1 + SingleInstanceIpc::TokenLength + 1;
// How long a second start waits for the first instance to prove it holds the token.
static constexpr int kProofTimeoutMs = 5000;

static bool allHex(QByteArrayView bytes)
{
    for (char c : bytes)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

static bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray SingleInstanceIpc::proof(const QByteArray &token, const QByteArray &nonce)
{
    return QMessageAuthenticationCode::hash(nonce, token, QCryptographicHash::Sha256).toHex();
}

static quint16 portOrSetting(quint16 port)
{
    return port ? port : Settings::instance().values().handoffPort;
}

SingleInstanceIpc::SingleInstanceIpc(QObject *parent) : QObject(parent) {}

SingleInstanceIpc::~SingleInstanceIpc() { stopServer(); }

QString SingleInstanceIpc::tokenPath(quint16 port)
{
    const QString dir = RuntimeFolder::path();
    if (dir.isEmpty())
        return {};
    return dir + QStringLiteral("/orvane-tarvel-handoff-%1.token").arg(portOrSetting(port));
}

bool SingleInstanceIpc::writeToken(quint16 port)
{
    m_tokenPath = tokenPath(port);
    QByteArray random(TokenLength / 2, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    const QByteArray token = random.toHex();
    QSaveFile file(m_tokenPath);
    // Readable by the user alone, before a byte of it is written.
    if (m_tokenPath.isEmpty() || !file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(token) != token.size()
        || !file.commit()) {
        m_tokenPath.clear();
        return false;
    }
    m_token = token + '\n';
    return true;
}
bool SingleInstanceIpc::startServer(ArgsHandler handler, quint16 port, QString *error)
{
    stopServer();
    m_handler = std::move(handler);
    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::newConnection, this, &SingleInstanceIpc::onNewConnection);
    // A new token before anything else, so that one an instance that died
    // left behind is gone even when somebody else holds the port now.
    // Without its token file nobody can hand anything over: the port stays
    // ours, and every connection is dropped.
    const bool tokenWritten = writeToken(portOrSetting(port));
    if (!m_server->listen(QHostAddress::LocalHost, portOrSetting(port))) {
        if (error)
            *error = m_server->errorString();
        qCWarning(lcHandoff).noquote() << "❌ Hand-off server cannot listen:" << m_server->errorString();
        m_server.reset();
        if (!m_tokenPath.isEmpty())
            QFile::remove(m_tokenPath);
        m_tokenPath.clear();
        m_token.clear();
        return false;
    }
    if (!tokenWritten)
        qCWarning(lcHandoff) << "⚠️ Hand-off token could not be written to a private folder; later starts cannot hand over";
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &SingleInstanceIpc::stopServer, Qt::UniqueConnection);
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
    if (!m_tokenPath.isEmpty()) {
        QFile::remove(m_tokenPath);
        m_tokenPath.clear();
    }
    m_token.clear();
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
        if (openConnections() >= m_limits.maxOpenConnections && !evictOldestUnproven()) {
            qCWarning(lcHandoff) << "⚠️ Hand-off connection refused: too many open connections";
            s->abort();
            s->deleteLater();
            continue;
        }
        auto conn = std::make_shared<Connection>();
        conn->order = ++m_accepted;
        m_connections.insert(s, conn);
        conn->idle = new QTimer(s);
        conn->idle->setSingleShot(true);
        connect(conn->idle, &QTimer::timeout, this, [this, s] { finish(s, false); });
        // One deadline for the whole token, however slowly it comes.
        conn->deadline = new QTimer(s);
        conn->deadline->setSingleShot(true);
        connect(conn->deadline, &QTimer::timeout, this, [this, s] {
            const auto c = m_connections.value(s);
            if (c && !c->done && !c->authorised)
                reject(s, QStringLiteral("no hand-off token in time"));
        });
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { finish(s, true); });
        connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
            if (e != QAbstractSocket::RemoteHostClosedError)
                finish(s, true);
        });
        conn->deadline->start(m_limits.tokenTimeoutMs);
        if (s->bytesAvailable() > 0)
            onReadyRead(s);
    }
}

bool SingleInstanceIpc::evictOldestUnproven()
{
    QTcpSocket *oldest = nullptr;
    quint64 order = 0;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (it.value()->authorised || it.value()->done)
            continue;
        if (!oldest || it.value()->order < order) {
            oldest = it.key();
            order = it.value()->order;
        }
    }
    if (!oldest)
        return false;
    reject(oldest, QStringLiteral("no hand-off token yet while all connections are open"));
    return true;
}

void SingleInstanceIpc::onReadyRead(QTcpSocket *s)
{
    const auto conn = m_connections.value(s);
    if (!conn || conn->done)
        return;
    if (!conn->authorised && !takeToken(s, *conn))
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

bool SingleInstanceIpc::takeToken(QTcpSocket *s, Connection &conn)
{
    if (m_token.isEmpty()) {
        reject(s, QStringLiteral("no hand-off token"));
        return false;
    }
    // A sender's challenge first: the listener shows that it holds the token.
    if (!conn.challenged && (conn.buffer.startsWith('?') || (conn.buffer.isEmpty() && s->peek(1) == "?"))) {
        conn.buffer += s->read(kChallengeLength - conn.buffer.size());
        if (conn.buffer.size() < kChallengeLength) {
            if (!allHex(QByteArrayView(conn.buffer).sliced(1))) {
                reject(s, QStringLiteral("no hand-off token"));
                return false;
            }
            return false;
        }
        const QByteArray nonce = conn.buffer.mid(1, TokenLength);
        if (!allHex(nonce) || conn.buffer.back() != '\n') {
            reject(s, QStringLiteral("no hand-off token"));
            return false;
        }
        conn.challenged = true;
        conn.buffer.clear();
        s->write(proof(m_token.left(TokenLength), nonce) + '\n');
        if (s->bytesAvailable() == 0)
            return false;
    }
    conn.buffer += s->read(m_token.size() - conn.buffer.size());
    const qsizetype n = conn.buffer.size();
    if (n < m_token.size()) {
        // Only the token's own digits may come first. What is compared is
        // told only once the token is whole, so a sender learns nothing of
        // it from when the connection ends.
        if (!allHex(conn.buffer)) {
            reject(s, QStringLiteral("no hand-off token"));
            return false;
        }
        return false;
    }
    if (!sameBytes(conn.buffer, m_token)) {
        reject(s, QStringLiteral("no hand-off token"));
        return false;
    }
    conn.authorised = true;
    conn.deadline->stop();
    conn.buffer.clear();
    return true;
}

void SingleInstanceIpc::finish(QTcpSocket *s, bool senderClosed)
{
    auto conn = m_connections.value(s);
    if (!conn || conn->done)
        return;
    if (senderClosed && s->bytesAvailable() > 0 && !conn->authorised) {
        // What came with the end: its token first.
        onReadyRead(s);
        conn = m_connections.value(s);
        if (!conn || conn->done)
            return;
    }
    if (senderClosed && s->bytesAvailable() > 0 && conn->authorised)
        conn->buffer += s->read(m_limits.maxMessageBytes + 1 - conn->buffer.size());
    if (!conn->authorised) {
        // Ended or idle before its token was whole: nothing of it is a message.
        reject(s, QStringLiteral("no hand-off token"));
        return;
    }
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
    if (conn && conn->deadline)
        conn->deadline->stop();
    QObject::disconnect(s, nullptr, this, nullptr);
    s->abort();
    s->deleteLater();
}

bool SingleInstanceIpc::sendArgs(const QStringList &args, quint16 port, int connectTimeoutMs)
{
    // No token: no first instance of ours is listening, and whoever holds
    // the port gets nothing.
    QFile tokenFile(tokenPath(port));
    if (!tokenFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray token = tokenFile.read(TokenLength + 1).trimmed();
    if (token.size() != TokenLength)
        return false;
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, portOrSetting(port));
    if (!s.waitForConnected(connectTimeoutMs))
        return false;
    // Whoever holds the port shows first that it holds the token; nothing
    // else goes to it otherwise.
    QByteArray random(TokenLength / 2, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    const QByteArray nonce = random.toHex();
    if (s.write('?' + nonce + '\n') != kChallengeLength)
        return false;
    QByteArray answer;
    // Longer than the listener's own deadline: a first instance whose window
    // is busy for a moment, or that is still taking the connections queued
    // before this one, answers late but answers.
    QDeadlineTimer proofDeadline(kProofTimeoutMs);
    while (answer.size() < TokenLength + 1 && !proofDeadline.hasExpired()) {
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(int(std::max<qint64>(1, proofDeadline.remainingTime()))))
            break;
        answer += s.read(TokenLength + 1 - answer.size());
    }
    if (answer.size() != TokenLength + 1 || answer.back() != '\n' || !sameBytes(answer.left(TokenLength), proof(token, nonce))) {
        qCWarning(lcHandoff) << "⚠️ Nothing handed over: the program on the hand-off port does not hold its token";
        s.abort();
        return false;
    }
    const QByteArray message = token + '\n' + QJsonDocument(QJsonArray::fromStringList(args)).toJson(QJsonDocument::Compact);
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
