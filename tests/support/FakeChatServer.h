#pragma once

#include "FakeBackend.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;
class QJsonObject;
class QWebSocket;

namespace orvane::testing {

class FakeChatServerPort;

// A chat server on 127.0.0.1 for the tests, the soak run and the demo backend:
// the REST paths "/my_chats", "/history", "/upload", "/edit_message",
// "/delete_message", "/mark_read" and the WebSocket at "/?userId=" on one port.
// It keeps users, chats and messages; relays message frames to every
// connection of each recipient with a server `id`, `timestamp` and `chatId`
// (echoed to the sender's connections too); counts unread messages unless the
// recipient has the chat open; serves uploads at "/uploads/<name>"; records
// every request and frame; and can restart on its port keeping its state.
class FakeChatServer : public QObject {
    Q_OBJECT
public:
    struct Chat {
        QString id;
        QString type = QStringLiteral("p2p"); // or "group"
        QString name;                         // a group's name (a p2p chat shows the other member's)
        QStringList members;                  // user ids
    };
    struct Message {
        QString id;
        QString chatId;
        QString senderId;
        QString senderName;
        QString content;
        QDateTime timestamp;
        std::optional<QString> attachmentName;
        std::optional<QString> attachmentType;
        std::optional<QString> fileUrl;
        std::optional<QString> replyToId;
        std::optional<QString> replyToText;
        std::optional<QString> replyToSender;
        bool isEdited = false;
    };
    struct Request {
        QString method;
        QString path;
        QString query; // as sent (percent-encoded)
        QMap<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
        QList<FakeBackend::Part> parts;
        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
        QString queryValue(const QString &key) const;
    };
    struct Frame {
        QString userId; // the connection's user
        QString text;
    };

    explicit FakeChatServer(QObject *parent = nullptr);
    ~FakeChatServer() override;

    // Listens on 127.0.0.1 (0 = any free port; the same port again after stop()).
    bool start(quint16 port = 0);
    // Closes the port and every connection at once; the users, chats and messages stay.
    void stop();
    bool isListening() const;
    quint16 port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>", what the chat_url setting takes
    // Points the client's chat_url setting at this server.
    void useAsChatServer();
    // New message ids go on from the last one kept in `path`, and each one is
    // kept there: a server started again on the same file never hands out an
    // id twice (the demo keeps it in its data folder).
    void keepIdsIn(const QString &path);

    // ---- the data
    void addUser(const QString &id, const QString &name);
    QString userName(const QString &id) const { return m_users.value(id); }
    void addChat(const Chat &chat);
    // Appends to a chat's history (an empty id gets the next server id; an invalid time, now).
    QString addMessage(Message message);
    // A file served at "/uploads/<name>"; returns its address (it follows the port).
    QString addUpload(const QString &name, const QByteArray &data, const QString &type);
    QString uploadUrl(const QString &name) const;
    void setUnread(const QString &userId, const QString &chatId, int count) { m_unread[userId][chatId] = count; }
    int unread(const QString &userId, const QString &chatId) const { return m_unread.value(userId).value(chatId); }
    QList<Message> history(const QString &chatId) const { return m_messages.value(chatId); }
    std::optional<Chat> chat(const QString &chatId) const;
    // The p2p chat of two users (made when missing).
    QString p2pChatOf(const QString &a, const QString &b);
    QString activeChatOf(const QString &userId) const;

    // ---- answers other than the normal ones
    // The next request to `path` gets this answer (queued before the normal one).
    void onNext(const QString &path, FakeBackend::Reply reply) { m_next[path].append(std::move(reply)); }
    // Every request to `path` gets this answer until cleared.
    void setReply(const QString &path, FakeBackend::Reply reply) { m_fixed[path] = std::move(reply); }
    void clearReplies() { m_fixed.clear(); m_next.clear(); m_delays.clear(); }
    // The normal answers to `path` leave this much later, made when the request
    // came (a slow server: what happens meanwhile is not in them); 0 = at once.
    void setDelay(const QString &path, int ms) { m_delays[path] = ms; }
    // Other paths ("/demo/chat" in the demo).
    void onPath(const QString &path, FakeBackend::Handler handler) { m_extra[path] = std::move(handler); }
    // Every WebSocket connection is closed right after the handshake.
    void setCloseImmediately(bool on) { m_closeImmediately = on; }

    // ---- what was received
    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QString &path) const;
    int count(const QString &path) const { return int(requestsTo(path).size()); }
    Request last(const QString &path) const;
    bool waitForRequests(const QString &path, int n = 1, int timeoutMs = 5000);
    const QList<Frame> &frames() const { return m_frames; }
    QStringList framesFrom(const QString &userId) const;
    bool waitForFrames(int n, int timeoutMs = 5000);
    QList<QUrl> connectionUrls() const { return m_urls; }
    int connectionCount() const { return int(m_urls.size()); }
    int openConnections(const QString &userId = QString()) const;
    // The most connections one user ever had open at the same time.
    int mostOpenAtOnce(const QString &userId) const { return m_mostOpen.value(userId); }
    bool waitForOpen(const QString &userId, int n = 1, int timeoutMs = 5000);
    void clearRecords();

    // ---- pushing
    // Sends a text frame to every connection of a user; returns how many got it.
    int push(const QString &userId, const QString &text);
    // Stores and relays a message as if `from` had sent it into the chat; returns its id.
    QString inject(const QString &from, const QString &chatId, const QString &content);
    // Ends every connection at once (the port stays open).
    void closeConnections();

Q_SIGNALS:
    void requestReceived(const QString &path);
    void frameReceived(const QString &userId, const QString &text);
    // A message was stored and relayed (from a frame or inject()).
    void messageRelayed(const orvane::testing::FakeChatServer::Message &message);

private:
    struct Connection {
        QPointer<QWebSocket> socket;
        QString userId;
        QString activeChatId;
    };
    void handle(const QHttpServerRequest &req, QHttpServerResponder &&responder);
    FakeBackend::Reply answer(const Request &r);
    FakeBackend::Reply myChats(const Request &r) const;
    FakeBackend::Reply historyOf(const Request &r) const;
    FakeBackend::Reply upload(const Request &r);
    FakeBackend::Reply editOrDelete(const Request &r, bool edit);
    FakeBackend::Reply markRead(const Request &r);
    void onWebSocket();
    void onFrame(Connection *c, const QString &text);
    void relay(Message m, const QString &type, const QJsonObject &frame);
    QString nextId();
    Connection *connectionOf(QWebSocket *s);
    void noteOpen(const QString &userId);

    QPointer<FakeChatServerPort> m_tcp;
    std::unique_ptr<QHttpServer> m_http;
    quint16 m_port = 0;
    bool m_closeImmediately = false;
    QMap<QString, QString> m_users; // id -> name
    QList<Chat> m_chats;
    QHash<QString, QList<Message>> m_messages;
    QHash<QString, QHash<QString, int>> m_unread; // user -> chat -> count
    QHash<QString, QByteArray> m_uploads;         // name -> data
    QHash<QString, QString> m_uploadTypes;
    QList<std::shared_ptr<Connection>> m_connections;
    QHash<QString, QList<FakeBackend::Reply>> m_next;
    QHash<QString, FakeBackend::Reply> m_fixed;
    QHash<QString, int> m_delays;
    QHash<QString, FakeBackend::Handler> m_extra;
    QList<Request> m_requests;
    QList<Frame> m_frames;
    QList<QUrl> m_urls;
    QHash<QString, int> m_mostOpen;
    qint64 m_lastId = 0;
    QString m_idFile;
};

} // namespace orvane::testing
