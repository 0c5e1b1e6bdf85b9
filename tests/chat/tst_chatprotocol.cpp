// The chat server's REST side (ChatService) against the fake chat server, the
// chat records, and picking files for a message.

#include "TestMain.h"
#include "ChatTestSupport.h"

#include "core/Settings.h"
#include "net/ChatSocketService.h"
#include "modules/chat/AttachmentService.h"
#include "modules/chat/ChatRecords.h"
#include "modules/chat/ChatService.h"
#include "ui/Seams.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace orvane;
using namespace orvane::chat;
using namespace orvane::testing;

namespace {

// Runs one call and waits for its answer.
template <class R, class Call>
std::optional<R> awaitChatCall(Call call)
{
    // The outer optional stays empty when no answer comes within 8 seconds, so callers test the
    // optional itself before they look at the Result inside it. `owner` is declared after `got`
    // and is therefore destroyed first: an answer that comes after the timeout finds its owner
    // gone and is dropped instead of writing into a dead local.
    std::optional<R> got;
    QObject owner;
    call(&owner, [&](const R &r) { got = r; });
    waitUntil([&] { return got.has_value(); }, 8000);
    return got;
}

// Returns the full path of the new file. The QFile destructor closes the file on return, so the
// bytes are on disk before a caller uploads or measures it. The directory belongs to the caller
// and has to outlive each use of the path.
QString writeChatFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return f.fileName();
}

// A fixed local time that stands in for "now", so a record read without a usable timestamp can be
// compared exactly rather than within a tolerance.
const QDateTime kFixedNow(QDate(2024, 12, 14), QTime(10, 30));

} // namespace

// One fake server serves the whole run. What it has recorded and the replies queued on it are
// cleared before each test and each data row, so the exact request counts below start from zero.
class TstChatProtocol : public QObject {
    Q_OBJECT
    FakeChatServer server;

private Q_SLOTS:
    void initTestCase()
    {
        // The server has to be running before the chat address is pointed at it. If the start
        // fails, QVERIFY leaves this function and Qt Test runs none of the tests.
        isolateEnvironment();
        QVERIFY(server.start());
        server.useAsChatServer();
        castChatServer(server);
        // messagesFromJson falls back to this clock when a record has no readable timestamp, and
        // messageRecords compares that fallback with kFixedNow to the millisecond.
        setChatClock([] { return kFixedNow; });
    }
    void cleanupTestCase() { setChatClock({}); }
    void init()
    {
        // Checks such as "exactly one request" and "no upload at all" depend on empty records. A
        // queued reply left over by a failed row would otherwise answer the first call of the next
        // one.
        server.clearRecords();
        server.clearReplies();
    }

    // The chat server speaks plain http and ws by default; where the setting
    // gives https, the REST calls go over https and the socket over wss.
    void addressesFollowTheSettingsScheme_data()
    {
        // The user id in these rows is 98+7. A bare plus in a query is commonly read back as a
        // space, so it has to travel as %2B, on the REST address and on the socket address alike.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("socket");
        QTest::newRow("plain") << "http://chat.example:3008" << "http://chat.example:3008/my_chats?userId=98%2B7"
                               << "ws://chat.example:3008/?userId=98%2B7";
        // The trailing slash of the setting must not double up with the slash that starts the
        // path.
        QTest::newRow("secure") << "https://chat.example:3008/" << "https://chat.example:3008/my_chats?userId=98%2B7"
                                << "wss://chat.example:3008/?userId=98%2B7";
        // An upper case scheme still counts as https, so the socket gets wss. With no port in the
        // setting, none is written into either address.
        QTest::newRow("secure, default port") << "HTTPS://chat.example" << "https://chat.example/my_chats?userId=98%2B7"
                                              << "wss://chat.example/?userId=98%2B7";
    }
    void addressesFollowTheSettingsScheme()
    {
        QFETCH(QString, setting);
        QFETCH(QString, rest);
        QFETCH(QString, socket);
        // The setting is put back before the first comparison. A failing QCOMPARE returns from the
        // function at once and would leave the later tests talking to the example host.
        const QString before = Settings::instance().values().chatUrl;
        Settings::instance().mutableValues().chatUrl = setting;
        const QUrl restUrl = ChatService::address(QStringLiteral("/my_chats"), {{QStringLiteral("userId"), QStringLiteral("98+7")}});
        Settings::instance().mutableValues().chatUrl = before;
        QCOMPARE(restUrl.toString(QUrl::FullyEncoded), rest);
        // addressFor takes the base address as an argument, so it is not affected by the setting
        // having been restored already.
        QCOMPARE(ChatSocketService::addressFor(setting, QStringLiteral("98+7")).toString(QUrl::FullyEncoded), socket);
    }

    // Each operation: its method, path, encoded query, content type and exact body.
    void requestsOnTheWire_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");
        // The id 98 76&x needs its space as %20 and its ampersand as %26. Unencoded, the ampersand
        // would end userId after "98 76" and start a second parameter named x.
        QTest::newRow("chat list, the id encoded") << "list" << "GET" << "/my_chats" << "userId=98%2076%26x" << QByteArray();
        // An unencoded # would begin the fragment and cut the chat id down to "g", so it has to
        // appear as %23 in the query.
        QTest::newRow("history, the id encoded") << "history" << "GET" << "/history" << "type=group&chatId=g%231%26b" << QByteArray();
        // The body is compared byte for byte, so the order of the keys counts. QJsonObject writes
        // its keys sorted, which would put chatId first and fail this row. The quotes inside the
        // new text must come out escaped.
        QTest::newRow("edit") << "edit" << "PUT" << "/edit_message" << ""
                              << QByteArray("{\"messageId\":\"m1\",\"newText\":\"Slab \\\"8\\\" done\",\"chatType\":\"p2p\",\"chatId\":\"p2p-rahul\"}");
        QTest::newRow("delete") << "delete" << "DELETE" << "/delete_message" << ""
                                << QByteArray(R"({"messageId":"m1","chatType":"p2p","chatId":"p2p-rahul"})");
        // Inside a JSON body the id stays as it is: percent encoding belongs to the query alone.
        QTest::newRow("mark read") << "read" << "POST" << "/mark_read" << ""
                                   << QByteArray(R"({"userId":"98 76&x","chatType":"group","chatId":"g-site"})");
    }
    void requestsOnTheWire()
    {
        QFETCH(QString, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        const QString user = QStringLiteral("98 76&x");
        QObject owner;
        bool answered = false;
        if (op == QLatin1String("list"))
            ChatService::getChatList(user, &owner, [&](const auto &) { answered = true; });
        else if (op == QLatin1String("history"))
            ChatService::getChatHistory(QStringLiteral("group"), QStringLiteral("g#1&b"), &owner, [&](const auto &) { answered = true; });
        else if (op == QLatin1String("edit"))
            ChatService::editMessage(QStringLiteral("m1"), QStringLiteral("Slab \"8\" done"), QStringLiteral("p2p"), QStringLiteral("p2p-rahul"),
                                     &owner, [&](const auto &) { answered = true; });
        else if (op == QLatin1String("delete"))
            ChatService::deleteMessage(QStringLiteral("m1"), QStringLiteral("p2p"), QStringLiteral("p2p-rahul"), &owner,
                                       [&](const auto &) { answered = true; });
        else
            ChatService::markChatAsRead(user, QStringLiteral("group"), QStringLiteral("g-site"));
        // The calls return before anything is sent. The request has to be on the server's record
        // before last() can be read.
        QVERIFY(server.waitForRequests(path));
        const auto req = server.last(path);
        QCOMPARE(req.method, method);
        QCOMPARE(req.query, query);
        // The JSON content type is expected on the two GET calls as well, although their body is
        // empty.
        QCOMPARE(req.header("content-type"), QByteArray("application/json"));
        QCOMPARE(req.body, body);
        // The chat calls carry no authorization header, and no text with device_ gets into a body.
        QVERIFY(req.header("authorization").isEmpty());
        QVERIFY(!req.body.contains("device_"));
        // markChatAsRead is called without a callback, so there is no answer to wait for. In the
        // other rows the callback writes to a local, and waiting here lets it run while that local
        // still exists.
        if (op != QLatin1String("read"))
            QVERIFY(waitUntil([&] { return answered; }));
        // One call makes one request: no retry and no follow-up call.
        QCOMPARE(server.requests().size(), 1);
    }

    void listAndHistoryAnswers()
    {
        // Unread count and message are set before the list is asked for, because the tile fields
        // checked below are filled from them.
        server.setUnread(kAsha, QStringLiteral("p2p-rahul"), 2);
        server.addMessage(chatMessage(QStringLiteral("p2p-rahul"), kRahul, QStringLiteral("Pour at 4?"),
                                      QDateTime(QDate(2024, 12, 13), QTime(16, 5))));
        auto list = awaitChatCall<Result<QList<ChatListItem>>>([](QObject *o, auto done) { ChatService::getChatList(kAsha, o, done); });
        QVERIFY(list && list->ok());
        QCOMPARE(list->value().size(), 2);
        const ChatListItem &rahul = list->value().at(0);
        QCOMPARE(rahul.name, QStringLiteral("Rahul Mehta"));
        // An absent id turns into an empty string here, so the comparison fails with a readable
        // message instead of reading an empty optional.
        QCOMPARE(rahul.otherUserId.value_or(QString()), kRahul);
        QCOMPARE(rahul.unreadCount, 2);
        QCOMPARE(rahul.lastMessage, QStringLiteral("Pour at 4?"));
        QCOMPARE(rahul.lastMessageTime.value_or(QDateTime()), QDateTime(QDate(2024, 12, 13), QTime(16, 5)));
        QCOMPARE(list->value().at(1).type, QStringLiteral("group"));

        auto history = awaitChatCall<Result<QList<ServerMessage>>>(
            [](QObject *o, auto done) { ChatService::getChatHistory(QStringLiteral("p2p"), QStringLiteral("p2p-rahul"), o, done); });
        QVERIFY(history && history->ok());
        // The history runs from oldest to newest, so the message just added is the last one.
        QCOMPARE(history->value().last().content, QStringLiteral("Pour at 4?"));
        QCOMPARE(history->value().last().senderName, QStringLiteral("Rahul Mehta"));
    }

    void failuresRaiseTheirMessages_data()
    {
        // `error` holds the start of the expected text, not all of it: "unreadable" may be
        // followed by the parser's own details.
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("list 500") << "/my_chats" << FakeBackend::json("{}", 500) << "Failed to load chat list: 500";
        QTest::newRow("history 404") << "/history" << FakeBackend::json("[]", 404) << "Failed to load history: 404";
        // Status 200 is not enough. The top level has to be an array, and an object that merely
        // contains a list is an error of its own kind.
        QTest::newRow("list that is an object") << "/my_chats" << FakeBackend::json("{\"chats\":[]}") << "the answer is not a JSON list";
        QTest::newRow("history that is not JSON") << "/history" << FakeBackend::json("<html>") << "unreadable";
    }
    void failuresRaiseTheirMessages()
    {
        QFETCH(QString, path);
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, error);
        server.onNext(path, reply);
        QString got;
        bool done = false;
        QObject owner;
        // The generic lambda serves both calls, whose results hold different list types. A success
        // is written down as "ok", which matches none of the expected prefixes and so fails the
        // row.
        auto onDone = [&](const auto &r) {
            done = true;
            got = r.ok() ? QStringLiteral("ok") : r.error();
        };
        if (path == QLatin1String("/my_chats"))
            ChatService::getChatList(kAsha, &owner, onDone);
        else
            ChatService::getChatHistory(QStringLiteral("p2p"), QStringLiteral("p2p-rahul"), &owner, onDone);
        QVERIFY(waitUntil([&] { return done; }));
        QVERIFY2(got.startsWith(error), qPrintable(got));
    }

    void uploadParts_data()
    {
        // The type comes from the file's extension in any letter case. A name without a dot, and
        // one whose last extension is not known (txt in "site.v2 notes.txt"), go out as
        // application/octet-stream.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::newRow("photo.JPG") << "photo.JPG" << "image/jpeg";
        QTest::newRow("scan.bmp") << "scan.bmp" << "image/bmp";
        QTest::newRow("report.PDF") << "report.PDF" << "application/pdf";
        QTest::newRow("plan.webp") << "plan.webp" << "image/webp";
        QTest::newRow("README") << "README" << "application/octet-stream";
        QTest::newRow("site.v2 notes.txt") << "site.v2 notes.txt" << "application/octet-stream";
    }
    void uploadParts()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QTemporaryDir dir;
        const QString path = writeChatFile(dir, file, "bytes of " + file.toUtf8());
        // There are three layers to unwrap: the outer optional is empty on a timeout, the Result
        // holds an error when the call itself failed, and the inner optional is empty when the
        // server refused the file.
        auto got = awaitChatCall<Result<std::optional<ChatService::UploadResult>>>(
            [&](QObject *o, auto done) { ChatService::uploadFile(path, kAsha, o, done); });
        QVERIFY(got && got->ok() && got->value().has_value());
        const auto req = server.last(QStringLiteral("/upload"));
        QCOMPARE(req.method, QStringLiteral("POST"));
        // The order of the parts is fixed: userId as a plain field first, then the file with its
        // name and type.
        QCOMPARE(req.parts.size(), 2);
        QCOMPARE(req.parts[0].name, QStringLiteral("userId"));
        QVERIFY(!req.parts[0].isFile());
        QCOMPARE(req.parts[0].data, kAsha.toUtf8());
        QCOMPARE(req.parts[1].name, QStringLiteral("file"));
        QCOMPARE(req.parts[1].fileName, file);
        QCOMPARE(req.parts[1].contentType, type);
        QCOMPARE(req.parts[1].data, "bytes of " + file.toUtf8());
        QCOMPARE(got->value()->fileName, file);
        QCOMPARE(got->value()->fileType, type);
        QVERIFY(got->value()->fileUrl.startsWith(server.baseUrl() + QStringLiteral("/uploads/")));
    }

    // Only 200 with `success` the boolean true counts.
    void refusalsGiveNothing_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<bool>("accepted");
        // The name is null and the type is left out, to show that an accepted upload needs neither
        // of them.
        QTest::newRow("success true") << FakeBackend::json("{\"success\":true,\"fileUrl\":\"http://x/a.png\",\"fileName\":null}") << true;
        QTest::newRow("success as text") << FakeBackend::json("{\"success\":\"true\",\"fileUrl\":\"http://x/a.png\"}") << false;
        QTest::newRow("success 1") << FakeBackend::json(R"({"success":1})") << false;
        QTest::newRow("201") << FakeBackend::json(R"({"success":true})", 201) << false;
        QTest::newRow("500") << FakeBackend::json(R"({"success":true})", 500) << false;
        QTest::newRow("an array") << FakeBackend::json(R"([{"success":true}])") << false;
    }
    void refusalsGiveNothing()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString path = writeChatFile(dir, QStringLiteral("a.png"), "png");
        // Each call below takes the reply queued for its own path, so one row checks upload, edit
        // and delete against the same answer.
        for (const QString &p : {QStringLiteral("/upload"), QStringLiteral("/edit_message"), QStringLiteral("/delete_message")})
            server.onNext(p, reply);
        auto up = awaitChatCall<Result<std::optional<ChatService::UploadResult>>>(
            [&](QObject *o, auto done) { ChatService::uploadFile(path, kAsha, o, done); });
        // A refusal is a successful call without a value, not an error. For edit and delete it is
        // the value false. Errors are left for calls that got no answer, as the next test shows.
        QVERIFY(up && up->ok());
        QCOMPARE(up->value().has_value(), accepted);
        if (accepted) {
            QCOMPARE(up->value()->fileUrl, QStringLiteral("http://x/a.png"));
            QCOMPARE(up->value()->fileName, QString()); // null reads as empty
            QCOMPARE(up->value()->fileType, QString()); // absent reads as empty
        }
        auto edit = awaitChatCall<Result<bool>>([](QObject *o, auto done) {
            ChatService::editMessage(QStringLiteral("m1"), QStringLiteral("x"), QStringLiteral("p2p"), QStringLiteral("p2p-rahul"), o, done);
        });
        QVERIFY(edit && edit->ok());
        QCOMPARE(edit->value(), accepted);
        auto del = awaitChatCall<Result<bool>>([](QObject *o, auto done) {
            ChatService::deleteMessage(QStringLiteral("m1"), QStringLiteral("p2p"), QStringLiteral("p2p-rahul"), o, done);
        });
        QVERIFY(del && del->ok());
        QCOMPARE(del->value(), accepted);
    }

    void unreachableServerAndMissingFileFail()
    {
        // The file is never written, so the upload must fail before a request goes out: the server
        // counts none.
        QTemporaryDir dir;
        auto missing = awaitChatCall<Result<std::optional<ChatService::UploadResult>>>(
            [&](QObject *o, auto done) { ChatService::uploadFile(dir.filePath(QStringLiteral("gone.png")), kAsha, o, done); });
        QVERIFY(missing && !missing->ok());
        QCOMPARE(server.count(QStringLiteral("/upload")), 0);

        // Nobody listens on this port, so the connection fails. Here edit must give an error and
        // not false, which would mean that a server had said no.
        Settings::instance().mutableValues().chatUrl = QStringLiteral("http://127.0.0.1:") + QString::number(unusedLoopbackPort());
        auto list = awaitChatCall<Result<QList<ChatListItem>>>([](QObject *o, auto done) { ChatService::getChatList(kAsha, o, done); });
        auto edit = awaitChatCall<Result<bool>>([](QObject *o, auto done) {
            ChatService::editMessage(QStringLiteral("m1"), QStringLiteral("x"), QStringLiteral("p2p"), QStringLiteral("c"), o, done);
        });
        // Back to the fake server before the checks, since a failing check would return and leave
        // the dead address in the settings.
        server.useAsChatServer();
        QVERIFY(list && !list->ok());
        QVERIFY(edit && !edit->ok());
    }

    void answerForAGoneOwnerIsDropped()
    {
        // The 100 ms delay makes sure the answer comes after the inner block has ended and its
        // owner is gone.
        server.onNext(QStringLiteral("/my_chats"), [] { auto r = FakeBackend::json("[]"); r.delayMs = 100; return r; }());
        bool called = false;
        {
            QObject owner;
            ChatService::getChatList(kAsha, &owner, [&](const auto &) { called = true; });
        }
        // The request still reaches the server, so it is the answer that gets dropped. Without
        // this check, an unsent request would pass the test too.
        QVERIFY(server.waitForRequests(QStringLiteral("/my_chats")));
        // 250 ms is well past the delay of 100 ms, so the answer has had time to arrive.
        QTest::qWait(250);
        QVERIFY(!called);
    }

    void chatListRecords_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("otherUserId"); // "-" = absent
        QTest::addColumn<QDateTime>("time");       // invalid = absent
        const QDateTime t(QDate(2024, 12, 13), QTime(9, 5));
        QTest::newRow("no type, no count") << QByteArray(R"({"id":"c1","name":"Rahul"})") << "p2p" << 0 << "-" << QDateTime();
        QTest::newRow("count as text abc") << QByteArray(R"({"id":"c1","type":"group","unread_count":"abc"})") << "group" << 0 << "-" << QDateTime();
        // A numeric other_user_id is read as the text "98123", since user ids are handled as
        // strings.
        QTest::newRow("count as number 3") << QByteArray(R"({"id":7,"unread_count":3,"other_user_id":98123})") << "p2p" << 3 << "98123" << QDateTime();
        // Digits sent as text count as a number, while "abc" in the row above falls back to 0. The
        // time has no zone and is read as local time.
        QTest::newRow("count as text 4") << QByteArray(R"({"unread_count":"4","last_message_time":"2024-12-13T09:05:00"})") << "p2p" << 4 << "-" << t;
        QTest::newRow("nulls") << QByteArray(R"({"type":null,"unread_count":null,"other_user_id":null,"last_message_time":null})") << "p2p" << 0 << "-" << QDateTime();
        QTest::newRow("time not a date") << QByteArray(R"({"last_message_time":"yesterday"})") << "p2p" << 0 << "-" << QDateTime();
    }
    void chatListRecords()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, type);
        QFETCH(int, unread);
        QFETCH(QString, otherUserId);
        QFETCH(QDateTime, time);
        // The parser takes a whole list, so the single record gets its brackets here.
        const auto list = chatListFromJson("[" + json + "]");
        QVERIFY2(list.ok(), qPrintable(list.error()));
        const ChatListItem &c = list.value().first();
        QCOMPARE(c.type, type);
        QCOMPARE(c.unreadCount, unread);
        QCOMPARE(c.otherUserId.value_or(QStringLiteral("-")), otherUserId);
        QCOMPARE(c.lastMessageTime.value_or(QDateTime()), time);
    }

    void messageRecords_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("timestamp");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("attachment");
        const QDateTime t(QDate(2024, 12, 13), QTime(16, 5, 30));
        QTest::newRow("no timestamp: read time") << QByteArray(R"({"id":"m1"})") << kFixedNow << false << false;
        QTest::newRow("timestamp soon: read time") << QByteArray(R"({"timestamp":"soon"})") << kFixedNow << false << false;
        QTest::newRow("iso timestamp") << QByteArray(R"({"timestamp":"2024-12-13T16:05:30.000"})") << t << false << false;
        // Only the boolean true marks a message as edited. The text "true" and the number 1 do
        // not, which is stricter than the reading of unread_count above.
        QTest::newRow("edited as text true") << QByteArray(R"({"isEdited":"true"})") << kFixedNow << false << false;
        QTest::newRow("edited as boolean") << QByteArray(R"({"isEdited":true})") << kFixedNow << true << false;
        QTest::newRow("edited 1") << QByteArray(R"({"isEdited":1})") << kFixedNow << false << false;
        // The file address alone decides whether there is an attachment. A name without an address
        // gives none.
        QTest::newRow("empty file address, a name") << QByteArray(R"({"fileUrl":"","attachmentName":"a.pdf"})") << kFixedNow << false << false;
        QTest::newRow("file address") << QByteArray("{\"fileUrl\":\"http://h/u/a.pdf\"}") << kFixedNow << false << true;
    }
    void messageRecords()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, timestamp);
        QFETCH(bool, edited);
        QFETCH(bool, attachment);
        const auto list = messagesFromJson("[" + json + "]");
        QVERIFY2(list.ok(), qPrintable(list.error()));
        const ServerMessage &m = list.value().first();
        QCOMPARE(m.timestamp, timestamp);
        QCOMPARE(m.isEdited, edited);
        QCOMPARE(m.hasAttachment(), attachment);
    }

    void attachmentRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<QString>("fileType");
        // Below 1024 the size is shown as whole bytes, from there on with two decimals: 1536 /
        // 1024 gives 1.50 KB.
        QTest::newRow("1023 B") << "site.PNG" << qint64(1023) << "1023 B" << "image";
        QTest::newRow("1024 B") << "clip.MP4" << qint64(1024) << "1.00 KB" << "video";
        QTest::newRow("1536 B") << "notes" << qint64(1536) << "1.50 KB" << "file";
        // The unit is chosen before rounding. 1048575 is one byte short of a megabyte, so it stays
        // in KB, where 1023.999 rounds to 1024.00. The name shows that bmp counts as a plain file
        // here, although uploads send it as image/bmp.
        QTest::newRow("1048575 B") << "a.bmp" << qint64(1048575) << "1024.00 KB" << "file";
        // A name without a dot is taken as its own extension, so "gif" alone is an image while
        // "notes" is a plain file.
        QTest::newRow("1048576 B") << "gif" << qint64(1048576) << "1.00 MB" << "image";
        QTest::newRow("0 B") << "plan.pdf" << qint64(0) << "0 B" << "file";
    }
    void attachmentRules()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, sizeText);
        QFETCH(QString, fileType);
        ChatAttachment a{QStringLiteral("/tmp/") + name, name, size};
        QCOMPARE(a.formattedSize(), sizeText);
        QCOMPARE(AttachmentService::getFileType(name), fileType);
        QCOMPARE(a.isImage(), fileType == QLatin1String("image"));
        QCOMPARE(a.isVideo(), fileType == QLatin1String("video"));
    }

    void pickingFiles()
    {
        QTemporaryDir dir;
        const QString photo = writeChatFile(dir, QStringLiteral("slab 8.jpg"), QByteArray(2048, 'x'));
        // Never written to disk. A picked path that does not exist stays in the result, with size
        // 0.
        const QString gone = dir.filePath(QStringLiteral("gone.pdf"));
        QWidget parent;
        QList<ChatAttachment> got;
        bool answered = false;
        // The answer has to be queued before the pick, because the picker takes it in place of a
        // person's choice.
        ui::FilePicker::queueAnswer({photo, gone});
        AttachmentService::pickDocuments(&parent, [&](const QList<ChatAttachment> &a) { got = a; answered = true; });
        QVERIFY(waitUntil([&] { return answered; }));
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[0].name, QStringLiteral("slab 8.jpg")); // the path's last segment, not the whole path
        QCOMPARE(got[0].path, photo);
        QCOMPARE(got[0].size, qint64(2048));
        QCOMPARE(got[1].name, QStringLiteral("gone.pdf"));
        QCOMPARE(got[1].size, qint64(0));

        // Without this reset the next wait would end at once on the first pick's answer. `got`
        // still holds two files, so finding it empty proves that the callback ran for an empty
        // choice as well.
        answered = false;
        ui::FilePicker::queueAnswer({});
        AttachmentService::pickFromGallery(&parent, [&](const QList<ChatAttachment> &a) { got = a; answered = true; });
        QVERIFY(waitUntil([&] { return answered; }));
        QVERIFY(got.isEmpty());
        // The backslash counts as a separator on every platform, so the name is site.png and not
        // the whole path.
        QCOMPARE(AttachmentService::attachmentsOf({QStringLiteral("C:\\Users\\asha\\site.png")}).first().name, QStringLiteral("site.png"));
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so its moc output is included here, after
// the declaration.
ORVANE_TEST_MAIN(TstChatProtocol)
#include "tst_chatprotocol.moc"
