// The budget screen: what it asks for (fields, dates, when), which body it
// shows for the three statuses, the groups and their breakdowns, the summary
// panel, and the fetch after a group screen closes.

#include "TestMain.h"
#include "BudgetTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/budget/AutoRecon.h"
#include "modules/budget/Budget.h"
#include "modules/budget/BudgetCard.h"
#include "modules/budget/BudgetCategories.h"
#include "modules/budget/BudgetScreen.h"
#include "modules/budget/BudgetWidgets.h"
#include "modules/budget/OverBudgetScreen.h"
#include "modules/budget/StatutoryCostScreen.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::budget;
using namespace orvane::budgettest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
const QString kBudgetOp = QStringLiteral("ws-get-project-budget");
}

// Within a test function the requests of ws-get-project-budget are counted as a running total, so
// each further fetch raises the number given to settled() by one. A fetch is provoked with Reset,
// with Submit once both dates are set, or by closing a group screen.
class TstBudgetScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void asksWithTheRouteContextAndTheChosenDates();
    void bodyFollowsTheStatuses_data();
    void bodyFollowsTheStatuses();
    void beforeTheFirstAnswer();
    void towersGetAllTowerOnceAndDecideTheRule();
    void openGroupIsKeptAcrossFetches();
    void groupScreensFetchAgainWhenTheyClose();
    void failedFetchKeepsWhatWasShown();
    void cardsAndSummaryAsShown();

private:
    BudgetScreen *openScreen(const NotificationArgs &args = skylineArgs());
    bool settled(QWidget *screen, const QString &op, int count);
    std::unique_ptr<ScreenHarness> m_h;
};

void TstBudgetScreen::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
    // The order matters: clearing after the registration would drop the route again, and
    // openScreen() reaches the screen by its name, "/budgetScreen".
    ui::RouteRegistry::instance().clear();
    budget::registerModule();
}

void TstBudgetScreen::cleanup() { m_h->reset(); }

// Returns as soon as the screen is up, possibly before it has an answer: beforeTheFirstAnswer()
// gets its screen although the backend never replies. Callers that need data go on to settled().
BudgetScreen *TstBudgetScreen::openScreen(const NotificationArgs &args)
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget); // the page under it (the hub)
    // Through the route, as the hub and notifications open it.
    ui::Navigator::instance().pushNamed(QStringLiteral("/budgetScreen"), args);
    return waitForScreen<BudgetScreen>();
}

// The screen has had `count` answers of `op` and its loading dialog is gone.
bool TstBudgetScreen::settled(QWidget *screen, const QString &op, int count)
{
    // waitFor() counts requests, answered or not, since beforeTheFirstAnswer() passes it with a
    // reply that never comes. The wait for the dialog is therefore what tells that loading has
    // ended. The count runs from the start of the test, so a second fetch is awaited with 2, not
    // 1.
    return m_h->backend().waitFor(op, count) && waitUntil([&] { return !ui::CustomLoading::isShowing(screen); });
}

void TstBudgetScreen::asksWithTheRouteContextAndTheChosenDates()
{
    auto &b = m_h->backend();
    b.on(kBudgetOp, budgetReply("2", "2", "2"));
    BudgetScreen *s = openScreen();
    QVERIFY(s);
    QVERIFY(settled(s, kBudgetOp, 1));
    QCOMPARE(s->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    FakeBackend::Request first = b.last(kBudgetOp);
    // Just the first five names are compared, in order. The two dates come before towar_id here,
    // while the category and over-budget requests have towar_id first.
    QCOMPARE(first.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "start_date", "end_date", "towar_id"}));
    QCOMPARE(first.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(first.field("project_id"), QStringLiteral("101"));
    QCOMPARE(first.field("towar_id"), QStringLiteral("201"));
    QCOMPARE(first.field("start_date"), QString());
    QCOMPARE(first.field("end_date"), QString());

    // Submit with only a from date does nothing.
    QVERIFY(pickDate(s->filter()->fromField(), QDate(2024, 3, 5)));
    QCOMPARE(s->filter()->fromText(), QStringLiteral("2024/3/5"));
    QVERIFY(clickButton(s, QStringLiteral("Submit")));
    // Nothing is expected to happen, so there is no event to wait for; a fixed pause gives an
    // unwanted request time to show up in the count.
    QTest::qWait(100);
    QCOMPARE(b.count(kBudgetOp), 1);

    QVERIFY(pickDate(s->filter()->toField(), QDate(2024, 3, 31)));
    QCOMPARE(s->filter()->toText(), QStringLiteral("2024/3/31"));
    QVERIFY(showsText(s, QStringLiteral("2024/3/31")));
    QVERIFY(clickButton(s, QStringLiteral("Submit")));
    QVERIFY(settled(s, kBudgetOp, 2));
    // The two forms of a date differ: 5 March 2024 stands in the field as 2024/3/5, without
    // leading zeros, and goes out as 2024-03-05.
    QCOMPARE(b.last(kBudgetOp).field("start_date"), QStringLiteral("2024-03-05"));
    QCOMPARE(b.last(kBudgetOp).field("end_date"), QStringLiteral("2024-03-31"));

    // The same date again changes nothing; Reset empties both and asks with empty dates.
    QVERIFY(pickDate(s->filter()->fromField(), QDate(2024, 3, 5)));
    QCOMPARE(s->filter()->fromText(), QStringLiteral("2024/3/5"));
    QVERIFY(clickButton(s, QStringLiteral("Reset")));
    QVERIFY(settled(s, kBudgetOp, 3));
    QCOMPARE(b.last(kBudgetOp).field("start_date"), QString());
    QCOMPARE(b.last(kBudgetOp).field("end_date"), QString());
    QCOMPARE(s->filter()->fromText(), QString());
    QVERIFY(showsText(s, QStringLiteral("Select From Date")));
    QVERIFY(showsText(s, QStringLiteral("Select To Date")));

    // A route argument without a tower: the project alone, an empty tower id.
    ui::Navigator::instance().pop();
    // The fourth request of the test, though the first of this screen: the count belongs to the
    // backend and survives the pop.
    BudgetScreen *whole = openScreen(skylineArgs(QString()));
    QVERIFY(settled(whole, kBudgetOp, 4));
    QCOMPARE(whole->title(), QStringLiteral("SKYLINE HEIGHTS"));
    QCOMPARE(b.last(kBudgetOp).field("towar_id"), QString());
}

// The row names give the budget, contract and statutory status in that order. groupCount is how
// many groups the answer carries, and cards lists the titles expected, in the order shown.
void TstBudgetScreen::bodyFollowsTheStatuses_data()
{
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("statutory");
    QTest::addColumn<int>("groupCount");
    QTest::addColumn<int>("body");
    QTest::addColumn<QStringList>("cards");
    const int cards = int(BudgetScreen::Body::Cards);
    const int review = int(BudgetScreen::Body::UnderReview);
    const int empty = int(BudgetScreen::Body::Empty);
    QTest::newRow("1/1/1 under review") << "1" << "1" << "1" << 5 << review << QStringList{};
    // An empty string and a null QString differ here: "" is a status that was sent but is empty
    // and leads to the Empty body, while QString() stands for a field not sent and leads to
    // UnderReview.
    QTest::newRow("empty budget status") << "" << "1" << "1" << 5 << empty << QStringList{};
    QTest::newRow("absent budget status") << QString() << "1" << "1" << 5 << review << QStringList{};
    // Budget status 2 alone brings the raw material cards, which are the first and fourth of the
    // five groups. That is why the answer with three groups, further down, leaves just the first.
    QTest::newRow("2/1/1 raw materials") << "2" << "1" << "1" << 5 << cards
                                         << QStringList{"Raw Materials", "Raw Materials Over Budget"};
    QTest::newRow("1/2/2 contracts and statutory") << "1" << "2" << "2" << 5 << cards
                                                   << QStringList{"Contracts", "Statutory Cost", "Contracts Over Budget"};
    QTest::newRow("2/2/2 all five") << "2" << "2" << "2" << 5 << cards << groupTitles();
    // Fewer groups than positions: the groups present, nothing read past the end.
    QTest::newRow("2/1/1 three groups") << "2" << "1" << "1" << 3 << cards << QStringList{"Raw Materials"};
    // The body goes by the statuses, not by the groups: it is still Cards with nothing to list.
    QTest::newRow("2/2/2 no groups") << "2" << "2" << "2" << 0 << cards << QStringList{};
}

void TstBudgetScreen::bodyFollowsTheStatuses()
{
    QFETCH(QString, budget);
    QFETCH(QString, contract);
    QFETCH(QString, statutory);
    QFETCH(int, groupCount);
    QFETCH(int, body);
    QFETCH(QStringList, cards);
    m_h->backend().on(kBudgetOp, budgetReply(budget, contract, statutory, groupCount));
    BudgetScreen *s = openScreen();
    QVERIFY(settled(s, kBudgetOp, 1));
    QVERIFY(s->answer());
    QCOMPARE(int(s->body()), body);
    QStringList shown;
    for (BudgetCard *c : s->cards())
        shown << c->title();
    QCOMPARE(shown, cards);
    QCOMPARE(s->autoRecoButton() != nullptr, body == int(BudgetScreen::Body::Cards));
    // Handles pending events first, because the next check can also assert that a text is not
    // shown, and it does so without waiting.
    QCoreApplication::processEvents();
    QCOMPARE(showsText(s, QStringLiteral("Budget is under review and yet to be approved.")),
             body == int(BudgetScreen::Body::UnderReview));
    if (body == int(BudgetScreen::Body::Cards))
        QVERIFY(waitUntil([&] { return showsText(s, QStringLiteral("Auto Reco")); }));
    if (QByteArray(QTest::currentDataTag()) == "1/1/1 under review")
        screenshot(m_h->window(), QStringLiteral("budget-under-review"));
}

void TstBudgetScreen::beforeTheFirstAnswer()
{
    m_h->backend().on(kBudgetOp, Reply{200, {}, "application/json", 0, false, true}); // never answers
    BudgetScreen *s = openScreen();
    // settled() cannot be used here, as the loading dialog stays until an answer comes.
    QVERIFY(m_h->backend().waitFor(kBudgetOp));
    QCOMPARE(s->body(), BudgetScreen::Body::Empty);
    // The rule counts as shown until an answer says otherwise;
    // towersGetAllTowerOnceAndDecideTheRule() covers the answer without towers that hides it.
    QVERIFY(s->towerRuleShown());
    QVERIFY(ui::CustomLoading::isShowing(s));
    QCOMPARE(s->summaryRows(), (QList<QStringList>{{"Total Estimated Cost", "Rs 0.00"}}));
    QCOMPARE(s->costPerSqftText(), QStringLiteral("Live Cost Per Sqr.Ft : Rs 0.00"));
    s->toggleSummary();
    for (const QStringList &row : s->summaryRows())
        QCOMPARE(row.at(1), QStringLiteral("Rs 0.00"));
    // Leaving the screen takes its loading dialog with it.
    ui::Navigator::instance().popPage(s);
    // deleteLater() takes effect when a DeferredDelete event is delivered, so pending ones are
    // sent at once. The check below asks about the window, because s may no longer exist by then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(m_h->window()); }));
}

void TstBudgetScreen::towersGetAllTowerOnceAndDecideTheRule()
{
    auto &b = m_h->backend();
    b.on(kBudgetOp, budgetReply("2", "2", "2", 5, 2));
    BudgetScreen *s = openScreen();
    QVERIFY(settled(s, kBudgetOp, 1));
    QVERIFY(clickButton(s, QStringLiteral("Reset")));
    QVERIFY(settled(s, kBudgetOp, 2));
    // Two towers from the answer plus one "All Tower" make three, even after a second fetch; an
    // entry added again on each fetch would make the list longer.
    QCOMPARE(s->towers().size(), 3);
    QCOMPARE(s->towers().at(0).towar_id, QString());
    QCOMPARE(s->towers().at(0).towar_name, QStringLiteral("All Tower"));
    QCOMPARE(s->towers().at(1).towar_name, QStringLiteral("Tower A"));
    int allTower = 0;
    for (const TowarList &t : s->towers())
        allTower += t.towar_name == QLatin1String("All Tower");
    QCOMPARE(allTower, 1);
    QVERIFY(s->towerRuleShown());

    // With no towers in the answer even "All Tower" is left out, and the list is empty rather than
    // one long.
    b.on(kBudgetOp, budgetReply("2", "2", "2", 5, 0));
    QVERIFY(clickButton(s, QStringLiteral("Reset")));
    QVERIFY(settled(s, kBudgetOp, 3));
    QVERIFY(s->towers().isEmpty());
    QVERIFY(!s->towerRuleShown());
}

void TstBudgetScreen::openGroupIsKeptAcrossFetches()
{
    auto &b = m_h->backend();
    b.on(kBudgetOp, budgetReply("2", "2", "2"));
    BudgetScreen *s = openScreen();
    QVERIFY(settled(s, kBudgetOp, 1));
    // -1 means that no group is open; otherwise openGroup() is the position of the open card, so
    // there is at most one.
    QCOMPARE(s->openGroup(), -1);
    // arrow() is null on a card without a breakdown, as cardsAndSummaryAsShown() checks, so it is
    // tested before the click.
    QVERIFY(s->cards().at(0)->arrow());
    QTest::mouseClick(s->cards().at(0)->arrow(), Qt::LeftButton);
    QCOMPARE(s->openGroup(), 0);
    QVERIFY(s->cards().at(0)->isOpen());
    QCOMPARE(s->cards().at(0)->breakdownTexts(),
             (QList<QStringList>{{"Total Estimated Cost", "Rs 1,00,000.00"},
                                 {"Total Cost to Incur", "Rs 2,00,000.00"},
                                 {"Total Over Budget Cost", "Rs 3,00,000.00"}}));
    QVERIFY(waitUntil([&] { return showsText(s, QStringLiteral("Rs 3,00,000.00")); }));
    QCOMPARE(b.count(kBudgetOp), 1); // the arrow opens no screen and fetches nothing

    // Opening another closes the first.
    QTest::mouseClick(s->cards().at(1)->arrow(), Qt::LeftButton);
    QCOMPARE(s->openGroup(), 1);
    QVERIFY(!s->cards().at(0)->isOpen());
    QVERIFY(s->cards().at(1)->isOpen());

    // A later fetch keeps it open.
    QVERIFY(clickButton(s, QStringLiteral("Reset")));
    QVERIFY(settled(s, kBudgetOp, 2));
    QCOMPARE(s->openGroup(), 1);
    QVERIFY(s->cards().at(1)->isOpen());
    QTest::mouseClick(s->cards().at(1)->arrow(), Qt::LeftButton);
    QCOMPARE(s->openGroup(), -1);
    QCOMPARE(currentScreen<BudgetScreen>(), s);
}

void TstBudgetScreen::groupScreensFetchAgainWhenTheyClose()
{
    auto &b = m_h->backend();
    b.on(kBudgetOp, budgetReply("2", "2", "2"));
    BudgetScreen *s = openScreen();
    QVERIFY(settled(s, kBudgetOp, 1));
    // Counts the opening fetch; it grows by one for each group screen closed.
    int fetches = 1;
    // One class per card, in card order. Categories and over-budget each serve two cards, so the
    // class alone does not tell them apart and the kind is checked as well.
    const QList<QMetaObject const *> expected = {&BudgetCategories::staticMetaObject, &BudgetCategories::staticMetaObject,
                                                 &StatutoryCostScreen::staticMetaObject, &OverBudgetScreen::staticMetaObject,
                                                 &OverBudgetScreen::staticMetaObject};
    for (int i = 0; i < 5; ++i) {
        tapOn(s->cards().at(i));
        QWidget *opened = ui::Navigator::instance().current();
        QVERIFY2(opened != s, qPrintable(groupTitles().at(i)));
        QCOMPARE(opened->metaObject(), expected.at(i));
        if (auto *cat = qobject_cast<BudgetCategories *>(opened))
            QCOMPARE(cat->kind(), i == 0 ? BudgetCategories::Kind::RawMaterial : BudgetCategories::Kind::Contract);
        if (auto *over = qobject_cast<OverBudgetScreen *>(opened))
            QCOMPARE(over->kind(), i == 3 ? OverBudgetScreen::Kind::RawMaterial : OverBudgetScreen::Kind::Contract);
        QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(opened); }));
        // Opening must not fetch the budget; the new request is due on the way back.
        QCOMPARE(b.count(kBudgetOp), fetches);
        QVERIFY(pressBack(opened));
        QVERIFY(settled(s, kBudgetOp, ++fetches));
        QCOMPARE(currentScreen<BudgetScreen>(), s);
    }

    // Bank reconciliation keeps its own range: coming back fetches nothing.
    QVERIFY(clickButton(s, QStringLiteral("Auto Reco")));
    auto *recon = waitForScreen<AutoRecon>();
    QVERIFY(recon);
    QCOMPARE(recon->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    ui::Navigator::instance().pop();
    QTest::qWait(150);
    QCOMPARE(b.count(kBudgetOp), fetches);
}

void TstBudgetScreen::failedFetchKeepsWhatWasShown()
{
    auto &b = m_h->backend();
    b.on(kBudgetOp, budgetReply("2", "1", "1"));
    BudgetScreen *s = openScreen();
    QVERIFY(settled(s, kBudgetOp, 1));
    QCOMPARE(s->cards().size(), 2);
    // Three ways to fail: an error code, a server error with a body that is not JSON, and a
    // success code whose budget_status is the number 2 and not a string. The last one carries no
    // groups, so taking it as a good answer would empty the cards.
    const QList<Reply> failures = {FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No budget")),
                                   Reply{500, "oops", "text/plain"},
                                   FakeBackend::json(R"({"Response":{"error_code":"0","budget_status":2}})")};
    int n = 1;
    for (const Reply &f : failures) {
        b.onNext(kBudgetOp, f);
        QVERIFY(clickButton(s, QStringLiteral("Reset")));
        QVERIFY(settled(s, kBudgetOp, ++n));
        QCOMPARE(s->body(), BudgetScreen::Body::Cards);
        QCOMPARE(s->cards().size(), 2);
        QVERIFY(noAlertOpen());
    }
}

void TstBudgetScreen::cardsAndSummaryAsShown()
{
    m_h->backend().on(kBudgetOp, budgetReply("2", "2", "2"));
    BudgetScreen *s = openScreen();
    QVERIFY(settled(s, kBudgetOp, 1));
    BudgetCard *raw = s->cards().at(0);
    QCOMPARE(raw->totalText(), QStringLiteral("Rs 10,00,000.00"));
    QCOMPARE(raw->totalColor(), QColor(Qt::black));
    // Card 3 is the raw material over-budget group: it has a total but no breakdown, hence no
    // arrow to open it.
    BudgetCard *over = s->cards().at(3);
    QVERIFY(!over->hasBreakdown());
    QVERIFY(!over->arrow());
    QCOMPARE(over->totalText(), QStringLiteral("Rs 40,00,000.00"));
    QVERIFY(over->totalColor() != QColor(Qt::black));

    QVERIFY(showsText(s, QStringLiteral("View More")));
    QCOMPARE(s->summaryPanel()->height(), 124);
    QTest::mouseClick(s->summaryPanel()->findChild<QToolButton *>(QStringLiteral("summaryArrow")), Qt::LeftButton);
    QVERIFY(s->summaryOpen());
    // Waited for, because the panel may reach its open height, 204 up from 124, only after some
    // event processing.
    QVERIFY(waitUntil([&] { return s->summaryPanel()->height() == 204; }));
    // Opening adds three rows above "Total Estimated Cost", the one row there is when closed.
    // Digits are grouped by three and then by two, as in "Rs 9,36,75,000.00".
    QCOMPARE(s->summaryRows(), (QList<QStringList>{{"Total Paid", "Rs 5,94,25,500.50"},
                                                   {"Total Cost to incur", "Rs 3,43,74,499.50"},
                                                   {"Total OverBudget Cost", "Rs 20,25,000.00"},
                                                   {"Total Estimated Cost", "Rs 9,36,75,000.00"}}));
    QCOMPARE(s->costPerSqftText(), QStringLiteral("Live Cost Per Sqr.Ft : Rs 4,682.75"));
    QVERIFY(waitUntil([&] { return showsText(s, QStringLiteral("View Less")); }));
    QTest::mouseClick(raw->arrow(), Qt::LeftButton);
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("budget-screen-open"));
    // Closing brings the rows back to one at once; no wait is needed here, unlike for the height.
    s->toggleSummary();
    QCOMPARE(s->summaryRows().size(), 1);
}

ORVANE_TEST_MAIN(TstBudgetScreen)
#include "tst_budgetscreen.moc"
