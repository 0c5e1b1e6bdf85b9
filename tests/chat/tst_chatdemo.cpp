// The demo backend's chat server, the real process with its fixture files:
// what a person sees there, driven through the client's own chat services.

#include "TestMain.h"
#include "DemoBackendProcess.h"
#include "ChatTestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/chat/Chat.h"
#include "modules/chat/AttachmentViews.h"
#include "modules/chat/ChatUI.h"
#include "modules/chat/MessageListView.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/Projects.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "modules/chat/ChatService.h"
#include "net/ChatSocketService.h"
#include "net/NetworkHandler.h"

#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace orvane::projects { void registerModule(); }

using namespace orvane;
using namespace orvane::chat;
using namespace orvane::testing;

namespace {

// Turns a callback call into a waiting one: starts it, then waits up to eight seconds for the
// result. An empty optional means that no answer came, which callers check apart from an answer
// reporting failure. R is named by the caller, because it can't be deduced from the lambda.
template <class R, class Call>
std::optional<R> awaitDemoCall(Call call)
{
    std::optional<R> got;
    QObject owner;
    call(&owner, [&](const R &r) { got = r; });
    waitUntil([&] { return got.has_value(); }, 8000);
    return got;
}

// A failed or late call looks like an empty list here, so callers notice it as a wrong size or a
// missing chat.
QList<ChatListItem> demoChatsOf(const QString &user)
{
    auto r = awaitDemoCall<Result<QList<ChatListItem>>>([&](QObject *o, auto done) { ChatService::getChatList(user, o, done); });
    return r && r->ok() ? r->value() : QList<ChatListItem>{};
}

// A copy: the lists these tests look into are often temporaries.
std::optional<ChatListItem> chatNamed(const QList<ChatListItem> &list, const QString &name)
{
    // The first chat of that name wins. No match gives an empty optional, not an error.
    for (const ChatListItem &c : list)
        if (c.name == name)
            return c;
    return std::nullopt;
}

// On a timeout a default response is returned instead of waiting on, and the callers' comparison
// with status 200 reports it.
HttpResponse getDemo(const QUrl &url)
{
    std::optional<HttpResponse> got;
    QObject owner;
    apiNetworkHandler().getJson(url, &owner, [&](const HttpResponse &r) { got = r; });
    waitUntil([&] { return got.has_value(); }, 8000);
    return got.value_or(HttpResponse{});
}

// The JSON goes out exactly as given. Waiting and timeout work as in getDemo().
HttpResponse postDemo(const QUrl &url, const QByteArray &json)
{
    std::optional<HttpResponse> got;
    QObject owner;
    apiNetworkHandler().sendJson("POST", url, json, &owner, [&](const HttpResponse &r) { got = r; });
    waitUntil([&] { return got.has_value(); }, 8000);
    return got.value_or(HttpResponse{});
}

} // namespace

// Qt Test runs the slots in the order they are declared, and all but the last share one demo
// process whose chats keep changing. The exact fixture counts are therefore checked first, and
// later tests compare with a count taken beforehand or use a lower bound. The restart test brings
// its own process.
class TstChatDemo : public QObject {
    Q_OBJECT
    DemoBackendProcess demo{QStringLiteral(ORVANE_DEMO_BACKEND),
                            qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures")};

private Q_SLOTS:
    void initTestCase()
    {
        isolateEnvironment();
        QVERIFY2(demo.start(), demo.output().constData());
        // The address is known only once the process has started. The chat calls below take no
        // address of their own, so this must be set before the first of them.
        Settings::instance().mutableValues().chatUrl = demo.chatUrl();
    }

    void listHistoryAndFiles()
    {
        const QList<ChatListItem> chats = demoChatsOf(kAsha);
        QCOMPARE(chats.size(), 4);
        const std::optional<ChatListItem> rahul = chatNamed(chats, QStringLiteral("Rahul Mehta"));
        QVERIFY(rahul);
        QCOMPARE(rahul->type, QStringLiteral("p2p"));
        // Holds only while nobody has written to Asha in this chat, which is why this test comes
        // before those that send.
        QCOMPARE(rahul->unreadCount, 2);
        QCOMPARE(rahul->otherUserId.value_or(QString()), kRahul);
        QVERIFY(chatNamed(chats, QStringLiteral("Priya Nair")));
        QCOMPARE(chatNamed(chats, QStringLiteral("Skyline Heights – Site team")).value_or(ChatListItem{}).type, QStringLiteral("group"));
        QVERIFY(chatNamed(chats, QStringLiteral("Green Acres accounts")));

        auto history = awaitDemoCall<Result<QList<ServerMessage>>>(
            [&](QObject *o, auto done) { ChatService::getChatHistory(QStringLiteral("p2p"), rahul->id, o, done); });
        QVERIFY(history && history->ok());
        const QList<ServerMessage> msgs = history->value();
        QVERIFY(msgs.size() >= 7);
        // The first message is dated yesterday, counted from the day of the run, so the fixture
        // dates must move along with the calendar.
        QCOMPARE(msgs.first().timestamp.date(), QDate::currentDate().addDays(-1));
        int edited = 0, replies = 0;
        QStringList files;
        for (const ServerMessage &m : msgs) {
            // Flags are added as 0 or 1, which makes these sums the number of edited messages and
            // of replies.
            edited += m.isEdited;
            replies += m.replyToText.has_value();
            if (m.hasAttachment())
                files << m.attachmentName.value_or(QString());
        }
        QVERIFY(edited >= 1);
        QVERIFY(replies >= 1);
        QCOMPARE(files, (QStringList{"slab8-checklist.pdf", "slab8-pour.png"}));
        for (const ServerMessage &m : msgs) {
            // An absent name never equals the text, so messages without an attachment are skipped
            // before the address is dereferenced.
            if (m.attachmentName == QStringLiteral("slab8-pour.png")) {
                QVERIFY(m.fileUrl->startsWith(demo.chatUrl() + QStringLiteral("/uploads/")));
                const HttpResponse png = getDemo(QUrl(*m.fileUrl));
                QCOMPARE(png.status, 200);
                // Decoding the body shows that real picture bytes came back, which status 200
                // alone would not.
                QVERIFY(!QImage::fromData(png.body).isNull());
            }
        }
    }

    // Two people on the demo server: a group message reaches the other, an
    // upload is served back, the sender edits and deletes, a read mark clears the badge.
    void relayUploadEditDeleteRead()
    {
        // Two separate service objects instead of the shared instance, so that two people can be
        // online within one test process.
        ChatSocketService asha, priya;
        asha.connect(kAsha);
        priya.connect(kPriya);
        QSignalSpy ashaGot(&asha, &ChatSocketService::messageStream);
        QSignalSpy priyaGot(&priya, &ChatSocketService::messageStream);
        QVERIFY(waitUntil([&] { return asha.isOpen() && priya.isOpen(); }));

        QTemporaryDir dir;
        // The capital extension is on purpose: the upload must still be typed as image/png below.
        QFile f(dir.filePath(QStringLiteral("level-check.PNG")));
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QVERIFY(f.open(QIODevice::WriteOnly) && img.save(&f, "PNG"));
        // Closing writes out buffered data before the upload reads the file by its name.
        f.close();
        auto up = awaitDemoCall<Result<std::optional<ChatService::UploadResult>>>(
            [&](QObject *o, auto done) { ChatService::uploadFile(f.fileName(), kAsha, o, done); });
        // Three layers are checked in turn: an answer came, it was no failure, and it holds an
        // upload.
        QVERIFY(up && up->ok() && up->value());
        QCOMPARE(up->value()->fileType, QStringLiteral("image/png"));
        QCOMPARE(getDemo(QUrl(up->value()->fileUrl)).status, 200);

        ChatFrame frame = textFrame(QStringLiteral("g-skyline-site"), QStringLiteral("Level check done"), kAsha, QStringLiteral("Asha Patil"));
        frame.attachmentName = up->value()->fileName;
        frame.attachmentType = up->value()->fileType;
        frame.fileUrl = up->value()->fileUrl;
        asha.sendGroup(frame);
        // Exactly one message each: the group relay goes to the other member and also back to the
        // sender.
        QVERIFY(waitUntil([&] { return priyaGot.count() == 1 && ashaGot.count() == 1; }));
        const QJsonObject relayed = priyaGot.at(0).at(0).toJsonObject();
        QCOMPARE(relayed.value("content").toString(), QStringLiteral("Level check done"));
        QCOMPARE(relayed.value("chatId").toString(), QStringLiteral("g-skyline-site"));
        QCOMPARE(relayed.value("fileUrl").toString(), up->value()->fileUrl);
        // The id is given by the server and not set in the frame; the edit and the deletion
        // further down need it.
        const QString id = relayed.value("id").toString();
        QVERIFY(!id.isEmpty());
        QCOMPARE(ashaGot.at(0).at(0).toJsonObject().value("id").toString(), id); // the sender's echo

        auto edit = awaitDemoCall<Result<bool>>([&](QObject *o, auto done) {
            ChatService::editMessage(id, QStringLiteral("Level check done, all good"), QStringLiteral("group"), QStringLiteral("g-skyline-site"), o, done);
        });
        QVERIFY(edit && edit->ok() && edit->value());
        // Deleting an id the server does not know is a successful call that answers false, so ok()
        // alone does not prove that something was deleted.
        auto unknown = awaitDemoCall<Result<bool>>([&](QObject *o, auto done) {
            ChatService::deleteMessage(QStringLiteral("1734000000000-9876543210"), QStringLiteral("group"), QStringLiteral("g-skyline-site"), o, done);
        });
        QVERIFY(unknown && unknown->ok() && !unknown->value());
        // Read between the edit and the deletion, the one moment when the last message of the
        // group is the edited one.
        auto history = awaitDemoCall<Result<QList<ServerMessage>>>(
            [&](QObject *o, auto done) { ChatService::getChatHistory(QStringLiteral("group"), QStringLiteral("g-skyline-site"), o, done); });
        QVERIFY(history && history->ok());
        QCOMPARE(history->value().last().content, QStringLiteral("Level check done, all good"));
        QVERIFY(history->value().last().isEdited);
        auto del = awaitDemoCall<Result<bool>>([&](QObject *o, auto done) {
            ChatService::deleteMessage(id, QStringLiteral("group"), QStringLiteral("g-skyline-site"), o, done);
        });
        QVERIFY(del && del->ok() && del->value());

        const std::optional<ChatListItem> site = chatNamed(demoChatsOf(kPriya), QStringLiteral("Skyline Heights – Site team"));
        QVERIFY(site);
        QVERIFY(site->unreadCount >= 1);
        // This call reports nothing back, so the only way to see its effect is to fetch Priya's
        // list again until the badge is zero.
        ChatService::markChatAsRead(kPriya, QStringLiteral("group"), QStringLiteral("g-skyline-site"));
        QVERIFY(waitUntil([&] {
            const auto list = demoChatsOf(kPriya);
            const std::optional<ChatListItem> s = chatNamed(list, QStringLiteral("Skyline Heights – Site team"));
            return s && s->unreadCount == 0;
        }));
    }

    // Rahul answers a message after two seconds; POST /demo/chat raises another chat's badge.
    void rahulAnswersAndInjection()
    {
        ChatSocketService asha;
        QSignalSpy got(&asha, &ChatSocketService::messageStream);
        asha.connect(kAsha);
        QVERIFY(waitUntil([&] { return asha.isOpen(); }));
        asha.sendP2P(textFrame(kRahul, QStringLiteral("Is the curing started?"), kAsha, QStringLiteral("Asha Patil")));
        // Messages are picked by sender, because Asha's own echo may be among them. Six seconds
        // leave room for the two-second delay of the answer.
        QVERIFY(waitUntil([&] {
            for (const QVariantList &args : got)
                if (args.at(0).toJsonObject().value("senderId").toString() == kRahul)
                    return true;
            return false;
        }, 6000));
        QJsonObject answer;
        for (const QVariantList &args : got)
            if (args.at(0).toJsonObject().value("senderId").toString() == kRahul)
                answer = args.at(0).toJsonObject();
        QCOMPARE(answer.value("content").toString(), QStringLiteral("Noted, will check on site."));
        QCOMPARE(answer.value("type").toString(), QStringLiteral("p2p"));

        const std::optional<ChatListItem> priyaBefore = chatNamed(demoChatsOf(kAsha), QStringLiteral("Priya Nair"));
        QVERIFY(priyaBefore);
        // The badge is compared with its value before the posts, so the check does not depend on
        // the number in the fixtures.
        const int before = priyaBefore->unreadCount;
        // The same message is posted once through each address. Both must reach the same chat
        // store, hence a badge higher by exactly 2.
        for (const QString &base : {demo.chatUrl(), demo.backendUrl()}) {
            const HttpResponse r = postDemo(QUrl(base + QStringLiteral("/demo/chat")),
                                            R"({"from":"9822334455","chatId":"c-asha-priya","content":"Delivery reached the gate."})");
            QCOMPARE(r.status, 200);
            QVERIFY(r.body.contains("\"id\""));
        }
        const std::optional<ChatListItem> priya = chatNamed(demoChatsOf(kAsha), QStringLiteral("Priya Nair"));
        QVERIFY(priya);
        QCOMPARE(priya->unreadCount, before + 2);
        QCOMPARE(priya->lastMessage, QStringLiteral("Delivery reached the gate."));
    }

    // A person's road with the program's own registrations: the project list's
    // chat button, Rahul's chat, a message sent and his answer arriving live, a
    // reply with a picture, an edit and a deletion, then a message of Priya's
    // raising her chat's badge.
    void walkFromTheProjectList()
    {
        ScreenHarness h(QSize(1200, 760));
        // Set after the harness is made, so the demo's addresses are the ones in force when the
        // screens start asking.
        Settings::instance().mutableValues().backendUrl = demo.backendUrl();
        Settings::instance().mutableValues().chatUrl = demo.chatUrl();
        projects::registerModule();
        chat::registerModule();
        // The signed-in person has to be in the preferences before the project list is created.
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("41"));
        Preferences::instance().setString(PrefKey::mobileNo, kAsha);
        Preferences::instance().setString(PrefKey::userName, QStringLiteral("Asha Patil"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        // Created through the registry from its argument struct, so the module's own registration
        // is tested along with the screen.
        auto *list = qobject_cast<projects::ProjectListScreenView *>(ui::ScreenRegistry::instance().create(projects::ProjectListArgs{}, {}));
        QVERIFY(list);
        h.show(list);
        QVERIFY(waitUntil([&] { return list->isLoaded() && list->chatShown(); }, 8000));
        auto *button = list->findChild<QPushButton *>(QStringLiteral("chatButton"));
        QVERIFY(button);
        QTest::qWait(300);
        screenshot(h.window(), QStringLiteral("chat-demo-01-project-list"));
        QTest::mouseClick(button, Qt::LeftButton);
        ChatUI *chatUi = nullptr;
        // The assignment inside the condition keeps the chat screen as soon as the navigator shows
        // one; until then the cast gives null and the wait goes on.
        QVERIFY(waitUntil([&] { return (chatUi = qobject_cast<ChatUI *>(ui::Navigator::instance().current())) != nullptr; }));
        QVERIFY(waitUntil([&] { return !chatUi->listLoading() && chatUi->chatList().size() == 4; }));
        QTest::qWait(200);
        screenshot(h.window(), QStringLiteral("chat-demo-02-chat-list"));

        int rahulRow = -1;
        for (int i = 0; i < chatUi->shownList().size(); ++i)
            if (chatUi->shownList().at(i).name == QLatin1String("Rahul Mehta"))
                rahulRow = i;
        QVERIFY(rahulRow >= 0);
        QVERIFY(chatUi->shownList().at(rahulRow).unreadCount >= 2); // 2 in the fixtures, more after the calls above
        QListView *v = chatUi->chatListView();
        // Item views take mouse events on their viewport, so the click goes there, at the middle
        // of the row's rectangle.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(rahulRow, 0)).center());
        QVERIFY(waitUntil([&] { return chatUi->selectedChat() && !chatUi->historyLoading() && chatUi->messages().size() >= 7; }));
        QCOMPARE(chatUi->chatList().at(rahulRow).unreadCount, 0);
        QTest::qWait(800); // the pictures of the history arrive
        screenshot(h.window(), QStringLiteral("chat-demo-03-rahul"));

        const int before = chatUi->messages().size();
        chatUi->messageField()->setFocus();
        QTest::keyClicks(chatUi->messageField(), QStringLiteral("Pour finished at 11. Start curing by 2."));
        QTest::keyClick(chatUi->messageField(), Qt::Key_Return);
        // Checked straight after the key press with no wait: the sent message must be shown at
        // once, before the server has answered.
        QCOMPARE(chatUi->messages().size(), before + 1);
        QVERIFY(waitUntil([&] {
            // Two more than before, not three: Asha's message and Rahul's answer. The echo of her
            // own message must not add a second copy.
            return chatUi->messages().size() == before + 2 && chatUi->messages().last().senderId == kRahul;
        }, 8000));
        QCOMPARE(chatUi->messages().last().content, QStringLiteral("Noted, will check on site."));
        QTest::qWait(400);
        screenshot(h.window(), QStringLiteral("chat-demo-04-answer"));

        // Reply to Rahul's answer, attach a picture, edit and delete messages of the history.
        chatUi->startReply(chatUi->messages().last());
        QTemporaryDir dir;
        QImage level(200, 120, QImage::Format_RGB32);
        level.fill(QColor(0xC8, 0x9B, 0x5A));
        const QString levelPath = dir.filePath(QStringLiteral("curing-start.png"));
        QVERIFY(level.save(levelPath));
        // The picker's answer is queued before the click that asks for it, so no person has to
        // choose a file.
        ui::FilePicker::queueAnswer({levelPath});
        QTest::mouseClick(chatUi->actionButton(QStringLiteral("image")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return chatUi->pendingAttachments().size() == 1; }));
        QTest::keyClicks(chatUi->messageField(), QStringLiteral("Curing started, photo attached."));
        QTest::keyClick(chatUi->messageField(), Qt::Key_Return);
        // The pending list empties and the last message has its attachment only after the upload
        // went through, hence the longer wait.
        QVERIFY(waitUntil([&] { return chatUi->pendingAttachments().isEmpty() && chatUi->messages().last().hasAttachment(); }, 8000));
        const ServerMessage sentPhoto = chatUi->messages().last();
        QCOMPARE(sentPhoto.replyToText.value_or(QString()), QStringLiteral("Noted, will check on site."));
        QVERIFY(sentPhoto.fileUrl->startsWith(demo.chatUrl() + QStringLiteral("/uploads/")));
        // The message can be in the list before its picture is; Ready means the view has loaded it
        // from the server as well.
        QVERIFY(waitUntil([&] { return chatUi->messageList()->imageState(*sentPhoto.fileUrl) == ServerAttachmentWidget::ImageState::Ready; }, 8000));

        // Copies, because the edit and the deletion change the list they are found in. An id still
        // empty after the loop means that the fixture message was not there.
        ServerMessage goAhead, checklistAsk;
        for (const ServerMessage &m : chatUi->messages()) {
            if (m.id == QLatin1String("h105"))
                goAhead = m;
            if (m.id == QLatin1String("h103"))
                checklistAsk = m;
        }
        QVERIFY(!goAhead.id.isEmpty() && !checklistAsk.id.isEmpty());
        chatUi->startEdit(goAhead);
        // The old text is selected first, so that typing replaces it instead of adding to it.
        chatUi->messageField()->selectAll();
        QTest::keyClicks(chatUi->messageField(), QStringLiteral("Thanks. Go ahead with the pour at 7:30 tomorrow."));
        QTest::keyClick(chatUi->messageField(), Qt::Key_Return);
        // Counted after the edit, so the deletion alone accounts for the drop by one.
        const int count = chatUi->messages().size();
        chatUi->deleteMessage(checklistAsk);
        QCOMPARE(chatUi->messages().size(), count - 1);
        QTest::qWait(600); // both answers are in: neither is undone
        QCOMPARE(chatUi->messages().size(), count - 1);
        bool editedShown = false;
        for (const ServerMessage &m : chatUi->messages())
            editedShown |= m.id == QLatin1String("h105") && m.isEdited && m.content.contains(QLatin1String("7:30"));
        QVERIFY(editedShown);
        // Fetched afresh from the server: the checks above saw only what the screen holds, these
        // see what was stored.
        auto history = awaitDemoCall<Result<QList<ServerMessage>>>(
            [&](QObject *o, auto done) { ChatService::getChatHistory(QStringLiteral("p2p"), QStringLiteral("c-asha-rahul"), o, done); });
        QVERIFY(history && history->ok());
        // One flag starts true and falls if the deleted id turns up, the other starts false and
        // rises on the edited one. An empty history would satisfy the first but fail the second.
        bool deletedGone = true, editedStored = false;
        for (const ServerMessage &m : history->value()) {
            deletedGone &= m.id != QLatin1String("h103");
            editedStored |= m.id == QLatin1String("h105") && m.isEdited;
        }
        QVERIFY(deletedGone);
        QVERIFY(editedStored);
        QTest::qWait(300);
        screenshot(h.window(), QStringLiteral("chat-demo-05-reply-photo-edit"));

        int priyaRow = -1;
        for (int i = 0; i < chatUi->shownList().size(); ++i)
            if (chatUi->shownList().at(i).name == QLatin1String("Priya Nair"))
                priyaRow = i;
        const int priyaUnread = chatUi->shownList().at(priyaRow).unreadCount;
        const HttpResponse r = postDemo(QUrl(demo.backendUrl() + QStringLiteral("/demo/chat")),
                                        R"({"from":"9822334455","chatId":"c-asha-priya","content":"Cement truck at the gate."})");
        QCOMPARE(r.status, 200);
        // The row is not looked up again, so Priya's chat has to keep its place in the list. No
        // reload is asked for; the badge must rise from the live message.
        QVERIFY(waitUntil([&] { return chatUi->shownList().at(priyaRow).unreadCount == priyaUnread + 1; }));
        QCOMPARE(chatUi->shownList().at(priyaRow).lastMessage, QStringLiteral("Cement truck at the gate."));
        QTest::qWait(200);
        screenshot(h.window(), QStringLiteral("chat-demo-06-badge"));
        ui::Navigator::instance().clear();
        // This walk used the process-wide socket service, which outlives the test and has to be
        // closed by hand, unlike the local ones above.
        ChatSocketService::instance().close();
    }

    // A client left open over a restart of the demo shows the messages of the
    // run before: the next run never hands out one of their ids again.
    void messageIdsOutliveARestart()
    {
        // Declared before the process, so it is destroyed after it: the directory is still there
        // for as long as the program may be running.
        QTemporaryDir data;
        DemoBackendProcess restarted{QStringLiteral(ORVANE_DEMO_BACKEND),
                                     qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures")};
        // Both runs get the same directory, which lets what the first one leaves there reach the
        // second.
        restarted.setDataDir(data.path());
        QStringList ids;
        for (int run = 0; run < 2; ++run) {
            QVERIFY2(restarted.start(), restarted.output().constData());
            for (int i = 0; i < 2; ++i) {
                // The address is asked for again on each post, because a restarted process need
                // not listen where the last one did.
                const HttpResponse r = postDemo(QUrl(restarted.chatUrl() + QStringLiteral("/demo/chat")),
                                                R"({"from":"9822334455","chatId":"c-asha-priya","content":"Cement truck at the gate."})");
                QCOMPARE(r.status, 200);
                ids << objectOf(QString::fromUtf8(r.body)).value(QStringLiteral("id")).toString();
            }
            restarted.stop();
        }
        // Two runs with two posts each give four ids. None may be empty, and the set, which drops
        // duplicates, must still hold four.
        QCOMPARE(ids.size(), 4);
        QVERIFY(!ids.contains(QString()));
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 4);
    }
};

ORVANE_TEST_MAIN(TstChatDemo)
#include "tst_chatdemo.moc"
