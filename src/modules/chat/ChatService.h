#pragma once

#include "core/Result.h"
#include "modules/chat/ChatRecords.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

namespace orvane::chat {

// The chat server's REST side. No state: each call is one JSON request on the
// chat_url setting, identified by the user id (the mobile number) alone, whose
// answer reaches `done` only while `owner` lives. A request that could not be
// made (no connection, unreadable answer, a missing file) ends in a failure;
// a refusal of the server is an ordinary result where the call has one.
class ChatService {
public:
    struct UploadResult {
        QString fileUrl;
        QString fileName;
        QString fileType;
    };
    using ChatsDone = std::function<void(const Result<QList<ChatListItem>> &)>;
    using HistoryDone = std::function<void(const Result<QList<ServerMessage>> &)>;
    // Nothing inside a good result: the server refused the file.
    using UploadDone = std::function<void(const Result<std::optional<UploadResult>> &)>;
    using FlagDone = std::function<void(const Result<bool> &)>;

    // GET "/my_chats?userId=..."; a status other than 200 fails with
    // "Failed to load chat list: <status>".
    static void getChatList(const QString &userId, QObject *owner, ChatsDone done);
    // GET "/history?type=...&chatId=..."; "Failed to load history: <status>".
    static void getChatHistory(const QString &chatType, const QString &chatId, QObject *owner, HistoryDone done);
    // multipart POST "/upload": text `userId`, file part "file" under the file's base name.
    static void uploadFile(const QString &path, const QString &userId, QObject *owner, UploadDone done);
    // PUT "/edit_message"; true only for 200 with `success` the boolean true.
    static void editMessage(const QString &messageId, const QString &newText, const QString &chatType, const QString &chatId,
                            QObject *owner, FlagDone done);
    // DELETE "/delete_message" with a JSON body; true as for an edit.
    static void deleteMessage(const QString &messageId, const QString &chatType, const QString &chatId, QObject *owner,
                              FlagDone done);
    // POST "/mark_read"; the answer is not read.
    static void markChatAsRead(const QString &userId, const QString &chatType, const QString &chatId);

    // The address of a path on the chat server, each query value percent-encoded.
    static QUrl address(const QString &path, const QList<std::pair<QString, QString>> &query = {});
    // The content type of an uploaded file, by its extension ignoring case:
    // jpg -> image/jpeg; jpeg, png, gif, bmp, webp -> image/<ext>; pdf -> application/pdf;
    // anything else application/octet-stream.
    static QString uploadContentType(const QString &fileName);
    // The bodies, keys in their fixed order, every value a JSON string.
    static QByteArray editBody(const QString &messageId, const QString &newText, const QString &chatType, const QString &chatId);
    static QByteArray deleteBody(const QString &messageId, const QString &chatType, const QString &chatId);
    static QByteArray markReadBody(const QString &userId, const QString &chatType, const QString &chatId);
};

} // namespace orvane::chat
