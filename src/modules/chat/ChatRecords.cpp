/*
 * Converts the chat server's JSON into the records the chat works with. List bodies are first read
 * into Wire structs of mostly optional fields, then fromWire() fills the gaps with defaults, so
 * later code need not test for missing ids or texts. The current time comes from a replaceable
 * clock shared by the whole module.
 */
#include "modules/chat/ChatRecords.h"

#include <QJsonObject>
#include <QLocale>

namespace orvane::chat {

namespace {
// Returned by reference, so chatNow() and setChatClock() work on the same object, which is created
// at first use.
ChatClock &clockSlot()
{
    static ChatClock c;
    return c;
}
} // namespace

// An empty clock means system time, so setting an empty one undoes a replacement.
QDateTime chatNow() { return clockSlot() ? clockSlot()() : QDateTime::currentDateTime(); }
void setChatClock(ChatClock clock) { clockSlot() = std::move(clock); }

// Tries the shared parser first, then ISO format with milliseconds. Blank or unreadable text gives
// an invalid time, which callers must test for.
QDateTime parseChatTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDateTime dt = detail::parseDateTime(t);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    return dt;
}

// Accepts spaces around the number: " 7 " gives 7, while "", "3.5" and a value too large for int
// give 0.
int wholeNumberOrZero(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

ChatListItem ChatListItem::fromWire(const Wire &w)
{
    ChatListItem c;
    c.id = w.id.value_or(QString());
    c.type = w.type.value_or(QStringLiteral("p2p"));
    c.name = w.name.value_or(QString());
    c.mobile = w.mobile;
    c.otherUserId = w.other_user_id;
    c.unreadCount = wholeNumberOrZero(w.unread_count.value_or(QString()));
    c.lastMessage = w.last_message.value_or(QString());
    if (w.last_message_time) {
        // An unreadable time leaves the field as it was constructed; unlike a message, a chat does
        // not fall back to the current time.
        const QDateTime t = parseChatTime(*w.last_message_time);
        if (t.isValid())
            c.lastMessageTime = t;
    }
    return c;
}

ServerMessage ServerMessage::fromWire(const Wire &w, const QDateTime &now)
{
    ServerMessage m;
    m.id = w.id.value_or(QString());
    m.senderId = w.senderId.value_or(QString());
    m.senderName = w.senderName.value_or(QString());
    m.content = w.content.value_or(QString());
    const QDateTime t = w.timestamp ? parseChatTime(*w.timestamp) : QDateTime();
    // Each message needs a time, so a missing or unreadable one becomes the caller's now.
    m.timestamp = t.isValid() ? t : now;
    m.attachmentName = w.attachmentName;
    m.attachmentType = w.attachmentType;
    m.fileUrl = w.fileUrl;
    // Only a JSON true marks a message as edited; the text "true" or the number 1 does not.
    m.isEdited = w.isEdited.isBool() && w.isEdited.toBool();
    m.replyToId = w.replyToId;
    m.replyToText = w.replyToText;
    m.replyToSender = w.replyToSender;
    return m;
}

QString ChatAttachment::extension() const
{
    // "Plan.final.PDF" gives "pdf". Without a dot the whole name is returned, so a file called
    // just "png" counts as a picture.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.mid(dot + 1)).toLower();
}

bool ChatAttachment::isImage() const
{
    static const QStringList kinds{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                                   QStringLiteral("webp")};
    return kinds.contains(extension());
}

bool ChatAttachment::isVideo() const
{
    static const QStringList kinds{QStringLiteral("mp4"), QStringLiteral("avi"), QStringLiteral("mov"), QStringLiteral("mkv"),
                                   QStringLiteral("flv")};
    return kinds.contains(extension());
}

QString ChatAttachment::formatFileSize(qint64 bytes)
{
    const QLocale c = QLocale::c();
    // Units step at 1024 and 1024 * 1024: 1023 gives "1023 B", 1536 gives "1.50 KB" and 1048576
    // gives "1.00 MB". The C locale keeps the decimal point whatever the user's language.
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return c.toString(double(bytes) / 1024.0, 'f', 2) + QStringLiteral(" KB");
    return c.toString(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

Result<QList<ChatListItem>> chatListFromJson(const QByteArray &body)
{
    auto wire = listFromJsonText<ChatListItem::Wire>(body);
    if (!wire)
        return Result<QList<ChatListItem>>::failure(wire.error());
    QList<ChatListItem> out;
    out.reserve(wire->size());
    for (const ChatListItem::Wire &w : *wire)
        out.append(ChatListItem::fromWire(w));
    return out;
}

Result<QList<ServerMessage>> messagesFromJson(const QByteArray &body)
{
    auto wire = listFromJsonText<ServerMessage::Wire>(body);
    if (!wire)
        return Result<QList<ServerMessage>>::failure(wire.error());
    // Read once for the whole list, so all messages without a usable time get the same one.
    const QDateTime now = chatNow();
    QList<ServerMessage> out;
    out.reserve(wire->size());
    for (const ServerMessage::Wire &w : *wire)
        out.append(ServerMessage::fromWire(w, now));
    return out;
}

// Unlike messagesFromJson() this reports no failure: the caller gets a message even from an object
// that does not convert, with defaults where nothing could be read.
ServerMessage messageFromObject(const QJsonObject &obj, const QDateTime &now)
{
    auto wire = fromJson<ServerMessage::Wire>(obj);
    if (!wire) {
        // A member of an odd kind (an object where text belongs): read what can be read.
        ServerMessage::Wire w;
        auto text = [&](const char *k) -> std::optional<QString> { return detail::scalarAsText(obj.value(QLatin1String(k))); };
        w.id = text("id");
        w.senderId = text("senderId");
        w.senderName = text("senderName");
        w.content = text("content");
        w.attachmentName = text("attachmentName");
        w.attachmentType = text("attachmentType");
        w.fileUrl = text("fileUrl");
        w.replyToId = text("replyToId");
        w.replyToText = text("replyToText");
        w.replyToSender = text("replyToSender");
        return ServerMessage::fromWire(w, now);
    }
    return ServerMessage::fromWire(*wire, now);
}

} // namespace orvane::chat
