/*
 * Keeps one WebSocket to the chat server for the current user and carries JSON text frames both
 * ways. connect() stores the user and calls open(), which replaces an earlier socket; a loss goes
 * through onLost(), which plans the next open() on m_reconnect. The socket's handlers compare
 * their own socket with m_channel or m_lost, so late signals of a replaced one change nothing.
 * Outgoing frames pass through send(), straight to the socket or into m_waiting, which
 * flushWaiting() empties once connected. While m_hasUser is false nothing is opened, queued or
 * reconnected.
 */
#include "net/ChatSocketService.h"

#include "core/JsonText.h"
#include "core/SessionSignals.h"
#include "core/Settings.h"
#include "net/RequestFailure.h"
#include "net/TlsTrust.h"

#include <QAbstractSocket>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QSslError>
#include <QWebSocket>

// State, frame kinds and sizes, the masked user id: never a text, a name or the full address.
Q_LOGGING_CATEGORY(lcChat, "orvane.chat")

namespace orvane {

namespace {
// At most this many frames wait for a connection; older ones beyond it are dropped.
constexpr int kMaxWaitingFrames = 1000;
constexpr int kReconnectSeconds = 5;

// A type that is missing or not a string, as in {"type":5}, is logged as "untyped".
QString frameKind(const QJsonObject &obj)
{
    const QJsonValue t = obj.value(QStringLiteral("type"));
    return t.isString() ? logSafe(t.toString(), 40) : QStringLiteral("untyped");
}
} // namespace

ChatSocketService &ChatSocketService::instance()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static ChatSocketService *s = new ChatSocketService;
    return *s;
}

ChatSocketService::ChatSocketService(QObject *parent) : QObject(parent)
{
    // Written with QObject:: because this class's own connect(userId) hides the inherited one.
    QObject::connect(&SessionSignals::instance(), &SessionSignals::signedOut, this, [this] {
        if (m_hasUser)
            qCInfo(lcChat) << "signed out: chat connection closed";
        close();
    });
}

ChatSocketService::~ChatSocketService()
{
    m_hasUser = false;
    dropChannel();
}

QString ChatSocketService::serverBase() const
{
    // Read anew for each attempt: a changed setting takes effect with the next open(), not on the
    // running connection.
    return m_base.isEmpty() ? Settings::instance().values().chatUrl : m_base;
}

// Only scheme, host and port of the base are used. A scheme other than https gives ws, and a base
// without a port leaves the port unset (-1). A base that cannot be parsed gives an empty host,
// which open() tests for.
QUrl ChatSocketService::addressFor(const QString &base, const QString &userId)
{
    const QUrl server(base.trimmed(), QUrl::StrictMode);
    QUrl url;
    url.setScheme(server.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(server.host());
    url.setPort(server.port());
    // No path of its own: the query follows the server's root.
    url.setPath(QStringLiteral("/"));
    // The id is encoded before it is joined, so its own characters cannot end the value: "a&b"
    // becomes "a%26b" instead of starting a second parameter.
    url.setQuery(QStringLiteral("userId=") + QString::fromLatin1(QUrl::toPercentEncoding(userId)), QUrl::StrictMode);
    return url;
}

QByteArray ChatSocketService::messageFrameText(const QString &type, const ChatFrame &f)
{
    JsonText w;
    w.beginObject();
    w.key("type"); w.string(type);
    w.key("to"); w.string(f.to);
    w.key("content"); w.string(f.content);
    w.key("senderId"); w.string(f.senderId);
    w.key("senderName"); w.string(f.senderName);
    const std::pair<const char *, const std::optional<QString> *> optional[] = {
        {"attachmentName", &f.attachmentName}, {"attachmentType", &f.attachmentType}, {"fileUrl", &f.fileUrl},
        {"replyToId", &f.replyToId}, {"replyToText", &f.replyToText}, {"replyToSender", &f.replyToSender},
    };
    // Presence decides, not content: a fileUrl set to an empty string is still written, one never
    // set leaves out its key.
    for (const auto &[key, value] : optional) {
        if (value->has_value()) {
            w.key(key);
            w.string(**value);
        }
    }
    w.endObject();
    return w.text();
}

QByteArray ChatSocketService::activeChatFrameText(const QString &chatId, const QString &chatType)
{
    JsonText w;
    w.beginObject();
    w.key("type"); w.string(QStringLiteral("status_active_chat"));
    w.key("chatType"); w.string(chatType);
    w.key("chatId"); w.string(chatId);
    w.endObject();
    return w.text();
}

// Same type as activeChatFrameText, but without chatType and chatId; their absence is the only
// difference.
QByteArray ChatSocketService::noActiveChatFrameText() { return QByteArrayLiteral("{\"type\":\"status_active_chat\"}"); }

// False during the handshake too, so frames sent then are queued.
bool ChatSocketService::isOpen() const { return m_channel && m_channel->state() == QAbstractSocket::ConnectedState; }

void ChatSocketService::connect(const QString &userId)
{
    // Compared before m_userId is overwritten. Frames of the same user stay queued across a
    // repeated connect().
    if (m_hasUser && userId != m_userId)
        m_waiting.clear(); // frames of another user never go out under this one
    m_userId = userId;
    m_hasUser = true;
    // A reconnect left pending would replace the new connection when its delay ran out.
    m_reconnect.cancel();
    open();
}

// Emits no disconnected(), as dropChannel() cuts the socket's signals before closing it. The
// server base, timings and attempt count are kept.
void ChatSocketService::close()
{
    m_hasUser = false;
    m_userId.clear();
    m_waiting.clear();
    m_reconnect.cancel();
    dropChannel();
}

void ChatSocketService::dropChannel()
{
    m_liveness.stop();
    for (QWebSocket *s : {m_channel.data(), m_lost.data()}) {
        if (!s)
            continue;
        // Nothing more of this connection is handled: no frame, no error, no end.
        QObject::disconnect(s, nullptr, this, nullptr);
        s->close();
        // Deleted later, not at once, because this can run inside one of the socket's own signals,
        // for example when a messageStream listener calls close(). A second deleteLater() on
        // m_lost does no harm.
        s->deleteLater();
    }
    m_channel = nullptr;
    m_lost = nullptr;
}

void ChatSocketService::open()
{
    if (!m_hasUser)
        return;
    // Taken before dropChannel() clears m_channel. After a loss it is already null, so a timed
    // reconnect is not logged as a replacement.
    const bool replacing = m_channel;
    dropChannel();
    ++m_attempts;
    const QUrl url = addressFor(serverBase(), m_userId);
    qCInfo(lcChat).noquote() << (replacing ? "replacing the connection;" : "") << "connecting as" << ReconnectTimer::maskId(m_userId)
                             << "(attempt" << m_attempts << ")";
    // Tried again like a lost connection, so correcting the setting is enough to recover. With
    // 1000 ms per second the delay is 5 * 1000 = 5000 ms.
    if (!url.isValid() || url.host().isEmpty()) {
        qCWarning(lcChat) << "invalid chat server address";
        m_reconnect.schedule(kReconnectSeconds * m_timings.msPerSecond);
        return;
    }
    TlsTrust::apply();
    auto *s = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    SocketLiveness::limitIncoming(s);
    m_channel = s;
    // Otherwise a later failure could be reported with the certificate errors of an earlier
    // connection.
    m_certificateErrors.clear();
    QObject::connect(s, &QWebSocket::connected, this, [this, s] {
        if (s != m_channel)
            return;
        qCInfo(lcChat) << "connected";
        // Listeners run before the queue is flushed. A frame they send still goes out after the
        // waiting ones, because send() appends to a queue that is not empty.
        Q_EMIT connected();
        flushWaiting();
    });
    QObject::connect(s, &QWebSocket::textMessageReceived, this, [this, s](const QString &text) { onText(s, text); });
    QObject::connect(s, &QWebSocket::binaryMessageReceived, this, [s, this](const QByteArray &data) {
        if (s == m_channel)
            qCInfo(lcChat) << "dropped a binary frame," << data.size() << "bytes";
    });
    // QOverload picks the signal, since QWebSocket::error is also the name of a getter.
    QObject::connect(s, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                     [this, s](QAbstractSocket::SocketError e) {
        const QString kind = QString::fromLatin1(QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(e));
        if (s == m_channel || s == m_lost) {
            qCInfo(lcChat).noquote() << "connection error:" << (kind.isEmpty() ? QStringLiteral("unknown") : kind);
            if (e == QAbstractSocket::SslHandshakeFailedError || !m_certificateErrors.isEmpty())
                qCWarning(lcChat).noquote() << TlsTrust::refusal(s->requestUrl().host(), m_certificateErrors, s->errorString());
        }
        onLost(s, true);
    });
    // Never ignored: the handshake then fails and the error names them.
    QObject::connect(s, &QWebSocket::sslErrors, this, [this, s](const QList<QSslError> &errors) {
        if (s == m_channel)
            m_certificateErrors = TlsTrust::describe(errors);
    });
    QObject::connect(s, &QWebSocket::disconnected, this, [this, s] { onLost(s, false); });
    m_liveness.watch(s, m_timings.pingMs);
    s->open(url);
}

void ChatSocketService::onSilent(qint64 silentMs)
{
    QWebSocket *s = m_channel;
    if (!s)
        return;
    qCInfo(lcChat) << "no answer from the chat server for" << silentMs << "ms; connection dropped";
    // The peer will never close it: ended here, then lost as any other end.
    QObject::disconnect(s, &QWebSocket::disconnected, this, nullptr);
    // abort() skips the closing handshake, which a silent peer would not answer.
    s->abort();
    // Passing false makes onLost() emit disconnected() although abort() has already left the
    // connected state.
    onLost(s, false);
}

void ChatSocketService::onLost(QWebSocket *socket, bool isError)
{
    if (!m_hasUser)
        return;
    const int delay = kReconnectSeconds * m_timings.msPerSecond;
    if (socket == m_channel) {
        m_liveness.stop();
        if (socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
            qCInfo(lcChat) << "a frame over the size bound of" << Settings::instance().values().maxSocketMessageKiB
                           << "KiB ended the connection";
        // An error while still connecting, such as a refused connection, was never open, so
        // listeners get no disconnected(). An end without an error before it counts as open.
        const bool wasOpen = socket->state() == QAbstractSocket::ConnectedState || !isError;
        m_channel = nullptr;
        m_lost = socket;
        socket->deleteLater();
        qCInfo(lcChat) << "connection lost; reconnecting in" << kReconnectSeconds << "s";
        m_reconnect.schedule(delay);
        // Comes last, so that a listener calling connect() or close() cancels the reconnect just
        // planned; planned afterwards, it would survive that call.
        if (wasOpen)
            Q_EMIT disconnected();
    } else if (socket == m_lost && m_reconnect.isPending()) {
        // The end that follows an error of the same connection: still one
        // attempt, planned from this later moment.
        m_reconnect.schedule(delay);
    }
}

void ChatSocketService::onText(QWebSocket *socket, const QString &text)
{
    if (socket != m_channel)
        return;
    const QByteArray bytes = text.toUtf8();
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    // Valid JSON that is not an object is dropped too: the text [1] is logged as 3 bytes and goes
    // no further.
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        qCInfo(lcChat) << "dropped a frame that is not a JSON object," << bytes.size() << "bytes";
        return;
    }
    const QJsonObject obj = doc.object();
    qCInfo(lcChat).noquote() << "received" << frameKind(obj) << "frame," << bytes.size() << "bytes";
    Q_EMIT messageStream(obj);
}

void ChatSocketService::send(const QByteArray &text, const QString &kind)
{
    if (!m_hasUser)
        return; // nobody connected: nothing to send as
    // An open socket is not enough: while older frames wait, a new one must queue behind them to
    // keep the order.
    if (isOpen() && m_waiting.isEmpty()) {
        m_channel->sendTextMessage(QString::fromUtf8(text));
        qCInfo(lcChat).noquote() << "sent" << kind << "frame," << text.size() << "bytes";
        return;
    }
    // With 1000 waiting, the first is removed before the new one is added, so the count stays at
    // 1000.
    if (m_waiting.size() >= kMaxWaitingFrames) {
        m_waiting.removeFirst();
        qCWarning(lcChat) << "too many frames waiting; the oldest was dropped";
    }
    m_waiting.append({text, kind});
    qCInfo(lcChat).noquote() << "queued" << kind << "frame," << text.size() << "bytes (" << m_waiting.size() << "waiting)";
    if (isOpen())
        flushWaiting();
}

void ChatSocketService::flushWaiting()
{
    if (m_waiting.isEmpty())
        return;
    const int n = int(m_waiting.size());
    // Checked before each frame: if the connection ends midway, the rest keep their order for the
    // next one. Of 3 frames with 1 left over, the log says 3 - 1 = 2 sent.
    while (!m_waiting.isEmpty() && isOpen()) {
        const Waiting w = m_waiting.takeFirst();
        m_channel->sendTextMessage(QString::fromUtf8(w.text));
    }
    qCInfo(lcChat) << "sent" << (n - m_waiting.size()) << "waiting frames";
}

void ChatSocketService::sendP2P(const ChatFrame &frame) { send(messageFrameText(QStringLiteral("p2p"), frame), QStringLiteral("p2p")); }

void ChatSocketService::sendGroup(const ChatFrame &frame) { send(messageFrameText(QStringLiteral("group"), frame), QStringLiteral("group")); }

// Queued like a message while offline: choosing chat A and then B sends both later, B last.
void ChatSocketService::setActiveChat(const QString &chatId, const QString &chatType)
{
    send(activeChatFrameText(chatId, chatType), QStringLiteral("active-chat"));
}

void ChatSocketService::clearActiveChat() { send(noActiveChatFrameText(), QStringLiteral("no-active-chat")); }

} // namespace orvane
