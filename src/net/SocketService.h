#pragma once

#include <QElapsedTimer>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include "net/ReconnectTimer.h"
#include "net/SocketLiveness.h"
#include <functional>
#include <optional>

class QWebSocket;

namespace orvane {

class DebugService;

// How long the socket's timers run. Tests shorten them; the program uses the defaults.
struct SocketTimings {
    // The notification socket's {"type":"ping"}.
    int heartbeatMs = 20000;
    // Both sockets' WebSocket protocol ping, beside the heartbeat and as
    // often: nothing heard for two of these and the peer counts as gone.
    int pingMs = 20000;
    // The reconnect delay is counted in seconds (5, 10, ... 25); this is the length of one.
    int msPerSecond = 1000;
    // A connection that the server ends sooner than this after the handshake was rejected.
    int immediateCloseMs = 10;
};

// The notification socket: one WebSocket to the notification server for the
// signed-in user, a ping every 20 s, a reconnect after every loss with a growing
// delay, and every step written to the connection log (DebugService).
// Beside the ping the socket sends the protocol's own ping; a server that
// answers nothing for two heartbeats is taken as lost like any other loss.
// Pushed notifications become toasts through the toast sink, only while the
// process-wide notification gate is open. The connection log names kinds and
// sizes, never a message's text or the server's address (those go to the
// frames category, off by default).
class SocketService : public QObject {
    Q_OBJECT
public:
    using ToastSink = std::function<void(const QString &message, const QString &payload)>;

    static SocketService &instance();
    explicit SocketService(QObject *parent = nullptr, DebugService *log = nullptr);
    ~SocketService() override;

    void setTimings(const SocketTimings &timings) { m_timings = timings; }
    const SocketTimings &timings() const { return m_timings; }
    // Where the toasts go (NotificationService::show in the program).
    void setToastSink(ToastSink sink) { m_sink = std::move(sink); }
    // The server address without "/socket"; empty = the socketUrl setting at each start.
    void setServerBase(const QString &base) { m_base = base; }

    // Connects for this user (their mobile number); resets the attempt counter.
    void start(const QString &userId);
    // Closes the connection for good: no reconnect, no heartbeat, no more toasts.
    void disconnect();
    // While held, start() takes the user but its first connect attempt waits for
    // releaseConnecting(): making the socket loads the TLS library, which the
    // first page must not wait for. The first attempt after it sets the TLS
    // library up on a worker thread, then connects. Signing out in between
    // cancels the attempt.
    void holdConnecting();
    void releaseConnecting();
    bool isConnectingHeld() const { return m_held; }
    // Follows the session: signing out stops the socket, signing in starts it
    // with the new user's number, so one user never gets another's notifications.
    void followSession();

    // The process-wide gate: notifications are dropped (with a log line) until it is opened.
    static void setNotificationGate(bool open);
    static bool notificationGate();

    // notification_type -> route of the screen the notification is about ("/"
    // when unknown), as the routes' modules declared it (core/NotificationRoutes.h).
    static QString routeFromNotificationType(const std::optional<QString> &type);
    // "<base>/socket?userId=<percent-encoded id>"
    static QUrl addressFor(const QString &base, const QString &userId);
    // The address as the frames category writes it: the user id masked, no user info.
    static QString loggedAddress(const QString &base, const QString &userId);
    // All but the last two characters replaced by '*'.
    static QString maskId(const QString &userId);

    bool isStarted() const { return m_started && !m_manualDisconnect; }
    bool isOpen() const { return m_open; }
    int attempts() const { return m_attempt; }
    QString userId() const { return m_userId; }
    bool reconnectPending() const { return m_reconnect.isPending(); }
    bool heartbeatRunning() const { return m_heartbeat.isActive(); }

Q_SIGNALS:
    void connected();
    void disconnected();
    void reconnectScheduled(int seconds, int attempt);
    void heartbeatSent();
    // A notification passed the gate and went to the toast sink.
    void notificationShown(const QString &message, const QString &payload);

private:
    void connectNow();
    void scheduleReconnect();
    void startHeartbeat();
    void stopHeartbeat();
    void sendHeartbeat();
    void onOpened(QWebSocket *socket);
    void onMessage(QWebSocket *socket, const QString &text);
    void onError(QWebSocket *socket);
    void onDone();
    void onSilent(qint64 silentMs);
    void dropSocket();
    void tlsReady();
    void log(const QString &line);
    QString serverBase() const;

    DebugService *m_log;
    SocketTimings m_timings;
    ToastSink m_sink;
    QString m_base;
    QPointer<QWebSocket> m_socket;     // the connection
    bool m_framesDropped = false;      // disconnect(): frames still on their way are not handled
    ReconnectTimer m_reconnect{[this] { connectNow(); }, ReconnectTimer::WhilePending::KeepPlanned};
    QTimer m_heartbeat;
    SocketLiveness m_liveness{[this](qint64 ms) { onSilent(ms); }};
    QString m_certificateErrors; // of the current attempt's handshake
    QElapsedTimer m_attemptClock; // since the attempt's channel was opened
    QElapsedTimer m_openClock;    // since the handshake finished
    QString m_userId;
    bool m_started = false;
    bool m_manualDisconnect = false;
    bool m_held = false;           // connect attempts wait for releaseConnecting()
    bool m_connectWaiting = false; // an attempt came while held, or waits for the TLS set-up
    bool m_tlsFirst = false;       // held once: the first attempt sets TLS up beside this thread first
    bool m_tlsPending = false;     // that set-up is under way
    bool m_open = false;
    bool m_everCreated = false;
    bool m_doneHandled = true;
    bool m_followingSession = false;
    int m_attempt = 0;
};

} // namespace orvane
