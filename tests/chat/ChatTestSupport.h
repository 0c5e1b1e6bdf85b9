/*
 * Gives the chat tests a common ground: log capture by category, three fixed people with two chats
 * on the fake server, and builders for frames and stored messages. A test calls castChatServer()
 * once on its server and then refers to people by the phone number constants, which serve as user
 * ids.
 */
#pragma once

// Shared by the chat tests: a recorder of log lines, the chat server with its
// usual cast, and small waits.

#include "FakeChatServer.h"
#include "TestSupport.h"

#include "net/ChatSocketService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

namespace orvane::testing {

// Every log message of one category while it exists.
class ChatLogCapture {
public:
    explicit ChatLogCapture(const char *category) : m_category(category)
    {
        // Only one capture can be active at a time, because the handler finds it through a single
        // shared pointer. The category text is kept as a pointer and must outlive the capture.
        current() = this;
        m_previous = qInstallMessageHandler(&ChatLogCapture::handler);
    }
    ~ChatLogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    QStringList lines() const { return m_lines; }
    QString all() const { return m_lines.join(QLatin1Char('\n')); }

private:
    // Qt's message handler is a plain function without a context argument, so the active capture
    // has to be reachable statically.
    static ChatLogCapture *&current()
    {
        static ChatLogCapture *c = nullptr;
        return c;
    }
    // Matching messages are stored, and every message is still passed to the previous handler, so
    // normal test output goes on.
    static void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
    {
        ChatLogCapture *c = current();
        if (c && ctx.category && qstrcmp(ctx.category, c->m_category) == 0)
            c->m_lines.append(msg);
        if (c && c->m_previous)
            c->m_previous(type, ctx, msg);
    }
    const char *m_category;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

// The people of the chat tests.
inline const QString kAsha = QStringLiteral("9876543210");
inline const QString kRahul = QStringLiteral("9812345670");
inline const QString kPriya = QStringLiteral("9822334455");

// Asha with Rahul (p2p) and the group "Site office" (all three).
inline void castChatServer(FakeChatServer &s)
{
    s.addUser(kAsha, QStringLiteral("Asha Patil"));
    s.addUser(kRahul, QStringLiteral("Rahul Mehta"));
    s.addUser(kPriya, QStringLiteral("Priya Nair"));
    s.addChat({QStringLiteral("p2p-rahul"), QStringLiteral("p2p"), QString(), {kAsha, kRahul}});
    s.addChat({QStringLiteral("g-site"), QStringLiteral("group"), QStringLiteral("Site office"), {kAsha, kRahul, kPriya}});
}

inline ChatFrame textFrame(const QString &to, const QString &content, const QString &senderId, const QString &senderName)
{
    ChatFrame f;
    f.to = to;
    f.content = content;
    f.senderId = senderId;
    f.senderName = senderName;
    return f;
}

inline FakeChatServer::Message chatMessage(const QString &chatId, const QString &senderId, const QString &content, const QDateTime &at)
{
    FakeChatServer::Message m;
    m.chatId = chatId;
    m.senderId = senderId;
    m.content = content;
    m.timestamp = at;
    return m;
}

// Text that is not a JSON object gives an empty object, so lookups in it yield defaults.
inline QJsonObject objectOf(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

} // namespace orvane::testing
