// The lead dashboard against the fake backend: the request's fields (tower_id,
// no login_type) at the first frame, after a picked date and after "Reset";
// the panels' limits and values; a failed or capital-root answer keeping what
// shows; a source bar moving to a new value.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/leads/LeadDashboardPanels.h"
#include "modules/leads/OverviewPageSales.h"
#include "ui/CustomLoading.h"
#include "ui/charts/ChartView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using namespace orvane;
using namespace orvane::leads;
using orvane::testing::FakeBackend;

namespace {

// The operation name keys both the scripted answers and the recorded requests, so it has to match
// what the page sends letter for letter; otherwise every waitFor on it fails.
const QString kDashboardOp = QStringLiteral("ws-salesLeadDashbord");

// The callback gets the zero-based index, while the names count from one: stem "Source" and n = 7
// give "Source 1" to "Source 7".
QJsonArray namedRows(int n, const QString &stem, const std::function<QJsonObject(int)> &more)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        QJsonObject o = more(i);
        // Inserted after the callback has run, so this name replaces one the callback may have
        // set.
        o.insert("name", QStringLiteral("%1 %2").arg(stem).arg(i + 1));
        out.append(o);
    }
    return out;
}

// Builds a complete good answer. Its lists are mostly longer than what the panels may show, so a
// limit is visible in the row counts. The first argument changes only the first source's
// percentage; the second renames the root key, which turns the same data into an answer the page
// must not accept.
QByteArray dashboardBody(const QString &sourcePercent = QStringLiteral("30"), const QString &root = QStringLiteral("response"))
{
    QJsonArray potential;
    // Eleven clients, one more than the ten rows fieldsAndPanels expects on the panel.
    for (int i = 0; i < 11; ++i)
        potential.append(QJsonObject{{"lead_buyer_name", QStringLiteral("Client %1").arg(i + 1)},
                                     {"lead_requirement", "2 BHK"},
                                     {"lead_budget_value", "50L - 75L"}});
    // Only the total varies, 10 for the first row, 9 for the next. The other three figures differ
    // from each other, so columns in the wrong order would fail the comparison.
    const auto active = [](int i) {
        return QJsonObject{{"tot_lead", QString::number(10 - i)}, {"follow_up", "7"}, {"success", "2"}, {"miss_lead", "1"}};
    };
    const QJsonObject r{
        {"error_code", "0"},
        {"msg", "ok"},
        {"lead_module", QJsonObject{{"total_lead", "40"}, {"success_lead", "10"}, {"fail_lead", "6"}, {"conversion_rate", "12.5"}}},
        {"followUp", QJsonObject{{"total_follow", "96"}, {"luractive", "9"}, {"enquiry", "17"}, {"potential", "14"},
                                 {"total_misslead", "11"}, {"walk_in", "8"}}},
        {"potential_client", QJsonObject{{"potential", potential}}},
        {"lead_source", QJsonObject{{"getLeadSource", namedRows(7, "Source", [&](int i) {
             // Row 0 takes the argument, row 6 carries a JSON null to stand for a missing
             // percentage, and the rows between have "10".
             return QJsonObject{{"percent", i == 0 ? sourcePercent : (i == 6 ? QJsonValue() : QJsonValue("10"))}};
         })}}},
        {"active_sales_exe", namedRows(6, "Executive", active)},
        {"active_chennel_part", namedRows(5, "Partner", active)},
        {"budget", QJsonArray{QJsonObject{{"lead_budget_id_fk", "1"}, {"name", "50L - 75L"}, {"percentage", "55"}},
                              QJsonObject{{"lead_budget_id_fk", "2"}, {"name", "75L - 1Cr"}, {"percentage", "20"}}}},
        {"reason", namedRows(3, "A reason with a rather long name", [](int) { return QJsonObject{{"percent", "100"}}; })}};
    return QJsonDocument(QJsonObject{{root, r}}).toJson(QJsonDocument::Compact);
}

} // namespace

// All tests share one harness, created once; init() brings it back to a known state, so no test
// may rely on requests or answers from an earlier one.
class TstLeadDashboard : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;

    // The four arguments are project id, tower id, project name and tower name. An empty tower
    // name leaves the title as the project name alone.
    OverviewPageSales *openDashboard(const QString &tower = QStringLiteral("Wing B"))
    {
        auto *p = new OverviewPageSales({QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Green Park"), tower});
        h->show(p);
        return p;
    }

private Q_SLOTS:
    void initTestCase() { h = std::make_unique<testing::ScreenHarness>(QSize(1500, 950)); }

    // The answer set with on() stands for the whole test; onNext() in a test puts a single answer
    // in front of it. The reset has to come first, or it would undo the script.
    void init()
    {
        h->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        h->backend().on(kDashboardOp, FakeBackend::json(dashboardBody()));
    }

    void cleanup() { testing::closeAllDialogs(); }

    void fieldsAndPanels()
    {
        OverviewPageSales *p = openDashboard();
        QCOMPARE(p->title(), QStringLiteral("GREEN PARK - WING B"));
        QVERIFY(h->backend().waitFor(kDashboardOp));
        const auto first = h->backend().last(kDashboardOp);
        // Only the first five keys and their order are fixed here; further fields may follow them.
        QCOMPARE(first.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "tower_id", "start_date", "end_date"}));
        QVERIFY(!first.fields.contains(QStringLiteral("login_type")));
        // The lead details requests spell this key "towar_id"; the dashboard must not.
        QVERIFY(!first.fields.contains(QStringLiteral("towar_id")));
        QCOMPARE(first.field("tower_id"), QStringLiteral("201"));
        QCOMPARE(first.field("start_date"), QString());
        QCOMPARE(first.field("end_date"), QString());
        // The request having arrived does not mean its answer is on screen, so the panels are read
        // only once the shares exist and the loading sign is gone.
        QVERIFY(testing::waitUntil([p] { return p->sharePoints().size() == 3 && !ui::CustomLoading::isShowing(p); }));

        // Shares are percentages of total_lead: 10 of 40 gives 25, and 6 of 40 on the next line
        // gives 15.
        QCOMPARE(p->sharePoints().at(1).value, 25.0);
        QCOMPARE(p->sharePoints().at(2).value, 15.0);
        QCOMPARE(p->leadsPanel()->doughnut()->points().size(), 3);
        // The order is the panel's, not the answer's: total, success, failed, rate with "%" added,
        // then luractive, enquiry, potential, total_follow, total_misslead and walk_in.
        QCOMPARE(p->leadsPanel()->values(),
                 (QStringList{"40", "10", "6", "12.5%", "9", "17", "14", "96", "11", "8"}));
        QCOMPARE(p->potentialPanel()->rows().size(), 10);
        QCOMPARE(p->potentialPanel()->rows().last().first(), QStringLiteral("10."));
        // Six executives are sent and five shown. Their columns are name, total, follow-ups,
        // missed, successful, so "1" stands before "2".
        QCOMPARE(p->activePanel()->executiveRows().size(), 5);
        QCOMPARE(p->activePanel()->executiveRows().first(), (QStringList{"Executive 1", "10", "7", "1", "2"}));
        // Five partners are sent and four shown; their rows have no column for missed leads.
        QCOMPARE(p->activePanel()->partnerRows().size(), 4);
        QCOMPARE(p->activePanel()->partnerRows().first(), (QStringList{"Partner 1", "10", "7", "2"}));
        QCOMPARE(p->sourcesPanel()->rowCount(), 7); // "(Top 5)" is no limit
        // The percentage text "30" becomes a fraction from 0 to 1.
        QCOMPARE(p->sourcesPanel()->bar(0)->fraction(), 0.3);
        QCOMPARE(p->sourcesPanel()->bar(6)->fraction(), 0.0); // a missing percent reads as 0
        QCOMPARE(p->reasonsPanel()->bar(0)->fraction(), 1.0);
        // The axis range and the value are separate: the axis ends at 40 while the first point
        // keeps its full 55.
        QCOMPARE(p->budgetPanel()->chart()->valueAxisRange(), (std::pair<double, double>(0, 40)));
        QCOMPARE(p->budgetPanel()->chart()->points().first().value, 55.0);
        QTest::qWait(100);
        testing::screenshot(h->window(), QStringLiteral("leads-dashboard"));

        // A picked from-date goes alone; "Reset" empties both again.
        p->setFromDate(QDate(2025, 3, 7));
        QCOMPARE(p->fromField()->text(), QStringLiteral("07-03-2025"));
        QVERIFY(testing::clickButton(p, QStringLiteral("Submit")));
        // The second argument is the number of requests since the reset, so 2 means the one sent
        // on opening plus this Submit.
        QVERIFY(h->backend().waitFor(kDashboardOp, 2));
        QCOMPARE(h->backend().last(kDashboardOp).field("start_date"), QStringLiteral("07-03-2025"));
        QCOMPARE(h->backend().last(kDashboardOp).field("end_date"), QString());
        QVERIFY(testing::waitUntil([p] { return !ui::CustomLoading::isShowing(p); }));
        QVERIFY(testing::clickButton(p, QStringLiteral("Reset")));
        QVERIFY(h->backend().waitFor(kDashboardOp, 3));
        QCOMPARE(h->backend().last(kDashboardOp).field("start_date"), QString());
        QVERIFY(p->fromField()->text().isEmpty());
    }

    // Four ways an answer can fail: wrong root key, an error code, an HTTP error, and a body whose
    // fields do not fit the record.
    void failedAnswersKeepWhatShows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // This body carries 90 for the first source, so if it were read by mistake the bar would
        // stand at 0.9 and not at 0.3.
        QTest::newRow("capital root") << dashboardBody(QStringLiteral("90"), QStringLiteral("Response")) << 200;
        QTest::newRow("a refusal") << QByteArray("{\"response\":{\"error_code\":\"1\",\"msg\":\"No data\"}}") << 200;
        QTest::newRow("a server error") << QByteArray("oops") << 500;
        // The error code is "0", so only the shape can make it fail: the percentage is a number
        // where the good answer has text.
        QTest::newRow("not the record") << QByteArray("{\"response\":{\"error_code\":\"0\",\"budget\":[{\"percentage\":5}]}}") << 200;
    }

    void failedAnswersKeepWhatShows()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        OverviewPageSales *p = openDashboard(QString());
        QCOMPARE(p->title(), QStringLiteral("GREEN PARK"));
        // The first load must be finished before onNext() below, or the opening request could take
        // the bad answer.
        QVERIFY(testing::waitUntil([p] { return p->sourcesPanel()->rowCount() == 7 && !ui::CustomLoading::isShowing(p); }));
        h->backend().onNext(kDashboardOp, FakeBackend::json(body, status));
        p->submit();
        QVERIFY(h->backend().waitFor(kDashboardOp, 2));
        QVERIFY(testing::waitUntil([p] { return !ui::CustomLoading::isShowing(p); }));
        QVERIFY(testing::noAlertOpen());
        QCOMPARE(p->sourcesPanel()->bar(0)->fraction(), 0.3);
        QCOMPARE(p->leadsPanel()->values().first(), QStringLiteral("40"));
    }

    void emptyAnswerAndMovingBar()
    {
        // Scripted before the page opens, because opening sends the request. Empty, null and
        // absent sections must all still read as a good answer.
        h->backend().onNext(kDashboardOp, FakeBackend::json("{\"response\":{\"error_code\":\"0\",\"potential_client\":{},\"lead_source\":null}}"));
        OverviewPageSales *p = openDashboard();
        QVERIFY(h->backend().waitFor(kDashboardOp));
        QVERIFY(testing::waitUntil([p] { return p->sharePoints().size() == 3 && !ui::CustomLoading::isShowing(p); }));
        QCOMPARE(p->sharePoints().at(1).value, 0.0); // no totals: shares of 0, never NaN
        QVERIFY(p->potentialPanel()->rows().isEmpty());
        QCOMPARE(p->sourcesPanel()->rowCount(), 0);
        // A missing total is shown as blank text, not as "0".
        QCOMPARE(p->leadsPanel()->values().first(), QString());

        p->submit();
        QVERIFY(testing::waitUntil([p] { return p->sourcesPanel()->rowCount() == 7 && !ui::CustomLoading::isShowing(p); }));
        QCOMPARE(p->sourcesPanel()->bar(0)->shownFraction(), 0.3); // a first value shows at once
        h->backend().onNext(kDashboardOp, FakeBackend::json(dashboardBody(QStringLiteral("80"))));
        p->submit();
        QVERIFY(testing::waitUntil([p] { return p->sourcesPanel()->bar(0)->fraction() == 0.8; }));
        // fraction() is the target and shownFraction() what is drawn. This check must directly
        // follow the wait above, before the event loop gives the animation time to arrive.
        QVERIFY(p->sourcesPanel()->bar(0)->shownFraction() < 0.8); // it moves there
        QVERIFY(testing::waitUntil([p] { return p->sourcesPanel()->bar(0)->shownFraction() == 0.8; }));
    }
};

ORVANE_TEST_MAIN(TstLeadDashboard)
#include "tst_leaddashboard.moc"
