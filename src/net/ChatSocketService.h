#pragma once

#include "net/ReconnectTimer.h"
#include "net/SocketService.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <optional>

class QWebSocket;

namespace orvane {

// What a chat message frame carries besides its type: `to`, `content`,
// `senderId` and `senderName` always; the others only when present.
struct ChatFrame {
    QString to;
    QString content;
    QString senderId;
    QString senderName;
    std::optional<QString> attachmentName;
    std::optional<QString> attachmentType;
    std::optional<QString> fileUrl;
    std::optional<QString> replyToId;
    std::optional<QString> replyToText;
    std::optional<QString> replyToSender;
};

// The one chat connection of the process: a WebSocket to the chat server for
// the signed-in user. It sends the user's messages and which chat is open,
// hands every incoming JSON object to all listeners of messageStream, and comes
// back by itself a fixed 5 s after every loss, for as long as someone is signed
// in. A server that answers none of the protocol's pings for two heartbeats is
// taken as lost. Frames sent while no connection is open wait, in order, for the next one.
// Signing out closes it for good and forgets the user and the waiting frames.
class ChatSocketService : public QObject {
    Q_OBJECT
public:
    static ChatSocketService &instance();
    explicit ChatSocketService(QObject *parent = nullptr);
    ~ChatSocketService() override;

    // Tests shorten the reconnect delay (5 of the timings' seconds) and the heartbeat.
    void setTimings(const SocketTimings &timings) { m_timings = timings; }
    // The chat server's address ("http://host:port"); empty = the chat_url setting at each attempt.
    void setServerBase(const QString &base) { m_base = base; }

    // Connects for this user (their mobile number): cancels a planned reconnect
    // and replaces the current connection, whose late frames and end are ignored.
    void connect(const QString &userId);
    void sendP2P(const ChatFrame &frame);
    // `frame.to` is the group's id.
    void sendGroup(const ChatFrame &frame);
    void setActiveChat(const QString &chatId, const QString &chatType);
    void clearActiveChat();
    // Closes the connection for good and forgets the user and the waiting frames
    // (signing out does this).
    void close();

    // "ws://host:port/?userId=<percent-encoded id>" (wss:// for an https address).
    static QUrl addressFor(const QString &base, const QString &userId);
    // The frames' JSON text, keys in their fixed order.
    static QByteArray messageFrameText(const QString &type, const ChatFrame &frame);
    static QByteArray activeChatFrameText(const QString &chatId, const QString &chatType);
    static QByteArray noActiveChatFrameText();

    bool hasUser() const { return m_hasUser; }
    QString userId() const { return m_userId; }
    bool isOpen() const;
    bool reconnectPending() const { return m_reconnect.isPending(); }
    int attempts() const { return m_attempts; }
    int waitingFrames() const { return int(m_waiting.size()); }

Q_SIGNALS:
    // The message stream: every incoming text frame that is a JSON object, unchanged.
    void messageStream(const QJsonObject &frame);
    void connected();
    void disconnected();

private:
    void open();
    void send(const QByteArray &text, const QString &kind);
    void flushWaiting();
    void onText(QWebSocket *socket, const QString &text);
    void onLost(QWebSocket *socket, bool isError);
    void onSilent(qint64 silentMs);
    void dropChannel();
    QString serverBase() const;

    SocketTimings m_timings;
    QString m_base;
    QString m_userId;
    bool m_hasUser = false;
    QPointer<QWebSocket> m_channel; // the connection
    QPointer<QWebSocket> m_lost;    // the connection just lost, whose end may still come
    SocketLiveness m_liveness{[this](qint64 ms) { onSilent(ms); }};
    QString m_certificateErrors;    // of the current connection's handshake
    ReconnectTimer m_reconnect{[this] { open(); }, ReconnectTimer::WhilePending::StartOver};
    struct Waiting {
        QByteArray text;
        QString kind;
    };
    QList<Waiting> m_waiting;
    int m_attempts = 0;
};

} // namespace orvane
