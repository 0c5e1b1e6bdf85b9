// The account-management hub: what it asks for and when, the cards and what
// they open (with which tower), the tower selector, the payment rows, the
// side-menu page, and a counts answer overtaken by a newer one.

#include "TestMain.h"
#include "AccountsTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/AccountDashboard.h"
#include "modules/accounts/AccountManagementView.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/payments/Payments.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::accounts;
using namespace orvane::accountstest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// The counts are asked for again when a tower is chosen and on the return from a list; the dues
// are asked for once per hub.
const QString kCountsOp = QStringLiteral("ws-po-details-by-project");
const QString kDuesOp = QStringLiteral("ws-po-vender-payment-due-optimize");

// What the hub opened: a route with its argument, or a screen with its context and arguments.
struct HubOpened {
    // The route's path, or the screen name that the argument type carries.
    QString what;
    // Filled for a route; a screen leaves it at its defaults and uses the two members below.
    NotificationArgs args;
    ProjectContext context;
    // Keeps the arguments with their type, so a test gets them back through args<T>() and checks
    // that for null first.
    ui::ScreenDoor door;
};
} // namespace

class TstAccountHub : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void asksForCountsAndDuesOnce();
    void towerSelectorFollowsTheOpeningTower_data();
    void towerSelectorFollowsTheOpeningTower();
    void everyScreenGetsTheChosenTower();
    void onlyTheNewestCountsAnswerApplies();
    void sideMenuPage();
    void paymentRows_data();
    void paymentRows();
    void missingCountsAndHiddenBar();

private:
    AccountManagementView *openHub(const ProjectContext &ctx = skyline());
    // Null when there is no card with that number.
    QWidget *card(AccountManagementView *hub, int index) const;
    ui::TapFrame *dueRow(AccountManagementView *hub, bool overdue) const;
    std::unique_ptr<ScreenHarness> m_h;
    QList<HubOpened> m_opened;
};

void TstAccountHub::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
    ui::RouteRegistry::instance().clear();
    ui::ScreenRegistry::instance().clear();
    accounts::registerModule();
    // Stand-ins for the lists the hub opens, recording what they were given.
    for (const QString route : {QStringLiteral("/poRequestedViewScreen"), QStringLiteral("/woRequestedViewScreen")})
        ui::RouteRegistry::instance().add(route, [this, route](const NotificationArgs *args) -> QWidget * {
            // The arguments may be null, and they are copied because the test reads them after
            // this call has ended.
            m_opened.append({route, args ? *args : NotificationArgs{}, {}, {}});
            return new QWidget;
        });
    const auto standIn = [this]<class Args>(Args *) {
        ui::ScreenRegistry::instance().add<Args>([this](const Args &args, const ProjectContext &ctx) -> QWidget * {
            m_opened.append({QString::fromLatin1(Args::screen), {}, ctx, ui::ScreenDoor(args)});
            return new QWidget;
        });
    };
    standIn(static_cast<payments::PaymentRequestedArgs *>(nullptr));
    standIn(static_cast<payments::PaymentDueArgs *>(nullptr));
    standIn(static_cast<payments::TrackAccountsArgs *>(nullptr));
}

// Besides Qt Test, missingCountsAndHiddenBar() calls this in its middle, so the harness has to be
// ready for another hub afterwards.
void TstAccountHub::cleanup()
{
    closeAllDialogs();
    m_h->reset();
    m_opened.clear();
}

AccountManagementView *TstAccountHub::openHub(const ProjectContext &ctx)
{
    // Has to be stored before the hub asks, as it goes out as user_id.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget); // the page under it
    QWidget *w = ui::ScreenRegistry::instance().create(AccountManagementArgs{}, ctx);
    m_h->show(w);
    return qobject_cast<AccountManagementView *>(w);
}

// The cards are named card_0, card_1 and so on, numbered by the Card enum.
QWidget *TstAccountHub::card(AccountManagementView *hub, int index) const
{
    return hub->findChild<QWidget *>(QStringLiteral("card_%1").arg(index));
}

// Null when the payment bar is hidden, which missingCountsAndHiddenBar() relies on.
ui::TapFrame *TstAccountHub::dueRow(AccountManagementView *hub, bool overdue) const
{
    return hub->findChild<ui::TapFrame *>(overdue ? QStringLiteral("overdueRow") : QStringLiteral("dueRow"));
}

// Opens the hub for Tower A and checks the whole first picture: the requests, the title, the
// counts, the towers, the amounts and the buttons.
void TstAccountHub::asksForCountsAndDuesOnce()
{
    auto &b = m_h->backend();
    b.on(kCountsOp, countsReply(someCounts()));
    b.on(kDuesOp, duesReply("1245000.50", "385000.00"));
    AccountManagementView *hub = openHub();
    QVERIFY(hub);
    QVERIFY(!hub->loaded());
    QVERIFY(b.waitFor(kCountsOp) && b.waitFor(kDuesOp));
    // All three conditions are needed: loaded() turns true on the dues alone, as the last test
    // shows, so it does not tell that the counts are in.
    QVERIFY(waitUntil([&] { return hub->loaded() && hub->duesApplied() && !hub->countText(AccountManagementView::PoVerified).isEmpty(); }));
    // The counts first, then the dues, each with the same three fields.
    QCOMPARE(b.requests().at(0).operation, kCountsOp);
    QCOMPARE(b.requests().at(1).operation, kDuesOp);
    for (const QString &op : {kCountsOp, kDuesOp}) {
        const FakeBackend::Request r = b.last(op);
        QCOMPARE(r.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        QCOMPARE(r.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(r.field("project_id"), QStringLiteral("101"));
        QCOMPARE(r.field("towar_id"), QStringLiteral("201"));
    }
    QCOMPARE(hub->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QCOMPARE(hub->header()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    // Counts as received, in their cards.
    QStringList shown;
    // The enum runs in the order of the keys in countsReply(). The eight counts of someCounts()
    // differ, so two swapped cards would be noticed.
    for (int i = 0; i < AccountManagementView::CardCount; ++i)
        shown << hub->countText(AccountManagementView::Card(i));
    QCOMPARE(shown, someCounts());
    QVERIFY(showsText(hub, QStringLiteral(" PURCHASE ORDER STATUS ")) || hub->findChild<CaptionPanel *>());
    QCOMPARE(hub->findChildren<CaptionPanel *>().size(), 3);
    // The spaces around the text belong to the caption and are compared with it.
    QCOMPARE(hub->findChildren<CaptionPanel *>().at(2)->caption(), QStringLiteral("     PAYMENT STATUS     "));
    // The rebuilt cards are shown from the event loop.
    QVERIFY(waitUntil([&] { return showsText(hub, QStringLiteral("Verified")); }));
    QVERIFY(showsText(hub, QStringLiteral("11")));
    // "All Tower" first, then the answer's towers; the opening tower is selected.
    QCOMPARE(hub->towers().size(), 3);
    QCOMPARE(hub->towers().at(0).towar_name, QStringLiteral("All Tower"));
    // "All Tower" stands for an empty id, which is also what goes out when it is chosen.
    QCOMPARE(hub->towers().at(0).towar_id, QString());
    QCOMPARE(hub->towers().at(2).towar_name, QStringLiteral("Tower B"));
    QVERIFY(showsText(hub, QStringLiteral("TOWER A")));
    QCOMPARE(hub->dueRowText(false), QStringLiteral("₹ 12,45,000.50"));
    QCOMPARE(hub->dueRowText(true), QStringLiteral("₹ 3,85,000.00"));
    QVERIFY(findButton(hub, QStringLiteral("Overview")));
    QVERIFY(findButton(hub, QStringLiteral("Track")));
    QVERIFY(hub->header()->backButton() && hub->header()->backButton()->isVisible());
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("accounts-hub"));
    // Compared after the wait above, so a second request sent in the meantime would be counted.
    QCOMPARE(b.count(kCountsOp), 1);
    QCOMPARE(b.count(kDuesOp), 1);
}

void TstAccountHub::towerSelectorFollowsTheOpeningTower_data()
{
    QTest::addColumn<QString>("towerId");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QList<bool>>("marks");
    // The marks follow the lines All Tower, Tower A, Tower B, so 202 marks the third.
    QTest::newRow("listed tower") << "202" << "TOWER B" << QList<bool>{false, false, true};
    // The empty id of a whole project equals the id of "All Tower", which is therefore marked.
    QTest::newRow("whole project") << "" << "ALL TOWER" << QList<bool>{true, false, false};
    // No tower in the answer has the id 299. The selector falls back to the text "ALL TOWER", yet
    // no line is marked, and the hub keeps 299 as its tower.
    QTest::newRow("unlisted tower") << "299" << "ALL TOWER" << QList<bool>{false, false, false};
}

void TstAccountHub::towerSelectorFollowsTheOpeningTower()
{
    QFETCH(QString, towerId);
    QFETCH(QString, selector);
    QFETCH(QList<bool>, marks);
    auto &b = m_h->backend();
    b.on(kCountsOp, countsReply(someCounts()));
    b.on(kDuesOp, duesReply("0", "0"));
    // The name is left empty, so the text in the selector can come only from the answer's list.
    AccountManagementView *hub = openHub(skyline(towerId, QString()));
    QVERIFY(waitUntil([&] { return hub->towerSelectorShown(); }));
    // selectedTowerName() gives the name as received; the capitals belong to the display.
    QCOMPARE(hub->selectedTowerName().toUpper(), selector);
    QVERIFY(waitUntil([&] { return showsText(hub, selector); }));
    auto *row = hub->findChild<ui::TapFrame *>(QStringLiteral("towerSelector"));
    QVERIFY(row);
    tapMiddle(row);
    ui::ChoiceDialog *dialog = hub->towerDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("SELECT TOWER"));
    QCOMPARE(dialog->lines(), (QStringList{"All Tower", "Tower A", "Tower B"}));
    QCOMPARE(dialog->marks(), marks);
    QCOMPARE(dialog->buttonTexts(), QStringList{QStringLiteral("OK")});
    // "OK" closes it and changes nothing.
    QVERIFY(dialog->press(QStringLiteral("OK")));
    QTest::qWait(50);
    // Checked for the unlisted tower too: showing "ALL TOWER" must not replace the id.
    QCOMPARE(hub->currentTowerId(), towerId);
    QCOMPARE(b.count(kCountsOp), 1);
}

// Chooses another tower and then visits what the hub can open, counting the requests for counts on
// the way. The chosen id has to go along everywhere, while title and tower name stay those of the
// opening.
void TstAccountHub::everyScreenGetsTheChosenTower()
{
    auto &b = m_h->backend();
    b.on(kCountsOp, countsReply(someCounts()));
    b.on(kDuesOp, duesReply("1245000.50", "385000.00"));
    AccountManagementView *hub = openHub();
    QVERIFY(waitUntil([&] { return hub->towerSelectorShown() && hub->duesApplied(); }));

    // Tower B: its id goes out with the counts; the dialog closes.
    hub->openTowerDialog();
    QVERIFY(hub->towerDialog());
    QVERIFY(hub->towerDialog()->tapLine(2));
    // The second request; the first one went out on opening.
    QVERIFY(b.waitFor(kCountsOp, 2));
    QCOMPARE(b.last(kCountsOp).field("towar_id"), QStringLiteral("202"));
    QVERIFY(waitUntil([&] { return !hub->towerDialog(); }));
    QCOMPARE(hub->currentTowerId(), QStringLiteral("202"));
    QVERIFY(waitUntil([&] { return showsText(hub, QStringLiteral("TOWER B")); }));
    QCOMPARE(hub->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    // The dues are not asked for again, so the amount from the opening stays.
    QCOMPARE(hub->dueRowText(false), QStringLiteral("₹ 12,45,000.50"));
    // The expected number of requests so far: one on opening and one for the new tower. It is
    // raised before each wait below and compared with the real total at the end.
    int counts = 2;

    // Each card opens its list with the new tower and the opening tower's name;
    // closing it asks for the counts once more.
    for (int i = 0; i < AccountManagementView::CardCount; ++i) {
        m_opened.clear();
        // Looked up afresh in every turn, because the counts answer after a return rebuilds the
        // cards and an older pointer may be gone.
        QWidget *c = card(hub, i);
        QVERIFY(c);
        tapMiddle(c);
        QCOMPARE(m_opened.size(), 1);
        const HubOpened o = m_opened.first();
        const AccountManagementView::CardSlot &slot = AccountManagementView::cardSlots().at(i);
        // The cards before PayRequested open a route, the others a registered screen. This
        // comparison depends on the order of the enum.
        if (i < AccountManagementView::PayRequested) {
            QCOMPARE(o.what, QString::fromLatin1(slot.route));
            QCOMPARE(o.args.project_id, QStringLiteral("101"));
            QCOMPARE(o.args.project_name, QStringLiteral("Skyline Heights"));
            QCOMPARE(o.args.towar_name, QStringLiteral("Tower A"));
            QCOMPARE(o.args.response.towar_id, QStringLiteral("202"));
            QCOMPARE(o.args.response.assign_to_id, QString());
            // The card's own label tells the list which status to show.
            QCOMPARE(o.args.response.flag_redirect, std::optional<QString>(QString::fromLatin1(slot.label)));
            QCOMPARE(o.args.response.navigation_flag, QString());
        } else {
            QCOMPARE(o.what, QStringLiteral("PaymentRequestedView"));
            QCOMPARE(o.context.projectId, QStringLiteral("101"));
            QCOMPARE(o.context.towerId, QStringLiteral("202"));
            QCOMPARE(o.context.projectName, QStringLiteral("Skyline Heights"));
            QVERIFY(o.door.args<payments::PaymentRequestedArgs>());
            // Here the label travels as the status in the typed arguments.
            QCOMPARE(o.door.args<payments::PaymentRequestedArgs>()->status.value(), QString::fromLatin1(slot.label));
        }
        // Going back to the hub is what triggers the next request for counts.
        ui::Navigator::instance().pop();
        QVERIFY(b.waitFor(kCountsOp, ++counts));
        QCOMPARE(b.last(kCountsOp).field("towar_id"), QStringLiteral("202"));
    }

    // The two payment rows: the dues list with the kind, the amount as received and the type.
    for (bool overdue : {false, true}) {
        m_opened.clear();
        tapMiddle(dueRow(hub, overdue));
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().what, QStringLiteral("PaymentDueList"));
        QCOMPARE(m_opened.first().context.towerId, QStringLiteral("202"));
        const payments::PaymentDueArgs *due = m_opened.first().door.args<payments::PaymentDueArgs>();
        QVERIFY(due);
        QCOMPARE(due->kind.value(), overdue ? QStringLiteral("PaymentOverDue") : QStringLiteral("PaymentDue"));
        // The text of the answer goes along, "385000.00" and not the formatted "₹ 3,85,000.00".
        QCOMPARE(due->amount, overdue ? QStringLiteral("385000.00") : QStringLiteral("1245000.50"));
        QCOMPARE(due->paymentType.value(), overdue ? QStringLiteral("1") : QStringLiteral("0"));
        ui::Navigator::instance().pop();
        QVERIFY(b.waitFor(kCountsOp, ++counts));
    }

    // Track and Overview: the new tower; nothing asked for on return.
    m_opened.clear();
    QVERIFY(clickButton(hub, QStringLiteral("Track")));
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().what, QStringLiteral("TrackAccountManagement"));
    QCOMPARE(m_opened.first().context.towerId, QStringLiteral("202"));
    QCOMPARE(m_opened.first().context.towerName, QStringLiteral("Tower A"));
    ui::Navigator::instance().pop();
    QVERIFY(clickButton(hub, QStringLiteral("Overview")));
    auto *dash = waitForScreen<AccountDashboard>();
    QVERIFY(dash);
    QVERIFY(b.waitFor(QStringLiteral("ws-developer-po-dashboard")));
    // No reply is set up for the dashboard in this test; its request already shows the tower it
    // was given.
    QCOMPARE(b.last(QStringLiteral("ws-developer-po-dashboard")).field("towar_id"), QStringLiteral("202"));
    ui::Navigator::instance().pop();
    QTest::qWait(150);
    // 2 from the start, 8 cards and 2 payment rows make 12. A request after Track or Overview
    // would make it more.
    QCOMPARE(b.count(kCountsOp), counts);
    QCOMPARE(b.count(kDuesOp), 1);
}

// Two towers are chosen in quick succession and the first choice is answered last. The hub must
// keep to the latest request and not to the latest arrival.
void TstAccountHub::onlyTheNewestCountsAnswerApplies()
{
    auto &b = m_h->backend();
    // Tower A answers late; Tower B, asked later, at once.
    b.on(kCountsOp, [](const FakeBackend::Request &r) {
        // The answer depends on the tower in the request: Tower B gets ones at once, the empty id
        // of "All Tower" gets fives after 700 ms, and the opening tower gets the usual counts at
        // once.
        if (r.field("towar_id") == QLatin1String("202"))
            return countsReply({"1", "1", "1", "1", "1", "1", "1", "1"});
        if (r.field("towar_id") == QLatin1String(""))
            return countsReply({"5", "5", "5", "5", "5", "5", "5", "5"}, QStringLiteral("1"), true, 700);
        return countsReply(someCounts());
    });
    b.on(kDuesOp, duesReply("0", "0"));
    AccountManagementView *hub = openHub();
    QVERIFY(waitUntil([&] { return hub->towerSelectorShown(); }));
    // The slow one has to be asked first; the other way round, both answers would come in the
    // order of the requests.
    hub->chooseTower(0); // All Tower: slow
    hub->chooseTower(2); // Tower B: fast
    QVERIFY(b.waitFor(kCountsOp, 3));
    // The card goes from "4", the opening tower's count, to "1".
    QVERIFY(waitUntil([&] { return hub->countText(AccountManagementView::PoVerified) == QLatin1String("1"); }));
    // Longer than the 700 ms of the delayed answer.
    QTest::qWait(900); // the late answer has come in by now
    // If the late answer were taken, "5" would stand here.
    QCOMPARE(hub->countText(AccountManagementView::PoVerified), QStringLiteral("1"));
    QCOMPARE(hub->selectedTowerName(), QStringLiteral("Tower B"));
}

// Opened from the side menu the hub has no project and no tower: both ids go out empty, and the
// parts that belong to one project are absent.
void TstAccountHub::sideMenuPage()
{
    auto &b = m_h->backend();
    b.on(kCountsOp, countsReply(someCounts()));
    b.on(kDuesOp, duesReply("1245000.50", "385000.00"));
    AccountManagementView *hub = openHub(ProjectContext::sideMenu());
    QVERIFY(hub);
    QVERIFY(b.waitFor(kCountsOp) && b.waitFor(kDuesOp));
    // Waits for a count as well, so the absence of the selector is checked after the answer with
    // the towers has been taken.
    QVERIFY(waitUntil([&] { return hub->loaded() && !hub->countText(AccountManagementView::PoIssued).isEmpty(); }));
    for (const QString &op : {kCountsOp, kDuesOp}) {
        QCOMPARE(b.last(op).field("project_id"), QString());
        QCOMPARE(b.last(op).field("towar_id"), QString());
    }
    // With a project the title is made of two names; here one fixed text stands for both and also
    // goes to the lists as project_name.
    QCOMPARE(hub->title(), QStringLiteral("ALL PROJECT"));
    QVERIFY(!hub->header()->backButton());
    QVERIFY(!findButton(hub, QStringLiteral("Overview")));
    QVERIFY(!findButton(hub, QStringLiteral("Track")));
    // The answer's towers are not taken: no selector, no dialog.
    QVERIFY(!hub->towerSelectorShown());
    QVERIFY(!hub->findChild<ui::TapFrame *>(QStringLiteral("towerSelector")));
    hub->openTowerDialog();
    // Asking for the dialog directly has no effect either, so it is not just the row that is
    // missing.
    QVERIFY(!hub->towerDialog());
    // The cards still open their lists, with empty ids.
    tapMiddle(card(hub, AccountManagementView::PoAssigned));
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().args.project_id, QString());
    QCOMPARE(m_opened.first().args.project_name, QStringLiteral("ALL PROJECT"));
    QCOMPARE(m_opened.first().args.response.towar_id, QString());
    QCOMPARE(m_opened.first().args.response.flag_redirect, std::optional<QString>(QStringLiteral("Assigned")));
}

// The columns give the two amounts and the error code as sent, the texts the rows must show, and
// whether a tap opens the dues list.
void TstAccountHub::paymentRows_data()
{
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("overdue");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("dueText");
    QTest::addColumn<QString>("overdueText");
    QTest::addColumn<bool>("dueOpens");
    QTest::addColumn<bool>("overdueOpens");
    QTest::newRow("amounts") << "1245000.50" << "385000.00" << "0" << "₹ 12,45,000.50" << "₹ 3,85,000.00" << true << true;
    // Zero is an amount like others: it is shown as ₹ 0.00 and the row opens.
    QTest::newRow("zero due opens") << "0" << "12.5" << "0" << "₹ 0.00" << "₹ 12.50" << true << true;
    // A refused answer changes nothing, although it carries amounts, so the rows stay as they were
    // before it.
    QTest::newRow("refused keeps calculating") << "100" << "200" << "1" << "Calculating" << "Calculating" << false << false;
    // The null QString leaves the key out. The row is then empty and closed, while the other row
    // works as usual.
    QTest::newRow("overdue left out") << "1500" << QString() << "0" << "₹ 1,500.00" << "" << true << false;
    // "null" is sent here as a text in quotes, not as a JSON null. Like "abc" it gives no number,
    // so the row stays empty.
    QTest::newRow("not a number") << "null" << "abc" << "0" << "" << "" << false << false;
}

void TstAccountHub::paymentRows()
{
    QFETCH(QString, due);
    QFETCH(QString, overdue);
    QFETCH(QString, code);
    QFETCH(QString, dueText);
    QFETCH(QString, overdueText);
    QFETCH(bool, dueOpens);
    QFETCH(bool, overdueOpens);
    auto &b = m_h->backend();
    b.on(kCountsOp, countsReply(someCounts()));
    Reply dues = duesReply(due, overdue, code);
    // Leaves time to look at the rows before the amounts arrive.
    dues.delayMs = 300;
    b.on(kDuesOp, dues);
    AccountManagementView *hub = openHub();
    // The bar comes with the counts answer, which has no delay, so it can be up before the dues
    // are in. The checks that follow are passed over if the dues were quicker.
    QVERIFY(waitUntil([&] { return hub->paymentBarShown(); }));
    // Before the dues answer: "Calculating" with the dots, and the rows ignore taps.
    if (!hub->duesApplied()) {
        QCOMPARE(hub->dueRowText(false), QStringLiteral("Calculating"));
        QVERIFY(dueRow(hub, false)->findChild<QWidget *>(QStringLiteral("calculating")));
        tapMiddle(dueRow(hub, false));
        tapMiddle(dueRow(hub, true));
        QVERIFY(m_opened.isEmpty());
    }
    QVERIFY(b.waitFor(kDuesOp));
    // waitFor() sees the request arrive, not its answer, so this wait has to outlast the 300 ms
    // delay.
    QTest::qWait(450);
    QCOMPARE(hub->dueRowText(false), dueText);
    QCOMPARE(hub->dueRowText(true), overdueText);
    tapMiddle(dueRow(hub, false));
    QCOMPARE(m_opened.size(), dueOpens ? 1 : 0);
    // Popped only if a list was opened; otherwise this would close the hub itself.
    if (dueOpens)
        ui::Navigator::instance().pop();
    m_opened.clear();
    tapMiddle(dueRow(hub, true));
    QCOMPARE(m_opened.size(), overdueOpens ? 1 : 0);
    // One picture is enough, taken for the row whose name is compared here.
    if (QByteArray(QTest::currentDataTag()) == "refused keeps calculating")
        screenshot(m_h->window(), QStringLiteral("accounts-hub-calculating"));
}

// Two hubs in one test: the first gets counts with gaps and a hidden bar, the second gets no
// counts at all.
void TstAccountHub::missingCountsAndHiddenBar()
{
    auto &b = m_h->backend();
    // Two counts left out; show_accounts "0": no payment bar; no towers: no selector.
    b.on(kCountsOp, countsReply({"4", QString(), "7", "2", "5", "9", QString(), "11"}, QStringLiteral("0"), false));
    b.on(kDuesOp, duesReply("10", "20"));
    AccountManagementView *hub = openHub();
    QVERIFY(waitUntil([&] { return hub->loaded() && hub->countText(AccountManagementView::PoVerified) == QLatin1String("4"); }));
    // The gaps sit at places 1 and 6 of the list, which are the cards PoAssigned and PayRequested.
    QCOMPARE(hub->countText(AccountManagementView::PoAssigned), QString());
    QCOMPARE(hub->countText(AccountManagementView::PayRequested), QString());
    QVERIFY(!showsText(hub, QStringLiteral("null")));
    QVERIFY(!hub->paymentBarShown());
    // The row does not exist at all, although the dues answer brought amounts.
    QVERIFY(!dueRow(hub, false));
    QVERIFY(!hub->towerSelectorShown());
    // Only the dues succeed: the body shows, cards empty, no bar.
    cleanup();
    // These replies take the place of the first pair: status 500 with a plain text fails the
    // counts, while the dues succeed.
    b.on(kCountsOp, Reply{500, "oops", "text/plain"});
    b.on(kDuesOp, duesReply("10", "20"));
    hub = openHub();
    QVERIFY(waitUntil([&] { return hub->loaded(); }));
    // loaded() can turn true on the dues, so the counts request is waited for separately.
    QVERIFY(b.waitFor(kCountsOp));
    QCOMPARE(hub->countText(AccountManagementView::PoVerified), QString());
    // Whether the bar shows is decided by show_accounts in the counts answer, so without that
    // answer it stays hidden.
    QVERIFY(!hub->paymentBarShown());
    QVERIFY(!hub->towerSelectorShown());
}

ORVANE_TEST_MAIN(TstAccountHub)
#include "tst_accounthub.moc"
