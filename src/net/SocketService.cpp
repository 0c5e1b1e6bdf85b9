/*
 * Keeps one WebSocket to the notification server for the signed-in user and turns its notification
 * frames into toasts. An attempt begins in connectNow(), reached from start(), the reconnect
 * timer, or a release of a held or TLS-delayed attempt. From there the socket's signals lead to
 * onOpened(), onMessage() and onError(), and the ends of a connection meet in onDone(), which
 * plans the next attempt unless disconnect() was called. Handlers compare their socket with
 * m_socket, so a late signal from a replaced connection changes nothing. m_doneHandled lets each
 * attempt end once, whichever of several signals reports it first.
 */
#include "net/SocketService.h"

#include "core/JsonText.h"
#include "core/NotificationRoutes.h"
#include "core/SessionSignals.h"
#include "core/Settings.h"
#include "net/DebugService.h"
#include "net/RequestFailure.h"
#include "net/TlsTrust.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSslConfiguration>
#include <QSslError>
#include <QThreadPool>
#include <QWebSocket>
#include <utility>

// The raw frames, message texts, the server's address and Qt's own error
// texts may carry the user's records or addresses: only in this category, off
// by default.
Q_LOGGING_CATEGORY(lcSocketFrames, "orvane.socket.frames", QtWarningMsg)

namespace orvane {

namespace {
// Shared by all instances and closed until setNotificationGate(true); onMessage() drops
// notifications that arrive before that and does not keep them for later.
bool g_notificationGate = false;
}

SocketService &SocketService::instance()
{
    // Created on first use and not deleted, so its destructor does not run at process exit, when
    // the application object may already be gone.
    static SocketService *s = new SocketService;
    return *s;
}

SocketService::SocketService(QObject *parent, DebugService *log)
    : QObject(parent), m_log(log ? log : &DebugService::instance())
{
    connect(&m_heartbeat, &QTimer::timeout, this, &SocketService::sendHeartbeat);
}

SocketService::~SocketService()
{
    // Set before the socket goes, so nothing run during the teardown can begin or plan another
    // attempt.
    m_manualDisconnect = true;
    dropSocket();
}

void SocketService::setNotificationGate(bool open) { g_notificationGate = open; }
bool SocketService::notificationGate() { return g_notificationGate; }

QString SocketService::routeFromNotificationType(const std::optional<QString> &type)
{
    return NotificationRoutes::instance().routeOf(type);
}

static QUrl socketUrlWithoutQuery(const QString &base)
{
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    QUrl url(b, QUrl::StrictMode);
    url.setQuery(QString());
    url.setFragment(QString());
    url.setPath(url.path() + QStringLiteral("/socket"));
    return url;
}

// The id ends up as one query value whatever it contains: "+1&a=b" gives "userId=%2B1%26a%3Db".
QUrl SocketService::addressFor(const QString &base, const QString &userId)
{
    QUrl url = socketUrlWithoutQuery(base);
    // Every character outside the unreserved set is encoded, so a number cannot
    // add or change query members ("&", "=", "#", "+", blanks).
    url.setQuery(QStringLiteral("userId=") + QString::fromLatin1(QUrl::toPercentEncoding(userId)), QUrl::StrictMode);
    return url;
}

QString SocketService::maskId(const QString &userId) { return ReconnectTimer::maskId(userId); }

// Built from the bare address, not from addressFor(), so the full id is not part of the text at
// any point; a user name or password in the base is left out too.
QString SocketService::loggedAddress(const QString &base, const QString &userId)
{
    const QUrl url = socketUrlWithoutQuery(base);
    return url.toString(QUrl::RemoveUserInfo) + QStringLiteral("?userId=") + maskId(userId);
}

QString SocketService::serverBase() const
{
    // Read anew for each attempt, so a changed setting takes effect at the next reconnect without
    // a restart of the service.
    return m_base.isEmpty() ? Settings::instance().values().socketUrl : m_base;
}

void SocketService::log(const QString &line) { m_log->log(line); }

void SocketService::followSession()
{
    // A second call would connect the signals again, and each sign-in would then run start()
    // twice.
    if (m_followingSession)
        return;
    m_followingSession = true;
    connect(&SessionSignals::instance(), &SessionSignals::signedOut, this, [this] {
        if (!m_started)
            return;
        // This is the class's own disconnect(), which hides QObject's; elsewhere the signal-slot
        // one is written QObject::disconnect. With m_started cleared as well, an attempt still
        // waiting for a release or for TLS returns at the top of connectNow().
        disconnect();
        m_userId.clear();
        m_started = false;
    });
    connect(&SessionSignals::instance(), &SessionSignals::signedIn, this, [this](const QString &mobileNo) {
        start(mobileNo);
    });
}

// Usable at any time, also while connected: the planned reconnect and the old socket go first,
// then the state is reset. An open connection replaced here ends without the disconnected()
// signal, because dropSocket() cuts its handlers. With the count back at 0, the first loss waits 5
// seconds again.
void SocketService::start(const QString &userId)
{
    m_reconnect.cancel();
    stopHeartbeat();
    dropSocket();
    m_userId = userId;
    m_started = true;
    m_manualDisconnect = false;
    m_attempt = 0;
    m_open = false;
    connectNow();
}

void SocketService::disconnect()
{
    // Set before close(), whose end arrives later through onDone(): that still logs and emits
    // disconnected(), but sees this flag and plans no reconnect. The socket stays in m_socket
    // until then.
    m_manualDisconnect = true;
    stopHeartbeat();
    m_liveness.stop();
    m_reconnect.cancel();
    if (m_socket) {
        // No frame of this connection is handled any more, even one already on its way.
        m_framesDropped = true;
        m_socket->close();
    }
}

// Ends the connection at once and unseen: with the pointer cleared and the handlers cut before
// abort(), the abort cannot reach onDone() and plan a reconnect. Deletion is deferred because the
// caller may be running inside one of this socket's own signals, such as a slot of connected()
// that calls start().
void SocketService::dropSocket()
{
    m_liveness.stop();
    if (!m_socket)
        return;
    QWebSocket *s = m_socket;
    m_socket = nullptr;
    QObject::disconnect(s, nullptr, this, nullptr);
    s->abort();
    s->deleteLater();
}

// Affects later attempts; a connection already open is left alone. m_tlsFirst outlives the
// release, so the first attempt after it still takes the worker-thread route.
void SocketService::holdConnecting()
{
    m_held = true;
    m_tlsFirst = true;
}

void SocketService::tlsReady()
{
    // Cleared before connectNow(), which would otherwise put the attempt back to waiting with
    // nothing left to wake it.
    m_tlsPending = false;
    if (std::exchange(m_connectWaiting, false))
        connectNow();
}

void SocketService::releaseConnecting()
{
    m_held = false;
    // If the TLS set-up is still under way, connectNow() sets m_connectWaiting again, so the
    // attempt taken here is not lost but left to tlsReady().
    if (std::exchange(m_connectWaiting, false))
        connectNow();
}

void SocketService::connectNow()
{
    if (!m_started || m_manualDisconnect)
        return;
    // Held, or the TLS set-up still under way: the one attempt waits (and is
    // made for whoever is signed in by then).
    if (m_held || m_tlsPending) {
        // A flag, not a queue: several start() calls while waiting lead to one attempt, with the
        // last user's id. The attempt counter is not raised yet, so waiting does not lengthen the
        // reconnect delay.
        m_connectWaiting = true;
        return;
    }
    if (std::exchange(m_tlsFirst, false)) {
        // Every socket copies the TLS defaults, whose first use loads and sets
        // up the TLS library (several milliseconds): done once beside the
        // window's thread, after the first page (beside the start it slowed
        // the page's own work), then the attempt is made.
        m_tlsPending = true;
        m_connectWaiting = true;
        // The worker carries the guard but does not look into it; that happens back in the
        // application object's thread. The call is posted to the application, not to the service,
        // because the service may be destroyed while the worker runs.
        QThreadPool::globalInstance()->start([guard = QPointer<SocketService>(this)] {
#if QT_CONFIG(ssl)
            QSslConfiguration::defaultConfiguration();
#endif
            QMetaObject::invokeMethod(QCoreApplication::instance(), [guard] {
                if (guard)
                    guard->tlsReady();
            }, Qt::QueuedConnection);
        });
        return;
    }
    ++m_attempt;
    m_open = false;
    m_attemptClock.invalidate();
    const QString base = serverBase();
    // The address names the server's host: only in the frames category.
    log(QStringLiteral("Attempt #") + QString::number(m_attempt) + QStringLiteral(": Connecting to the notification server..."));
    qCDebug(lcSocketFrames).noquote() << "notification server:" << logSafe(loggedAddress(base, m_userId), 1000);
    log(QStringLiteral("Token: ") + maskId(m_userId));
    log(QStringLiteral("⏳ Connecting (waiting for server response)..."));

    // After a loss the old socket stays in m_socket until this point, so that onDone() and the
    // queued checks can still compare with it.
    dropSocket();
    const QUrl url = addressFor(base, m_userId);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("ws") && scheme != QLatin1String("wss"))) {
        log(QStringLiteral("❌ WS connect error (exception): invalid notification server address"));
        scheduleReconnect();
        return;
    }

    TlsTrust::apply();
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    SocketLiveness::limitIncoming(socket);
    // The pointer and the per-attempt flags must be in place before open(), because the handlers
    // below test them. Clearing m_doneHandled allows onDone() to run once for this socket.
    m_socket = socket;
    m_everCreated = true;
    m_doneHandled = false;
    m_framesDropped = false;
    m_certificateErrors.clear();
    connect(socket, &QWebSocket::connected, this, [this, socket] { onOpened(socket); });
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) { onMessage(socket, text); });
    connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, [this, socket] { onError(socket); });
    // Never ignored: the handshake then fails, and the error handler names them.
    connect(socket, &QWebSocket::sslErrors, this, [this, socket](const QList<QSslError> &errors) {
        if (socket == m_socket)
            m_certificateErrors = TlsTrust::describe(errors);
    });
    // Queued: Qt reports a refused connection as "disconnected" before the error;
    // the log reads error first, then the end of the stream.
    connect(socket, &QWebSocket::disconnected, this, [this, guard = QPointer<QWebSocket>(socket)] {
        // The comparison is made when the queued call runs, not when it is posted: start() may
        // have replaced the socket in between, and its end must not count against the new one.
        QMetaObject::invokeMethod(this, [this, guard] {
            if (guard && guard == m_socket)
                onDone();
        }, Qt::QueuedConnection);
    });
    m_attemptClock.start();
    // From the start of the attempt: a handshake that never finishes is silence too.
    m_liveness.watch(socket, m_timings.pingMs);
    socket->open(url);
}

void SocketService::onOpened(QWebSocket *socket)
{
    if (socket != m_socket)
        return;
    // Set before connected() is emitted, so slots see isOpen() as true. onDone() reads the clock
    // started here to recognise an immediate close.
    m_open = true;
    m_openClock.start();
    log(QStringLiteral("✅ Connection established to server"));
    startHeartbeat();
    Q_EMIT connected();
}

// An attempt already planned keeps its time; a second loss report neither moves it nor logs again.
void SocketService::scheduleReconnect()
{
    if (m_reconnect.isPending())
        return;
    // Attempts 1, 2 and 3 wait 5, 10 and 15 seconds; from the fifth on it stays at 25. A
    // successful handshake does not lower the count, start() does.
    const int seconds = 5 * qMin(m_attempt, 5);
    log(QStringLiteral("🔁 Reconnecting in ") + QString::number(seconds) + QStringLiteral("s (attempt ")
        + QString::number(m_attempt) + QLatin1Char(')'));
    // The log and the signal give nominal seconds, while the timer uses msPerSecond: with 10
    // instead of 1000, "5s" passes in 50 ms.
    m_reconnect.schedule(seconds * m_timings.msPerSecond);
    Q_EMIT reconnectScheduled(seconds, m_attempt);
}

void SocketService::startHeartbeat()
{
    m_heartbeat.start(m_timings.heartbeatMs);
}

void SocketService::stopHeartbeat() { m_heartbeat.stop(); }

void SocketService::sendHeartbeat()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // The return value is the number of bytes sent; with none sent, the beat is neither logged nor
    // counted nor signalled, and the timer simply tries at the next interval.
    if (m_socket->sendTextMessage(QStringLiteral("{\"type\":\"ping\"}")) <= 0)
        return;
    log(QStringLiteral("💓 Heartbeat sent"));
    m_log->trackMessage(QStringLiteral("heartbeat"));
    Q_EMIT heartbeatSent();
}

// The server's own name for a kind, fit for the log.
static QString kindText(const QJsonValue &t) { return t.isString() ? logSafe(t.toString(), 40) : QStringLiteral("untyped"); }

static QString describeKind(const QJsonObject &obj) { return kindText(obj.value(QStringLiteral("type"))); }

void SocketService::onMessage(QWebSocket *socket, const QString &text)
{
    if (socket != m_socket || m_manualDisconnect || m_framesDropped)
        return;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    // An empty object when the text is not a JSON object, so describing the frame before the
    // checks below does no harm. Unreadable frames are logged and tracked as received too.
    const QJsonObject obj = doc.object();
    // The frame itself carries the user's records; the log names only its kind and size.
    log(QStringLiteral("📩 Received: ") + (doc.isObject() ? describeKind(obj) : QStringLiteral("unreadable"))
        + QStringLiteral(" frame, ") + QString::number(text.toUtf8().size()) + QStringLiteral(" bytes"));
    qCDebug(lcSocketFrames).noquote() << logSafe(text, 64 * 1024);
    m_log->trackMessage(QStringLiteral("received"));

    auto fail = [this](const QString &why) { log(QStringLiteral("❌ Error processing message: ") + why); };
    if (err.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not JSON (") + err.errorString() + QLatin1Char(')'));
    if (!doc.isObject())
        return fail(QStringLiteral("not a JSON object"));

    const QString type = obj.value(QStringLiteral("type")).toString();
    // Types other than "notification" and "ping" pass without action beyond the log line above.
    if (type == QLatin1String("notification")) {
        // Tested before the fields are, so a malformed notification that meets a closed gate is
        // logged as ignored, not as an error.
        if (!g_notificationGate) {
            log(QStringLiteral("⚠️ Notification ignored: System not initialized"));
            return;
        }
        // Missing or null data is allowed and becomes null args; a list, text or number rejects
        // the whole notification.
        const QJsonValue data = obj.value(QStringLiteral("data"));
        if (!data.isUndefined() && !data.isNull() && !data.isObject())
            return fail(QStringLiteral("data is not an object"));
        // Stays empty when the type is missing or null, which is distinct from an empty text; the
        // route lookup receives that difference.
        std::optional<QString> ntype;
        if (data.isObject()) {
            const QJsonValue t = data.toObject().value(QStringLiteral("notification_type"));
            if (t.isString())
                ntype = t.toString();
            else if (!t.isUndefined() && !t.isNull())
                return fail(QStringLiteral("notification_type is not text"));
        }
        const QJsonValue message = obj.value(QStringLiteral("message"));
        if (!message.isString())
            return fail(QStringLiteral("message is not text"));

        const QString route = routeFromNotificationType(ntype);
        // The toast's payload holds the route and the data object unchanged, for example
        // {"route":"/","args":null} for a notification without data whose route is "/".
        JsonText payload;
        payload.beginObject();
        payload.key("route");
        payload.string(route);
        payload.key("args");
        if (data.isObject())
            payload.raw(QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact));
        else
            payload.null();
        payload.endObject();
        const QString payloadText = QString::fromUtf8(payload.text());

        // The text is the user's (names, numbers): the log says its kind and length.
        log(QStringLiteral("🔔 Showing notification: ") + (ntype ? kindText(*ntype) : QStringLiteral("untyped")) + QStringLiteral(", ")
            + QString::number(message.toString().size()) + QStringLiteral(" characters"));
        log(QStringLiteral("➡️ Route: ") + route);
        // The sink is optional; the signal follows either way, after the sink has returned.
        if (m_sink)
            m_sink(message.toString(), payloadText);
        Q_EMIT notificationShown(message.toString(), payloadText);
    } else if (type == QLatin1String("ping")) {
        // A ping from the server is logged but not answered with a message.
        log(QStringLiteral("💬 Ping received"));
    }
}

void SocketService::onError(QWebSocket *socket)
{
    if (!socket || socket != m_socket)
        return;
    const QString elapsed = m_attemptClock.isValid() ? QString::number(m_attemptClock.elapsed()) : QStringLiteral("unknown");
    const QString host = socket->requestUrl().host();
    log(QStringLiteral("❌ WebSocket ERROR (after ") + elapsed + QStringLiteral("ms)"));
    // Qt's text can name the host: the log gets it without, the frames category whole.
    QString error = logSafe(socket->errorString());
    if (!host.isEmpty())
        error.replace(host, QStringLiteral("the server"), Qt::CaseInsensitive);
    log(QStringLiteral("Error: ") + error);
    qCDebug(lcSocketFrames).noquote() << "error:" << logSafe(socket->errorString());
    log(QStringLiteral("Error type: ") + QString::fromLatin1(QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(socket->error())));
    if (socket->error() == QAbstractSocket::SslHandshakeFailedError || !m_certificateErrors.isEmpty()) {
        // Not the token: the certificate (or the handshake), and which server's.
        log(QStringLiteral("🔒 ") + TlsTrust::refusal(host, m_certificateErrors, error));
    } else {
        log(QStringLiteral("🔍 Possible causes:"));
        log(QStringLiteral("   - Token invalid or expired"));
        log(QStringLiteral("   - Server authentication failure"));
        log(QStringLiteral("   - Server rejecting connection"));
        log(QStringLiteral("   - Check server logs for details"));
    }
    // Stopped here already, since the end of the stream is handled later, from the event loop.
    stopHeartbeat();
    // Some failures (a refused connection) end the attempt without a "disconnected":
    // the end of the stream is handled once, whichever comes.
    QPointer<QWebSocket> guard(socket);
    // By the time this runs the socket has settled: if it is not unconnected yet, its
    // "disconnected" is still to come and will end the attempt instead.
    QMetaObject::invokeMethod(this, [this, guard] {
        if (guard && guard == m_socket && !m_doneHandled && guard->state() == QAbstractSocket::UnconnectedState)
            onDone();
    }, Qt::QueuedConnection);
}

// Called by m_liveness after it has stopped watching. It also covers a handshake that does not
// finish; then m_open is false, so onDone() emits no disconnected() but still plans a reconnect.
void SocketService::onSilent(qint64 silentMs)
{
    if (!m_socket || m_doneHandled)
        return;
    log(QStringLiteral("⚠️ No answer from the server for ") + QString::number(silentMs) + QStringLiteral("ms: connection dropped"));
    stopHeartbeat();
    // The peer will never close it: ended here, then handled as any other end.
    QObject::disconnect(m_socket, &QWebSocket::disconnected, this, nullptr);
    m_socket->abort();
    onDone();
}

// The common end of an attempt, reached from the queued "disconnected", from the queued check in
// onError() or directly from onSilent(). The first to arrive does the work and the others return
// at once.
void SocketService::onDone()
{
    if (m_doneHandled)
        return;
    m_doneHandled = true;
    m_liveness.stop();
    if (m_socket && m_socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        log(QStringLiteral("⚠️ The server sent a message larger than ")
            + QString::number(Settings::instance().values().maxSocketMessageKiB) + QStringLiteral(" KiB: connection closed"));
    const QString elapsed = m_attemptClock.isValid() ? QString::number(m_attemptClock.elapsed()) : QStringLiteral("unknown");
    // m_open is tested first because without a handshake in this attempt the clock is unset or
    // belongs to an earlier connection. With the default of 10, a close after 4 ms counts as a
    // rejection, one after 10 ms as an ordinary loss.
    if (m_open && m_openClock.elapsed() < m_timings.immediateCloseMs) {
        log(QStringLiteral("⚠️ SERVER CLOSED CONNECTION IMMEDIATELY!"));
        log(QStringLiteral("   → Connection lasted < ") + QString::number(m_timings.immediateCloseMs) + QStringLiteral("ms"));
        log(QStringLiteral("   → Server rejected the connection"));
        log(QStringLiteral("   → Likely cause: Authentication/Token issue"));
    } else {
        log(QStringLiteral("🔌 WS disconnected (after ") + elapsed + QStringLiteral("ms)"));
    }
    log(QStringLiteral("Channel cleanup: ") + (m_everCreated ? QStringLiteral("Active") : QStringLiteral("Null")));
    stopHeartbeat();
    // Remembered and cleared before the signal, so slots see isOpen() as false; an attempt that
    // did not get through its handshake emits no disconnected().
    const bool wasOpen = m_open;
    m_open = false;
    if (wasOpen)
        Q_EMIT disconnected();
    // Tested after the signal, so a slot that calls disconnect() in response prevents the
    // reconnect.
    if (!m_manualDisconnect && m_started)
        scheduleReconnect();
}

} // namespace orvane
