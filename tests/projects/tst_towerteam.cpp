/*
 * Shows the tower list and the team list of a project against a fake backend and checks the
 * requests they send, the widgets they build and how they take bad answers. A reply is registered
 * with the backend before the screen is built, so that the request finds its answer, and the test
 * then polls until the screen has settled. The harness, the screen registry and the preferences
 * outlive a single test, so they are put back to a known state before every test and data row. The
 * data tables feed one test body with many replies or search texts.
 */
#include "TestMain.h"
#include "ProjectsTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/TeamListView.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

using namespace orvane;
using namespace orvane::projects;
using namespace orvane::testing;
using namespace projects_test;
using Reply = FakeBackend::Reply;


namespace {

// The same string registers the fake answer and looks up the recorded request. It has to match
// what the screen sends letter for letter, odd spelling included, or waitFor() finds nothing.
const QString kTowers = QStringLiteral("ws-get-tower-list-by-projecti-id");
const QString kTeam = QStringLiteral("ws-project-teamlist");

// Joins ready-made JSON records, putting a comma before all but the first: records a and b give
// [a,b], and an empty list gives [].
Reply towers(const QList<QByteArray> &list)
{
    QByteArray body = "[";
    for (int i = 0; i < list.size(); ++i)
        body += (i ? "," : "") + list[i];
    body += "]";
    // The payload handed to envelope() is a bare member, key and value without braces around it.
    return FakeBackend::envelope("0", "ok", "\"tower_list\":" + body);
}

// The tests lean on the differences between these companies. Two, one and no members give block
// heights of 2 * 82, 82 and 0; the types in capitals, in small letters and null show how
// typeText() words them; numbers starting 98765 occur only under Acme Builders and 91234 only
// under Blue Design Studio. Changing a name, type or number here can change which rows a search in
// teamFilter_data() matches.
const QByteArray kTeamBody =
    "\"Tema_Details\":["
    "{\"company_id\":\"1\",\"compay_name\":\"Acme Builders\",\"type_name\":\"CONTRACTOR\",\"member_details\":["
    "{\"member_name\":\"Ravi Kumar\",\"contact_nubmer\":\"9876500011\",\"member_id\":\"11\",\"Designation\":\"Site Engineer\"},"
    "{\"member_name\":\"Meera Joshi\",\"contact_nubmer\":\"9876500012\",\"member_id\":\"12\",\"Designation\":\"Supervisor\"}]},"
    "{\"company_id\":\"2\",\"compay_name\":\"Blue Design Studio\",\"type_name\":\"architect\",\"member_details\":["
    "{\"member_name\":\"Anil Rao\",\"contact_nubmer\":\"9123400021\",\"member_id\":\"21\",\"Designation\":\"Principal\"}]},"
    "{\"company_id\":\"3\",\"compay_name\":\"Cement Works\",\"type_name\":null,\"member_details\":[]}]";

// Reads the companies the view holds, not the painted text, and keeps their order, so a comparison
// with an expected list checks the order too.
QStringList shownNames(TeamListView *v)
{
    QStringList out;
    for (const TemaDetail &c : v->shownCompanies())
        out << textOf(c.compay_name);
    return out;
}

// Clicks the header and not the row, whose centre moves once the members block is open. The events
// are processed before returning, so callers can test isOpen() at once.
void clickHeader(CompanyRow *row)
{
    QTest::mouseClick(row->header(), Qt::LeftButton, {}, row->header()->rect().center());
    QCoreApplication::processEvents();
}

} // namespace

// QtTest runs init() before every test and again before each row of a _data() table;
// initTestCase() runs once, ahead of them all.
class TestTowerTeam : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void towerListLoads();
    void towerListFailures_data();
    void towerListFailures();
    void towerOpensHub_data();
    void towerOpensHub();
    void towerListScreenshot();

    void teamRequest();
    void teamFailures_data();
    void teamFailures();
    void teamFilter_data();
    void teamFilter();
    void teamOneOpenAtATime();
    void teamSearchKeepsOrClosesRows();
    void teamRowLooks();
    void teamScreenshot();

private:
    // Built once and shared by all the tests. Request counts, such as the 2 awaited after Retry,
    // only make sense because init() resets the harness first.
    ScreenHarness *h = nullptr;
    TeamListView *openTeam(const Reply &answer);
};

void TestTowerTeam::initTestCase() { h = new ScreenHarness; }

void TestTowerTeam::init()
{
    h->reset();
    ui::ScreenRegistry::instance().clear();
    // This number comes back as user_id in teamRequest().
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
}

// ---------------------------------------------------------------- tower list

void TestTowerTeam::towerListLoads()
{
    // Both records carry project id 42 and still must give two cards: towers are not merged by
    // project id.
    Reply r = towers({project("42", "Alpha", "Pune", "1", "Tower A"), project("42", "Alpha", "Pune", "1", "Tower B")});
    // Keeps the request open long enough to see the loading dialog. With an immediate answer the
    // dialog could be gone before it is looked for.
    r.delayMs = 200;
    h->backend().on(kTowers, r);
    auto *list = new ProjectTowarList(QStringLiteral("42"), QStringLiteral("Alpha"));
    h->show(list);
    QVERIFY(h->backend().waitFor(kTowers));
    const FakeBackend::Request req = h->backend().last(kTowers);
    QCOMPARE(req.fields.keys().first(), QStringLiteral("project_id"));
    QCOMPARE(req.field("project_id"), QStringLiteral("42"));
    QVERIFY(ui::CustomLoading::isShowing(list)); // the loading dialog while it runs
    QVERIFY(waitUntil([&] { return list->cards().size() == 2; }));
    QVERIFY(!ui::CustomLoading::isShowing(list));
    QCOMPARE(list->titleBar()->title(), QStringLiteral("Alpha"));
    QVERIFY(showsText(list, QStringLiteral("Tower List")));
    QCOMPARE(list->cards()[0]->width(), 160);
    QCOMPARE(list->cards()[0]->image()->height(), 200);
    QVERIFY(showsText(list, QStringLiteral("Tower B")));
}

void TestTowerTeam::towerListFailures_data()
{
    // Each row pairs a reply with what the list must say about it. An answer without towers is no
    // failure, so it leaves the reason empty and expects no Retry button.
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("reason"); // the failure panel's reason; empty: an answer, the heading alone
    QTest::newRow("tower_list missing") << FakeBackend::envelope("0", "ok") << QString();
    // A tower is sent along with the error code: the code has to win over a list that could be
    // read.
    QTest::newRow("error_code 1") << FakeBackend::envelope("1", "none", "\"tower_list\":[" + project("1", "A", "B", "1") + "]")
                                  << QStringLiteral("none");
    QTest::newRow("HTTP 404") << FakeBackend::json("nope", 404) << QStringLiteral("The server answered with status 404 (Not Found).");
    // Here tower_list is present but is an object, not an array. That counts as unreadable, while
    // a missing tower_list counts as an empty answer.
    QTest::newRow("unreadable") << FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"tower_list\":{}}}")
                                << QStringLiteral("The server's answer could not be read.");
    Reply dropped;
    dropped.drop = true;
    // The question mark is a marker for the test body: the failure panel must appear, but its
    // reason is not compared.
    QTest::newRow("connection dropped") << dropped << QString::fromLatin1("?");
}

void TestTowerTeam::towerListFailures()
{
    QFETCH(Reply, reply);
    QFETCH(QString, reason);
    h->backend().on(kTowers, reply);
    auto *list = new ProjectTowarList(QStringLiteral("42"), QString());
    h->show(list);
    QVERIFY(h->backend().waitFor(kTowers));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(list); }));
    // The checks that follow are for things that must not be there, so a late card or alert gets a
    // moment to turn up first.
    QTest::qWait(50);
    QVERIFY(list->cards().isEmpty());
    QVERIFY(showsText(list, QStringLiteral("Tower List")));
    QVERIFY(noAlertOpen());
    if (reason.isEmpty()) { // an answer without towers: the heading alone
        QVERIFY(!findButton(list, QStringLiteral("Retry")));
        return;
    }
    // A failure says so under the heading, and Retry asks again.
    QVERIFY(findButton(list, QStringLiteral("Retry")));
    QVERIFY(showsText(list, QStringLiteral("The towers could not be loaded.")));
    if (reason != QLatin1String("?"))
        QVERIFY(showsText(list, reason));
    // Replaces the failing reply before Retry is pressed. The count of 2 awaited afterwards
    // includes the first, failed request.
    h->backend().on(kTowers, FakeBackend::envelope("0", "ok", "\"tower_list\":[" + project("1", "A", "B", "1") + "]"));
    QVERIFY(clickButton(list, QStringLiteral("Retry")));
    QVERIFY(h->backend().waitFor(kTowers, 2));
    QVERIFY(waitUntil([list] { return list->cards().size() == 1; }));
    QVERIFY(!findButton(list, QStringLiteral("Retry")));
}

void TestTowerTeam::towerOpensHub_data()
{
    QTest::addColumn<QString>("towerName");
    QTest::addColumn<QString>("hubName");
    // With a tower name the hub keeps the plain project name; without one the name grows to
    // "Alpha, Pune" and the tower id is expected empty.
    QTest::newRow("with tower name") << "Tower A" << "Alpha";
    QTest::newRow("empty tower name") << "" << "Alpha, Pune";
}

void TestTowerTeam::towerOpensHub()
{
    QFETCH(QString, towerName);
    QFETCH(QString, hubName);
    // The tower's record carries its own project id; that one goes to the hub.
    h->backend().on(kTowers, towers({project("99", "Alpha", "Pune", "1", towerName)}));
    h->backend().on(QStringLiteral("ws-project-management-web"), FakeBackend::envelope("0", "ok"));
    auto *list = new ProjectTowarList(QStringLiteral("42"), QStringLiteral("Alpha"));
    h->show(list);
    QVERIFY(waitUntil([&] { return list->cards().size() == 1; }));
    ProjectCard *card = list->cards().first();
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    // The cast gives null when another screen is on top, so the check below has to come before the
    // context is read.
    auto *hub = qobject_cast<WorkProgressList *>(ui::Navigator::instance().current());
    QVERIFY(hub);
    QCOMPARE(hub->context().projectId, QStringLiteral("99"));
    QCOMPARE(hub->context().projectName, hubName);
    QCOMPARE(hub->context().towerName, towerName);
    QCOMPARE(hub->context().towerId, towerName.isEmpty() ? QString() : QStringLiteral("t99"));
    QCOMPARE(hub->context().vendorMagicLink, QStringLiteral("https://links.example/v/99"));

    // Back from the hub: the list empties at once and is fetched again.
    Reply later = towers({project("99", "Alpha", "Pune", "1", towerName)});
    // Opens a gap between coming back and the new answer. Without it the card could be back before
    // the list is checked for being empty.
    later.delayMs = 200;
    h->backend().on(kTowers, later);
    ui::Navigator::instance().pop();
    QCoreApplication::processEvents();
    QVERIFY(list->cards().isEmpty());
    QVERIFY(showsText(list, QStringLiteral("Tower List")));
    QVERIFY(h->backend().waitFor(kTowers, 2));
    // The list asks again with the id it was built with, 42, not with the 99 of the tower that was
    // opened.
    QCOMPARE(h->backend().last(kTowers).field("project_id"), QStringLiteral("42"));
    QVERIFY(waitUntil([&] { return list->cards().size() == 1; }));
}

void TestTowerTeam::towerListScreenshot()
{
    h->backend().on(kTowers, towers({project("1", "Alpha", "Pune", "1", "Tower A"), project("1", "Alpha", "Pune", "1", "Tower B"),
                                     project("1", "Alpha", "Pune", "1", "")}));
    auto *list = new ProjectTowarList(QStringLiteral("1"), QStringLiteral("Alpha"));
    h->show(list);
    QVERIFY(waitUntil([&] { return list->cards().size() == 3; }));
    QTest::qWait(50);
    screenshot(h->window(), QStringLiteral("towerlist"));
}

// ---------------------------------------------------------------- team list

TeamListView *TestTowerTeam::openTeam(const Reply &answer)
{
    // Returns the view even if loading timed out, because QVERIFY returns without a value and
    // cannot be used in a function that returns a pointer. Callers therefore check isLoaded()
    // themselves.
    h->backend().on(kTeam, answer);
    auto *v = new TeamListView(QStringLiteral("42"), QStringLiteral("Alpha"), QString());
    h->show(v);
    waitUntil([v] { return v->isLoaded(); });
    return v;
}

void TestTowerTeam::teamRequest()
{
    TeamListView *v = openTeam(FakeBackend::envelope("0", "ok", kTeamBody));
    QVERIFY(v->isLoaded());
    const FakeBackend::Request r = h->backend().last(kTeam);
    // Checks order as well as presence: user_id has to be sent ahead of project_id.
    QCOMPARE(r.fields.keys().mid(0, 2), (QStringList{"user_id", "project_id"}));
    QVERIFY(!r.fields.contains("towar_id") && !r.fields.contains("login_type"));
    QCOMPARE(r.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(r.field("project_id"), QStringLiteral("42"));
    // The team list puts the project name in capitals, while the tower list shows "Alpha" as
    // given.
    QCOMPARE(v->titleBar()->title(), QStringLiteral("ALPHA"));
    QCOMPARE(shownNames(v), (QStringList{"Acme Builders", "Blue Design Studio", "Cement Works"}));
    QVERIFY(!showsText(v, QStringLiteral("No records found")));
    QVERIFY(v->searchField()->isVisible());
    QCOMPARE(v->searchField()->placeholderText(), QStringLiteral("Search company, type, or member"));
}

void TestTowerTeam::teamFailures_data()
{
    // Every row must end in the same quiet state: loaded, empty, "No records found" and no alert.
    // Unlike the tower list, a failed request is not told apart from an empty answer.
    QTest::addColumn<Reply>("reply");
    QTest::newRow("Tema_Details empty") << FakeBackend::envelope("0", "ok", "\"Tema_Details\":[]");
    QTest::newRow("Tema_Details absent") << FakeBackend::envelope("0", "ok");
    QTest::newRow("Tema_Details null") << FakeBackend::envelope("0", "ok", "\"Tema_Details\":null");
    // A company with an empty member_details is listed, as Cement Works shows, but one without the
    // key leaves the whole list empty.
    QTest::newRow("member_details absent")
        << FakeBackend::envelope("0", "ok", "\"Tema_Details\":[{\"company_id\":\"1\",\"compay_name\":\"A\"}]");
    QTest::newRow("error_code 1") << FakeBackend::envelope("1", "none", kTeamBody);
    QTest::newRow("HTTP 500") << FakeBackend::json("oops", 500);
    // The id is a JSON number where the other records have a string, and that is enough to leave
    // the list empty.
    QTest::newRow("number as text") << FakeBackend::envelope("0", "ok", "\"Tema_Details\":[{\"company_id\":1,\"member_details\":[]}]");
}

void TestTowerTeam::teamFailures()
{
    QFETCH(Reply, reply);
    TeamListView *v = openTeam(reply);
    QVERIFY(v->isLoaded());
    QVERIFY(v->isEmpty());
    QVERIFY(showsText(v, QStringLiteral("No records found")));
    QVERIFY(v->searchField()->isVisible());
    QVERIFY(noAlertOpen());
}

void TestTowerTeam::teamFilter_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{"Acme Builders", "Blue Design Studio", "Cement Works"};
    QTest::newRow("blanks only") << "   " << all;
    QTest::newRow("company, capitals") << "ACME" << QStringList{"Acme Builders"};
    QTest::newRow("company, small letters") << "acme" << QStringList{"Acme Builders"};
    QTest::newRow("type") << "Architect" << QStringList{"Blue Design Studio"};
    // Blanks around the text are ignored, so this finds Meera Joshi and with her the company.
    QTest::newRow("member name") << " meera " << QStringList{"Acme Builders"};
    QTest::newRow("designation") << "principal" << QStringList{"Blue Design Studio"};
    QTest::newRow("contact digits") << "91234" << QStringList{"Blue Design Studio"};
    // Both members of Acme Builders have numbers starting like this, yet the company is listed
    // once.
    QTest::newRow("shared digits") << "98765" << QStringList{"Acme Builders"};
    QTest::newRow("in several") << "e" << all;
    QTest::newRow("nothing") << "zzz" << QStringList{};
}

void TestTowerTeam::teamFilter()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    TeamListView *v = openTeam(FakeBackend::envelope("0", "ok", kTeamBody));
    QVERIFY(v->isLoaded());
    // The keys arrive one by one, so the filter passes through each prefix. The result is compared
    // without waiting: filtering has to happen as the text changes.
    QTest::keyClicks(v->searchField(), search);
    QCOMPARE(shownNames(v), shown);
    QCOMPARE(v->rows().size(), shown.size());
    // Compares two booleans, so the message must show when nothing matches and must be absent
    // otherwise.
    QCOMPARE(showsText(v, QStringLiteral("No records found")), shown.isEmpty());
    // A matching company keeps all its members.
    for (const TemaDetail &c : v->shownCompanies())
        if (textOf(c.compay_name) == QLatin1String("Acme Builders"))
            QCOMPARE(c.member_details.size(), 2);
    // The clear button empties the field and shows every company again.
    QAction *clear = v->clearAction();
    // Depends on the raw text: three blanks filter nothing out, but they still bring up the clear
    // button.
    QCOMPARE(clear->isVisible(), !search.isEmpty());
    if (!search.isEmpty()) {
        QCOMPARE(clear->toolTip(), QStringLiteral("Clear"));
        clear->trigger();
        QCOMPARE(v->searchField()->text(), QString());
        QCOMPARE(shownNames(v).size(), 3);
        QVERIFY(!clear->isVisible());
    }
}

void TestTowerTeam::teamOneOpenAtATime()
{
    TeamListView *v = openTeam(FakeBackend::envelope("0", "ok", kTeamBody));
    const QList<CompanyRow *> rows = v->rows();
    QCOMPARE(rows.size(), 3);
    for (CompanyRow *r : rows)
        QVERIFY(!r->isOpen());
    clickHeader(rows[0]);
    QVERIFY(rows[0]->isOpen());
    // Each member takes 82 pixels, so two give 164. Height and chevron are polled because they
    // need not reach their final values on the click itself.
    QVERIFY(waitUntil([&] { return rows[0]->membersBlock()->height() == 2 * 82; }));
    QVERIFY(waitUntil([&] { return qFuzzyCompare(rows[0]->chevronAngle(), 90.0); }));
    QVERIFY(showsText(v, QStringLiteral("Ravi Kumar")));
    QVERIFY(showsText(v, QStringLiteral("Site Engineer")));
    QVERIFY(showsText(v, QStringLiteral("9876500011")));

    clickHeader(rows[1]);
    QVERIFY(rows[1]->isOpen());
    QVERIFY(!rows[0]->isOpen());
    QVERIFY(waitUntil([&] { return rows[0]->membersBlock()->height() == 0 && rows[1]->membersBlock()->height() == 82; }));
    QVERIFY(!showsText(v, QStringLiteral("Ravi Kumar")));

    // A company without members opens to an empty block.
    clickHeader(rows[2]);
    QVERIFY(rows[2]->isOpen());
    QVERIFY(!rows[1]->isOpen());
    // The block starts at height 0, so polling for 0 would succeed at once and prove nothing. The
    // fixed wait leaves time for a wrong height to appear.
    QTest::qWait(300);
    QCOMPARE(rows[2]->membersBlock()->height(), 0);

    // A second click closes the open row.
    clickHeader(rows[2]);
    QVERIFY(!rows[2]->isOpen());
}

void TestTowerTeam::teamSearchKeepsOrClosesRows()
{
    TeamListView *v = openTeam(FakeBackend::envelope("0", "ok", kTeamBody));
    CompanyRow *acme = v->rows().first();
    clickHeader(acme);
    QVERIFY(acme->isOpen());
    // "e" still shows the same three companies: the open row stays open.
    QTest::keyClicks(v->searchField(), QStringLiteral("e"));
    // Compares pointers: the row must be the same widget, not a new one with the same content.
    QCOMPARE(v->rows().first(), acme);
    QVERIFY(acme->isOpen());
    // A search that changes the set rebuilds the list with every row closed.
    QTest::keyClicks(v->searchField(), QStringLiteral("ra"));
    QCOMPARE(shownNames(v), QStringList{"Acme Builders"});
    QVERIFY(!v->rows().first()->isOpen());
}

void TestTowerTeam::teamRowLooks()
{
    TeamListView *v = openTeam(FakeBackend::envelope("0", "ok", kTeamBody));
    const QList<CompanyRow *> rows = v->rows();
    QCOMPARE(rows[0]->typeText(), QStringLiteral("Contractor"));
    QCOMPARE(rows[1]->typeText(), QStringLiteral("Architect"));
    QCOMPARE(rows[2]->typeText(), QString());
    QVERIFY(showsText(v, QStringLiteral("Contractor")));
    // The key uses the type as sent, in capitals, not the "Contractor" that is displayed.
    QCOMPARE(rows[0]->property("rowKey").toString(), QStringLiteral("Acme Builders-CONTRACTOR"));
}

void TestTowerTeam::teamScreenshot()
{
    TeamListView *v = openTeam(FakeBackend::envelope("0", "ok", kTeamBody));
    clickHeader(v->rows().first());
    // Gives the opened row time to reach its full height before the picture is taken.
    QTest::qWait(300);
    screenshot(h->window(), QStringLiteral("teamlist"));
}

// A Q_OBJECT class defined in a .cpp needs its moc output included in the same file, after the
// class.
ORVANE_TEST_MAIN(TestTowerTeam)
#include "tst_towerteam.moc"
