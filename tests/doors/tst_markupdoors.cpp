// The door walk once more over answers whose every text carries markup: bold,
// a picture from the disk (`<img src="file:…">`), a 48 px line (`<font
// size=7>`), a link and an ampersand. The lists, the hub and its team, every
// hub tile, every side-menu page, the notifications of each type and the chat
// are opened; on none of them does a label, tooltip or button draw the markup
// (a label shows it as the characters it is, a tooltip escapes it, a caption
// shows its '&'), and every label that shows such a text is plain because its
// screen made it so, not only because the start-up guard caught it.
#include "DemoWalk.h"
#include "FakeChatServer.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/chat/ChatUI.h"
#include "modules/chat/MessageListView.h"
#include "modules/notifications/NotificationsScreen.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/signin/SideMenuScreen.h"
#include "net/ChatSocketService.h"
#include "shell/AppRoutes.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PlainText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

// The part every text of the answers gets, after a blank. The picture is a
// real file, so a label that draws it shows a red square in the screenshots.
QString markupMark(const QString &picture)
{
    return QStringLiteral("<b>Bold</b><img src=\"file://%1\"><font size=7>Big</font><a href=\"https://markup.invalid/\">Link</a> R&D")
        .arg(picture);
}

// Markup as the server sent it (escaped, it reads "&lt;img src=").
bool markupCarried(const QString &text) { return text.contains(QLatin1String("<img src=\"file:")); }
// The ampersand as the server sent it (a caption shows it doubled).
bool markupAmpersand(const QString &text) { return text.contains(QLatin1String("R&D")); }

// Texts that stay as they are: what tells success from refusal, which
// notification a row is (the list leads by it), what the hub opens (its
// tiles go by their titles), and texts that are no words (numbers, dates,
// times, amounts, telephone numbers, addresses and file names).
bool markupKeeps(const QString &key, const QString &value, const QSet<QString> &keys)
{
    if (key == QLatin1String("error_code") || key == QLatin1String("notification_type") || keys.contains(key) || value.isEmpty())
        return true;
    if (!std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isLetter(); }))
        return true;
    if (value.startsWith(QLatin1String("http://")) || value.startsWith(QLatin1String("https://")))
        return true;
    return !value.contains(QLatin1Char(' ')) && (value.contains(QLatin1Char('/')) || value.contains(QLatin1Char('.')));
}

QJsonValue markupValue(const QString &key, const QJsonValue &v, const QString &mark, const QSet<QString> &keys)
{
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            *it = markupValue(it.key(), it.value(), mark, keys);
        return o;
    }
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (auto it = a.begin(); it != a.end(); ++it)
            *it = markupValue(key, *it, mark, keys);
        return a;
    }
    if (v.isString() && !markupKeeps(key, v.toString(), keys))
        return QJsonValue(QString(v.toString() + QLatin1Char(' ') + mark));
    return v;
}

// The fixture's answer with the mark on every text (a JSON answer only).
FakeBackend::Reply markedUp(FakeBackend::Reply r, const QString &mark, const QSet<QString> &keys = {})
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.body, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return r;
    r.body = QJsonDocument(markupValue(QString(), doc.object(), mark, keys).toObject()).toJson(QJsonDocument::Compact);
    return r;
}

QString markupWho(const QWidget *w)
{
    QStringList chain;
    for (const QWidget *p = w; p && chain.size() < 4; p = p->parentWidget()) {
        const QString name = p->objectName().isEmpty() ? shortClassName(p) : shortClassName(p) + QLatin1Char('#') + p->objectName();
        chain.prepend(name);
    }
    return chain.join(QLatin1Char('/'));
}

QString markupShort(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('<'));
    return QLatin1Char('"') + text.left(qMax<qsizetype>(0, at)).right(40) + QStringLiteral("…\"");
}

// A label draws markup when it is rich text, or left to guess and the text looks like markup.
bool markupDrawn(const QLabel *l)
{
    switch (l->textFormat()) {
    case Qt::PlainText:
        return false;
    case Qt::AutoText:
        return Qt::mightBeRichText(l->text());
    default:
        return true;
    }
}

// Everything on show (the pages and the dialogs over them) that would draw a
// server's markup, or that is plain only because the start-up guard made it so.
QStringList markupFindings(const QString &page)
{
    QStringList out;
    QSet<QString> seen; // one line per kind of widget and fault (a list repeats its rows)
    const auto note = [&](const QWidget *w, const QString &what, const QString &text) {
        const QString line = page + QStringLiteral(": ") + markupWho(w) + QStringLiteral(" ") + what;
        if (!seen.contains(line)) {
            seen << line;
            out << line + QStringLiteral(" ") + markupShort(text);
        }
    };
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QList<QWidget *> all = top->findChildren<QWidget *>();
        all.prepend(top);
        for (QWidget *w : all) {
            if (!w->isVisible())
                continue;
            const QString tip = w->toolTip();
            if (markupCarried(tip) && Qt::mightBeRichText(tip))
                note(w, QStringLiteral("tooltip draws markup"), tip);
            if (auto *l = qobject_cast<QLabel *>(w); l && markupCarried(l->text())) {
                if (markupDrawn(l))
                    note(w, QStringLiteral("draws markup"), l->text());
                else if (ui::madePlainByGuard(l))
                    note(w, QStringLiteral("is plain only by the start-up guard"), l->text());
            }
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && markupAmpersand(b->text()))
                note(w, QStringLiteral("takes '&' for a shortcut"), b->text());
            if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
                const QAbstractItemModel *m = v->model();
                for (int r = 0; r < qMin(m->rowCount(v->rootIndex()), 200); ++r)
                    for (int c = 0; c < m->columnCount(v->rootIndex()); ++c) {
                        const QString t = m->index(r, c, v->rootIndex()).data(Qt::ToolTipRole).toString();
                        if (markupCarried(t) && Qt::mightBeRichText(t))
                            note(w, QStringLiteral("row tooltip draws markup"), t);
                    }
            }
        }
    }
    return out;
}

QWidget *markupTop() { return ui::Navigator::instance().current(); }

// The tooltip shown for a help event at `pos` in `w` (empty when none shows).
QString markupToolTipAt(QWidget *w, const QPoint &pos)
{
    QHelpEvent tip(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &tip);
    if (!waitUntil([] { return QToolTip::isVisible(); }, 2000))
        return QString();
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

} // namespace

class tst_markupdoors : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;
    QTemporaryDir m_dir;
    QString m_mark;
    QStringList m_findings;

    // Answers with the mark on every text; the hub's answer keeps the texts of `hubKeys`.
    void markEveryAnswer(const QSet<QString> &hubKeys = {})
    {
        auto &b = m_walk->backend();
        b.setFallback([this](const FakeBackend::Request &req) { return markedUp(m_walk->fixtures().answer(req), m_mark); });
        b.on(projects::WorkProgressList::operation(),
             [this, hubKeys](const FakeBackend::Request &req) { return markedUp(m_walk->fixtures().answer(req), m_mark, hubKeys); });
    }
    void look(const QString &page) { m_findings << markupFindings(page); }
    // Waits for the page's data, looks at it and closes what it opened.
    void settleAndLook(const QString &page)
    {
        if (!waitUntilSettled(8000))
            m_findings << page + QStringLiteral(": still loading");
        look(page);
        closeAllDialogs();
    }
    void signIn()
    {
        m_walk->reset();
        storeDoorWalkUser();
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        turnOnEveryMenuEntry();
    }
    signin::SideMenuScreen *openMenu()
    {
        if (!ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")))
            return nullptr;
        auto *menu = qobject_cast<signin::SideMenuScreen *>(markupTop());
        if (!menu || !waitUntil([menu] { return menu->isLoaded(); }, 8000))
            return nullptr;
        return menu;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QImage red(400, 300, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString picture = m_dir.filePath(QStringLiteral("markup.png"));
        QVERIFY(red.save(picture));
        m_mark = markupMark(picture);
        m_walk = std::make_unique<DemoWalk>();
    }
    void init() { m_findings.clear(); }
    void cleanup()
    {
        closeAllDialogs();
        ui::Navigator::instance().clear();
        m_walk->backend().setFallback([this](const FakeBackend::Request &req) { return m_walk->fixtures().answer(req); });
    }
    void cleanupTestCase() { m_walk.reset(); }

    // The project list, a tower list, the hub (its tiles' titles too), its
    // team and a tile's set-up dialog, every text of them marked up.
    void listsAndHubOverMarkupAnswers()
    {
        signIn();
        markEveryAnswer();
        signin::SideMenuScreen *menu = openMenu();
        QVERIFY(menu);
        auto *list = qobject_cast<projects::ProjectListScreenView *>(menu->pageWidget(signin::SideMenuScreen::ProjectListPage));
        QVERIFY(list);
        projects::ProjectCard *skyline = nullptr;
        QVERIFY(waitUntil([&] {
            for (projects::ProjectCard *c : list->cards())
                if (c->project().project_name.value_or(QString()).startsWith(QLatin1String("Skyline Heights")))
                    skyline = c;
            return list->isLoaded() && skyline;
        }, 8000));
        settleAndLook(QStringLiteral("My Projects"));
        screenshot(m_walk->window(), QStringLiteral("markup-my-projects"));
        tapInView(skyline);
        QVERIFY(waitUntil([] { return qobject_cast<projects::ProjectTowarList *>(markupTop()) != nullptr; }));
        auto *towers = qobject_cast<projects::ProjectTowarList *>(markupTop());
        QVERIFY(waitUntil([towers] { return !towers->cards().isEmpty(); }, 8000));
        settleAndLook(QStringLiteral("towers"));
        tapInView(towers->cards().first());
        QVERIFY(waitUntil([] { return qobject_cast<projects::WorkProgressList *>(markupTop()) != nullptr; }));
        auto *hub = qobject_cast<projects::WorkProgressList *>(markupTop());
        QVERIFY(waitUntil([hub] { return hub->answer().has_value() && !hub->tiles().isEmpty(); }, 8000));
        QVERIFY(hub->context().projectName.contains(m_mark)); // the list handed on its marked name
        settleAndLook(QStringLiteral("hub"));
        screenshot(m_walk->window(), QStringLiteral("markup-hub"));

        // A tile whose title is no module's: the set-up dialog names it.
        tapInView(hub->tiles().first());
        QVERIFY(waitForPlainDialog());
        look(QStringLiteral("set-up dialog"));
        screenshot(waitForPlainDialog(0), QStringLiteral("markup-set-up-dialog"));
        closeAllDialogs();

        // The project's team.
        QAbstractButton *team = hub->findChild<QAbstractButton *>(QStringLiteral("teamButton"));
        QVERIFY(team && team->isVisible());
        tapInView(team);
        QVERIFY(waitUntil([hub] { return markupTop() != hub; }));
        settleAndLook(QStringLiteral("team"));
        screenshot(m_walk->window(), QStringLiteral("markup-team"));
        QVERIFY2(m_findings.isEmpty(), qPrintable(m_findings.join(QLatin1Char('\n'))));
    }

    // Every hub tile's screen and every side-menu page.
    void everyDoorOverMarkupAnswers()
    {
        signIn();
        // The hub's tiles keep their titles: they say which module a tile opens.
        markEveryAnswer({QStringLiteral("title")});
        auto *hub = m_walk->openHub();
        QVERIFY(waitUntil([hub] { return hub->answer().has_value() && !hub->tiles().isEmpty(); }, 8000));
        const int tiles = int(hub->tiles().size());
        QStringList opened;
        for (int i = 0; i < tiles; ++i) {
            QVERIFY(waitUntil([hub, i] { return hub->tiles().size() > i; }));
            const QString title = hub->tiles().at(i)->item().titleText();
            tapInView(hub->tiles().at(i));
            QVERIFY2(waitUntil([hub] { return markupTop() != hub || waitForPlainDialog(0); }), qPrintable(title));
            if (markupTop() == hub) { // a module not set up
                closeAllDialogs();
                continue;
            }
            QWidget *page = markupTop();
            opened << title;
            settleAndLook(title);
            screenshot(m_walk->window(), QStringLiteral("markup-tile-%1").arg(i, 2, 10, QLatin1Char('0')));
            if (QAbstractButton *back = shownBackArrow(page))
                tapInView(back);
            else
                ui::Navigator::instance().popPage(page);
            QVERIFY2(waitUntil([hub] { return markupTop() == hub; }), qPrintable(title));
        }

        qInfo().noquote() << "tiles:" << opened.join(QStringLiteral("; "));
        QCOMPARE(int(opened.size()), tiles - 1); // all but "Accounts", which has no screen

        signin::SideMenuScreen *menu = openMenu();
        QVERIFY(menu);
        look(QStringLiteral("side menu"));
        for (const QString &entry : menu->visibleEntries()) {
            if (entry == QLatin1String("Logout"))
                continue;
            QWidget *column = menu->findChild<QWidget *>(QStringLiteral("menuColumn"));
            QVERIFY2(waitUntil([&] { return findButton(column, entry) != nullptr; }), qPrintable(entry));
            QVERIFY2(clickButton(column, entry), qPrintable(entry));
            const int page = menu->currentPage();
            QVERIFY2(waitUntil([menu, page] { return menu->pageWidget(page) != nullptr; }), qPrintable(entry));
            settleAndLook(entry);
            screenshot(m_walk->window(), QStringLiteral("markup-menu-") + QString(entry).toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
        }
        QVERIFY2(m_findings.isEmpty(), qPrintable(m_findings.join(QLatin1Char('\n'))));
    }

    // The notification list and one notification of each type.
    void notificationsOverMarkupAnswers()
    {
        signIn();
        markEveryAnswer();
        signin::SideMenuScreen *menu = openMenu();
        QVERIFY(menu);
        QVERIFY(clickButton(menu->findChild<QWidget *>(QStringLiteral("menuColumn")), QStringLiteral("Notifications")));
        QVERIFY(waitUntil([menu] { return menu->pageWidget(signin::SideMenuScreen::NotificationsPage) != nullptr; }));
        auto *notes = qobject_cast<notifications::NotificationsScreen *>(menu->pageWidget(signin::SideMenuScreen::NotificationsPage));
        QVERIFY(notes);
        QVERIFY(waitUntil([notes] { return !notes->notifications().isEmpty(); }, 8000));
        settleAndLook(QStringLiteral("notifications"));
        screenshot(m_walk->window(), QStringLiteral("markup-notifications"));
        QSet<QString> tapped;
        for (int i = 0; i < notes->notifications().size(); ++i) {
            const QString type = notes->notifications().at(i).notification_type.value_or(QString());
            if (tapped.contains(type))
                continue;
            tapped << type;
            notes->list()->scrollToRow(i);
            QWidget *card = nullptr;
            QVERIFY(waitUntilSettled(8000));
            QVERIFY(waitUntil([&] { return (card = notes->list()->cardForRow(i)) && card->isVisible(); }));
            tapInView(card);
            if (!waitUntil([menu] { return markupTop() != menu; }, 1000)) { // a type that leads nowhere
                closeAllDialogs();
                continue;
            }
            QWidget *page = markupTop();
            settleAndLook(QStringLiteral("notification ") + type);
            screenshot(m_walk->window(), QStringLiteral("markup-notification-") + type);
            QVERIFY2(leaveByBackArrow(page, menu), qPrintable(type));
        }
        QVERIFY(tapped.size() > 5);
        QVERIFY2(m_findings.isEmpty(), qPrintable(m_findings.join(QLatin1Char('\n'))));
    }

    // The chat: names of people and groups, messages, a reply and the sender's
    // tooltip, every one of them marked up, opened from the project list.
    void chatOverMarkupNames()
    {
        signIn();
        FakeChatServer server;
        QVERIFY(server.start());
        server.useAsChatServer();
        ChatSocketService::instance().setServerBase(QString());
        const QString asha = QStringLiteral("9876543210"), rahul = QStringLiteral("9812345670"), priya = QStringLiteral("9822334455");
        server.addUser(asha, QStringLiteral("Asha Patil"));
        server.addUser(rahul, QStringLiteral("Rahul Mehta ") + m_mark);
        server.addUser(priya, QStringLiteral("Priya Nair ") + m_mark);
        server.addChat({QStringLiteral("p2p-rahul"), QStringLiteral("p2p"), QString(), {asha, rahul}});
        server.addChat({QStringLiteral("g-site"), QStringLiteral("group"), QStringLiteral("Site office ") + m_mark, {asha, rahul, priya}});
        FakeChatServer::Message m;
        m.chatId = QStringLiteral("g-site");
        m.senderId = priya;
        m.senderName = QStringLiteral("Priya Nair ") + m_mark;
        m.content = QStringLiteral("Steel arrives at 4:30 ") + m_mark;
        m.timestamp = QDateTime::currentDateTime().addSecs(-1800);
        m.replyToId = QStringLiteral("1");
        m.replyToText = QStringLiteral("When is the steel due? ") + m_mark;
        m.replyToSender = QStringLiteral("Rahul Mehta ") + m_mark;
        server.addMessage(m);
        server.addMessage([&] {
            FakeChatServer::Message p = m;
            p.id.clear();
            p.content = QStringLiteral("The challan ") + m_mark;
            p.replyToId.reset();
            p.replyToText.reset();
            p.replyToSender.reset();
            p.attachmentName = QStringLiteral("challan ") + m_mark + QStringLiteral(".pdf");
            p.attachmentType = QStringLiteral("application/pdf");
            p.fileUrl = server.addUpload(QStringLiteral("challan.pdf"), QByteArray("%PDF-1.4\n%%EOF\n"), QStringLiteral("application/pdf"));
            return p;
        }());

        signin::SideMenuScreen *menu = openMenu();
        QVERIFY(menu);
        QWidget *projects = menu->pageWidget(signin::SideMenuScreen::ProjectListPage);
        QVERIFY(projects);
        QVERIFY(waitUntilSettled(8000));
        auto *button = projects->findChild<QAbstractButton *>(QStringLiteral("chatButton"));
        QVERIFY(button);
        tapInView(button);
        QVERIFY(waitUntil([] { return qobject_cast<chat::ChatUI *>(markupTop()) != nullptr; }));
        auto *chatUi = qobject_cast<chat::ChatUI *>(markupTop());
        QVERIFY(waitUntil([chatUi] { return !chatUi->listLoading() && chatUi->chatList().size() == 2; }, 8000));
        QVERIFY(server.waitForOpen(asha));
        look(QStringLiteral("chat list"));

        int group = -1;
        for (int i = 0; i < chatUi->shownList().size(); ++i)
            if (chatUi->shownList().at(i).id == QLatin1String("g-site"))
                group = i;
        QVERIFY(group >= 0);
        QListView *chats = chatUi->chatListView();
        QTest::mouseClick(chats->viewport(), Qt::LeftButton, {}, chats->visualRect(chats->model()->index(group, 0)).center());
        QVERIFY(waitUntil([chatUi] { return chatUi->selectedChat() && chatUi->selectedChat()->id == QLatin1String("g-site") && !chatUi->historyLoading(); }));
        QVERIFY(waitUntil([chatUi] { return chatUi->messages().size() == 2; }));
        QVERIFY(waitUntilSettled(8000));
        look(QStringLiteral("group chat"));
        screenshot(m_walk->window(), QStringLiteral("markup-chat"));

        // The sender's name on its avatar, and the reply banner.
        chat::MessageListView *list = chatUi->messageList();
        const QRect row = list->visualRect(list->model()->index(0, 0));
        const chat::MessageListView::RowLayout l = list->layoutOf(0, row.width());
        const QString tip = markupToolTipAt(list->viewport(), l.avatarRect.translated(row.topLeft()).center());
        QVERIFY(!tip.isEmpty());
        if (markupCarried(tip) && Qt::mightBeRichText(tip))
            m_findings << QStringLiteral("chat: the avatar's tooltip draws markup ") + markupShort(tip);
        chatUi->startReply(chatUi->messages().first());
        QVERIFY(waitUntil([chatUi] { return chatUi->replyBanner() && chatUi->replyBanner()->isVisible(); }));
        look(QStringLiteral("reply banner"));
        ChatSocketService::instance().close();
        QVERIFY2(m_findings.isEmpty(), qPrintable(m_findings.join(QLatin1Char('\n'))));
    }
};

ORVANE_TEST_MAIN(tst_markupdoors)
#include "tst_markupdoors.moc"
