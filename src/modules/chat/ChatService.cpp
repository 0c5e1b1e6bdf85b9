/*
 * Turns each chat call into one HTTP request on the configured server and its answer into a Result
 * for the caller's callback. The address comes from address(), a JSON body from orderedBody()
 * through the public body builders, and the shared network handler carries the request. Answers
 * are sorted in a fixed order: transport failure first, then the HTTP status or the `success`
 * flag, then the content. Callbacks are moved into the request's handler, so nothing is kept here
 * between calls.
 */
#include "modules/chat/ChatService.h"

#include "core/JsonText.h"
#include "core/Settings.h"
#include "net/NetworkHandler.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvane::chat {

namespace {

// Written member by member because a QJsonObject would sort its keys; here they come out in the
// order of the list. Every value is written as a string, ids included.
QByteArray orderedBody(std::initializer_list<std::pair<const char *, QString>> members)
{
    JsonText w;
    w.beginObject();
    for (const auto &[key, value] : members) {
        w.key(key);
        w.string(value);
    }
    w.endObject();
    return w.text();
}

QString transportFailure(const HttpResponse &r)
{
    // The number is the network layer's error code, not an HTTP status; the callers add the status
    // to their own messages.
    return QStringLiteral("the chat server could not be reached (") + QString::number(int(r.networkError)) + QLatin1Char(')');
}

// 200 with a JSON object whose `success` is the boolean true.
bool succeeded(const HttpResponse &r, QJsonObject *object = nullptr)
{
    if (r.status != 200)
        return false;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.body, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    // Only a real boolean counts: 1 or "true" in the answer is a refusal. The object is handed out
    // whenever the body parses, even with `success` false, so a caller must look at the return
    // value before reading it.
    const QJsonValue s = doc.object().value(QStringLiteral("success"));
    if (object)
        *object = doc.object();
    return s.isBool() && s.toBool();
}

QString textOrEmpty(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // Missing, null and unreadable members all end as an empty text, so an upload answer without a
    // file name still gives a usable result.
    if (v.isUndefined() || v.isNull())
        return QString();
    return detail::scalarAsText(v).value_or(QString());
}

} // namespace

QUrl ChatService::address(const QString &path, const QList<std::pair<QString, QString>> &query)
{
    QString base = Settings::instance().values().chatUrl.trimmed();
    // The paths passed in begin with "/", so every slash at the end of the setting is cut;
    // otherwise the address would hold two in a row.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + path, QUrl::StrictMode);
    if (!query.isEmpty()) {
        // Every character outside the unreserved set is encoded, so no value can
        // add query members or cut the address ("&", "=", "#", "+", blanks).
        QString q;
        for (const auto &[key, value] : query) {
            if (!q.isEmpty())
                q += QLatin1Char('&');
            // Only the value is encoded: "a&b" becomes "a%26b". The key goes in as it is, so it
            // must be a plain name, as the literals used below are.
            q += key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
        }
        url.setQuery(q, QUrl::StrictMode);
    }
    return url;
}

QString ChatService::uploadContentType(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    // The dot must come after the last separator of either kind, so "v1.2/readme" has no
    // extension. With neither dot nor slash both positions are -1 and the extension is empty as
    // well.
    const QString ext = dot > slash ? fileName.mid(dot + 1).toLower() : QString();
    // Handled apart from the list below, which would turn it into "image/jpg".
    if (ext == QLatin1String("jpg"))
        return QStringLiteral("image/jpeg");
    static const QStringList images{QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("bmp"),
                                    QStringLiteral("webp")};
    if (images.contains(ext))
        return QStringLiteral("image/") + ext;
    if (ext == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    return QStringLiteral("application/octet-stream");
}

QByteArray ChatService::editBody(const QString &messageId, const QString &newText, const QString &chatType, const QString &chatId)
{
    return orderedBody({{"messageId", messageId}, {"newText", newText}, {"chatType", chatType}, {"chatId", chatId}});
}

QByteArray ChatService::deleteBody(const QString &messageId, const QString &chatType, const QString &chatId)
{
    return orderedBody({{"messageId", messageId}, {"chatType", chatType}, {"chatId", chatId}});
}

QByteArray ChatService::markReadBody(const QString &userId, const QString &chatType, const QString &chatId)
{
    return orderedBody({{"userId", userId}, {"chatType", chatType}, {"chatId", chatId}});
}

void ChatService::getChatList(const QString &userId, QObject *owner, ChatsDone done)
{
    apiNetworkHandler().getJson(address(QStringLiteral("/my_chats"), {{QStringLiteral("userId"), userId}}), owner,
                                [done = std::move(done)](const HttpResponse &r) {
        if (r.transportFailed())
            return done(Result<QList<ChatListItem>>::failure(transportFailure(r)));
        if (r.status != 200)
            return done(Result<QList<ChatListItem>>::failure(QStringLiteral("Failed to load chat list: ") + QString::number(r.status)));
        // The body is judged by the reader: an answer of 200 that is not a readable list still
        // reaches the callback as a failure.
        done(chatListFromJson(r.body));
    });
}

void ChatService::getChatHistory(const QString &chatType, const QString &chatId, QObject *owner, HistoryDone done)
{
    apiNetworkHandler().getJson(address(QStringLiteral("/history"), {{QStringLiteral("type"), chatType}, {QStringLiteral("chatId"), chatId}}),
                                owner, [done = std::move(done)](const HttpResponse &r) {
        if (r.transportFailed())
            return done(Result<QList<ServerMessage>>::failure(transportFailure(r)));
        if (r.status != 200)
            return done(Result<QList<ServerMessage>>::failure(QStringLiteral("Failed to load history: ") + QString::number(r.status)));
        done(messagesFromJson(r.body));
    });
}

void ChatService::uploadFile(const QString &path, const QString &userId, QObject *owner, UploadDone done)
{
    MultipartBody body;
    body.addField(QStringLiteral("userId"), userId);
    // The file is added before any request is made, so an unreadable one costs no traffic. The
    // queued call is bound to the owner and dropped if the owner dies first; without an owner the
    // network handler serves as the context.
    if (!body.addLocalFile(QStringLiteral("file"), path, uploadContentType(QFileInfo(path).fileName()))) {
        // Reported on the next turn of the event loop, like every other outcome.
        QMetaObject::invokeMethod(owner ? owner : &apiNetworkHandler(), [done = std::move(done)] {
            done(Result<std::optional<UploadResult>>::failure(QStringLiteral("the file cannot be read")));
        }, Qt::QueuedConnection);
        return;
    }
    apiNetworkHandler().postMultipart(address(QStringLiteral("/upload")), body, owner, [done = std::move(done)](const HttpResponse &r) {
        if (r.transportFailed())
            return done(Result<std::optional<UploadResult>>::failure(transportFailure(r)));
        QJsonObject o;
        // A refusal is a good result with nothing inside, which keeps it apart from a lost
        // connection. ChatUI::sendMessage has to test both before it uses the file's address.
        if (!succeeded(r, &o))
            return done(std::optional<UploadResult>{});
        done(std::optional<UploadResult>{UploadResult{textOrEmpty(o, "fileUrl"), textOrEmpty(o, "fileName"), textOrEmpty(o, "fileType")}});
    });
}

void ChatService::editMessage(const QString &messageId, const QString &newText, const QString &chatType, const QString &chatId,
                              QObject *owner, FlagDone done)
{
    apiNetworkHandler().sendJson("PUT", address(QStringLiteral("/edit_message")), editBody(messageId, newText, chatType, chatId), owner,
                                 [done = std::move(done)](const HttpResponse &r) {
        // The callback is optional here, and calling an empty std::function would throw.
        if (!done)
            return;
        if (r.transportFailed())
            return done(Result<bool>::failure(transportFailure(r)));
        // A refusal arrives as a good result holding false, so the caller must check ok() and the
        // value together, as ChatUI does before it undoes an edit or a deletion.
        done(succeeded(r));
    });
}

void ChatService::deleteMessage(const QString &messageId, const QString &chatType, const QString &chatId, QObject *owner, FlagDone done)
{
    apiNetworkHandler().sendJson("DELETE", address(QStringLiteral("/delete_message")), deleteBody(messageId, chatType, chatId), owner,
                                 [done = std::move(done)](const HttpResponse &r) {
        if (!done)
            return;
        if (r.transportFailed())
            return done(Result<bool>::failure(transportFailure(r)));
        done(succeeded(r));
    });
}

void ChatService::markChatAsRead(const QString &userId, const QString &chatType, const QString &chatId)
{
    // No owner and an empty handler: the outcome is dropped, a failure too. ChatUI sets its own
    // unread counts to 0 without waiting for it.
    apiNetworkHandler().sendJson("POST", address(QStringLiteral("/mark_read")), markReadBody(userId, chatType, chatId), nullptr,
                                 [](const HttpResponse &) {});
}

} // namespace orvane::chat
