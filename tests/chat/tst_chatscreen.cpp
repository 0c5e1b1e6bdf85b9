// The chat screen driven as a person would, against the fake chat server:
// incoming frames, choosing a chat, sending, replies, attachments, edits and
// deletions, the display rules, and screenshots of the main states.

#include "TestMain.h"
#include "TcpRelay.h"
#include "ChatTestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/chat/AttachmentViews.h"
#include "modules/chat/ChatRules.h"
#include "modules/chat/ChatUI.h"
#include "modules/chat/MessageListView.h"
#include "net/ChatSocketService.h"
#include "ui/EmojiPanel.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QtMath>
#include <QtTest>

using namespace orvane;
using namespace orvane::chat;
using namespace orvane::testing;

namespace {

// These ids must match the chats that castChatServer sets up, since the tests find rows and check
// frames by them.
const QString kSite = QStringLiteral("g-site");
const QString kRahulChat = QStringLiteral("p2p-rahul");

// The file is closed, and so complete, when the function returns. The path stays valid as long as
// the caller's directory does.
QString writeScreenFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return f.fileName();
}

// Makes a real PNG, because the screen has to decode it to show a picture. QBuffer writes straight
// into `out`, so the bytes are there as soon as save returns.
QByteArray pngBytes(const QColor &c, QSize size = QSize(160, 100))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(c);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

// Searches the list as shown, after the search filter, because its positions are the rows of the
// list view. Gives -1 for a chat that is filtered out or unknown.
int indexOfChat(const ChatUI *ui, const QString &id)
{
    for (int i = 0; i < ui->shownList().size(); ++i)
        if (ui->shownList().at(i).id == id)
            return i;
    return -1;
}

// Clicks the middle of the chat's row through the viewport, as a mouse would. A failing QVERIFY in
// a helper leaves only the helper: the test is marked as failed but runs on.
void clickChat(ChatUI *ui, const QString &id)
{
    const int row = indexOfChat(ui, id);
    QVERIFY(row >= 0);
    QListView *v = ui->chatListView();
    const QRect r = v->visualRect(v->model()->index(row, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
}

// The text goes in at the cursor and adds to what the field already holds. Tests that want to
// replace it select everything first.
void typeMessage(ChatUI *ui, const QString &text)
{
    ui->messageField()->setFocus();
    QTest::keyClicks(ui->messageField(), text);
}

void pressEnter(ChatUI *ui) { QTest::keyClick(ui->messageField(), Qt::Key_Return); }

// Asha's frames without the status_active_chat ones. Choosing a chat sends two of those by itself,
// so counting all frames would not tell how many messages went out.
QList<QJsonObject> messageFramesOf(const FakeChatServer &s)
{
    QList<QJsonObject> out;
    for (const QString &f : s.framesFrom(kAsha)) {
        const QJsonObject o = objectOf(f);
        if (o.value("type").toString() != QLatin1String("status_active_chat"))
            out << o;
    }
    return out;
}

// Counts by content and not by id, so that one message shown twice under a local and a server id
// is noticed as well.
int timesShown(const ChatUI *ui, const QString &content)
{
    int n = 0;
    for (const ServerMessage &m : ui->messages())
        n += m.content == content ? 1 : 0;
    return n;
}

} // namespace

class TstChatScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;
    // Replaced for every screen, so chats, messages and request counts begin anew in each test,
    // while the window harness lasts for the whole run.
    std::unique_ptr<FakeChatServer> server;
    // The navigator removes the screen, not this class. The QPointer turns null when that happens,
    // which is how a test can see that the screen is really gone.
    QPointer<ChatUI> ui;

    // A fresh server, the signed-in user Asha, and the screen on the navigator.
    void openScreen(bool signedIn = true)
    {
        // The previous screen goes first, so it is not left running against a server that is
        // destroyed in the next line.
        ui::Navigator::instance().clear();
        server = std::make_unique<FakeChatServer>();
        QVERIFY(server->start());
        server->useAsChatServer();
        castChatServer(*server);
        // The unread count and the two messages are in place before the screen exists, because it
        // loads its list as soon as it is shown. The times are relative to now.
        server->setUnread(kAsha, kRahulChat, 2);
        server->addMessage(chatMessage(kRahulChat, kRahul, QStringLiteral("Pour at 4?"), QDateTime::currentDateTime().addSecs(-3600)));
        server->addMessage(chatMessage(kSite, kPriya, QStringLiteral("Steel arrives at 4:30"), QDateTime::currentDateTime().addSecs(-1800)));
        // Emptied even when nobody signs in, or the number stored by an earlier test would sign
        // the user in after all.
        Preferences::instance().clear();
        if (signedIn) {
            Preferences::instance().setString(PrefKey::mobileNo, kAsha);
            Preferences::instance().setString(PrefKey::userName, QStringLiteral("Asha Patil"));
        }
        // The socket service is a singleton that outlives the screens. Without closing it, the
        // connection of the previous test could be taken for the new one.
        ChatSocketService::instance().close();
        ui = new ChatUI;
        h->show(ui);
        if (signedIn) {
            // Waits for the list and for the open socket. Tests push frames right after this, and
            // a push needs a connection to go to.
            QVERIFY(waitUntil([&] { return !ui->listLoading() && ui->chatList().size() == 2; }));
            QVERIFY(server->waitForOpen(kAsha));
        }
    }
    void openChat(const QString &id)
    {
        // Done only when the chat is selected and its history has loaded. Checks on messages()
        // would otherwise race with the answer. Tests that need the loading phase itself call
        // clickChat instead.
        clickChat(ui, id);
        QVERIFY(waitUntil([&] { return ui->selectedChat() && ui->selectedChat()->id == id && !ui->historyLoading(); }));
    }

private Q_SLOTS:
    void initTestCase()
    {
        isolateEnvironment();
        h = std::make_unique<ScreenHarness>(QSize(1200, 760));
        SocketTimings t;
        // A second of the socket's timings lasts 20 ms here, so waits counted in seconds pass
        // fifty times faster.
        t.msPerSecond = 20;
        ChatSocketService::instance().setTimings(t);
        // With an empty base the socket follows the chat address in the settings, which each
        // openScreen points at its new server.
        ChatSocketService::instance().setServerBase(QString());
    }
    // Runs after a failed test too, so no screen is left over for the next one.
    void cleanup() { ui::Navigator::instance().clear(); }
    void cleanupTestCase()
    {
        ChatSocketService::instance().close();
        // The harness owns the window and is released here, after the socket is closed, instead of
        // together with the test object.
        h.reset();
    }

    void withoutMobileNothingIsAsked()
    {
        openScreen(false);
        // There is nothing to wait for when nothing should happen, so a fixed pause gives a wrong
        // request or connection time to show up.
        QTest::qWait(150);
        QCOMPARE(server->requests().size(), 0);
        QCOMPARE(server->connectionCount(), 0);
        QVERIFY(!ui->listLoading());
        QVERIFY(showsText(ui, QStringLiteral("No chats")));
        // Without a stored name the user is called "Me".
        QCOMPARE(ui->ownName(), QStringLiteral("Me"));
        screenshot(h->window(), QStringLiteral("chat-01-no-chats"));
    }

    void emptyStateAndList()
    {
        openScreen();
        QVERIFY(showsText(ui, QStringLiteral("Select a conversation to start chatting")));
        QVERIFY(showsText(ui, QStringLiteral("Recent")));
        QVERIFY(showsText(ui, QStringLiteral("Contacts")));
        QCOMPARE(server->last(QStringLiteral("/my_chats")).queryValue(QStringLiteral("userId")), kAsha);
        // The chat with Rahul comes first although the site's message is newer.
        QCOMPARE(ui->chatList().at(0).unreadCount, 2);
        screenshot(h->window(), QStringLiteral("chat-02-empty-state"));
    }

    // Frames: which ones show, which reload the list.
    void incomingFrames_data()
    {
        QTest::addColumn<QString>("open");   // chat open first ("" = none)
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("reloads");
        // The sender is Asha's own number. Her message was added to the screen when she sent it,
        // so taking the echo would show it twice.
        QTest::newRow("own echo ignored") << kRahulChat << R"({"type":"p2p","id":"e1","senderId":"9876543210","to":"9812345670","content":"x"})" << false << false;
        // With no chat open there is no place to add the message, so the list is fetched again to
        // bring the tile and its count up to date.
        QTest::newRow("nothing open: reload") << "" << R"({"type":"p2p","id":"e2","senderId":"9812345670","content":"x"})" << false << true;
        // The frame names no chat. It belongs to the open one because its sender is that chat's
        // otherUserId.
        QTest::newRow("p2p by otherUserId") << kRahulChat << R"({"type":"p2p","id":"e3","senderId":"9812345670","content":"On site"})" << true << false;
        // Another sender than the open chat's other user: the message must not appear there, and
        // the list reloads.
        QTest::newRow("p2p of someone else") << kRahulChat << R"({"type":"p2p","id":"e4","senderId":"9822334455","content":"x"})" << false << true;
        QTest::newRow("group by to") << kSite << R"({"type":"group","id":"e5","senderId":"9822334455","to":"g-site","content":"By to"})" << true << false;
        // Either key is enough for a group: `to` names something else here, but chatId matches the
        // open chat.
        QTest::newRow("group by chatId") << kSite << R"({"type":"group","id":"e6","senderId":"9822334455","to":"x","chatId":"g-site","content":"By id"})" << true << false;
        QTest::newRow("group of another chat") << kSite << R"({"type":"group","id":"e7","senderId":"9822334455","to":"g-other","content":"x"})" << false << true;
        // The frame names the open chat, yet its type is neither p2p nor group, so it neither
        // shows nor reloads.
        QTest::newRow("other type ignored") << kSite << R"({"type":"typing","senderId":"9822334455","to":"g-site"})" << false << false;
    }
    void incomingFrames()
    {
        QFETCH(QString, open);
        QFETCH(QString, frame);
        QFETCH(bool, shown);
        QFETCH(bool, reloads);
        openScreen();
        if (!open.isEmpty())
            openChat(open);
        // Counted after the chat has opened, so its history and the first list request are already
        // in the numbers.
        const int before = ui->messages().size();
        const int lists = server->count(QStringLiteral("/my_chats"));
        // push returns the number of connections it reached. Anything but 1 would make the
        // "nothing happens" rows pass or fail for the wrong reason.
        QCOMPARE(server->push(kAsha, frame), 1);
        // A fixed pause, since half of the rows expect no change that could be waited for.
        QTest::qWait(200);
        QCOMPARE(ui->messages().size(), before + (shown ? 1 : 0));
        QCOMPARE(server->count(QStringLiteral("/my_chats")), lists + (reloads ? 1 : 0));
        if (shown) {
            const ServerMessage &m = ui->messages().last();
            QCOMPARE(m.id, objectOf(frame).value("id").toString());
            QVERIFY(!m.isEdited);
            // The frames carry no time, so the message takes the moment it arrived. Five seconds
            // allow for a slow machine.
            QVERIFY(qAbs(m.timestamp.secsTo(QDateTime::currentDateTime())) < 5);
        }
    }

    void frameWithoutIdTakesTheTime()
    {
        openScreen();
        openChat(kRahulChat);
        // Taken before the push as the lower bound. The id is the arrival time in milliseconds, so
        // it has to lie between this value and the time of the check. An id that is not a number
        // converts to 0 and fails.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        server->push(kAsha, QStringLiteral(R"({"type":"p2p","senderId":"9812345670","content":"no id"})"));
        QVERIFY(waitUntil([&] { return ui->messages().last().content == QLatin1String("no id"); }));
        const qint64 id = ui->messages().last().id.toLongLong();
        QVERIFY(id >= before && id <= QDateTime::currentMSecsSinceEpoch());
    }

    void selectingAChat()
    {
        openScreen();
        // The search ignores letter case: "SITE" leaves one of the two chats.
        QTest::keyClicks(ui->searchField(), QStringLiteral("SITE"));
        QCOMPARE(ui->shownList().size(), 1);
        // The records from opening the screen are dropped, so the frames compared below start with
        // the first selection.
        server->clearRecords();
        clickChat(ui, kSite);
        QVERIFY(waitUntil([&] { return !ui->historyLoading(); }));
        // The whole list shows again; the field keeps its text.
        QCOMPARE(ui->shownList().size(), 2);
        QCOMPARE(ui->searchField()->text(), QStringLiteral("SITE"));
        openChat(kRahulChat);
        // One mark_read for each of the two selections. Waiting for the second makes last() the
        // one for Rahul's chat.
        QVERIFY(server->waitForRequests(QStringLiteral("/mark_read"), 2));
        QCOMPARE(server->last(QStringLiteral("/mark_read")).body, QByteArray(R"({"userId":"9876543210","chatType":"p2p","chatId":"p2p-rahul"})"));
        // The tile's count goes from 2 to 0.
        QCOMPARE(ui->chatList().at(indexOfChat(ui, kRahulChat)).unreadCount, 0);
        QVERIFY(server->waitForFrames(4));
        // Each selection first sends a status frame without a chat and then one that names the new
        // chat, so two selections make four frames in this order. The extra parentheses keep the
        // macro from splitting the list at its commas.
        QCOMPARE(server->framesFrom(kAsha).mid(0, 4), (QStringList{
            R"({"type":"status_active_chat"})", R"({"type":"status_active_chat","chatType":"group","chatId":"g-site"})",
            R"({"type":"status_active_chat"})", R"({"type":"status_active_chat","chatType":"p2p","chatId":"p2p-rahul"})"}));
        QCOMPARE(ui->messages().last().content, QStringLiteral("Pour at 4?"));
        // The open chat again: nothing.
        const int requests = server->requests().size();
        // Another click on the open chat must not load, mark or announce anything again, so both
        // counts have to stay as they are after the pause.
        const int frames = server->frames().size();
        clickChat(ui, kRahulChat);
        QTest::qWait(150);
        QCOMPARE(server->requests().size(), requests);
        QCOMPARE(server->frames().size(), frames);
    }

    void lateHistoryIsDropped()
    {
        openScreen();
        // Only the next history request gets this slow answer. The one for Rahul's chat is
        // answered normally and overtakes it.
        server->onNext(QStringLiteral("/history"), [] {
            auto r = FakeBackend::json(R"([{"id":"late","senderId":"9822334455","content":"late site history"}])");
            r.delayMs = 400;
            return r;
        }());
        // clickChat and not openChat, which would wait until this very history had arrived.
        clickChat(ui, kSite);
        QVERIFY(server->waitForRequests(QStringLiteral("/history")));
        openChat(kRahulChat);
        // Longer than the 400 ms delay, so the late answer has come in by now. It must neither
        // replace Rahul's messages nor be added to them.
        QTest::qWait(600);
        QCOMPARE(ui->selectedChat()->id, kRahulChat);
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages().first().content, QStringLiteral("Pour at 4?"));
    }

    void sendingFrames_data()
    {
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QString>("to");
        QTest::newRow("p2p to the other user") << kRahulChat << kRahul;
        // When the chat has no other user, its own id takes the place of the receiver.
        QTest::newRow("p2p without other user: the chat id") << "p2p-nobody" << "p2p-nobody";
        QTest::newRow("group to the chat id") << kSite << kSite;
    }
    void sendingFrames()
    {
        QFETCH(QString, chat);
        QFETCH(QString, to);
        openScreen();
        if (chat == QLatin1String("p2p-nobody")) {
            // The record has neither type nor other_user_id. It is therefore read as p2p, and the
            // receiver falls back to the chat id.
            server->onNext(QStringLiteral("/my_chats"), FakeBackend::json(R"([{"id":"p2p-nobody","name":"Site office"}])"));
            ui->reloadChats();
            QVERIFY(waitUntil([&] { return ui->chatList().size() == 1; }));
        }
        openChat(chat);
        // The blanks around the text check the trimming: the frame and the message on screen hold
        // only the words.
        typeMessage(ui, QStringLiteral("  Slab 8 poured  "));
        pressEnter(ui);
        QVERIFY(waitUntil([&] { return messageFramesOf(*server).size() == 1; }));
        const QJsonObject f = messageFramesOf(*server).first();
        QCOMPARE(f.value("type").toString(), chat == kSite ? QStringLiteral("group") : QStringLiteral("p2p"));
        QCOMPARE(f.value("to").toString(), to);
        QCOMPARE(f.value("content").toString(), QStringLiteral("Slab 8 poured"));
        QCOMPARE(f.value("senderName").toString(), QStringLiteral("Asha Patil"));
        // Exactly five keys: a plain message carries no reply or attachment keys, not even empty
        // ones.
        QCOMPARE(f.keys().size(), 5);
        const ServerMessage &m = ui->messages().last();
        // The screen gives its own message a local id that ends in the sender's number.
        QVERIFY(m.id.endsWith(QStringLiteral("-") + kAsha));
        QCOMPARE(m.content, QStringLiteral("Slab 8 poured"));
        QCOMPARE(ui->messageField()->toPlainText(), QString());
        // The tile shows the new text without the list being fetched again, since the socket does
        // not bring the user's own messages back to the screen.
        QCOMPARE(ui->chatList().at(indexOfChat(ui, chat)).lastMessage, QStringLiteral("Slab 8 poured"));
        // Blanks alone send nothing; Shift+Enter breaks the line.
        typeMessage(ui, QStringLiteral("   "));
        // The trimmed text is empty, so nothing goes out. The count of message frames stays at 1.
        pressEnter(ui);
        QTest::keyClick(ui->messageField(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::qWait(100);
        QCOMPARE(messageFramesOf(*server).size(), 1);
        QVERIFY(ui->messageField()->toPlainText().contains(QLatin1Char('\n')));
    }

    void replyCarriesItsKeys()
    {
        openScreen();
        openChat(kRahulChat);
        // Called directly; messageMenu checks the menu that offers it to a person.
        ui->startReply(ui->messages().first());
        QVERIFY(ui->replyBanner()->isVisible());
        typeMessage(ui, QStringLiteral("Yes, at 4"));
        pressEnter(ui);
        QVERIFY(waitUntil([&] { return messageFramesOf(*server).size() == 1; }));
        const QJsonObject f = messageFramesOf(*server).first();
        // The quoted text and sender travel in the frame next to the id, so the receiver can show
        // the quote without looking up the original.
        QCOMPARE(f.value("replyToText").toString(), QStringLiteral("Pour at 4?"));
        QCOMPARE(f.value("replyToSender").toString(), QStringLiteral("Rahul Mehta"));
        QCOMPARE(f.value("replyToId").toString(), ui->messages().first().id);
        // The reply ends with the send. Otherwise the next message would quote the same text
        // again.
        QVERIFY(!ui->replyTarget());
        QCOMPARE(ui->messages().last().replyToText.value_or(QString()), QStringLiteral("Pour at 4?"));
    }

    // Three files: the first goes with the text, two stay; a refused upload sends nothing.
    void attachmentsAndUploads()
    {
        openScreen();
        openChat(kSite);
        QTemporaryDir dir;
        const QString a = writeScreenFile(dir, QStringLiteral("pour.png"), pngBytes(Qt::darkCyan));
        const QString b = writeScreenFile(dir, QStringLiteral("checklist.pdf"), "%PDF-1.4");
        const QString c = writeScreenFile(dir, QStringLiteral("clip.MP4"), QByteArray(3000, 'v'));
        // One answer with three files, as if they had been picked together.
        ui::FilePicker::queueAnswer({a, b, c});
        QTest::mouseClick(ui->actionButton(QStringLiteral("image")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return ui->pendingAttachments().size() == 3; }));
        QCOMPARE(ui->attachmentStrip()->tileCount(), 3);

        // "true" as text is not the boolean, so this answer counts as a refusal. The reply is used
        // up by one request, and the second try gets the server's own answer.
        server->onNext(QStringLiteral("/upload"), FakeBackend::json(R"({"success":"true"})"));
        typeMessage(ui, QStringLiteral("Photos"));
        pressEnter(ui);
        // The request is awaited first, because the two flags could still be down before the
        // upload has begun.
        QVERIFY(server->waitForRequests(QStringLiteral("/upload")));
        QVERIFY(waitUntil([&] { return !ui->sending() && !ui->uploading(); }));
        QCOMPARE(messageFramesOf(*server).size(), 0);
        // A refused upload loses nothing: the text and all three files stay, so Enter alone can
        // try again.
        QCOMPARE(ui->pendingAttachments().size(), 3);
        QCOMPARE(ui->messageField()->toPlainText(), QStringLiteral("Photos"));

        pressEnter(ui);
        QVERIFY(waitUntil([&] { return messageFramesOf(*server).size() == 1; }));
        const QJsonObject f = messageFramesOf(*server).first();
        QCOMPARE(f.value("attachmentName").toString(), QStringLiteral("pour.png"));
        QCOMPARE(f.value("attachmentType").toString(), QStringLiteral("image/png"));
        QVERIFY(f.value("fileUrl").toString().startsWith(server->baseUrl()));
        // One message takes one file. The text goes with pour.png, and the other two keep their
        // order for the following messages.
        QCOMPARE(ui->pendingAttachments().size(), 2);
        QCOMPARE(ui->pendingAttachments().first().name, QStringLiteral("checklist.pdf"));
        QVERIFY(ui->messages().last().hasAttachment());

        // The close mark of the first tile takes it out.
        QVERIFY(waitUntil([&] { return ui->attachmentStrip()->tileCount() == 2; }));
        // The point lies inside the small close mark. Tile 0 is checklist.pdf by now, so only
        // clip.MP4 is left afterwards.
        QTest::mouseClick(ui->attachmentStrip()->closeMarkOf(0), Qt::LeftButton, {}, QPoint(9, 9));
        QVERIFY(waitUntil([&] { return ui->pendingAttachments().size() == 1; }));
        QCOMPARE(ui->pendingAttachments().first().name, QStringLiteral("clip.MP4"));
    }

    // A send stays with the chat it was started in.
    void switchingChatsDuringAnUpload()
    {
        openScreen();
        openChat(kSite);
        QTemporaryDir dir;
        ui::FilePicker::queueAnswer({writeScreenFile(dir, QStringLiteral("site.png"), pngBytes(Qt::gray))});
        QTest::mouseClick(ui->actionButton(QStringLiteral("image")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return ui->pendingAttachments().size() == 1; }));
        // The neighbouring string literals are joined into one by the compiler. The address only
        // has to be a text to pass on: the test never opens it.
        FakeBackend::Reply slow = FakeBackend::json("{\"success\":true,\"fileUrl\":\"http:/" "/127.0.0.1:1/uploads/site.png\",\"fileName\":\"site.png\",\"fileType\":\"image/png\"}");
        // 400 ms leave time to change the chat and to type a draft before the upload is answered.
        slow.delayMs = 400;
        server->onNext(QStringLiteral("/upload"), slow);
        typeMessage(ui, QStringLiteral("For the site team"));
        pressEnter(ui);
        QVERIFY(server->waitForRequests(QStringLiteral("/upload")));
        // From here on the selected chat is no longer the one the send began in. Chat, text and
        // file of the send must have been kept from the moment Enter was pressed.
        openChat(kRahulChat);
        typeMessage(ui, QStringLiteral("draft for Rahul"));
        // The frame needs the file's address from the upload, so it goes out only after the
        // delayed answer.
        QVERIFY(waitUntil([&] { return messageFramesOf(*server).size() == 1; }));
        const QJsonObject f = messageFramesOf(*server).first();
        QCOMPARE(f.value("type").toString(), QStringLiteral("group"));
        QCOMPARE(f.value("to").toString(), kSite);
        // Finishing the send must not clear the field, which now holds text for another chat.
        QCOMPARE(ui->messageField()->toPlainText(), QStringLiteral("draft for Rahul"));
        QCOMPARE(ui->messages().size(), 1); // Rahul's chat shows only its own history
        QCOMPARE(ui->chatList().at(indexOfChat(ui, kSite)).lastMessage, QStringLiteral("For the site team"));
    }

    void refusedEditAndDeleteComeBack()
    {
        openScreen();
        openChat(kRahulChat);
        typeMessage(ui, QStringLiteral("Pour confirmed"));
        pressEnter(ui);
        QVERIFY(waitUntil([&] { return ui->messages().size() == 2; }));
        // A copy and not a reference, because the list entry is changed, removed and put back
        // below.
        const ServerMessage mine = ui->messages().last();
        // The server does not know the local id: the edit is refused and undone.
        ui->startEdit(mine);
        QVERIFY(ui->editingBanner()->isVisible());
        QCOMPARE(ui->messageField()->toPlainText(), QStringLiteral("Pour confirmed"));
        // startEdit has filled the field with the old text. Selecting all of it makes the typing
        // replace the text instead of adding to it.
        ui->messageField()->selectAll();
        QTest::keyClicks(ui->messageField(), QStringLiteral("Pour confirmed at 4"));
        pressEnter(ui);
        // Checked with no wait after Enter: the new text shows at once and is taken back only if
        // the server refuses.
        QCOMPARE(ui->messages().last().content, QStringLiteral("Pour confirmed at 4"));
        QVERIFY(ui->messages().last().isEdited);
        QVERIFY(server->waitForRequests(QStringLiteral("/edit_message")));
        QVERIFY(waitUntil([&] { return ui->messages().last().content == QLatin1String("Pour confirmed"); }));
        // Undoing restores the edited mark along with the text, so the message looks as if it had
        // never been touched.
        QVERIFY(!ui->messages().last().isEdited);
        QCOMPARE(QJsonDocument::fromJson(server->last(QStringLiteral("/edit_message")).body).object().value("messageId").toString(), mine.id);

        // The same pattern for deletion: the message is gone immediately, then returns at its old
        // place, the end of the list, when the refusal arrives.
        ui->deleteMessage(mine);
        QCOMPARE(ui->messages().size(), 1);
        QVERIFY(server->waitForRequests(QStringLiteral("/delete_message")));
        QVERIFY(waitUntil([&] { return ui->messages().size() == 2; }));
        QCOMPARE(ui->messages().last().id, mine.id);

        // A message the server knows: the edit stays.
        const ServerMessage theirs = ui->messages().first();
        // This queued success stands for a server that accepts the change. The message is Rahul's,
        // which works here because startEdit is called directly: the menu offers Edit for the
        // user's own messages.
        server->onNext(QStringLiteral("/edit_message"), FakeBackend::json(R"({"success":true})"));
        ui->startEdit(theirs);
        ui->messageField()->selectAll();
        QTest::keyClicks(ui->messageField(), QStringLiteral("Pour at 5?"));
        pressEnter(ui);
        QVERIFY(server->waitForRequests(QStringLiteral("/edit_message"), 2));
        // Time for a wrong undo to happen, since a kept edit gives nothing to wait for.
        QTest::qWait(100);
        QCOMPARE(ui->messages().first().content, QStringLiteral("Pour at 5?"));
        // An emptied field submits nothing and keeps the banner.
        ui->startEdit(ui->messages().first());
        // Enter on an empty field must not submit an empty text. The edit stays open and the
        // number of edit requests remains 2.
        ui->messageField()->clear();
        pressEnter(ui);
        QVERIFY(ui->editingTarget().has_value());
        QCOMPARE(server->count(QStringLiteral("/edit_message")), 2);
    }

    void messageMenu()
    {
        openScreen();
        openChat(kRahulChat);
        typeMessage(ui, QStringLiteral("Mine"));
        pressEnter(ui);
        QVERIFY(waitUntil([&] { return ui->messages().size() == 2; }));
        for (int row = 0; row < 2; ++row) {
            // The event goes to the viewport, so its position is in viewport coordinates, and the
            // global one is worked out from the same point.
            const QRect r = ui->messageList()->bubbleRect(row);
            QContextMenuEvent e(QContextMenuEvent::Mouse, r.center(), ui->messageList()->viewport()->mapToGlobal(r.center()));
            QApplication::sendEvent(ui->messageList()->viewport(), &e);
            // The menu has to open without blocking: sendEvent returns first, and only then does
            // the test look for the new window.
            QMenu *menu = waitForTopLevel<QMenu>();
            QVERIFY(menu);
            QStringList texts;
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    texts << a->text();
            // Row 0 is Rahul's message and row 1 Asha's own. Edit and Delete are offered for the
            // user's own messages alone.
            const QStringList wanted = row == 0 ? QStringList{"Reply", "Copy"} : QStringList{"Reply", "Copy", "Edit", "Delete"};
            QCOMPARE(texts, wanted);
            if (row == 0) {
                // Position 1 is Copy. Position 0, Reply, comes straight before it with no
                // separator in between.
                menu->actions().at(1)->trigger();
                QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Pour at 4?"));
            }
            menu->close();
            // Lets the closed menu disappear, so the next round does not find the old one.
            QTest::qWait(20);
        }
    }

    void displayRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Hours are shown without a leading zero, minutes always with two digits. Midnight and
        // noon both read as 12: 00:30 gives 12:30 AM and 12:00 gives 12:00 PM.
        QTest::newRow("09:05") << "time" << "09:05" << "9:05 AM";
        QTest::newRow("00:30") << "time" << "00:30" << "12:30 AM";
        QTest::newRow("12:00") << "time" << "12:00" << "12:00 PM";
        QTest::newRow("13:07") << "time" << "13:07" << "1:07 PM";
        QTest::newRow("tile today") << "tile" << "2024-12-14T16:05" << "4:05 PM";
        // Only today's messages show a time. Any other day shows day and month, with the day
        // first: 5 March is 05-03.
        QTest::newRow("tile yesterday") << "tile" << "2024-12-13T16:05" << "13-12";
        QTest::newRow("tile 5 March") << "tile" << "2024-03-05T08:00" << "05-03";
        QTest::newRow("tile none") << "tile" << "" << "";
        QTest::newRow("separator") << "sep" << "2024-12-10T16:05" << "Tuesday 4:05 PM";
        // The colour follows from the name, so the same name gets the same colour every time. The
        // initial is made upper case, and an empty name gives a question mark.
        QTest::newRow("avatar Site office") << "avatar" << "Site office" << "S #038387";
        QTest::newRow("avatar empty") << "avatar" << "" << "? #6264a7";
        QTest::newRow("avatar asha") << "avatar" << "asha" << "A #0078d4";
    }
    void displayRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // A fixed day handed to fmtSidebarTime, so the tile rows do not depend on the date of the
        // test run.
        const QDate today(2024, 12, 14);
        if (kind == QLatin1String("time")) {
            QCOMPARE(fmtTime(QDateTime(today, QTime::fromString(input, QStringLiteral("HH:mm")))), expected);
        } else if (kind == QLatin1String("tile")) {
            // No input means a chat without a last message. That is an empty optional and gives an
            // empty text.
            std::optional<QDateTime> t;
            if (!input.isEmpty())
                t = QDateTime::fromString(input, Qt::ISODate);
            QCOMPARE(fmtSidebarTime(t, today), expected);
        } else if (kind == QLatin1String("sep")) {
            QCOMPARE(fmtDateSeparator(QDateTime::fromString(input, Qt::ISODate)), expected);
        } else {
            const Avatar a = avatarFor(input);
            // Initial and colour are joined into one string so that both fit the single `expected`
            // column. QColor::name gives the colour as lower case #rrggbb.
            QCOMPARE(a.initial + QLatin1Char(' ') + a.color.name(), expected);
        }
    }

    void separators_data()
    {
        QTest::addColumn<int>("gapSeconds");
        QTest::addColumn<bool>("separator");
        // The gap counts in whole minutes and has to be more than 30. 30:59 is 1859 seconds, which
        // cuts down to 30 minutes and gives no separator; 31:00 is 1860 seconds and gives one.
        QTest::newRow("30:59") << (30 * 60 + 59) << false;
        QTest::newRow("31:00") << (31 * 60) << true;
        // A message older than the one before it gets no separator, however large the gap is: the
        // sign is not dropped.
        QTest::newRow("negative") << -3600 << false;
        QTest::newRow("negative 31 min") << -(31 * 60) << false;
    }
    void separators()
    {
        QFETCH(int, gapSeconds);
        QFETCH(bool, separator);
        const QDateTime a(QDate(2024, 12, 10), QTime(16, 5));
        const QDateTime b = a.addSecs(gapSeconds);
        QCOMPARE(shouldShowDateSep(&a, b), separator);
        // The null pointer means there is no earlier message. The first one in a chat gets its
        // separator whatever its time.
        QVERIFY(shouldShowDateSep(nullptr, a));
    }

    void pictureOrChip_data()
    {
        QTest::addColumn<QString>("type"); // "-" absent
        QTest::addColumn<QString>("name"); // "-" absent
        QTest::addColumn<bool>("picture");
        // An image type is enough, even when the name has no extension. In the next row the name
        // decides, because there is no type.
        QTest::newRow("image/png named scan") << "image/png" << "scan" << true;
        QTest::newRow("PHOTO.JPG without type") << "-" << "PHOTO.JPG" << true;
        QTest::newRow("plan.pdf") << "application/pdf" << "plan.pdf" << false;
        // As in the attachment rules, a name without a dot is its own extension.
        QTest::newRow("gif alone") << "-" << "gif" << true;
        QTest::newRow("no name") << "-" << "-" << false;
        // bmp is not among the extensions shown as a picture, and the general type does not help,
        // so it becomes a chip.
        QTest::newRow("bmp") << "application/octet-stream" << "scan.bmp" << false;
    }
    void pictureOrChip()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, picture);
        // "-" turns into an absent value, which the rule has to tell apart from an empty string.
        auto opt = [](const QString &s) { return s == QLatin1String("-") ? std::optional<QString>() : std::optional<QString>(s); };
        QCOMPARE(isImageAttachment(opt(type), opt(name)), picture);
    }

    // What a person sees: a conversation with a reply, a picture, a chip and an
    // edit; the banners with the strip; the emoji panel.
    void screenshots()
    {
        openScreen();
        // The server gives back the address of the stored picture. The same string is used in the
        // message and later to ask for the picture's state.
        const QString photo = server->addUpload(QStringLiteral("pour.png"), pngBytes(QColor(0x5C, 0x8A, 0xB8), QSize(320, 200)), QStringLiteral("image/png"));
        // The messages lie at 0, 2, 45 and 46 minutes from here. The 43 minutes between the second
        // and third are enough for a separator, the other two gaps are not.
        const QDateTime base = QDateTime::currentDateTime().addSecs(-7200);
        auto m1 = chatMessage(kSite, kPriya, QStringLiteral("Steel delivery moved to 4:30. Please keep the gate clear for the trucks."), base);
        // A fixed id, so that the reply below can point at this message.
        m1.id = QStringLiteral("s1");
        server->addMessage(m1);
        auto m2 = chatMessage(kSite, kAsha, QStringLiteral("Noted, the gate will be clear."), base.addSecs(120));
        m2.replyToId = QStringLiteral("s1");
        m2.replyToText = m1.content;
        m2.replyToSender = QStringLiteral("Priya Nair");
        m2.isEdited = true;
        server->addMessage(m2);
        // An empty text, so that this message is the picture alone.
        auto m3 = chatMessage(kSite, kRahul, QString(), base.addSecs(45 * 60));
        m3.fileUrl = photo;
        m3.attachmentName = QStringLiteral("pour.png");
        m3.attachmentType = QStringLiteral("image/png");
        server->addMessage(m3);
        auto m4 = chatMessage(kSite, kRahul, QStringLiteral("Signed checklist"), base.addSecs(46 * 60));
        m4.fileUrl = server->addUpload(QStringLiteral("slab-8-checklist.pdf"), "%PDF-1.4", QStringLiteral("application/pdf"));
        m4.attachmentName = QStringLiteral("slab-8-checklist.pdf");
        m4.attachmentType = QStringLiteral("application/pdf");
        server->addMessage(m4);
        openChat(kSite);
        // The picture loads after the history does. Without this wait the screenshot could show
        // its placeholder.
        QVERIFY(waitUntil([&] { return ui->messageList()->imageState(photo) == ServerAttachmentWidget::ImageState::Ready; }));
        QTest::qWait(400);
        screenshot(h->window(), QStringLiteral("chat-03-conversation"));

        QTemporaryDir dir;
        ui::FilePicker::queueAnswer({writeScreenFile(dir, QStringLiteral("level-check.png"), pngBytes(QColor(0xD8, 0x8B, 0x3B))),
                                     writeScreenFile(dir, QStringLiteral("site-report.pdf"), QByteArray(120000, 'x'))});
        QTest::mouseClick(ui->actionButton(QStringLiteral("image")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return ui->pendingAttachments().size() == 2; }));
        ui->startReply(ui->messages().at(0));
        ui->startEdit(ui->messages().at(1));
        QTest::qWait(200);
        screenshot(h->window(), QStringLiteral("chat-04-banners-and-strip"));

        ui->messageField()->clear();
        QTest::mouseClick(ui->actionButton(QStringLiteral("smiley")), Qt::LeftButton);
        QVERIFY(ui->emojiPanelOpen());
        QVERIFY(ui->emojiPanel()->isVisible());
        // Category 0 holds the recent emojis, which can be empty, so the screenshot is taken with
        // another one.
        ui->emojiPanel()->showCategory(1);
        QTest::qWait(200);
        screenshot(h->window(), QStringLiteral("chat-05-emoji-panel"));
        // The field taking the focus closes the panel.
        QApplication::setActiveWindow(h->window());
        QTest::mouseClick(ui->messageField()->viewport(), Qt::LeftButton);
        // The focus is set directly as well, since a simulated click depends on the window being
        // active to move it.
        ui->messageField()->setFocus();
        QVERIFY(waitUntil([&] { return !ui->emojiPanelOpen(); }));
    }

    void emojiPanel()
    {
        // The recent emojis are shared by all panels, so those of an earlier use would make the
        // "No Recents" check fail.
        ui::EmojiPanel::clearRecents();
        ui::EmojiPanel panel;
        panel.resize(420, 300);
        panel.show();
        QCOMPARE(panel.currentCategory(), 0);
        QVERIFY(showsText(&panel, QStringLiteral("No Recents")));
        QPlainTextEdit field;
        // The panel only reports what was chosen; the static helpers do the editing. With the
        // field as context, the connection ends when the field is destroyed, which happens before
        // the panel goes.
        QObject::connect(&panel, &ui::EmojiPanel::emojiSelected, &field, [&](const QString &e) { ui::EmojiPanel::insertInto(&field, e); });
        QObject::connect(&panel, &ui::EmojiPanel::backspacePressed, &field, [&] { ui::EmojiPanel::backspaceIn(&field); });
        field.setPlainText(QStringLiteral("Slab done"));
        QTextCursor c = field.textCursor();
        // Selects " done", positions 4 to 9. The emoji goes in at the start of the selection and
        // the selected text stays, so nothing the person wrote is lost.
        c.setPosition(4);
        c.setPosition(9, QTextCursor::KeepAnchor); // a selection based at 4
        field.setTextCursor(c);
        panel.choose(QStringLiteral("👍"));
        QCOMPARE(field.toPlainText(), QStringLiteral("Slab👍 done"));
        // The emoji takes two UTF-16 units, so the cursor lands at 4 + 2 = 6, behind the whole
        // character and not in the middle of it.
        QCOMPARE(field.textCursor().position(), 4 + QStringLiteral("👍").size());
        panel.setSkinTone(3);
        QVERIFY(panel.emojisOf(2).contains(QStringLiteral("👍🏽")));
        // Thumb and skin tone are two code points, four UTF-16 units together. One backspace has
        // to remove them all, or half an emoji would remain after "ok ".
        field.setPlainText(QStringLiteral("ok 👍🏽"));
        QTest::mouseClick(panel.findChild<QToolButton *>(QStringLiteral("emojiBackspace")), Qt::LeftButton);
        QCOMPARE(field.toPlainText(), QStringLiteral("ok "));
        // Forty different emojis are more than the list keeps. It stops at its limit, and the last
        // one chosen stands first.
        for (int i = 0; i < 40; ++i)
            panel.choose(panel.emojisOf(1).at(i));
        QCOMPARE(ui::EmojiPanel::recents().size(), ui::EmojiPanel::kMaxRecents);
        QCOMPARE(ui::EmojiPanel::recents().first(), panel.emojisOf(1).at(39));
        QCOMPARE(ui::EmojiPanel::kColumns, 7);
        QCOMPARE(ui::EmojiPanel::kEmojiSize, 26);
    }

    // After a reconnect the fetched history can bring a message before its
    // live frame does: the frame then adds nothing.
    void liveFrameAlreadyInTheHistoryShowsOnce()
    {
        openScreen();
        openChat(kRahulChat);
        const ServerMessage known = ui->messages().first();
        // Both values are filled in by one arg call, so a percent sign in the first could not be
        // taken for the second place. The frame has the id of the message already shown.
        const QString frame = QStringLiteral(R"({"type":"p2p","id":"%1","senderId":"9812345670","content":"%2"})").arg(known.id, known.content);
        QCOMPARE(server->push(kAsha, frame), 1);
        // This frame follows the known one on the same connection. Once it shows, the first has
        // been handled too, and its absence can be checked without a pause.
        server->push(kAsha, QStringLiteral(R"({"type":"p2p","id":"fresh-1","senderId":"9812345670","content":"Fresh"})"));
        QVERIFY(waitUntil([&] { return timesShown(ui, QStringLiteral("Fresh")) == 1; }));
        QCOMPARE(timesShown(ui, known.content), 1);
        QCOMPARE(ui->messages().size(), 2);
    }

    // A message that comes over the socket while the history is on its way
    // stays when the history (made before it) arrives.
    void liveMessageDuringHistoryLoadStays()
    {
        openScreen();
        // Holds for every history request until it is set back to 0 below, unlike a reply queued
        // with onNext.
        server->setDelay(QStringLiteral("/history"), 400);
        const int histories = server->count(QStringLiteral("/history"));
        // openChat would wait for the loading to end, and this test has to act in the middle of
        // it.
        clickChat(ui, kRahulChat);
        QVERIFY(server->waitForRequests(QStringLiteral("/history"), histories + 1));
        QVERIFY(ui->historyLoading());
        server->inject(kRahul, kRahulChat, QStringLiteral("Are you on site?"));
        QVERIFY(waitUntil([&] { return !ui->historyLoading(); }));
        server->setDelay(QStringLiteral("/history"), 0);
        QStringList shown;
        for (const ServerMessage &m : ui->messages())
            shown << m.content;
        // The history comes first and the live message after it, each once. Replacing the whole
        // list with the answer would lose the second one.
        QCOMPARE(shown, (QStringList{QStringLiteral("Pour at 4?"), QStringLiteral("Are you on site?")}));
    }

    // The socket drops while Rahul writes and Asha writes back: after the
    // reconnect each message shows once, the server knows again which chat is
    // open (so what Asha reads is not counted unread) and the list is fresh.
    void reconnectFetchesWhatWasMissed()
    {
        openScreen();
        openChat(kRahulChat);
        QCOMPARE(server->activeChatOf(kAsha), kRahulChat);
        // The counts before the break are the base for what the reconnect may add.
        const int lists = server->count(QStringLiteral("/my_chats"));
        const int histories = server->count(QStringLiteral("/history"));
        server->closeConnections();
        QVERIFY(waitUntil([&] { return !ChatSocketService::instance().isOpen(); }));
        // Marks the place in Asha's frames, so the search below does not find the status frame
        // from the first opening.
        const int framesBefore = int(server->framesFrom(kAsha).size());
        // Sent while Asha has no connection, so it can reach the screen through the history alone.
        server->inject(kRahul, kRahulChat, QStringLiteral("Shuttering starts at 6"));
        // Written without waiting for the reconnect. The message shows from its local copy and
        // must survive the merge with the fetched history.
        typeMessage(ui, QStringLiteral("On my way"));
        pressEnter(ui);
        QVERIFY(server->waitForOpen(kAsha));
        QVERIFY(waitUntil([&] { return timesShown(ui, QStringLiteral("Shuttering starts at 6")) == 1; }));
        QVERIFY(waitUntil([&] { return server->count(QStringLiteral("/my_chats")) > lists && !ui->listLoading(); }));
        // Exactly one more history request for the reconnect. The list may have been fetched more
        // than once, which is why its check above only asks for more than before.
        QCOMPARE(server->count(QStringLiteral("/history")), histories + 1);
        QTest::qWait(150);
        QCOMPARE(timesShown(ui, QStringLiteral("Pour at 4?")), 1);
        QCOMPARE(timesShown(ui, QStringLiteral("Shuttering starts at 6")), 1);
        QCOMPARE(timesShown(ui, QStringLiteral("On my way")), 1);
        // Rahul's message is older than Asha's, so after the merge it stands before hers although
        // it reached the screen later.
        QCOMPARE(ui->messages().last().content, QStringLiteral("On my way"));
        QVERIFY(server->framesFrom(kAsha).mid(framesBefore).contains(
            QStringLiteral(R"({"type":"status_active_chat","chatType":"p2p","chatId":"p2p-rahul"})")));
        QCOMPARE(server->activeChatOf(kAsha), kRahulChat);
        QCOMPARE(ui->chatList().at(indexOfChat(ui, kRahulChat)).unreadCount, 0);
        // The first mark_read came from opening the chat, the second from the reconnect, which
        // clears what piled up in between.
        QVERIFY(server->waitForRequests(QStringLiteral("/mark_read"), 2));
        // What comes now is read as it arrives.
        server->inject(kRahul, kRahulChat, QStringLiteral("Bring the drawings"));
        QVERIFY(waitUntil([&] { return timesShown(ui, QStringLiteral("Bring the drawings")) == 1; }));
        // The server knows which chat is open, so a message arriving there adds nothing to the
        // unread count.
        QCOMPARE(server->unread(kAsha, kRahulChat), 0);
    }

    // The chat server goes silent without closing (a stalled network between):
    // two heartbeats later the chat counts the connection as lost, comes back,
    // tells the server again which chat is open and fetches what it missed;
    // what the server sent into the dead connection shows once.
    void silentServerIsLeftAndWhatWasMissedShowsOnce()
    {
        openScreen();
        TcpRelay relay(server->port());
        QVERIFY(relay.start());
        auto &socket = ChatSocketService::instance();
        SocketTimings t;
        t.msPerSecond = 20;
        // A heartbeat every 100 ms, so the silence is noticed after a fraction of a second.
        t.pingMs = 100;
        socket.setTimings(t);
        socket.setServerBase(relay.url(QStringLiteral("http")));
        // Runs on every way out, including a failed check, so the next tests do not inherit the
        // relay's address. It is declared after the relay and therefore runs before the relay is
        // destroyed.
        auto restore = qScopeGuard([&] {
            SocketTimings usual;
            usual.msPerSecond = 20;
            socket.setTimings(usual);
            socket.setServerBase(QString());
        });
        socket.connect(kAsha); // now through the relay
        // Exactly one connection for Asha: the direct one from openScreen has been given up for
        // the one through the relay.
        QVERIFY(waitUntil([&] { return server->openConnections(kAsha) == 1 && socket.isOpen(); }));
        openChat(kRahulChat);
        QVERIFY(waitUntil([&] { return server->activeChatOf(kAsha) == kRahulChat; }));
        const int connections = server->connectionCount();
        const int histories = server->count(QStringLiteral("/history"));

        // The connection stays open on both sides but nothing passes any more. The server sees no
        // close and sends the next message into it.
        relay.stallOpenConnections();
        server->inject(kRahul, kRahulChat, QStringLiteral("Shuttering starts at 6"));
        // A larger limit than usual, because the missed heartbeats and the reconnect delay both
        // have to pass first.
        QVERIFY(waitUntil([&] { return server->connectionCount() == connections + 1 && socket.isOpen(); }, 15000));
        QVERIFY(waitUntil([&] { return timesShown(ui, QStringLiteral("Shuttering starts at 6")) == 1; }));
        // One reload of the history brings back what the dead connection swallowed.
        QVERIFY(waitUntil([&] { return server->count(QStringLiteral("/history")) == histories + 1 && !ui->historyLoading(); }));
        QVERIFY(server->framesFrom(kAsha).contains(QStringLiteral(R"({"type":"status_active_chat","chatType":"p2p","chatId":"p2p-rahul"})")));
        server->inject(kRahul, kRahulChat, QStringLiteral("Bring the drawings"));
        QVERIFY(waitUntil([&] { return timesShown(ui, QStringLiteral("Bring the drawings")) == 1; }));
        // Time for a second copy to turn up before each message is counted once more.
        QTest::qWait(100);
        QCOMPARE(timesShown(ui, QStringLiteral("Shuttering starts at 6")), 1);
        QCOMPARE(timesShown(ui, QStringLiteral("Bring the drawings")), 1);
        QCOMPARE(timesShown(ui, QStringLiteral("Pour at 4?")), 1);
    }

    // The input and the messages as the program shows them, with its theme:
    // the field is one to six lines high without a bar and shows its hint and
    // lines whole; the search has no frame inside its dark box; a message's
    // text is selectable; the sender's avatar names the sender.
    void inputAndMessageText()
    {
        // The theme changes the whole application, so sheet and palette are kept and put back at
        // the end for the tests that follow.
        const QString sheet = qApp->styleSheet();
        const QPalette palette = qApp->palette();
        ui::applyTheme(*qApp);
        openScreen();
        openChat(kRahulChat);
        ChatMessageField *f = ui->messageField();
        QCOMPARE(f->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const int line = f->fontMetrics().lineSpacing();
        const int margin = qCeil(f->document()->documentMargin());
        // Room is needed for each shown line plus the document's margin above and below. With a
        // spacing of 18 and a margin of 4, three lines need 3 * 18 + 2 * 4 = 62 pixels.
        auto fitsWhole = [&] { return f->viewport()->height() >= f->shownLines() * line + 2 * margin; };
        QCOMPARE(f->shownLines(), 1);
        QVERIFY(fitsWhole()); // the hint too
        // The height of one line is the base: the field grows from it by exactly one line spacing
        // per line.
        const int one = f->height();
        QApplication::setActiveWindow(h->window());
        f->setFocus();
        QTest::keyClicks(f, QStringLiteral("Slab 8"));
        // Two line breaks make three lines, so the field must be two spacings higher than before.
        for (const QString &more : {QStringLiteral("shuttering checked"), QStringLiteral("pour at 4")}) {
            QTest::keyClick(f, Qt::Key_Return, Qt::ShiftModifier);
            QTest::keyClicks(f, more);
        }
        QCOMPARE(f->shownLines(), 3);
        QCOMPARE(f->height(), one + 2 * line);
        QVERIFY(fitsWhole());
        QVERIFY(f->cursorRect().bottom() < f->viewport()->height());
        // The page makes room for it: the whole field stays inside the window.
        QVERIFY(waitUntil([&] { return f->mapTo(h->window(), QPoint(0, f->height())).y() <= h->window()->height(); }));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("chat-06-three-lines"));
        // Six more lines make nine, but the height stops at six, which is five spacings above one
        // line. The text then scrolls without a bar, and the cursor has to stay inside the visible
        // part.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(f, Qt::Key_Return, Qt::ShiftModifier);
            QTest::keyClicks(f, QStringLiteral("more"));
        }
        QCOMPARE(f->shownLines(), 6);
        QCOMPARE(f->height(), one + 5 * line);
        QVERIFY(!f->verticalScrollBar()->isVisible());
        QVERIFY(f->cursorRect().bottom() < f->viewport()->height());
        f->clear();
        // Clearing brings the height back immediately, with no wait needed.
        QCOMPARE(f->height(), one);

        // The search field: the box's own colour right up to its edges, focused or not.
        QWidget *box = ui->searchField()->parentWidget();
        // Focus is checked separately because styles often draw a frame only around the focused
        // field.
        for (bool focused : {false, true}) {
            if (focused) {
                ui->searchField()->setFocus();
                QVERIFY(waitUntil([&] { return ui->searchField()->hasFocus(); }));
            }
            const QImage img = box->grab().toImage();
            const QRect r = ui->searchField()->geometry();
            // The middle of each of the four edges. QRect's right and bottom still lie inside the
            // rectangle, so a frame one pixel wide would be hit. The field's geometry is relative
            // to the box, like the grabbed image.
            for (const QPoint &pt : {QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y()), QPoint(r.center().x(), r.top()),
                                     QPoint(r.center().x(), r.bottom())})
                QCOMPARE(img.pixelColor(pt).name(), QStringLiteral("#2d2d2d"));
        }

        // Rahul's message: its text selects, a right click on it still opens the menu.
        MessageListView *list = ui->messageList();
        QCOMPARE(list->messageCount(), 1);
        const QRect row = list->visualRect(list->model()->index(0, 0));
        // The layout is relative to its own row, so each rectangle is moved by the row's top left
        // corner before it is used in the viewport.
        const MessageListView::RowLayout l = list->layoutOf(0, row.width());
        // The selectable label exists only for the message under the mouse, so it has to be
        // awaited after the move.
        QTest::mouseMove(list->viewport(), l.text.translated(row.topLeft()).center());
        QVERIFY(waitUntil([&] { return list->selectableText() != nullptr; }));
        QLabel *text = list->selectableText();
        QCOMPARE(text->text(), QStringLiteral("Pour at 4?"));
        QCOMPARE(list->selectableRow(), 0);
        // x = 6 lies inside the first word, and a double click selects the word under it.
        QTest::mouseDClick(text, Qt::LeftButton, {}, QPoint(6, text->height() / 2));
        QCOMPARE(text->selectedText(), QStringLiteral("Pour"));
        QSignalSpy menus(list, &MessageListView::menuRequested);
        // Sent to the label lying over the row, which has to pass the request on to the list.
        // Exactly one menuRequested with row 0 shows that it neither swallows nor doubles it.
        QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(6, 6), text->mapToGlobal(QPoint(6, 6)));
        QApplication::sendEvent(text, &right);
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first().at(0).toInt(), 0);
        screenshot(h->window(), QStringLiteral("chat-07-selected-text"));

        // The avatar's tooltip.
        const QPoint avatar = l.avatarRect.translated(row.topLeft()).center();
        // Sent by hand, so the test does not depend on the delay before a tooltip appears.
        QHelpEvent tip(QEvent::ToolTip, avatar, list->viewport()->mapToGlobal(avatar));
        QApplication::sendEvent(list->viewport(), &tip);
        QVERIFY(waitUntil([] { return QToolTip::isVisible(); }));
        QCOMPARE(QToolTip::text(), QStringLiteral("Rahul Mehta"));
        QToolTip::hideText();

        // The screen goes first, so it is not styled again when the old sheet returns.
        ui::Navigator::instance().clear();
        qApp->setStyleSheet(sheet);
        qApp->setPalette(palette);
    }

    void leavingClearsTheActiveChatAndKeepsTheSocket()
    {
        openScreen();
        openChat(kSite);
        // The base for the frame that leaving must add.
        const int frames = int(server->framesFrom(kAsha).size());
        ui::Navigator::instance().clear();
        // The screen may be deleted a little later than it is taken off the navigator, so its
        // pointer is awaited.
        QVERIFY(waitUntil([&] { return ui.isNull(); }));
        QVERIFY(server->waitForFrames(frames + 1));
        // A status frame without a chat: the server must stop treating the site chat as open, or
        // new messages there would not count as unread.
        QCOMPARE(server->framesFrom(kAsha).last(), QStringLiteral(R"({"type":"status_active_chat"})"));
        QTest::qWait(100);
        // The connection belongs to the service and not to the screen, so it stays open when the
        // screen is gone.
        QCOMPARE(server->openConnections(kAsha), 1);
    }
};

ORVANE_TEST_MAIN(TstChatScreen)
#include "tst_chatscreen.moc"
