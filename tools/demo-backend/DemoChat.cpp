/*
 * Turns one JSON fixture into a running chat server and feeds new messages into it. Construction
 * sets up the id store, the HTTP route and the fixture data, then the hook for automatic replies,
 * whose sender, chat, text and delay come from the same fixture. Messages posted to the route and
 * the delayed replies both enter through the server's inject().
 */
#include "DemoChat.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

using orvane::testing::FakeBackend;
using orvane::testing::FakeChatServer;

DemoChat::DemoChat(const QString &fixturesDir, const QString &dataDir, QObject *parent) : QObject(parent)
{
    // A client that stays open over a restart already shows the messages of
    // the run before: a new message must never come back under one of their ids.
    if (!dataDir.isEmpty())
        m_server.keepIdsIn(dataDir + QStringLiteral("/chat-last-message-id"));
    m_server.onPath(QStringLiteral("/demo/chat"), [this](const FakeBackend::Request &req) {
        return FakeBackend::json(inject(req.body));
    });
    load(fixturesDir);
    connect(&m_server, &FakeChatServer::messageRelayed, this, [this](const FakeChatServer::Message &m) {
        // An empty m_replyFrom, as after a failed load, turns replies off. The sender check keeps
        // the colleague from answering himself, which could otherwise go on without end.
        if (m_replyFrom.isEmpty() || m.chatId != m_replyChat || m.senderId == m_replyFrom)
            return;
        // With this as context, a pending reply is dropped when the object goes away. Each
        // matching message starts its own timer, so two quick messages get two replies.
        QTimer::singleShot(m_replyDelayMs, this, [this] { m_server.inject(m_replyFrom, m_replyChat, m_replyText); });
    });
}

bool DemoChat::listen(quint16 port)
{
    return m_server.start(port);
}

void DemoChat::load(const QString &fixturesDir)
{
    const QString root = fixturesDir + QStringLiteral("/chat/");
    QFile f(root + QStringLiteral("chat-server.json"));
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("demo chat: no fixtures/chat/chat-server.json");
        return;
    }
    // Text that does not parse gives an empty object: the loops below add nothing and replies stay
    // off.
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (const QJsonValue &u : o.value(QStringLiteral("users")).toArray())
        m_server.addUser(u[QStringLiteral("id")].toString(), u[QStringLiteral("name")].toString());
    for (const QJsonValue &c : o.value(QStringLiteral("chats")).toArray()) {
        FakeChatServer::Chat chat;
        chat.id = c[QStringLiteral("id")].toString();
        chat.type = c[QStringLiteral("type")].toString(QStringLiteral("p2p"));
        chat.name = c[QStringLiteral("name")].toString();
        for (const QJsonValue &m : c[QStringLiteral("members")].toArray())
            chat.members << m.toString();
        m_server.addChat(chat);
    }
    for (const QJsonValue &u : o.value(QStringLiteral("unread")).toArray())
        m_server.setUnread(u[QStringLiteral("user")].toString(), u[QStringLiteral("chatId")].toString(), u[QStringLiteral("count")].toInt());
    // History entries give only an upload's name, so its type is kept here for the lookup further
    // down.
    QHash<QString, QString> uploadTypes;
    for (const QJsonValue &u : o.value(QStringLiteral("uploads")).toArray()) {
        QFile file(root + u[QStringLiteral("file")].toString());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name = u[QStringLiteral("name")].toString();
        uploadTypes.insert(name, u[QStringLiteral("type")].toString());
        m_server.addUpload(name, file.readAll(), uploadTypes.value(name));
    }
    QHash<QString, FakeChatServer::Message> byId;
    for (const QJsonValue &h : o.value(QStringLiteral("history")).toArray()) {
        FakeChatServer::Message m;
        m.id = h[QStringLiteral("id")].toString();
        m.chatId = h[QStringLiteral("chatId")].toString();
        m.senderId = h[QStringLiteral("from")].toString();
        m.content = h[QStringLiteral("content")].toString();
        const QTime time = QTime::fromString(h[QStringLiteral("time")].toString(), QStringLiteral("HH:mm"));
        // Days count back from the day of loading, so the history stays recent: daysAgo 1 with
        // time 09:30 becomes yesterday at 09:30, and a missing daysAgo means today.
        m.timestamp = QDateTime(QDate::currentDate().addDays(-h[QStringLiteral("daysAgo")].toInt()), time);
        m.isEdited = h[QStringLiteral("edited")].toBool();
        const QString upload = h[QStringLiteral("upload")].toString();
        if (!upload.isEmpty()) {
            m.attachmentName = upload;
            m.attachmentType = uploadTypes.value(upload);
            // A path on the server: the history names the port it really listens on.
            m.fileUrl = QStringLiteral("/uploads/") + upload;
        }
        const QString replyTo = h[QStringLiteral("replyTo")].toString();
        // Only messages already read can be quoted, so an original must stand before its replies
        // in the fixture; otherwise the reply is added without a quote.
        if (byId.contains(replyTo)) {
            const FakeChatServer::Message &r = byId.value(replyTo);
            m.replyToId = r.id;
            // A message without text is quoted by its attachment name.
            m.replyToText = r.content.isEmpty() ? r.attachmentName.value_or(QString()) : r.content;
            m.replyToSender = m_server.userName(r.senderId);
        }
        m_server.addMessage(m);
        byId.insert(m.id, m);
    }
    const QJsonObject reply = o.value(QStringLiteral("autoReply")).toObject();
    m_replyFrom = reply.value(QStringLiteral("from")).toString();
    m_replyChat = reply.value(QStringLiteral("chatId")).toString();
    m_replyText = reply.value(QStringLiteral("content")).toString();
    // The default also applies when delayMs is not a whole number.
    m_replyDelayMs = reply.value(QStringLiteral("delayMs")).toInt(2000);
}

QByteArray DemoChat::inject(const QByteArray &body)
{
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    const QString id = m_server.inject(o.value(QStringLiteral("from")).toString(), o.value(QStringLiteral("chatId")).toString(),
                                       o.value(QStringLiteral("content")).toString());
    // A body that does not parse reaches the server as three empty strings. An empty id back is
    // answered with an error key instead of an id.
    if (id.isEmpty())
        return "{\"error\":\"unknown chat\"}";
    return QJsonDocument(QJsonObject{{QStringLiteral("id"), id}}).toJson(QJsonDocument::Compact);
}
