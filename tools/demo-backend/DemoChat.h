#pragma once

#include "FakeChatServer.h"

#include <QObject>
#include <QString>

// The demo's chat server: the fake chat server filled from
// fixtures/chat/chat-server.json (people, chats, unread counts, two days of
// history with its files), a colleague who answers each message sent to him
// after a moment, and inject() for POST /demo/chat. Message ids stay unique
// across restarts: the last one is kept in the demo's data folder.
class DemoChat : public QObject {
    Q_OBJECT
public:
    DemoChat(const QString &fixturesDir, const QString &dataDir, QObject *parent = nullptr);
    bool listen(quint16 port);
    quint16 port() const { return m_server.port(); }
    QString baseUrl() const { return m_server.baseUrl(); }
    orvane::testing::FakeChatServer &server() { return m_server; }
    // {"from": user id, "chatId": ..., "content": ...}: one message as if that user
    // had sent it. Returns the answer body ({"id": ...} or {"error": ...}).
    QByteArray inject(const QByteArray &body);

private:
    void load(const QString &fixturesDir);
    orvane::testing::FakeChatServer m_server;
    QString m_replyFrom;
    QString m_replyChat;
    QString m_replyText;
    int m_replyDelayMs = 2000;
};
