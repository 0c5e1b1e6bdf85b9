// The lead list driven against the fake backend: the first and next page
// fields, a search typed letter by letter (only the newest answer shows),
// tabs, masked contacts, the filter sheet's fliterlist, a failed first page.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/SessionSignals.h"
#include "modules/leads/LeadSession.h"
#include "modules/leads/SalesLeadPage.h"
#include "ui/FilterDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/Seams.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::leads;
using orvane::testing::FakeBackend;

namespace {

// Each test opens a SalesLeadPage in one shared harness and checks both the fields it sent and the
// leads, tabs and list state it then shows. init() gives the three endpoints standing answers. A
// reply queued with onNext() is used once, in queue order, before the standing one takes over, so
// replies must be queued before the action that triggers the request. waitFor() counts requests
// from the start of the test, with the page's opening load as the first. LeadSession outlives a
// page, so the later tests also check what a second visit or another project finds there.
const QString kLeads = QStringLiteral("ws-sales-lead-list");
const QString kLeadDefaults = QStringLiteral("ws-sales-lead-default");
const QString kLeadFilters = QStringLiteral("ws-lead-filter");

// Builds one reply page in which every row differs only in id and in the number after the name, so
// "Rahul" with 3 rows gives "Rahul 0" to "Rahul 2". Ids restart at 9000 on each page, so a list of
// 20 + 3 rows repeats 9000 to 9002 and still has to count 23. Callers pass an offset equal to the
// row count. A mask of "2" makes the page hide contacts.
QByteArray leadPage(const QString &firstName, int rows, const QString &offset, const QString &mask = QStringLiteral("1"))
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{"mst_sales_lead_id", QString::number(9000 + i)},
                                {"lead_buyer_name", QStringLiteral("%1 %2").arg(firstName).arg(i)},
                                {"lead_buyer_phone", "9876543210"},
                                {"lead_buyer_email", "rahul@example.in"},
                                {"lead_intrested", "Potential"},
                                {"lead_source", "Website"},
                                {"total_lead", "3"},
                                {"details", QJsonArray{QJsonObject{{"assignto_name", "Asha Patil"}}}}});
    // The three counters stay the same whatever the row count; the first tab shows generated_lead
    // as its 40.
    const QJsonObject r{{"error_code", "0"}, {"msg", "ok"}, {"mask_contact", mask}, {"sales_lead", list}, {"offset", offset},
                        {"generated_lead", "40"}, {"converted_lead", "10"}, {"cancel_lead", "6"}};
    return QJsonDocument(QJsonObject{{"Response", r}}).toJson(QJsonDocument::Compact);
}

} // namespace

class TstLeadList : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // URLs handed to the system opener during the current test.
    QList<QUrl> opened;

    // Valid only once initTestCase() has built the harness.
    FakeBackend &backend() { return h->backend(); }

    // Shows a plain widget first, so the lead page comes up after another screen, then returns
    // without waiting for any reply. Callers must wait before they read leads, unless they mean to
    // check what shows at once.
    SalesLeadPage *openLeads(const QString &project = QStringLiteral("101"))
    {
        h->show(new QWidget);
        SalesLeadPage::Arguments a;
        a.projectId = project;
        a.towarId = QStringLiteral("201");
        a.projectName = QStringLiteral("Skyline Heights");
        a.towarName = QStringLiteral("Tower A");
        auto *p = new SalesLeadPage(a);
        h->show(p);
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        // The handler stays in place for the whole run and reports success without launching
        // anything, so a test can look at what would have been opened.
        ui::SystemOpener::setHandler([this](const QUrl &u) {
            opened << u;
            return true;
        });
    }

    void init()
    {
        // The reset comes before the standing answers are set up. Tests index requests from zero,
        // so the request log has to start empty here.
        h->reset();
        opened.clear();
        // Signing out separates the tests: leads and counters kept for a project would otherwise
        // be there when the next test opens the same project 101.
        Q_EMIT SessionSignals::instance().signedOut();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // Three rows is the fallback for every lead request that has no queued reply.
        backend().on(kLeads, FakeBackend::json(leadPage(QStringLiteral("Rahul"), 3, QStringLiteral("3"))));
        backend().on(kLeadDefaults, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"requirement\":[\"2 BHK\"]"));
        backend().on(kLeadFilters, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"filter_list\":[{\"name\":\"Source\",\"id\":\"s\",\"details\":[{\"id\":\"1\",\"name\":\"Website\"},{\"id\":\"2\",\"name\":\"Walk-in\"}]},"
            "{\"name\":\"Stage\",\"id\":\"t\",\"details\":[{\"id\":\"5\",\"name\":\"Hot\"},{\"id\":\"6\",\"name\":\"Cold\"}]}]"));
    }

    void cleanup() { testing::closeAllDialogs(); }

    void firstAndNextPageFields()
    {
        // Only the first request gets 20 rows; the next page falls back to the standing three,
        // which is where 23 comes from below.
        backend().onNext(kLeads, FakeBackend::json(leadPage(QStringLiteral("Rahul"), 20, QStringLiteral("20"))));
        SalesLeadPage *p = openLeads();
        QVERIFY(backend().waitFor(kLeads));
        QVERIFY(backend().waitFor(kLeadDefaults));
        QVERIFY(backend().waitFor(kLeadFilters));
        const auto first = backend().requestsFor(kLeads).first();
        // The names are compared in the order they were sent, and only the first thirteen, so
        // fields added after them do not break the test.
        QCOMPARE(first.fields.keys().mid(0, 13),
                 (QStringList{"user_id", "project_id", "towar_id", "offset", "lead_status", "limit", "search_data",
                              "filter_invester", "filter_date", "fliterlist", "start_date", "end_date", "assign_to_id"}));
        QCOMPARE(first.field("offset"), QStringLiteral("0"));
        // With no filter chosen the field still carries an empty JSON array, not an empty string.
        QCOMPARE(first.field("fliterlist"), QStringLiteral("[]"));
        QVERIFY(testing::waitUntil([p] { return p->leads().size() >= 20; }));
        p->list()->controller()->loadMore();
        QVERIFY(backend().waitFor(kLeads, 2));
        const auto next = backend().requestsFor(kLeads).at(1);
        QCOMPARE(next.field("offset"), QStringLiteral("20"));
        // The date range goes out with the first page only; later pages leave both fields out
        // altogether.
        QVERIFY(!next.fields.contains(QStringLiteral("start_date")));
        QVERIFY(!next.fields.contains(QStringLiteral("end_date")));
        QVERIFY(testing::waitUntil([p] { return p->leads().size() == 23; }));
        QCOMPARE(p->tabs().at(0)->text(), QStringLiteral("Total Leads\n40"));
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("leads-list"));
    }

    // A pull answered with no leads keeps the list and its paging: the next
    // page and the next pull still ask.
    void emptyPullKeepsTheListAndItsPaging()
    {
        backend().onNext(kLeads, FakeBackend::json(leadPage(QStringLiteral("Rahul"), 20, QStringLiteral("20"))));
        SalesLeadPage *p = openLeads();
        QVERIFY(testing::waitUntil([p] { return p->leads().size() == 20; }));
        // The empty reply also carries offset "0". If the list took that over, the later
        // loadMore() would no longer ask from 20.
        backend().onNext(kLeads, FakeBackend::json(leadPage(QStringLiteral("Nobody"), 0, QStringLiteral("0"))));
        p->list()->refreshNow();
        QVERIFY(backend().waitFor(kLeads, 2));
        QCOMPARE(backend().last(kLeads).field("offset"), QStringLiteral("0"));
        // The row count stays at 20 whether or not the answer has arrived, so the end of loading
        // is the only thing to wait for.
        QVERIFY(testing::waitUntil([p] { return !p->list()->controller()->isLoading(); }));
        QCOMPARE(p->leads().size(), 20);
        QCOMPARE(p->leads().first().lead_buyer_name.value_or(QString()), QStringLiteral("Rahul 0"));
        QCOMPARE(p->list()->state(), ui::PagedListBase::State::Rows);
        QVERIFY(!testing::showsText(p, QStringLiteral("No Record Found")));
        p->list()->controller()->loadMore();
        QVERIFY(backend().waitFor(kLeads, 3));
        QCOMPARE(backend().last(kLeads).field("offset"), QStringLiteral("20"));
        QVERIFY(testing::waitUntil([p] { return p->leads().size() == 23; }));
        p->list()->refreshNow();
        QVERIFY(backend().waitFor(kLeads, 4));
        QVERIFY(testing::waitUntil([p] { return p->leads().size() == 3; })); // a pull with leads replaces them
    }

    void searchLetterByLetterKeepsTheNewest()
    {
        SalesLeadPage *p = openLeads();
        QVERIFY(testing::waitUntil([p] { return p->leads().size() == 3; }));
        // This reply answers the second letter and arrives about 300 ms late, after the answer to
        // the third.
        FakeBackend::Reply slow = FakeBackend::json(leadPage(QStringLiteral("Old"), 2, QStringLiteral("2")));
        slow.delayMs = 300;
        // Queue order matches typing order: "R", then the slow "Old", then "Rah".
        backend().onNext(kLeads, FakeBackend::json(leadPage(QStringLiteral("R"), 2, QStringLiteral("2"))));
        backend().onNext(kLeads, slow);
        backend().onNext(kLeads, FakeBackend::json(leadPage(QStringLiteral("Rah"), 1, QStringLiteral("1"))));
        QTest::keyClicks(p->searchField(), QStringLiteral("Rah"));
        QVERIFY(backend().waitFor(kLeads, 4));
        const auto reqs = backend().requestsFor(kLeads);
        // One and two letters still trigger a request, but with an empty search; the text is first
        // sent at three letters.
        QCOMPARE(reqs.at(1).field("search_data"), QString());
        QCOMPARE(reqs.at(2).field("search_data"), QString());
        QCOMPARE(reqs.at(3).field("search_data"), QStringLiteral("Rah"));
        QCOMPARE(reqs.at(3).field("offset"), QStringLiteral("0"));
        // Longer than the 300 ms delay, so the stale answer has had time to arrive and be dropped
        // before the checks.
        QTest::qWait(450);
        // The newest answer shows (then its next page); the slow older one never does.
        QVERIFY(!p->leads().isEmpty());
        QCOMPARE(p->leads().first().lead_buyer_name.value_or(QString()), QStringLiteral("Rah 0"));
        for (const SalesLead &l : p->leads())
            QVERIFY(!l.lead_buyer_name.value_or(QString()).startsWith(QLatin1String("Old")));
    }

    void tabsMaskingAndMail()
    {
        // Replaces the standing answer instead of queueing one, so the reloads caused by the tab
        // clicks are masked too.
        backend().on(kLeads, FakeBackend::json(leadPage(QStringLiteral("Priya"), 2, QStringLiteral("2"), QStringLiteral("2"))));
        SalesLeadPage *p = openLeads();
        QVERIFY(testing::waitUntil([p] { return p->leads().size() == 2; }));
        QTest::qWait(50);
        QVERIFY(p->contactsMasked());
        // 9876543210 keeps its last four digits behind six stars.
        QVERIFY(testing::showsText(p, QStringLiteral("******3210")));
        p->mailTo(p->leads().first());
        QVERIFY(opened.isEmpty()); // a masked address is not opened
        QTest::mouseClick(p->tabs().at(2), Qt::LeftButton);
        QVERIFY(backend().waitFor(kLeads, 2));
        QCOMPARE(backend().last(kLeads).field("lead_status"), QStringLiteral("2"));
        QCOMPARE(backend().last(kLeads).field("filter_date"), QString());
        QVERIFY(p->tabs().at(2)->isChecked());
        QVERIFY(!p->tabs().at(0)->isChecked() && !p->tabs().at(1)->isChecked());
        // A tap on the chosen tab loads its first page again, and it stays chosen.
        QTest::mouseClick(p->tabs().at(2), Qt::LeftButton);
        QVERIFY(backend().waitFor(kLeads, 3));
        QCOMPARE(backend().last(kLeads).field("lead_status"), QStringLiteral("2"));
        QCOMPARE(backend().last(kLeads).field("offset"), QStringLiteral("0"));
        QVERIFY(p->tabs().at(2)->isChecked());
    }

    void filterSheetSendsItsGroups()
    {
        SalesLeadPage *p = openLeads();
        // The sheet is built from the catalogue, so both replies must be in before the button is
        // clicked.
        QVERIFY(testing::waitUntil([p] { return p->filterCatalogue().size() == 2 && p->leads().size() == 3; }));
        QTest::mouseClick(p->filterButton(), Qt::LeftButton);
        auto *f = testing::waitForTopLevel<ui::FilterDialog>();
        QVERIFY(f);
        QVERIFY(f->tapValue(0));
        // Tapping the second value moves the choice from Website to Walk-in, so the count stays at
        // 1.
        QVERIFY(f->tapValue(1)); // group 0 is a single choice
        QCOMPARE(f->groups().at(0).selectedCount, 1);
        // tapValue() works on the group on show, so index 0 now means Hot.
        QVERIFY(f->showGroup(1));
        QVERIFY(f->tapValue(0));
        QVERIFY(f->press(QStringLiteral("APPLY FILTER")));
        QVERIFY(backend().waitFor(kLeads, 2));
        // Each group keeps its name and id but lists only its chosen values. The text is compared
        // exactly, so key order and spacing matter as well.
        QCOMPARE(backend().last(kLeads).field("fliterlist"),
                 QStringLiteral("[{\"name\":\"Source\",\"id\":\"s\",\"details\":[{\"id\":\"2\",\"name\":\"Walk-in\"}]},"
                                "{\"name\":\"Stage\",\"id\":\"t\",\"details\":[{\"id\":\"5\",\"name\":\"Hot\"}]}]"));
        QVERIFY(p->filterButton()->property("highlighted").toBool());
    }

    void reopeningShowsThePreviousPageUntilTheNewOne()
    {
        SalesLeadPage *p = openLeads();
        QVERIFY(testing::waitUntil([p] { return p->leads().size() == 3; }));
        ui::Navigator::instance().popPage(p);
        QCoreApplication::processEvents();
        FakeBackend::Reply slow = FakeBackend::json(leadPage(QStringLiteral("Meera"), 2, QStringLiteral("2")));
        // Holds the new first page back long enough for the checks straight after opening to see
        // the kept one.
        slow.delayMs = 400;
        backend().onNext(kLeads, slow);
        p = openLeads();
        // At once: the last visit's cards and counters, no spinner.
        QCOMPARE(p->leads().size(), 3);
        QCOMPARE(p->leads().first().lead_buyer_name.value_or(QString()), QStringLiteral("Rahul 0"));
        QCOMPARE(p->list()->state(), ui::PagedListBase::State::Rows);
        QCOMPARE(p->tabs().at(0)->text(), QStringLiteral("Total Leads\n40"));
        QVERIFY(backend().waitFor(kLeads, 2));
        QCOMPARE(backend().last(kLeads).field("offset"), QStringLiteral("0"));
        // The new first page replaces them.
        QVERIFY(testing::waitUntil([p] { return p->leads().size() == 2; }));
        QCOMPARE(p->leads().first().lead_buyer_name.value_or(QString()), QStringLiteral("Meera 0"));
        // Another project shows none of them while its first page is on its way.
        backend().onNext(kLeads, slow);
        SalesLeadPage *other = openLeads(QStringLiteral("102"));
        QCOMPARE(other->leads().size(), 0);
        QCOMPARE(other->list()->state(), ui::PagedListBase::State::Loading);
        // The counter line is empty until this project's own reply arrives, so the 40 of project
        // 101 does not carry over.
        QCOMPARE(other->tabs().at(0)->text(), QStringLiteral("Total Leads\n"));
        QVERIFY(testing::waitUntil([other] { return other->leads().size() == 2; }));
    }

    void failedFirstPageOffersRetryAndProjectsStayApart()
    {
        // Only the first request fails; Retry then gets the standing three rows.
        backend().onNext(kLeads, FakeBackend::Reply{500, "{}"});
        SalesLeadPage *p = openLeads();
        QVERIFY(testing::waitUntil([p] { return p->list()->state() == ui::PagedListBase::State::Failed; }));
        QVERIFY(testing::showsText(p, QStringLiteral("Retry")));
        QVERIFY(testing::clickButton(p, QStringLiteral("Retry")));
        QVERIFY(testing::waitUntil([p] { return p->leads().size() == 3; }));
        QCOMPARE(LeadSession::instance().salesLeadList.size(), 3);
        // Waits until the session holds filter data as well as leads for project 101, so the
        // switch below starts from a filled session.
        QVERIFY(testing::waitUntil([] { return !LeadSession::instance().lists.requirementFilter.isEmpty(); }));
        openLeads(QStringLiteral("102")); // another project: nothing of the first one is kept
        QVERIFY(LeadSession::instance().salesLeadList.isEmpty() || LeadSession::instance().projectId() == QLatin1String("102"));
        // The session moves to the new project as the page opens, without waiting for a reply.
        QCOMPARE(LeadSession::instance().projectId(), QStringLiteral("102"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc include below is needed for its slots to
// be found and run.
ORVANE_TEST_MAIN(TstLeadList)
#include "tst_leadlist.moc"
