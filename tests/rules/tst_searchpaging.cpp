// The lists whose search result is one page: while a search is shown a pull
// (a wheel past the top, F5) sends nothing; with the search emptied it does.
// Each screen is the real one, against the demo backend's answers.

#include "TestMain.h"
#include "DemoWalk.h"

#include "core/Preferences.h"
#include "modules/accounts/PoRequestedView.h"
#include "modules/bookings/BookingListingView.h"
#include "modules/bookings/BookingsRules.h"
#include "modules/bookings/SalesBuyersListingView.h"
#include "modules/contracts/MyContractsSubView.h"
#include "modules/contracts/MyContractsView.h"
#include "modules/dpr/TaskListScreen.h"
#include "modules/excavation/OrderHistoryView.h"
#include "modules/leads/SalesLeadPage.h"
#include "modules/purchase/StatusOfSupplyView.h"
#include "modules/tasks/TaskManagerScreen.h"
#include "modules/workorders/WoRequestedView.h"
#include "ui/PagedListView.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

using namespace orvane;
using namespace orvane::testing;

namespace {

// Three plain pointers that own nothing. The list and the search field come from the screen, so
// none of them may be used once the screen is gone.
struct PagedScreen {
    QWidget *screen = nullptr;
    ui::PagedListBase *list = nullptr;
    QLineEdit *search = nullptr;
};

// Works for any screen class with list() and searchField(). The result holds base pointers, which
// lets screens of unrelated classes share one table. Either pointer may be null here; the tests
// check both before use.
template <class S>
PagedScreen paged(S *s)
{
    return {s, s->list(), s->searchField()};
}

// flag_redirect is written only when a flag is given, so a call without one keeps whatever the
// tower's own arguments hold there. navigation_flag is set in both cases.
NotificationArgs towerArgs(const QString &flag = QString())
{
    NotificationArgs a = DemoWalk::demoTower().toArgs();
    if (!flag.isEmpty())
        a.response.flag_redirect = flag;
    a.response.navigation_flag = QStringLiteral("Project");
    return a;
}

// The screens, by the name the table gives them, with the operation of their pages.
struct PagedEntry {
    // The tests count requests of this operation alone, so other requests a screen makes while
    // opening do not disturb the figures.
    QString operation;
    std::function<PagedScreen()> open;
};

// Building the table opens no screen: each lambda runs only when a test calls it, so the data
// function can list the names without creating a widget.
QMap<QString, PagedEntry> &pagedScreens()
{
    static QMap<QString, PagedEntry> all{
        {QStringLiteral("requested purchase orders"),
         {QStringLiteral("ws-po-details-by-status-latest"), [] { return paged(new accounts::PoRequestedView(towerArgs(QStringLiteral("Requested")))); }}},
        {QStringLiteral("requested work orders"),
         {QStringLiteral("ws-get-wo-by-status"), [] { return paged(new workorders::WoRequestedView(towerArgs(QStringLiteral("Requested")))); }}},
        {QStringLiteral("status of supplies"),
         {QStringLiteral("ws-supplier-booking-history"), [] { return paged(new purchase::StatusOfSupplyView(towerArgs())); }}},
        {QStringLiteral("order history"),
         {QStringLiteral("ws-get-rcc-booking-history"), [] { return paged(new excavation::OrderHistoryView(ProjectContext::sideMenu().toArgs())); }}},
        {QStringLiteral("contractors of a category"),
         {QStringLiteral("ws-get-group-contractor-list"),
          [] { return paged(new contracts::MyContractsView({DemoWalk::demoTower(), QString(), QString()})); }}},
        {QStringLiteral("work orders of a company"),
         {QStringLiteral("ws-get-group-company-contractor-list"), [] {
              contracts::CompanyArgs a;
              a.projectId = QStringLiteral("101");
              a.towerId = QStringLiteral("201");
              a.projectName = QStringLiteral("Skyline Heights");
              a.companyId = QStringLiteral("31");
              return paged(new contracts::MyContractsSubView(a));
          }}},
        {QStringLiteral("booking list"),
         {QStringLiteral("ws-get-flat-buyer-request"), [] {
              return paged(new bookings::BookingListingView(DemoWalk::demoTower(),
                                                            {bookings::kSoldInventory, false, QStringLiteral("0"), QStringLiteral("0")}));
          }}},
        {QStringLiteral("buyers list"),
         {QStringLiteral("ws-get-project-buyer-list"), [] {
              return paged(new bookings::SalesBuyersListingView(DemoWalk::demoTower(),
                                                                {bookings::kSoldInventory, false, QStringLiteral("1"), QStringLiteral("x")}));
          }}},
        {QStringLiteral("my tasks"),
         {QStringLiteral("ws-user-task-by-id-new"), [] {
              return paged(new tasks::TaskManagerScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                                        QStringLiteral("Tower A")));
          }}},
    };
    return all;
}

// Lists whose pull-down sends less than their first page: the lead list's
// refresh goes without the date range, the RCC task list's without the search.
QMap<QString, PagedEntry> &pulledScreens()
{
    // pullSendsItsOwnFields_data repeats these names by hand. A name that differs would find no
    // entry and give an empty opener, so rename in both places.
    static QMap<QString, PagedEntry> all{
        {QStringLiteral("lead list"),
         {QStringLiteral("ws-sales-lead-list"), [] {
              const ProjectContext c = DemoWalk::demoTower();
              leads::SalesLeadPage::Arguments a;
              a.projectId = c.projectId;
              a.towarId = c.towerId;
              a.projectName = c.projectName;
              a.towarName = c.towerName;
              return paged(new leads::SalesLeadPage(a));
          }}},
        {QStringLiteral("RCC task list"),
         {QStringLiteral("ws-get-dpr-task-list"), [] {
              const ProjectContext c = DemoWalk::demoTower();
              dpr::TaskListScreen::Arguments a;
              a.projectId = c.projectId;
              a.towarId = c.towerId;
              a.projectName = c.projectName;
              a.towarName = c.towerName;
              return paged(new dpr::TaskListScreen(a));
          }}},
    };
    return all;
}

// Sends four wheel steps upwards at the middle of the viewport; for one of 400 by 300 that is the
// point (200, 150). A list already at its top cannot scroll further, so the steps count as a pull.
void pullDown(QAbstractScrollArea *area)
{
    const QPointF pos(area->viewport()->width() / 2.0, area->viewport()->height() / 2.0);
    for (int i = 0; i < 4; ++i) {
        // An angle delta of 120 is one notch of an ordinary mouse wheel, and positive means
        // upwards. The empty pixel delta and the missing scroll phase keep it from looking like a
        // touchpad gesture.
        QWheelEvent e(pos, area->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so all four steps have been handled when the function
        // returns.
        QCoreApplication::sendEvent(area->viewport(), &e);
    }
}

void pressF5(QWidget *window, ui::PagedListBase *list, QAbstractScrollArea *area)
{
    // Qt gives a widget keyboard focus only while its window is the active one, so the window is
    // activated before setFocus.
    QApplication::setActiveWindow(window);
    QWidget *target = area->isVisible() ? static_cast<QWidget *>(area) : list; // an empty list shows its text instead
    target->setFocus();
    QTest::keyClick(target, Qt::Key_F5);
}

} // namespace

class TstSearchPaging : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;

    // The list has had its answer (or failure) for what it asked last.
    bool settled(const PagedScreen &s, const QString &op, int requests)
    {
        // Both conditions are needed. The count alone is reached while the answer is still under
        // way, and isLoading alone is false before the request has gone out. With >=, an
        // additional request does no harm. A timeout gives false, which the callers turn into a
        // failure with QVERIFY.
        return waitUntil([&] { return m_walk->backend().count(op) >= requests && !s.list->controller()->isLoading(); });
    }

private Q_SLOTS:
    void initTestCase() { m_walk = std::make_unique<DemoWalk>(); }
    // Stores a whole session for every row, after the reset so that the values stand whatever the
    // reset does. Some of these lists, such as the order history and the buyers list, send nothing
    // without it, and the wait for the first page would then fail.
    void init()
    {
        m_walk->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        Preferences::instance().setString(PrefKey::userType, QStringLiteral("1"));
    }
    void cleanup() { closeAllDialogs(); }
    void cleanupTestCase() { m_walk.reset(); }

    void noPagingWhileSearching_data()
    {
        QTest::addColumn<QString>("screen");
        for (const QString &name : pagedScreens().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Works by comparing request counts: take the count, act, then see whether it moved. Each
    // count is taken only when the list is at rest, so a late answer or a delayed search is not
    // mistaken for the effect of a pull.
    void noPagingWhileSearching()
    {
        QFETCH(QString, screen);
        const PagedEntry &entry = pagedScreens().value(screen);
        FakeBackend &b = m_walk->backend();
        const PagedScreen s = entry.open();
        QVERIFY(s.list && s.search);
        // Set before the screen is shown, so that it already applies to the first page.
        s.list->setTriggerDelay(0);
        m_walk->show(s.screen);
        QVERIFY(settled(s, entry.operation, 1));
        auto *area = s.list->findChild<QAbstractScrollArea *>();
        QVERIFY(area);

        // A search: its one page is neither pulled down nor refreshed by F5.
        int asked = b.count(entry.operation);
        s.search->setText(QStringLiteral("Skyline"));
        // Typing must bring at least one new request: with one page fetched so far, this waits for
        // the second.
        QVERIFY(settled(s, entry.operation, asked + 1));
        // Makes sure the controller really is in a search; otherwise the silence checked below
        // would say nothing about searching.
        QVERIFY(!s.list->controller()->searchText().isEmpty());
        QTest::qWait(1200); // every search check the field scheduled has run
        // Counted again, because the search checks that ran during the wait may have sent more
        // requests.
        asked = b.count(entry.operation);
        // Tries the wheel, the key and a direct refresh in turn before a single comparison. If any
        // of the three sends a request, the count no longer matches.
        pullDown(area);
        pressF5(m_walk->window(), s.list, area);
        s.list->refreshNow();
        // Lets the event loop run, so that a request sent with a delay would be counted too.
        QTest::qWait(100);
        QCOMPARE(b.count(entry.operation), asked);

        // The search emptied: a pull asks again.
        s.search->clear();
        QTest::qWait(1200);
        // Asks for no additional request, since emptying the field may already have sent its own
        // during the wait. The count is met from the start, so this really waits for loading to
        // end.
        QVERIFY(settled(s, entry.operation, asked));
        // A new starting point that includes any request the emptying caused. If that raised the
        // count from 2 to 3, F5 now has to bring it to 4.
        asked = b.count(entry.operation);
        pressF5(m_walk->window(), s.list, area);
        QVERIFY(settled(s, entry.operation, asked + 1));
    }

    // A pull-down refresh sends what the list's refresh sends, not a copy of
    // its first page: no start_date/end_date for the leads, search_data empty
    // for the RCC tasks (their box keeps its text).
    void pullSendsItsOwnFields_data()
    {
        // The columns steer one test body: typed is the search text, absent names the fields a
        // pull must leave out, and emptied names the field that carries the search text and must
        // be blank in a pull. An empty typed or emptied skips its checks.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("emptied");
        QTest::newRow("lead list") << QStringLiteral("lead list") << QString()
                                   << QStringList{QStringLiteral("start_date"), QStringLiteral("end_date")} << QString();
        QTest::newRow("RCC task list") << QStringLiteral("RCC task list") << QStringLiteral("Shuttering") << QStringList{}
                                       << QStringLiteral("search_data");
    }
    // Looks at the request before the pull as well as the pull itself, so that a field found
    // missing or blank afterwards is known to have been filled before.
    void pullSendsItsOwnFields()
    {
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QStringList, absent);
        QFETCH(QString, emptied);
        const PagedEntry &entry = pulledScreens().value(screen);
        FakeBackend &b = m_walk->backend();
        const PagedScreen s = entry.open();
        QVERIFY(s.list && s.search);
        s.list->setTriggerDelay(0);
        m_walk->show(s.screen);
        QVERIFY(settled(s, entry.operation, 1));
        for (const QString &key : absent)
            QVERIFY2(b.last(entry.operation).fields.contains(key), qPrintable(key)); // the first page has them
        if (!typed.isEmpty()) {
            const int before = b.count(entry.operation);
            s.search->setText(typed);
            QVERIFY(settled(s, entry.operation, before + 1));
            // Shows that the field does carry the typed text in a search; without this, the blank
            // value later could come from a wrong field name.
            QCOMPARE(b.last(entry.operation).field(emptied), typed);
            QTest::qWait(1200); // every search check the field scheduled has run
        }
        auto *area = s.list->findChild<QAbstractScrollArea *>();
        QVERIFY(area);
        // Taken after the delayed search checks have run, so the next request counted is the one
        // F5 causes.
        const int before = b.count(entry.operation);
        pressF5(m_walk->window(), s.list, area);
        QVERIFY(settled(s, entry.operation, before + 1));
        // Keeps a copy, so that all the checks below look at the same request.
        const FakeBackend::Request pulled = b.last(entry.operation);
        // An offset of 0 means that the pull starts again from the top of the list.
        QCOMPARE(pulled.field(QStringLiteral("offset")), QStringLiteral("0"));
        for (const QString &key : absent)
            QVERIFY2(!pulled.fields.contains(key), qPrintable(key));
        // For the RCC task list the request must go out with search_data blank while the box still
        // reads Shuttering. The lead list names no such field and skips this.
        if (!emptied.isEmpty()) {
            QCOMPARE(pulled.field(emptied), QString());
            QCOMPARE(s.search->text(), typed);
        }
    }
};

ORVANE_TEST_MAIN(TstSearchPaging)
#include "tst_searchpaging.moc"
