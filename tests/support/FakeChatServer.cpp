/*
 * Runs an in-process chat server on the loopback address, where a single port serves both JSON
 * over HTTP and live WebSocket connections. An HTTP request is recorded, matched to a queued,
 * fixed or computed reply, and then sent, delayed, dropped or left silent. A WebSocket frame is
 * recorded, turned into a stored message and relayed to the chat's connected members. Both sides
 * work on the same in-memory chats, messages, unread counts and uploads, so a message sent over a
 * socket shows up in the next history request. The wait functions run the event loop themselves,
 * and start() must have succeeded before the addresses built from the port are useful.
 */
#include "FakeChatServer.h"

#include "core/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

namespace orvane::testing {

// The chat server's one port: each connection's request head decides whether
// it is a WebSocket upgrade (handed to the WebSocket server) or plain HTTP
// (handed to the HTTP server). Qt 6.4's own upgrade inside QHttpServer refuses
// every upgrade ("no slots connected ... or request not handled"), so the
// split happens before the HTTP server sees the connection.
class FakeChatServerPort : public QTcpServer {
public:
    explicit FakeChatServerPort(QObject *parent) : QTcpServer(parent) {}
    // Never listens itself; it only receives sockets that incomingConnection() has already
    // recognised as upgrades.
    QWebSocketServer webSockets{QStringLiteral("orvane-fake-chat"), QWebSocketServer::NonSecureMode};

protected:
    // Takes the socket before either server sees it and postpones the choice until the request
    // head has arrived. The head is peeked, not read, so whichever server gets the socket still
    // finds the request complete from its first byte.
    void incomingConnection(qintptr handle) override
    {
        auto *s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(handle)) {
            delete s;
            return;
        }
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            const QByteArray head = s->peek(16384);
            // A head may come in several pieces, so wait for the blank line that ends it. The
            // 16384-byte limit ends the waiting for an overlong head, and the choice then rests on
            // the bytes seen so far.
            if (!head.contains("\r\n\r\n") && head.size() < 16384)
                return; // the rest of the head is still coming
            // Must come before the handover: readyRead is emitted again below, and with this
            // connection still in place the choice would be made a second time.
            QObject::disconnect(s, &QTcpSocket::readyRead, this, nullptr);
            if (head.toLower().contains("\r\nupgrade: websocket"))
                webSockets.handleConnection(s);
            else
                addPendingConnection(s);
            // The head is still unread in the socket: let its new owner read it.
            Q_EMIT s->readyRead();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
};

namespace {

// Milliseconds are written in full and no zone or offset is added, for example
// 2024-01-02T03:04:05.006.
QString chatTimeText(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

// QJsonDocument holds only an array or an object, so the two cases are split here. Anything that
// is not an array goes through toObject(), which makes a plain string, number or null come out as
// {}.
QByteArray jsonText(const QJsonValue &v)
{
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
}

FakeBackend::Reply chatJson(const QJsonValue &v, int status = 200) { return FakeBackend::json(jsonText(v), status); }

FakeBackend::Reply refused(int status = 404) { return chatJson(QJsonObject{{QStringLiteral("success"), false}}, status); }

// Lets ids arrive as JSON strings or as whole numbers: "42" and 42 both give the text 42. Other
// types give a null string, which callers see as empty.
QString textOf(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return QString();
}

// A missing key and an explicit null both mean "not given". An empty string counts as given, and
// historyOf() will later write it out as an empty member instead of leaving the key out.
std::optional<QString> optionalText(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return textOf(v);
}

} // namespace

QString FakeChatServer::Request::queryValue(const QString &key) const
{
    return QUrlQuery(query).queryItemValue(key, QUrl::FullyDecoded);
}

FakeChatServer::FakeChatServer(QObject *parent) : QObject(parent) {}

FakeChatServer::~FakeChatServer() { stop(); }

// Stops a running server first, so a failed start leaves nothing listening. With port 0 the
// previous port is tried again, which lets a client holding the old address reconnect after stop()
// and start(). Chats, messages and uploads are kept across such a restart.
bool FakeChatServer::start(quint16 port)
{
    stop();
    auto *tcp = new FakeChatServerPort(this);
    if (!tcp->listen(QHostAddress::LocalHost, port ? port : m_port)) {
        delete tcp;
        return false;
    }
    m_tcp = tcp;
    m_port = tcp->serverPort();
    m_http = std::make_unique<QHttpServer>();
    // No routes are registered, so every HTTP request ends in the missing handler and handle()
    // does all the dispatching.
    m_http->setMissingHandler([this](const QHttpServerRequest &req, QHttpServerResponder &&responder) {
        handle(req, std::move(responder));
    });
    // bind() expects a TCP server that is already listening, and it makes the HTTP server the
    // port's parent.
    m_http->bind(tcp);
    connect(&tcp->webSockets, &QWebSocketServer::newConnection, this, &FakeChatServer::onWebSocket);
    return true;
}

// Closes the WebSocket connections while the port still exists, then takes down HTTP and the port.
// The port number and the chat data stay for a later start().
void FakeChatServer::stop()
{
    closeConnections();
    // The HTTP server became the port's parent in start() and may delete it here, which is why
    // m_tcp is tested only afterwards.
    m_http.reset();
    if (m_tcp) {
        m_tcp->close();
        delete m_tcp.data();
    }
}

// m_http is created only after listen() has succeeded and is reset by stop(), so its presence
// stands for the listening state.
bool FakeChatServer::isListening() const { return m_http != nullptr; }

QString FakeChatServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_port); }

// Copies the address as it is now; call it after start(), and again if the port changes.
void FakeChatServer::useAsChatServer() { Settings::instance().mutableValues().chatUrl = baseUrl(); }

void FakeChatServer::addUser(const QString &id, const QString &name) { m_users.insert(id, name); }

// A chat with a known id is replaced in place, keeping its position in the list. Its messages and
// unread counts are stored separately by chat id and stay as they were.
void FakeChatServer::addChat(const Chat &chat)
{
    for (Chat &c : m_chats) {
        if (c.id == chat.id) {
            c = chat;
            return;
        }
    }
    m_chats.append(chat);
}

// Continues the numbering of an earlier run: a file holding 41 makes the next id m42. A missing
// file changes nothing, and unreadable text converts to 0, which loses against the current
// counter, so the counter never moves back.
void FakeChatServer::keepIdsIn(const QString &path)
{
    m_idFile = path;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        m_lastId = qMax(m_lastId, f.readAll().trimmed().toLongLong());
}

// Counts up and, when a file is set, saves the number before the id is handed out. QSaveFile
// replaces the old file only on commit(), so a failed write leaves the previous number intact.
// Failure only warns; the id is still used.
QString FakeChatServer::nextId()
{
    ++m_lastId;
    if (!m_idFile.isEmpty()) {
        QDir().mkpath(QFileInfo(m_idFile).absolutePath());
        QSaveFile f(m_idFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(m_lastId)) < 0 || !f.commit())
            qWarning("chat server: the last message id could not be kept");
    }
    return QStringLiteral("m") + QString::number(m_lastId);
}

// Places a message straight into the history, filling in only the id, time and sender name that
// the caller left out. Unlike relay(), it sends nothing to connected clients and raises no unread
// count.
QString FakeChatServer::addMessage(Message message)
{
    if (message.id.isEmpty())
        message.id = nextId();
    if (!message.timestamp.isValid())
        message.timestamp = QDateTime::currentDateTime();
    if (message.senderName.isEmpty())
        message.senderName = m_users.value(message.senderId);
    m_messages[message.chatId].append(message);
    return message.id;
}

// An existing upload of the same name is overwritten here, whereas upload() picks a fresh name.
QString FakeChatServer::addUpload(const QString &name, const QByteArray &data, const QString &type)
{
    m_uploads.insert(name, data);
    m_uploadTypes.insert(name, type);
    return uploadUrl(name);
}

// Percent-encoding also covers a slash, so the name stays a single path segment; "a b.png" becomes
// a%20b.png.
QString FakeChatServer::uploadUrl(const QString &name) const
{
    return baseUrl() + QStringLiteral("/uploads/") + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// Returns a copy, so changes to the result do not reach the stored chat.
std::optional<FakeChatServer::Chat> FakeChatServer::chat(const QString &chatId) const
{
    for (const Chat &c : m_chats)
        if (c.id == chatId)
            return c;
    return std::nullopt;
}

// Finds the chat of two users whichever of them is named first, and creates it when there is none.
// The new id sorts the two names as text so both directions agree: users 7 and 12 give p2p-12-7.
QString FakeChatServer::p2pChatOf(const QString &a, const QString &b)
{
    for (const Chat &c : m_chats)
        if (c.type == QLatin1String("p2p") && c.members.size() == 2 && c.members.contains(a) && c.members.contains(b))
            return c.id;
    Chat c;
    c.id = QStringLiteral("p2p-") + (a < b ? a + QLatin1Char('-') + b : b + QLatin1Char('-') + a);
    c.members = {a, b};
    m_chats.append(c);
    return c.id;
}

// With several connections of one user, the first live one that has reported an active chat
// decides. An empty result means no chat is open.
QString FakeChatServer::activeChatOf(const QString &userId) const
{
    for (const auto &c : m_connections)
        if (c->userId == userId && c->socket && !c->activeChatId.isEmpty())
            return c->activeChatId;
    return QString();
}

QList<FakeChatServer::Request> FakeChatServer::requestsTo(const QString &path) const
{
    QList<Request> out;
    for (const Request &r : m_requests)
        if (r.path == path)
            out.append(r);
    return out;
}

// Searches from the newest request backwards; a path that was never requested gives an empty
// Request.
FakeChatServer::Request FakeChatServer::last(const QString &path) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (it->path == path)
            return *it;
    return {};
}

// Counts all recorded requests to the path, including those from before the call, so
// clearRecords() is needed to wait for new ones. The condition is checked before the deadline, so
// a timeout of 0 still succeeds when enough are there.
bool FakeChatServer::waitForRequests(const QString &path, int n, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (count(path) < n) {
        if (deadline.hasExpired())
            return false;
        // The server's handlers need the event loop to run; blocking here instead would keep the
        // awaited request from ever being handled. The 20 ms limit brings the deadline check round
        // regularly.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QStringList FakeChatServer::framesFrom(const QString &userId) const
{
    QStringList out;
    for (const Frame &f : m_frames)
        if (f.userId == userId)
            out.append(f.text);
    return out;
}

// Here n is the total over all users since the last clearRecords(), not a number per user.
bool FakeChatServer::waitForFrames(int n, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_frames.size() < n) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A null userId counts everyone. Connections that are closing but still listed are left out by the
// state check.
int FakeChatServer::openConnections(const QString &userId) const
{
    int n = 0;
    for (const auto &c : m_connections)
        if (c->socket && c->socket->state() == QAbstractSocket::ConnectedState && (userId.isNull() || c->userId == userId))
            ++n;
    return n;
}

bool FakeChatServer::waitForOpen(const QString &userId, int n, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (openConnections(userId) < n) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Forgets only what was observed. Messages, unread counts and the highest connection counts stay.
void FakeChatServer::clearRecords()
{
    m_requests.clear();
    m_frames.clear();
    m_urls.clear();
}

// Keeps the highest number of simultaneous connections per user, so a brief double connection can
// still be noticed after it has closed. The new connection must already be in m_connections when
// this is called.
void FakeChatServer::noteOpen(const QString &userId)
{
    m_mostOpen[userId] = qMax(m_mostOpen.value(userId), openConnections(userId));
}

// ---- HTTP ------------------------------------------------------------------

void FakeChatServer::handle(const QHttpServerRequest &req, QHttpServerResponder &&responder)
{
    Request r;
    switch (req.method()) {
    case QHttpServerRequest::Method::Get: r.method = QStringLiteral("GET"); break;
    case QHttpServerRequest::Method::Post: r.method = QStringLiteral("POST"); break;
    case QHttpServerRequest::Method::Put: r.method = QStringLiteral("PUT"); break;
    case QHttpServerRequest::Method::Delete: r.method = QStringLiteral("DELETE"); break;
    default: r.method = QStringLiteral("OTHER"); break;
    }
    r.path = req.url().path();
    // Kept encoded so that queryValue() can split it first and decode afterwards; an encoded &
    // inside a value would otherwise be taken for a separator.
    r.query = req.url().query(QUrl::FullyEncoded);
    r.body = req.body();
    for (const auto &h : req.headers())
        r.headers.insert(h.first.toLower(), h.second);
    const QByteArray type = r.header("content-type");
    if (type.toLower().startsWith("multipart/form-data"))
        r.parts = FakeBackend::parseMultipart(r.body, type);
    m_requests.append(r);

    FakeBackend::Reply reply;
    // A one-time queued reply comes before a fixed one, and a fixed one before the computed
    // answer. The test uses value() so that asking about a path does not create an empty queue for
    // it.
    if (!m_next.value(r.path).isEmpty())
        reply = m_next[r.path].takeFirst();
    else if (m_fixed.contains(r.path))
        reply = m_fixed.value(r.path);
    else
        reply = answer(r);
    // A delay set on the reply itself wins over the delay configured for the path.
    if (reply.delayMs == 0)
        reply.delayMs = m_delays.value(r.path);
    Q_EMIT requestReceived(r.path);

    // A responder can only be moved, so it is put behind a shared pointer that the timer's lambda
    // can keep after this function returns.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    auto send = [](QHttpServerResponder &out, const FakeBackend::Reply &rep) {
        if (rep.drop) {
            if (QTcpSocket *s = out.socket())
                s->abort();
            return;
        }
        out.write(rep.body, {{"Content-Type", rep.contentType}}, static_cast<QHttpServerResponder::StatusCode>(rep.status));
    };
    if (reply.silent)
        return; // the connection stays open without an answer until the server stops
    // Only the sending waits. answer() has already run, so an edit or upload takes effect before
    // the client hears of it.
    if (reply.delayMs > 0) {
        // The client may hang up during the delay; the guard then turns null and nothing is
        // written to the vanished socket.
        QPointer<QTcpSocket> guard(held->socket());
        QTimer::singleShot(reply.delayMs, this, [guard, held, reply, send] {
            if (guard)
                send(*held, reply);
        });
    } else {
        send(*held, reply);
    }
}

// Handlers in m_extra are asked first and can therefore replace a built-in endpoint. They receive
// method, path, body and headers, but no parsed fields or parts. A known path with the wrong
// method falls through to the 404 at the end.
FakeBackend::Reply FakeChatServer::answer(const Request &r)
{
    if (m_extra.contains(r.path)) {
        FakeBackend::Request plain;
        plain.method = r.method;
        plain.path = r.path;
        plain.body = r.body;
        plain.headers = r.headers;
        return m_extra.value(r.path)(plain);
    }
    if (r.path == QLatin1String("/my_chats") && r.method == QLatin1String("GET"))
        return myChats(r);
    if (r.path == QLatin1String("/history") && r.method == QLatin1String("GET"))
        return historyOf(r);
    if (r.path == QLatin1String("/upload") && r.method == QLatin1String("POST"))
        return upload(r);
    if (r.path == QLatin1String("/edit_message") && r.method == QLatin1String("PUT"))
        return editOrDelete(r, true);
    if (r.path == QLatin1String("/delete_message") && r.method == QLatin1String("DELETE"))
        return editOrDelete(r, false);
    if (r.path == QLatin1String("/mark_read") && r.method == QLatin1String("POST"))
        return markRead(r);
    if (r.path.startsWith(QLatin1String("/uploads/")) && r.method == QLatin1String("GET")) {
        // 9 is the length of "/uploads/", which leaves just the file name.
        const QString name = QUrl::fromPercentEncoding(r.path.mid(9).toUtf8());
        if (!m_uploads.contains(name))
            return FakeBackend::json("not found", 404);
        FakeBackend::Reply file;
        file.body = m_uploads.value(name);
        file.contentType = m_uploadTypes.value(name).toUtf8();
        return file;
    }
    return refused(404);
}

// Lists only the chats the user belongs to. A p2p chat has no single name, so each side sees the
// other member's name, or their id when no such user was added.
FakeBackend::Reply FakeChatServer::myChats(const Request &r) const
{
    const QString user = r.queryValue(QStringLiteral("userId"));
    QJsonArray out;
    for (const Chat &c : m_chats) {
        if (!c.members.contains(user))
            continue;
        QJsonObject o;
        o.insert(QStringLiteral("id"), c.id);
        o.insert(QStringLiteral("type"), c.type);
        if (c.type == QLatin1String("p2p")) {
            QString other;
            for (const QString &m : c.members)
                if (m != user)
                    other = m;
            o.insert(QStringLiteral("name"), m_users.value(other, other));
            o.insert(QStringLiteral("mobile"), other);
            o.insert(QStringLiteral("other_user_id"), other);
        } else {
            o.insert(QStringLiteral("name"), c.name);
        }
        o.insert(QStringLiteral("unread_count"), m_unread.value(user).value(c.id));
        // In a const method operator[] returns a copy and adds no entry for a chat without
        // messages; the reference keeps that copy alive.
        const QList<Message> &msgs = m_messages[c.id];
        if (!msgs.isEmpty()) {
            const Message &lastMsg = msgs.last();
            // A message with only an attachment is previewed by the attachment's name.
            o.insert(QStringLiteral("last_message"), lastMsg.content.isEmpty() ? lastMsg.attachmentName.value_or(QString()) : lastMsg.content);
            o.insert(QStringLiteral("last_message_time"), chatTimeText(lastMsg.timestamp));
        } else {
            o.insert(QStringLiteral("last_message"), QString());
            o.insert(QStringLiteral("last_message_time"), QJsonValue::Null);
        }
        out.append(o);
    }
    return chatJson(out);
}

// An unknown chat, or one whose type differs from the requested type, gives an empty list with
// status 200 instead of an error.
FakeBackend::Reply FakeChatServer::historyOf(const Request &r) const
{
    const QString chatId = r.queryValue(QStringLiteral("chatId"));
    const auto c = chat(chatId);
    if (!c || c->type != r.queryValue(QStringLiteral("type")))
        return chatJson(QJsonArray());
    QJsonArray out;
    for (const Message &m : m_messages.value(chatId)) {
        QJsonObject o;
        o.insert(QStringLiteral("id"), m.id);
        o.insert(QStringLiteral("senderId"), m.senderId);
        o.insert(QStringLiteral("senderName"), m.senderName);
        o.insert(QStringLiteral("content"), m.content);
        o.insert(QStringLiteral("timestamp"), chatTimeText(m.timestamp));
        // Pairs each JSON key with its optional member. Values that were never set are left out
        // entirely, not sent as null or empty.
        const std::pair<const char *, const std::optional<QString> *> optional[] = {
            {"attachmentName", &m.attachmentName}, {"attachmentType", &m.attachmentType}, {"fileUrl", &m.fileUrl},
            {"replyToId", &m.replyToId}, {"replyToText", &m.replyToText}, {"replyToSender", &m.replyToSender}};
        for (const auto &[key, value] : optional)
            if (value->has_value())
                o.insert(QLatin1String(key), **value);
        // A file stored as a path on this server is named with its address.
        if (m.fileUrl && m.fileUrl->startsWith(QLatin1Char('/')))
            o.insert(QStringLiteral("fileUrl"), QString(baseUrl() + *m.fileUrl));
        o.insert(QStringLiteral("isEdited"), m.isEdited);
        out.append(o);
    }
    return chatJson(out);
}

// Needs a file part named "file" and a non-empty text part "userId", else it answers 400. The
// stored name may differ from the reported one: fileUrl uses the unique name, while fileName keeps
// the client's.
FakeBackend::Reply FakeChatServer::upload(const Request &r)
{
    const FakeBackend::Part *file = nullptr;
    QString user;
    for (const FakeBackend::Part &p : r.parts) {
        if (p.isFile() && p.name == QLatin1String("file"))
            file = &p;
        else if (!p.isFile() && p.name == QLatin1String("userId"))
            user = QString::fromUtf8(p.data);
    }
    if (!file || user.isEmpty())
        return chatJson(QJsonObject{{QStringLiteral("success"), false}}, 400);
    QString name = file->fileName.isEmpty() ? QStringLiteral("file") : file->fileName;
    // Keeps the name to one path segment: a/b.png becomes a_b.png.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QString stored = name;
    // The first a.png keeps its name, the second is stored as 2-a.png and the third as 3-a.png, so
    // earlier links keep their content.
    for (int n = 2; m_uploads.contains(stored); ++n)
        stored = QString::number(n) + QLatin1Char('-') + name;
    m_uploads.insert(stored, file->data);
    const QString type = file->contentType.isEmpty() ? QStringLiteral("application/octet-stream") : file->contentType;
    m_uploadTypes.insert(stored, type);
    return chatJson(QJsonObject{
        {QStringLiteral("success"), true},
        {QStringLiteral("fileUrl"), uploadUrl(stored)},
        {QStringLiteral("fileName"), name},
        {QStringLiteral("fileType"), type},
    });
}

// Changes the stored history only; connected clients get no frame about it. An unknown chat, wrong
// chat type or unknown message gives 404, a foreign sender 403, and an edit without a text 400.
// Malformed JSON reads as an empty object.
FakeBackend::Reply FakeChatServer::editOrDelete(const Request &r, bool edit)
{
    const QJsonObject body = QJsonDocument::fromJson(r.body).object();
    const QString id = body.value(QStringLiteral("messageId")).toString();
    const QString chatId = body.value(QStringLiteral("chatId")).toString();
    const auto c = chat(chatId);
    if (!c || c->type != body.value(QStringLiteral("chatType")).toString())
        return refused();
    QList<Message> &msgs = m_messages[chatId];
    for (qsizetype i = 0; i < msgs.size(); ++i) {
        if (msgs[i].id != id)
            continue;
        // The client names no user; a request that does name one must be the sender's.
        const QJsonValue asker = body.value(QStringLiteral("userId"));
        if (asker.isString() && asker.toString() != msgs[i].senderId)
            return refused(403);
        if (edit) {
            const QJsonValue text = body.value(QStringLiteral("newText"));
            if (!text.isString())
                return refused(400);
            msgs[i].content = text.toString();
            msgs[i].isEdited = true;
        } else {
            // Shifts the later messages down, which is harmless because the function returns
            // before the loop goes on.
            msgs.removeAt(i);
        }
        return chatJson(QJsonObject{{QStringLiteral("success"), true}});
    }
    return refused();
}

// Succeeds for unknown users and chats too. Removing the entry makes the count read as 0 in
// myChats().
FakeBackend::Reply FakeChatServer::markRead(const Request &r)
{
    const QJsonObject body = QJsonDocument::fromJson(r.body).object();
    const QString user = body.value(QStringLiteral("userId")).toString();
    const QString chatId = body.value(QStringLiteral("chatId")).toString();
    if (m_unread.contains(user))
        m_unread[user].remove(chatId);
    return chatJson(QJsonObject{{QStringLiteral("success"), true}});
}

// ---- WebSocket -------------------------------------------------------------

FakeChatServer::Connection *FakeChatServer::connectionOf(QWebSocket *s)
{
    for (const auto &c : m_connections)
        if (c->socket == s)
            return c.get();
    return nullptr;
}

void FakeChatServer::onWebSocket()
{
    // Several connections can be waiting when the signal arrives, so all of them are taken.
    while (m_tcp && m_tcp->webSockets.hasPendingConnections()) {
        QWebSocket *s = m_tcp->webSockets.nextPendingConnection();
        s->setParent(this);
        const QUrl url = s->requestUrl();
        // Recorded before the checks, so refused connection attempts are listed too.
        m_urls.append(url);
        const QString user = QUrlQuery(url).queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded);
        // Accepts only the root path with a userId. m_closeImmediately refuses every client, after
        // the handshake has already succeeded.
        if ((url.path() != QLatin1String("/") && !url.path().isEmpty()) || user.isEmpty() || m_closeImmediately) {
            s->close(QWebSocketProtocol::CloseCodePolicyViolated);
            s->deleteLater();
            continue;
        }
        auto c = std::make_shared<Connection>();
        c->socket = s;
        c->userId = user;
        m_connections.append(c);
        noteOpen(user);
        // Captures the socket and looks the connection up on each frame, because
        // closeConnections() may have removed it in the meantime.
        connect(s, &QWebSocket::textMessageReceived, this, [this, s](const QString &text) {
            if (Connection *conn = connectionOf(s))
                onFrame(conn, text);
        });
        connect(s, &QWebSocket::disconnected, this, [this, s] {
            m_connections.removeIf([s](const std::shared_ptr<Connection> &c) { return !c->socket || c->socket == s; });
            s->deleteLater();
        });
    }
}

void FakeChatServer::closeConnections()
{
    // abort() can emit disconnected at once, and that handler edits m_connections. Emptying the
    // list first and looping over a copy keeps the iteration valid.
    const auto all = m_connections;
    m_connections.clear();
    for (const auto &c : all) {
        if (c->socket) {
            c->socket->abort();
            c->socket->deleteLater();
        }
    }
}

// Records every frame, even one that is not valid JSON, then acts on three types: the active-chat
// status is noted on this connection, and p2p and group frames become messages. Other types are
// ignored without an answer.
void FakeChatServer::onFrame(Connection *c, const QString &text)
{
    const QString user = c->userId;
    m_frames.append({user, text});
    Q_EMIT frameReceived(user, text);
    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = frame.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("status_active_chat")) {
        c->activeChatId = frame.value(QStringLiteral("chatId")).toString();
        return;
    }
    if (type != QLatin1String("p2p") && type != QLatin1String("group"))
        return;
    // For p2p this is the other user's id, and the chat is created on first use. For a group it is
    // the chat id, and the group must exist with the sender as a member, or the frame is silently
    // dropped.
    const QString to = textOf(frame.value(QStringLiteral("to")));
    QString chatId;
    if (type == QLatin1String("p2p")) {
        if (to.isEmpty())
            return;
        chatId = p2pChatOf(user, to);
    } else {
        const auto g = chat(to);
        if (!g || g->type != QLatin1String("group") || !g->members.contains(user))
            return;
        chatId = to;
    }
    Message m;
    m.chatId = chatId;
    // Taken from the connection, not from the frame.
    m.senderId = user;
    m.senderName = frame.value(QStringLiteral("senderName")).toString();
    m.content = frame.value(QStringLiteral("content")).toString();
    m.attachmentName = optionalText(frame, "attachmentName");
    m.attachmentType = optionalText(frame, "attachmentType");
    m.fileUrl = optionalText(frame, "fileUrl");
    m.replyToId = optionalText(frame, "replyToId");
    m.replyToText = optionalText(frame, "replyToText");
    m.replyToSender = optionalText(frame, "replyToSender");
    relay(m, type, frame);
}

// Sends a message as if the user had typed it, without needing a connection for them. Returns the
// new id, or a null string for an unknown chat. It does not check that the sender is a member.
QString FakeChatServer::inject(const QString &from, const QString &chatId, const QString &content)
{
    const auto c = chat(chatId);
    if (!c)
        return QString();
    Message m;
    m.chatId = chatId;
    m.senderId = from;
    m.senderName = m_users.value(from);
    m.content = content;
    QJsonObject frame;
    frame.insert(QStringLiteral("type"), c->type);
    // Left empty for p2p at first; the loop below fills in the member who is not the sender.
    frame.insert(QStringLiteral("to"), c->type == QLatin1String("group") ? chatId : QString());
    frame.insert(QStringLiteral("content"), content);
    frame.insert(QStringLiteral("senderId"), from);
    frame.insert(QStringLiteral("senderName"), m.senderName);
    if (c->type != QLatin1String("group"))
        for (const QString &member : c->members)
            if (member != from)
                frame.insert(QStringLiteral("to"), member);
    relay(m, c->type, frame);
    // relay() works on its own copy of the message, so the id has to be read back from the end of
    // the history.
    return m_messages.value(chatId).isEmpty() ? QString() : m_messages.value(chatId).last().id;
}

// The common path for received and injected messages: give it an id and time, store it, count it
// as unread, then send it. The outgoing frame keeps the members of the incoming one and overrides
// only id, timestamp and chatId.
void FakeChatServer::relay(Message m, const QString &type, const QJsonObject &frame)
{
    m.id = nextId();
    m.timestamp = QDateTime::currentDateTime();
    m_messages[m.chatId].append(m);
    QJsonObject out = frame;
    out.insert(QStringLiteral("id"), m.id);
    out.insert(QStringLiteral("timestamp"), chatTimeText(m.timestamp));
    out.insert(QStringLiteral("chatId"), m.chatId);
    const QString text = QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
    const auto c = chat(m.chatId);
    const QStringList members = c ? c->members : QStringList{};
    for (const QString &member : members) {
        if (member == m.senderId)
            continue;
        // A member who has this chat active is taken to have read it. With members a, b and c,
        // where a sends and b has the chat open, only c's count goes up by 1.
        if (activeChatOf(member) != m.chatId)
            m_unread[member][m.chatId] += 1;
    }
    // Every connection of every member, the sender's too (the echo).
    for (const auto &conn : std::as_const(m_connections))
        if (conn->socket && members.contains(conn->userId) && conn->socket->state() == QAbstractSocket::ConnectedState)
            conn->socket->sendTextMessage(text);
    Q_EMIT messageRelayed(m);
}

// Sends the text as it is to each open connection of the user, without storing it or touching
// unread counts, so a test can deliver arbitrary frames. Returns how many connections it was sent
// to, 0 if the user has none.
int FakeChatServer::push(const QString &userId, const QString &text)
{
    int n = 0;
    for (const auto &conn : std::as_const(m_connections)) {
        if (conn->socket && conn->userId == userId && conn->socket->state() == QAbstractSocket::ConnectedState) {
            conn->socket->sendTextMessage(text);
            ++n;
        }
    }
    return n;
}

} // namespace orvane::testing
