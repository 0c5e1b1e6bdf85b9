#pragma once

// The chat server's records: a chat-list entry, a message, and a local file
// picked for sending. The server's values are read in their text form (a
// number is accepted wherever text is expected) through each record's wire
// form, whose one field table names the keys; the record then holds the
// values as the screen uses them.

#include "core/Record.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace orvane::chat {

// "Now" for values the server leaves out; tests fix it.
using ChatClock = std::function<QDateTime()>;
QDateTime chatNow();
void setChatClock(ChatClock clock); // empty: the local wall clock

// One conversation of the user's chat list ("/my_chats").
struct ChatListItem {
    QString id;
    QString type = QStringLiteral("p2p"); // "p2p" or "group"
    QString name;
    std::optional<QString> mobile;
    std::optional<QString> otherUserId;
    int unreadCount = 0;
    QString lastMessage;
    std::optional<QDateTime> lastMessageTime;

    bool isGroup() const { return type == QLatin1String("group"); }

    // The keys as the server writes them, each in its text form.
    struct Wire {
        std::optional<QString> id, type, name, mobile, other_user_id, unread_count, last_message, last_message_time;
        static constexpr auto fields()
        {
            return std::tuple{
                field("id", &Wire::id, AnyText),
                field("type", &Wire::type, AnyText),
                field("name", &Wire::name, AnyText),
                field("mobile", &Wire::mobile, AnyText),
                field("other_user_id", &Wire::other_user_id, AnyText),
                field("unread_count", &Wire::unread_count, AnyText),
                field("last_message", &Wire::last_message, AnyText),
                field("last_message_time", &Wire::last_message_time, AnyText),
            };
        }
    };
    static ChatListItem fromWire(const Wire &w);
};

// One chat message ("/history", socket frames, the user's own sends).
struct ServerMessage {
    QString id;
    QString senderId;
    QString senderName;
    QString content;
    QDateTime timestamp;
    std::optional<QString> attachmentName;
    std::optional<QString> attachmentType;
    std::optional<QString> fileUrl;
    bool isEdited = false;
    std::optional<QString> replyToId;
    std::optional<QString> replyToText;
    std::optional<QString> replyToSender;

    bool hasAttachment() const { return fileUrl && !fileUrl->isEmpty(); }

    struct Wire {
        std::optional<QString> id, senderId, senderName, content, timestamp, attachmentName, attachmentType, fileUrl;
        QJsonValue isEdited; // only the JSON boolean true counts
        std::optional<QString> replyToId, replyToText, replyToSender;
        static constexpr auto fields()
        {
            return std::tuple{
                field("id", &Wire::id, AnyText),
                field("senderId", &Wire::senderId, AnyText),
                field("senderName", &Wire::senderName, AnyText),
                field("content", &Wire::content, AnyText),
                field("timestamp", &Wire::timestamp, AnyText),
                field("attachmentName", &Wire::attachmentName, AnyText),
                field("attachmentType", &Wire::attachmentType, AnyText),
                field("fileUrl", &Wire::fileUrl, AnyText),
                field("isEdited", &Wire::isEdited),
                field("replyToId", &Wire::replyToId, AnyText),
                field("replyToText", &Wire::replyToText, AnyText),
                field("replyToSender", &Wire::replyToSender, AnyText),
            };
        }
    };
    // `now` stands in for a timestamp that is absent or unreadable.
    static ServerMessage fromWire(const Wire &w, const QDateTime &now);
};

// A local file picked for the next message, not uploaded yet.
struct ChatAttachment {
    QString path;
    QString name;
    qint64 size = 0;

    // After the name's last ".", lower-cased (the whole name without a dot).
    QString extension() const;
    bool isImage() const;
    bool isVideo() const;
    QString formattedSize() const { return formatFileSize(size); }

    // "512 B", "1.50 KB", "2.00 MB".
    static QString formatFileSize(qint64 bytes);
};

// An ISO 8601 date-time text; invalid when it is not one.
QDateTime parseChatTime(const QString &text);
// The text form of a whole number, 0 when it is not one.
int wholeNumberOrZero(const QString &text);

// Readers of whole answers: a JSON array of objects, each becoming one record.
Result<QList<ChatListItem>> chatListFromJson(const QByteArray &body);
Result<QList<ServerMessage>> messagesFromJson(const QByteArray &body);
// One message from a decoded object (a socket frame).
ServerMessage messageFromObject(const QJsonObject &obj, const QDateTime &now);

} // namespace orvane::chat
