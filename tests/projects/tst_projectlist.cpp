/*
 * Runs the project list screen in a harness window against a fake backend and checks the requests
 * it sends, the preferences it writes and the cards, switch, chat button and notices it shows. A
 * typical test stores preferences, stubs the list operation, shows a new view and then waits for a
 * state before comparing. Preferences, the navigator, the screen registry, the picture cache and
 * the installed version are shared by the whole process, so what one test leaves there can reach
 * the next. That is why stubs and preferences must be in place before the view is shown, and why
 * tests that change the version or the fallback answer put them back.
 */
#include "TestMain.h"
#include "ProjectsTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Version.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/RoleSwitch.h"
#include "modules/projects/UpdateNotice.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/signin/CmsPageHtml.h"
#include "modules/signin/SideMenuScreen.h"
#include "ui/CardScroller.h"
#include "ui/ImageCache.h"
#include "ui/Navigator.h"
#include "modules/chat/Chat.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QScopeGuard>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace orvane;
using namespace orvane::projects;
using namespace orvane::testing;
using namespace projects_test;
using Reply = FakeBackend::Reply;
using TextMap = QMap<QString, QString>;


namespace orvane::signin { void registerModule(); }
namespace orvane::projects { void registerModule(); }

namespace {
// Stubs are set and requests are counted under this operation name, so both must use the same
// string.
const QString kProjectsOp = QStringLiteral("ws-get-new-projects-details");

// Gives one entry per list request, so comparing the result with an expected list checks the
// number, the order and the roles of the requests at once.
QStringList sentRoles(FakeBackend &b)
{
    QStringList out;
    for (const FakeBackend::Request &r : b.requestsFor(kProjectsOp))
        out << r.field(QStringLiteral("login_type"));
    return out;
}

QStringList cardNames(ProjectListScreenView *v)
{
    QStringList out;
    for (ProjectCard *c : v->cards())
        out << textOf(c->project().project_name);
    return out;
}

// The position is in the widget's own coordinates. Events are processed before returning, so
// callers can check the direct effects of the click on the next line.
void clickAt(QWidget *w, QPoint pos)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
    QCoreApplication::processEvents();
}
} // namespace

class TestProjectList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the slots in the order declared here, a slot ending in _data supplies the rows
    // of the slot without that ending, and init() and cleanup() run around every row.
    void initTestCase();
    void init();
    void cleanup();

    void requestFields();
    void roleRules_data();
    void roleRules();
    void switchSendsChosenRoleAndKeepsIt();
    void supersededSwitchAnswerDropped();
    void preferenceWrites_data();
    void preferenceWrites();
    void failuresWriteNothing_data();
    void failuresWriteNothing();
    void noProjectFoundAndEmptyList();
    void noMobileNoRequest();
    void cardOpens_data();
    void cardOpens();
    void hubCloseRefetches();
    void chatButton();
    void versionCompare_data();
    void versionCompare();
    void updateNotice();
    void sideMenuMakesItAnew();
    void recycledCardsShowTheirOwnPictures();
    void screenshots_data();
    void screenshots();

private:
    // Made once in initTestCase() and shared by all tests. init() resets it before each test or
    // row, so no test may rely on stubs or requests of an earlier one.
    ScreenHarness *h = nullptr;
    ProjectListScreenView *open();
};

// Sets the installed version to the application's own, the value that tests trying another version
// return to when they are done.
void TestProjectList::initTestCase()
{
    h = new ScreenHarness;
    ProjectListScreenView::setInstalledVersionForTesting(applicationVersion());
}

void TestProjectList::init()
{
    h->reset();
    ui::ScreenRegistry::instance().clear();
    // The view sends no request without a stored mobile number, as noMobileNoRequest() shows, so
    // this is a precondition of nearly all the tests.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
}

// A view from the finished test may still send a request. It then gets error code 1 with no
// projects instead of an answer meant for that test.
void TestProjectList::cleanup()
{
    h->backend().on(kProjectsOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("none")));
    // screenshots() narrows the window to 600, and the layout depends on the width, so the common
    // size is put back for the next test.
    h->window()->resize(1280, 800);
}

// Returns as soon as the view is shown, with the answer still to come. Callers therefore wait for
// isLoaded(), for cards or for a request before they compare anything.
ProjectListScreenView *TestProjectList::open()
{
    auto *v = new ProjectListScreenView;
    h->show(v);
    return v;
}

void TestProjectList::requestFields()
{
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {}));
    open();
    QVERIFY(h->backend().waitFor(kProjectsOp));
    const FakeBackend::Request r = h->backend().last(kProjectsOp);
    // Checks the order of the first four fields as well as their names. Further fields may follow
    // without failing the test.
    QCOMPARE(r.fields.keys().mid(0, 4), (QStringList{"user_id", "device_name", "device_id", "login_type"}));
    QCOMPARE(r.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(r.field("device_name"), QStringLiteral("IOS"));
    // QCOMPARE treats a null and an empty string as equal, so this line alone would also pass for
    // a missing field. The key comparison above proves that device_id is sent.
    QCOMPARE(r.field("device_id"), QString());
    QCOMPARE(r.field("login_type"), QStringLiteral("developer"));
}

// The backend lists "P-<login_type>" so the test can tell whose projects are shown.
void TestProjectList::roleRules_data()
{
    // The first three columns are the developer, consultant and contractor flags of the answer,
    // "sent" lists the login_type of each request in order, and "role" is what is stored in the
    // end. An empty "segments" means that the switch is hidden.
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("stored"); // null: nothing stored
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("segments");

    const QStringList three{"DEVELOPER", "CONSULTANT", "CONTRACTOR"};
    // With nothing stored the first request carries an empty role. The answer allows all three,
    // the first one is stored, and a second request fetches its projects, so "sent" has two
    // entries.
    QTest::newRow("three roles, first start") << "1" << "1" << "1" << QString() << QStringList{"", "developer"}
                                              << "developer" << three;
    QTest::newRow("three roles, developer kept") << "1" << "1" << "1" << "developer" << QStringList{"developer"}
                                                 << "developer" << three;
    // The flags allow consultant, yet the first load still moves to the first segment. A stored
    // role is kept only if it is the first one allowed, so this row needs two requests and the row
    // above only one.
    QTest::newRow("three roles, consultant moved") << "1" << "1" << "1" << "consultant"
                                                   << QStringList{"consultant", "developer"} << "developer" << three;
    QTest::newRow("developer and consultant") << "1" << "1" << "0" << "developer" << QStringList{"developer"}
                                              << "developer" << QStringList{"DEVELOPER", "CONSULTANT"};
    QTest::newRow("developer and contractor") << "1" << "0" << "1" << "contractor"
                                              << QStringList{"contractor", "developer"} << "developer"
                                              << QStringList{"DEVELOPER", "CONTRACTOR"};
    // The stored developer is not allowed here. The first allowed role in the order developer,
    // consultant, contractor is consultant, so that is asked for next.
    QTest::newRow("consultant and contractor") << "0" << "1" << "1" << "developer"
                                               << QStringList{"developer", "consultant"} << "consultant"
                                               << QStringList{"CONSULTANT", "CONTRACTOR"};
    // A single allowed role replaces the stored one in the same way, but there is nothing to
    // choose between, so no switch is shown.
    QTest::newRow("contractor only, moved") << "0" << "0" << "1" << "developer"
                                            << QStringList{"developer", "contractor"} << "contractor" << QStringList{};
    QTest::newRow("contractor only, kept") << "0" << "0" << "1" << "contractor" << QStringList{"contractor"}
                                           << "contractor" << QStringList{};
    QTest::newRow("consultant only") << "0" << "1" << "0" << QString() << QStringList{"", "consultant"}
                                     << "consultant" << QStringList{};
    // With no flag set there is no role to move to. The stored consultant stays, and one request
    // is enough.
    QTest::newRow("no role: nothing stored") << "0" << "0" << "0" << "consultant" << QStringList{"consultant"}
                                             << "consultant" << QStringList{};
    // Only the text "1" grants a role. "yes" and "true" do not, which leaves consultant alone and
    // gives the same result as the row above.
    QTest::newRow("flags other than 1 count as no") << "yes" << "1" << "true" << QString()
                                                    << QStringList{"", "consultant"} << "consultant" << QStringList{};
}

void TestProjectList::roleRules()
{
    QFETCH(QString, d);
    QFETCH(QString, c);
    QFETCH(QString, k);
    QFETCH(QString, stored);
    QFETCH(QStringList, sent);
    QFETCH(QString, role);
    QFETCH(QStringList, segments);
    // A null string marks the rows with nothing stored. Writing it anyway would create the
    // preference and no longer test a first start.
    if (!stored.isNull())
        Preferences::instance().setString(PrefKey::loginType, stored);
    // The flags are captured by value because the backend keeps the stub after this function
    // returns, until cleanup() replaces it.
    h->backend().on(kProjectsOp, [d, c, k](const FakeBackend::Request &r) {
        const QString lt = r.field(QStringLiteral("login_type"));
        return projectList(d, c, k, {project("1", "P-" + lt, "Pune", "0", "")});
    });
    ProjectListScreenView *v = open();
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    QTest::qWait(100); // no further request follows
    // Comparing the whole list fails on a missing, an extra or a misplaced request alike.
    QCOMPARE(sentRoles(h->backend()), sent);
    QCOMPARE(Preferences::instance().stringOr(PrefKey::loginType), role);
    QCOMPARE(v->switchShown(), !segments.isEmpty());
    QCOMPARE(v->roleSwitch()->isVisible(), !segments.isEmpty());
    QCOMPARE(v->roleSwitch()->segments(), segments);
    if (!segments.isEmpty()) {
        // Segments are the role names in capitals. For example "consultant" becomes "CONSULTANT",
        // which is index 0 in CONSULTANT, CONTRACTOR.
        QCOMPARE(v->roleSwitch()->currentIndex(), int(segments.indexOf(role.toUpper())));
        QCOMPARE(v->selectedSegment(), int(segments.indexOf(role.toUpper())));
    }
    // The cards shown are those of the role shown and stored.
    QCOMPARE(cardNames(v), QStringList{"P-" + role});
}

// A role chosen by hand must outlast the answer. On a first load with these flags a stored
// contractor would be moved back to developer, as roleRules() shows, but after a click on the
// switch it has to stay.
void TestProjectList::switchSendsChosenRoleAndKeepsIt()
{
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    h->backend().on(kProjectsOp, [](const FakeBackend::Request &r) {
        return projectList("1", "0", "1", {project("1", "P-" + r.field(QStringLiteral("login_type")), "Pune", "0", "")});
    });
    ProjectListScreenView *v = open();
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    QCOMPARE(v->roleSwitch()->segments(), (QStringList{"DEVELOPER", "CONTRACTOR"}));

    RoleSwitch *sw = v->roleSwitch();
    // Only developer and contractor are allowed, so index 1 is CONTRACTOR here. With three
    // segments it would be CONSULTANT.
    clickAt(sw, sw->segmentRect(1).center());
    QVERIFY(!v->isLoaded()); // the animation replaces the cards at once
    // The view was just found not loaded, so the click itself stored the role and not the answer
    // to the new request.
    QCOMPARE(Preferences::instance().stringOr(PrefKey::loginType), QStringLiteral("contractor"));
    // The number is the total since the reset: the first load plus the one caused by the switch.
    QVERIFY(h->backend().waitFor(kProjectsOp, 2));
    QCOMPARE(h->backend().last(kProjectsOp).field("login_type"), QStringLiteral("contractor"));
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    // Gives a wrong third request, such as one moving the role back, time to show up before the
    // count is checked.
    QTest::qWait(100);
    QCOMPARE(h->backend().count(kProjectsOp), 2);
    QCOMPARE(Preferences::instance().stringOr(PrefKey::loginType), QStringLiteral("contractor"));
    QCOMPARE(v->chosenRole(), QStringLiteral("contractor"));
    QCOMPARE(sw->currentIndex(), 1);
    QCOMPARE(cardNames(v), QStringList{"P-contractor"});
}

// Makes two switches overlap so that their answers come in reverse order: consultant is asked
// first but answers after 400 ms, while contractor has no such delay. The late answer must change
// neither the cards nor the stored role.
void TestProjectList::supersededSwitchAnswerDropped()
{
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    h->backend().on(kProjectsOp, [](const FakeBackend::Request &r) {
        const QString lt = r.field(QStringLiteral("login_type"));
        Reply reply = projectList("1", "1", "1", {project("1", "P-" + lt, "Pune", "0", "")});
        if (lt == QLatin1String("consultant"))
            reply.delayMs = 400; // the older switch answers last
        return reply;
    });
    ProjectListScreenView *v = open();
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    RoleSwitch *sw = v->roleSwitch();
    clickAt(sw, sw->segmentRect(1).center()); // CONSULTANT
    // The consultant request has to be on its way before the next click. Otherwise no answer would
    // be left to arrive late, and the test would prove nothing.
    QVERIFY(h->backend().waitFor(kProjectsOp, 2));
    clickAt(sw, sw->segmentRect(2).center()); // CONTRACTOR
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    QCOMPARE(cardNames(v), QStringList{"P-contractor"});
    QTest::qWait(700); // the consultant answer arrives now and must be dropped
    QCOMPARE(cardNames(v), QStringList{"P-contractor"});
    QCOMPARE(Preferences::instance().stringOr(PrefKey::loginType), QStringLiteral("contractor"));
    QCOMPARE(sw->currentIndex(), 2);
    // The first load and the two switches make three requests. Dropping the late answer must not
    // lead to a fourth.
    QCOMPARE(h->backend().count(kProjectsOp), 3);
}

// Each row gives extra JSON for the answer, the exact order in which preferences are written, and
// the values found afterwards. "values" may hold keys that are not written, to show that their old
// text stays.
void TestProjectList::preferenceWrites_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QStringList>("keys");                  // written, in order
    QTest::addColumn<TextMap>("values");

    // These six are written for every accepted answer in these rows, even where the answer has no
    // such field, and they come after the profile keys.
    const QStringList flags{"mycontract", "groupFlag", "accountmanagment", "statusofsupply", "masterDashboardFlag",
                            "orderhistory"};
    // Answer fields and preference keys have different names: contractor_active ends up in
    // mycontract, account_mag_active in accountmanagment and supplier_active in statusofsupply.
    QMap<QString, QString> all1{{"mycontract", "1"}, {"groupFlag", "1"}, {"accountmanagment", "1"},
                                {"statusofsupply", "1"}, {"masterDashboardFlag", "1"}, {"orderhistory", "1"},
                                {"userName", "Ravi"}, {"acquisitionTab", "1"}, {"desingnation", "Engineer"},
                                {"userProfile", "Site lead"}};
    // The fragment starts with a comma because it continues the fields that projectList() writes
    // itself.
    QTest::newRow("full answer")
        << QByteArray(",\"contractor_active\":\"1\",\"group_flag\":\"1\",\"account_mag_active\":\"1\","
                      "\"supplier_active\":\"1\",\"master_dashboard_flag\":\"1\",\"order_history_tab_active\":\"1\","
                      "\"acquisition_tab\":\"1\",\"user_details\":[{\"user_id\":\"4\",\"mobile_no\":\"9876543210\","
                      "\"user_name\":\"Ravi\",\"desingnation\":\"Engineer\",\"user_profile\":\"Site lead\"}]")
        << (QStringList{"loginType", "userName", "acquisitionTab", "desingnation", "userProfile"} + flags) << all1;

    // Expected when no flag is exactly "1": contractor_active "yes" gives "0", and so does the
    // absent supplier_active. The two old texts are the ones preferenceWrites() stores beforehand.
    QMap<QString, QString> zeros{{"mycontract", "0"}, {"groupFlag", "0"}, {"accountmanagment", "0"},
                                 {"statusofsupply", "0"}, {"masterDashboardFlag", "0"}, {"orderhistory", "0"},
                                 {"userName", "Old name"}, {"desingnation", "Old title"}};
    // acquisition_tab is "1" here, yet acquisitionTab is missing from the expected keys. Without a
    // user entry it is not written, just like the name and the title.
    QTest::newRow("empty user_details: no profile key")
        << QByteArray(",\"contractor_active\":\"yes\",\"group_flag\":\"0\",\"acquisition_tab\":\"1\",\"user_details\":[]")
        << (QStringList{"loginType"} + flags) << zeros;

    QMap<QString, QString> partial = zeros;
    partial.insert("userName", "Ravi");
    partial.insert("mycontract", "0");
    // Each text is judged by itself. "Ravi" is written, while the empty desingnation and the null
    // user_profile are skipped, so "Old title" survives.
    QTest::newRow("empty texts are not written")
        << QByteArray(",\"contractor_active\":\"true\",\"acquisition_tab\":\"\",\"user_details\":[{\"user_id\":\"4\","
                      "\"mobile_no\":\"9\",\"user_name\":\"Ravi\",\"desingnation\":\"\",\"user_profile\":null}]")
        << (QStringList{"loginType", "userName"} + flags) << partial;
}

// Records every preference change between showing the view and the end of its load, then compares
// the order and the values. The old texts are stored before recording starts, so they do not count
// as writes of the view.
void TestProjectList::preferenceWrites()
{
    QFETCH(QByteArray, extra);
    QFETCH(QStringList, keys);
    QFETCH(TextMap, values);
    Preferences &prefs = Preferences::instance();
    prefs.setString(PrefKey::loginType, QStringLiteral("developer"));
    prefs.setString(PrefKey::userName, QStringLiteral("Old name"));
    prefs.setString(PrefKey::desingnation, QStringLiteral("Old title"));
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {}, extra));

    int callbacks = 0;
    // Built here and not with open(), because the callback, the spy and the recorder must be in
    // place before the view is shown and starts loading.
    auto *v = new ProjectListScreenView([&callbacks] { ++callbacks; });
    QSignalSpy updated(v, &ProjectListScreenView::preferencesUpdated);
    QStringList written;
    auto conn = connect(&prefs, &Preferences::changed, this, [&written](const QString &key) { written << key; });
    h->show(v);
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    // The context object is the test itself, which outlives this function. The connection has to
    // go before the local list it writes to does.
    disconnect(conn);
    // loginType is expected first although it was already "developer", so a write counts even when
    // the text stays the same.
    QCOMPARE(written, keys);
    for (auto it = values.begin(); it != values.end(); ++it)
        QCOMPARE(prefs.stringOr(it.key()), it.value());
    // The stored role is the one the answer allows, so one request settles the load, and the
    // callback and the signal each come once.
    QCOMPARE(callbacks, 1);
    QCOMPARE(updated.count(), 1);
}

// Answers that must be refused as a whole. Error code 1 is not among them, since it means that no
// project was found and counts as a load.
void TestProjectList::failuresWriteNothing_data()
{
    QTest::addColumn<Reply>("reply");
    // The flags in this answer are "1" on purpose: they must not be stored when the code reports
    // an error.
    QTest::newRow("error_code 2") << FakeBackend::envelope("2", "Try later", "\"is_developer\":\"1\",\"contractor_active\":\"1\"");
    // The body reports success, but the HTTP status decides.
    QTest::newRow("HTTP 500") << FakeBackend::json("{\"Response\":{\"error_code\":\"0\"}}", 500);
    // The entry has no user_name, and that alone makes the answer fail, including the developer
    // flag that could be read.
    QTest::newRow("unreadable user entry") << FakeBackend::envelope("0", "ok", "\"is_developer\":\"1\",\"user_details\":[{\"user_id\":\"4\",\"mobile_no\":\"9\"}]");
    QTest::newRow("user name not text") << FakeBackend::envelope("0", "ok", "\"user_details\":[{\"user_id\":\"4\",\"mobile_no\":\"9\",\"user_name\":7}]");
    QTest::newRow("no Response") << FakeBackend::json("{}");
    QTest::newRow("not JSON") << FakeBackend::json("<html>");
}

// Checks a refused answer in two steps: first that it changes no preference and shows the failure
// panel, then that Retry recovers once the backend answers properly.
void TestProjectList::failuresWriteNothing()
{
    QFETCH(Reply, reply);
    h->backend().on(kProjectsOp, reply);
    // The recorder is connected before the view is shown, so a write at any moment of the load is
    // caught.
    QStringList written;
    auto conn = connect(&Preferences::instance(), &Preferences::changed, this, [&written](const QString &k) { written << k; });
    ProjectListScreenView *v = open();
    QVERIFY(h->backend().waitFor(kProjectsOp));
    QTest::qWait(150);
    // Recording ends here because the successful retry further down does write preferences.
    disconnect(conn);
    QVERIFY(written.isEmpty());
    QVERIFY(!v->isLoaded());
    // Nothing shown yet: the failure panel offers Retry instead of an endless animation.
    QVERIFY(waitUntil([&] { return v->failureShown(); }));
    // The loading area and the failure panel exclude each other. A visible one would look as if
    // the request were still running.
    QVERIFY(!v->findChild<QWidget *>(QStringLiteral("loadingArea"))->isVisible());
    QVERIFY(noAlertOpen());
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {}));
    QVERIFY(clickButton(v, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    QVERIFY(!v->failureShown());
    // The failed request and the retry make two. No role is stored in this test, so the good
    // answer may cause one more for developer, as on a first start in roleRules(); hence no exact
    // count.
    QVERIFY(h->backend().count(kProjectsOp) >= 2);
}

// Separates two outcomes that both have no cards. Error code 1 sets isEmpty() and shows the text,
// while a successful answer with an empty list does neither, so isEmpty() does not mean that there
// are no cards.
void TestProjectList::noProjectFoundAndEmptyList()
{
    h->backend().on(kProjectsOp, FakeBackend::envelope("1", "No project", "\"is_developer\":\"1\""));
    ProjectListScreenView *v = open();
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    QVERIFY(v->isEmpty());
    QVERIFY(showsText(v, QStringLiteral("No Project Found")));
    // An answer with code 1 counts as loaded but stores no flags, unlike the successful ones in
    // preferenceWrites().
    QVERIFY(!Preferences::instance().contains(PrefKey::mycontract));
    QVERIFY(noAlertOpen());

    // The second half needs a fresh start, so it repeats what init() does: reset first, then store
    // the mobile number the view needs to send a request.
    h->reset();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {}));
    v = open();
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    QVERIFY(!v->isEmpty());
    QVERIFY(!showsText(v, QStringLiteral("No Project Found")));
    QVERIFY(v->cards().isEmpty());
}

// init() has stored a number, so it is removed again before the view is made. The view then stays
// unloaded, although an answer is ready.
void TestProjectList::noMobileNoRequest()
{
    Preferences::instance().remove(PrefKey::mobileNo);
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {}));
    ProjectListScreenView *v = open();
    QTest::qWait(150);
    QCOMPARE(h->backend().count(kProjectsOp), 0);
    QVERIFY(!v->isLoaded());
}

// Only tower_flag "0" leads to the work progress screen. An absent, empty or "1" flag opens the
// tower list, for which "hubName" has no use.
void TestProjectList::cardOpens_data()
{
    QTest::addColumn<QString>("towerFlag"); // null: absent
    QTest::addColumn<QString>("towerName");
    QTest::addColumn<bool>("hub");
    QTest::addColumn<QString>("hubName");
    QTest::addColumn<QString>("place");
    const QString pune = QStringLiteral("Pune");
    QTest::newRow("tower_flag absent") << QString() << QString() << false << QString() << pune;
    QTest::newRow("tower_flag 1") << "1" << QString() << false << QString() << pune;
    QTest::newRow("tower_flag empty") << "" << QString() << false << QString() << pune;
    QTest::newRow("tower_flag 0, no tower name") << "0" << "" << true << "Alpha, Pune" << pune;
    // The name is put together as project, comma, space and place, so an empty place leaves
    // "Alpha, " with its trailing space. The row below shows that a tower name leaves the project
    // name as it is.
    QTest::newRow("tower_flag 0, no tower name, no place") << "0" << "" << true << "Alpha, " << "";
    QTest::newRow("tower_flag 0, with tower name") << "0" << "Tower A" << true << "Alpha" << pune;
}

void TestProjectList::cardOpens()
{
    QFETCH(QString, towerFlag);
    QFETCH(QString, towerName);
    QFETCH(bool, hub);
    QFETCH(QString, hubName);
    QFETCH(QString, place);
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {project("42", "Alpha", place, towerFlag, towerName)}));
    ProjectListScreenView *v = open();
    // Waits for the card and not just for the load, since the click below needs a widget to land
    // on.
    QVERIFY(waitUntil([&] { return v->cards().size() == 1; }));
    ProjectCard *card = v->cards().first();
    clickAt(card, card->rect().center());
    // Opening a card pushes a screen, so the navigator's current one tells which way the flag led.
    QWidget *top = ui::Navigator::instance().current();
    if (hub) {
        auto *w = qobject_cast<WorkProgressList *>(top);
        QVERIFY(w);
        QCOMPARE(w->context().projectId, QStringLiteral("42"));
        QCOMPARE(w->context().projectName, hubName);
        QCOMPARE(w->context().towerName, towerName);
        // The context carries a tower id only together with a tower name.
        QCOMPARE(w->context().towerId, towerName.isEmpty() ? QString() : QStringLiteral("t42"));
        QCOMPARE(w->context().contractorMagicLink, QStringLiteral("https://links.example/c/42"));
        QCOMPARE(w->context().vendorMagicLink, QStringLiteral("https://links.example/v/42"));
        QCOMPARE(w->context().consultantMagicLink, QStringLiteral("https://links.example/k/42"));
    } else {
        auto *t = qobject_cast<ProjectTowarList *>(top);
        QVERIFY(t);
        // The tower list fetches its own data, so its request shows that it was given the id of
        // the clicked project.
        QVERIFY(h->backend().waitFor(ProjectTowarList::operation()));
        QCOMPARE(h->backend().last(ProjectTowarList::operation()).field("project_id"), QStringLiteral("42"));
        QCOMPARE(t->titleBar()->title(), QStringLiteral("Alpha"));
        // Leaving the tower list does not refresh the project list.
        ui::Navigator::instance().pop();
        QTest::qWait(100);
        QCOMPARE(h->backend().count(kProjectsOp), 1);
    }
}

// Closing the work progress screen makes the list load again, unlike closing the tower list in
// cardOpens(). The second answer has another project, so old cards cannot pass for new ones.
void TestProjectList::hubCloseRefetches()
{
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {project("7", "Beta", "Nashik", "0", "")}));
    ProjectListScreenView *v = open();
    QVERIFY(waitUntil([&] { return v->cards().size() == 1; }));
    clickAt(v->cards().first(), v->cards().first()->rect().center());
    QVERIFY(qobject_cast<WorkProgressList *>(ui::Navigator::instance().current()));
    // Opening the screen must not fetch anything. With this count at 1, the second request awaited
    // below can only come from closing it.
    QCOMPARE(h->backend().count(kProjectsOp), 1);

    h->backend().on(kProjectsOp, [](const FakeBackend::Request &) {
        Reply r = projectList("1", "0", "0", {project("8", "Gamma", "Nashik", "0", "")});
        // The delay leaves time to see the emptied view. An instant answer could fill it again
        // before the checks after the pop.
        r.delayMs = 150;
        return r;
    });
    ui::Navigator::instance().pop();
    QCoreApplication::processEvents();
    QVERIFY(!v->isLoaded());     // emptied and loading again at once
    QVERIFY(v->cards().isEmpty());
    QVERIFY(h->backend().waitFor(kProjectsOp, 2));
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    QCOMPARE(cardNames(v), QStringList{"Gamma"});
}

void TestProjectList::chatButton()
{
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {}, ",\"developer_chat_active\":\"0\""));
    ProjectListScreenView *v = open();
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    QVERIFY(!v->chatShown());

    // The flag is read from the answer, so showing the button takes a new view with a new answer,
    // starting from the same state as init() gives.
    h->reset();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {}, ",\"developer_chat_active\":\"1\""));
    v = open();
    QVERIFY(waitUntil([&] { return v->isLoaded(); }));
    QVERIFY(v->chatShown());
    auto *button = v->findChild<QPushButton *>(QStringLiteral("chatButton"));
    QVERIFY(button && button->isVisible());
    // Without a chat module nothing opens.
    const int depth = ui::Navigator::instance().depth();
    // init() has cleared the screen registry, so there is no opener for the chat arguments yet. An
    // unchanged depth shows that the click pushed nothing.
    clickAt(button, button->rect().center());
    QCOMPARE(ui::Navigator::instance().depth(), depth);
    // With one, its screen opens.
    ui::ScreenRegistry::instance().add<chat::ChatArgs>([](const chat::ChatArgs &, const ProjectContext &) {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("fakeChat"));
        return w;
    });
    // The same button is clicked again. The view was built before the opener was added, so the
    // opener has to be looked up at the click and not kept from construction.
    clickAt(button, button->rect().center());
    QCOMPARE(ui::Navigator::instance().current()->objectName(), QStringLiteral("fakeChat"));
}

void TestProjectList::versionCompare_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<int>("expected"); // 1 update, 0 none, -1 not a version
    QTest::newRow("2.5.3") << "2.5.3" << 1;
    QTest::newRow("2.4.9") << "2.4.9" << 1;
    // A missing third part counts as older than 2.5.4, the version on offer.
    QTest::newRow("2.5") << "2.5" << 1;
    QTest::newRow("2.6.0 is newer") << "2.6.0" << 0;
    QTest::newRow("2.5.4") << "2.5.4" << 0;
    // The parts are compared as numbers. Compared as text, "10" would sort before "4" and wrongly
    // offer an update.
    QTest::newRow("2.5.10 is newer") << "2.5.10" << 0;
    QTest::newRow("3.5.4") << "3.5.4" << 0;
    // The first differing part decides: 3 is above 2, so the smaller zeros after it do not matter.
    QTest::newRow("3.0.0") << "3.0.0" << 0;
    QTest::newRow("not a version") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestProjectList::versionCompare()
{
    QFETCH(QString, installed);
    QFETCH(int, expected);
    // The result has three states: an update, no update, or no value when the text is not a
    // version. Only the first two can be compared further.
    const std::optional<bool> r = ProjectListScreenView::isUpdateAvailable(installed);
    QCOMPARE(r.has_value(), expected >= 0);
    if (r)
        QCOMPARE(*r, expected == 1);
}

// Checks both sides of the offer: version 2.5.3 gets a notice naming both versions, and 2.6.0 gets
// none.
void TestProjectList::updateNotice()
{
    h->backend().on(kProjectsOp, projectList("1", "0", "0", {}));
    ProjectListScreenView::setInstalledVersionForTesting(QStringLiteral("2.5.3"));
    open();
    UpdateNotice *notice = waitForTopLevel<UpdateNotice>();
    QVERIFY(notice);
    QVERIFY(showsText(notice, QStringLiteral("New Update Available")));
    QVERIFY(showsText(notice, QStringLiteral("Do you really want to update to 2.5.4?")));
    QVERIFY(showsText(notice, QStringLiteral("(current version 2.5.3)")));
    QVERIFY(findButton(notice, QStringLiteral("UPDATE")));
    // The Escape key must leave the notice open; it goes away with its CLOSE button.
    QTest::keyClick(notice, Qt::Key_Escape);
    QVERIFY(notice->isVisible());
    // The guard turns null if closing deletes the notice, so the wait below accepts a deleted
    // notice as well as a hidden one without touching a dead pointer.
    QPointer<UpdateNotice> guard(notice);
    QVERIFY(clickButton(notice, QStringLiteral("CLOSE")));
    QVERIFY(waitUntil([&] { return !guard || !guard->isVisible(); }));
    ProjectListScreenView::setInstalledVersionForTesting(applicationVersion());

    // An installed version that is not older shows nothing.
    h->reset();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    ProjectListScreenView::setInstalledVersionForTesting(QStringLiteral("2.6.0"));
    open();
    // A missing notice can only be checked at one moment, so the view first gets time in which it
    // could have shown one.
    QTest::qWait(100);
    QVERIFY(!openTopLevel<UpdateNotice>());
    ProjectListScreenView::setInstalledVersionForTesting(applicationVersion());
}

// In the side menu, a page that is not shown keeps no state: "My Projects"
// shown again is a new list (empty chosen role, a fresh request, the update
// notice again) and "About Us" asks for its page again.
void TestProjectList::sideMenuMakesItAnew()
{
    signin::registerModule();
    projects::registerModule();
    Preferences::instance().setString(PrefKey::userId, QStringLiteral("17"));
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    h->backend().on(kProjectsOp, projectList("1", "0", "1", {project("1", "Alpha", "Pune", "0", "")}));
    h->backend().on(QStringLiteral("ws-cms-details"), FakeBackend::envelope("0", "ok", "\"cms_details\":[{\"page_content\":\"<p>Orvane</p>\"}]"));
    ProjectListScreenView::setInstalledVersionForTesting(QStringLiteral("2.5.3"));
    // A failing check returns from the function at once. The guard restores the shared version on
    // that way out too.
    auto restoreVersion = qScopeGuard([] { ProjectListScreenView::setInstalledVersionForTesting(applicationVersion()); });
    // Closes the notices one by one and returns how many there were, so the callers also learn
    // that there was exactly one. It stops when a button cannot be clicked, as the loop would
    // otherwise find the same notice forever.
    auto closeNotices = [] {
        int closed = 0;
        while (UpdateNotice *n = openTopLevel<UpdateNotice>()) {
            QPointer<UpdateNotice> g(n);
            if (!clickButton(n, QStringLiteral("CLOSE")))
                break;
            waitUntil([&] { return !g || !g->isVisible(); });
            ++closed;
        }
        return closed;
    };
    auto *shell = new signin::SideMenuScreen;
    h->show(shell);
    QWidget *menu = shell->findChild<QWidget *>(QStringLiteral("menuColumn"));
    // Looked up on every call because the menu replaces the page when it is shown again. A pointer
    // kept from before would refer to the old list.
    auto list = [&] { return qobject_cast<ProjectListScreenView *>(shell->pageWidget(signin::SideMenuScreen::ProjectListPage)); };
    QVERIFY(list());
    QVERIFY(waitUntil([&] { return list()->isLoaded(); }));
    // (a screen of an earlier case may still have asked: count from here)
    const int base = h->backend().count(kProjectsOp) - 1;
    // Leaves out requests made before this list's own. If one stray request came first, the count
    // is 2, base is 1, and the list starts at the second entry.
    auto roles = [&] { return sentRoles(h->backend()).mid(base); };
    QCOMPARE(roles(), QStringList{"developer"});
    QVERIFY(waitUntil([&] { return openTopLevel<UpdateNotice>() != nullptr; }));
    QCOMPARE(closeNotices(), 1);
    RoleSwitch *sw = list()->roleSwitch();
    clickAt(sw, sw->segmentRect(1).center());
    QVERIFY(h->backend().waitFor(kProjectsOp, base + 2));
    QVERIFY(waitUntil([&] { return list()->isLoaded(); }));
    QCOMPARE(list()->chosenRole(), QStringLiteral("contractor"));

    // (the menu is rebuilt after each answer: wait for its buttons)
    QVERIFY(waitUntil([&] { return clickButton(menu, QStringLiteral("About Us")); }));
    QVERIFY(h->backend().waitFor(QStringLiteral("ws-cms-details"), 1));
    QVERIFY(waitUntil([&] { return clickButton(menu, QStringLiteral("My Projects")); }));
    // The third request belongs to the new list and carries the stored contractor. The fourth,
    // awaited further down, follows when its answer moves the role to developer.
    QVERIFY(h->backend().waitFor(kProjectsOp, base + 3));
    QVERIFY(list());
    // Contractor is still stored at this point, but the chosen role belongs to the view and is not
    // filled from the preferences.
    QCOMPARE(list()->chosenRole(), QString()); // made anew
    QCOMPARE(list()->roleSwitch()->currentIndex(), 0);
    QVERIFY(waitUntil([&] { return openTopLevel<UpdateNotice>() != nullptr; }));
    QCOMPARE(closeNotices(), 1);
    QVERIFY(h->backend().waitFor(kProjectsOp, base + 4));
    QVERIFY(waitUntil([&] { return list()->isLoaded(); }));
    QVERIFY(waitUntil([&] { return clickButton(menu, QStringLiteral("About Us")); }));
    QVERIFY(h->backend().waitFor(QStringLiteral("ws-cms-details"), 2));
    auto *about = qobject_cast<signin::CmsPageHtml *>(shell->pageWidget(signin::SideMenuScreen::AboutUsPage));
    QVERIFY(about);
    QVERIFY(waitUntil([&] { return about->isLoaded(); }));
    // The new list asked with the stored role; its answer moved the role back
    // to the first segment, which the list then shows.
    QCOMPARE(roles(), (QStringList{"developer", "contractor", "contractor", "developer"}));
    QCOMPARE(h->backend().count(QStringLiteral("ws-cms-details")), 2);
}

// A long list reuses its cards: a card that showed the first project and now
// shows another never takes the first one's picture when it comes late.
void TestProjectList::recycledCardsShowTheirOwnPictures()
{
    // Pictures cached by an earlier test would be shown at once, and the first card could not be
    // caught while loading.
    ProjectImage::clearCache();
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    const QByteArray red = pngOf(Qt::red), green = pngOf(QColor(0x4C, 0xAF, 0x50));
    // Answers every request without a stub of its own. Only the picture of row 0 is red and 3000
    // ms late; the others are green, so a picture on the wrong card can be told by its colour.
    h->backend().setFallback([&](const FakeBackend::Request &r) {
        if (r.path.endsWith(QLatin1String("/project-img/p0.png")))
            return Reply{200, red, "image/png", 3000};
        if (r.path.contains(QLatin1String("/project-img/")))
            return Reply{200, green, "image/png"};
        return FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Unknown operation"), {});
    });
    // The fallback refers to the local pictures. This guard is declared after them and so runs
    // before they are destroyed, on early returns too.
    auto cleanupFallback = qScopeGuard([&] {
        h->backend().setFallback([](const FakeBackend::Request &) {
            return FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Unknown operation"), {});
        });
    });
    // Row number, project id and picture number are the same, which lets the check at the end work
    // out the picture from the row.
    QList<QByteArray> projects;
    for (int i = 0; i < 300; ++i)
        projects << project(QString::number(i), QStringLiteral("Project %1").arg(i), QStringLiteral("Pune"), QStringLiteral("0"), QString(),
                            QStringLiteral("p%1.png").arg(i));
    h->backend().on(kProjectsOp, projectList("1", "0", "0", projects));
    ProjectListScreenView *v = open();
    QVERIFY(waitUntil([&] { return v->list()->rowCount() == 300 && v->list()->cardForRow(0); }));
    auto *first = static_cast<ProjectCard *>(v->list()->cardForRow(0));
    const QUrl slow = first->image()->url();
    // The test needs this picture to be still on its way while the card is given to another row.
    QCOMPARE(first->image()->state(), ProjectImage::State::Loading);

    v->list()->scrollToRow(299);
    QVERIFY(waitUntil([&] { return v->list()->cardForRow(299) != nullptr; }));
    // On a slow machine the picture may arrive before the scroll is done. The situation to be
    // tested then never came up, so the test is skipped and not failed.
    if (!ui::ImageCache::instance().inMemory(slow).isNull())
        QSKIP("the slow picture came before its card was reused");
    QVERIFY2(v->list()->rowOf(first) != 0, "the first card was not reused");
    // Far fewer widgets than the 300 rows shows that cards are reused and not made for each row.
    QVERIFY(v->list()->cardWidgetCount() < 100);

    // The late picture arrives; every card in view shows its own row's.
    QVERIFY(waitUntil([&] { return !ui::ImageCache::instance().inMemory(slow).isNull(); }, 10000));
    // The other pictures load on their own schedule. Waiting for all of them keeps a card that is
    // still loading from failing the colour check.
    QVERIFY(waitUntil([&] {
        for (QWidget *w : v->list()->cards())
            if (static_cast<ProjectCard *>(w)->image()->state() != ProjectImage::State::Loaded)
                return false;
        return true;
    }));
    // Lets pending updates reach the cards before they are grabbed, including any that the late
    // picture set off.
    QCoreApplication::processEvents();
    for (QWidget *w : v->list()->cards()) {
        auto *card = static_cast<ProjectCard *>(w);
        const int row = v->list()->rowOf(card);
        // The slash makes the match exact: without it, row 9 would also accept p299.png.
        QVERIFY(card->image()->url().path().endsWith(QStringLiteral("/p%1.png").arg(row)));
        const QImage shown = card->image()->grab().toImage();
        // Samples one point, halfway across and a quarter down. The green picture has 175 green
        // against 76 red, while the red one has no green at all, so the comparison below separates
        // them.
        const QColor c = shown.pixelColor(shown.width() / 2, shown.height() / 4);
        QVERIFY2(c.green() > c.red(), qPrintable(QStringLiteral("row %1 shows %2").arg(row).arg(c.name())));
    }
}

void TestProjectList::screenshots_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("narrow");
    QTest::newRow("wide") << 1280 << false;
    QTest::newRow("narrow") << 600 << true;
}

// Renders the list at both widths with four cards that end in different picture states, checks the
// layout, and saves an image of the window.
void TestProjectList::screenshots()
{
    QFETCH(int, width);
    QFETCH(bool, narrow);
    // The states awaited below must come from this test's stubs and not from pictures cached
    // earlier.
    ProjectImage::clearCache();
    h->window()->resize(width, 800);
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    const QByteArray picture = readSourceFile(QStringLiteral("tools/demo-backend/fixtures/media/images/project-img/skyline-heights.png"));
    QVERIFY2(!picture.isEmpty(), "the demo project picture is missing");
    // Two pictures get an answer by path. missing.png gets none, so its card ends as Failed, and
    // the fourth project names no picture, so its card keeps the placeholder.
    h->backend().onPath(QStringLiteral("/orvane-new/media/backend/images/project-img/skyline-heights.png"),
                        Reply{200, picture, "image/png"});
    h->backend().onPath(QStringLiteral("/orvane-new/media/backend/images/project-img/green.png"),
                        Reply{200, pngOf(QColor(0x4C, 0xAF, 0x50)), "image/png"});
    h->backend().on(kProjectsOp, projectList("1", "1", "1",
                                     {project("1", "Skyline Heights Phase Two Residency", "Pune", "1", "", "skyline-heights.png"),
                                      project("2", "Green Acres", "Nashik", "0", "Tower B", "green.png"),
                                      project("3", "Riverside", "Mumbai", "0", "", "missing.png"),
                                      project("4", "Lakeview", "Thane", "0", "")},
                                     ",\"developer_chat_active\":\"1\""));
    ProjectListScreenView *v = open();
    QVERIFY(waitUntil([&] { return v->cards().size() == 4; }));
    QCOMPARE(v->narrowLayout(), narrow);
    // Waits for all three pictures to settle, failure included, so that the saved image does not
    // catch a card halfway.
    QVERIFY(waitUntil([&] {
        const QList<ProjectCard *> cards = v->cards();
        return cards[0]->image()->state() == ProjectImage::State::Loaded
            && cards[1]->image()->state() == ProjectImage::State::Loaded
            && cards[2]->image()->state() == ProjectImage::State::Failed;
    }));
    QCOMPARE(v->cards()[3]->image()->state(), ProjectImage::State::Placeholder);
    if (narrow) {
        // Two columns, each cell as wide as three quarters of its height.
        const QList<ProjectCard *> cards = v->cards();
        // The first two cards share a row and the third starts the next one, which makes two
        // columns.
        QCOMPARE(cards[0]->y(), cards[1]->y());
        QVERIFY(cards[2]->y() > cards[0]->y());
        // For example, a height of 200 calls for a width of 150. One pixel either way is allowed
        // for rounding.
        QVERIFY(qAbs(cards[0]->width() - int(cards[0]->height() * 0.75)) <= 1);
    } else {
        // The wide layout uses a fixed card width and picture height, so exact values are compared
        // here.
        QCOMPARE(v->cards()[0]->width(), 145);
        QCOMPARE(v->cards()[0]->image()->height(), 185);
    }
    // Gives the window a moment to repaint with the final pictures before it is captured.
    QTest::qWait(50);
    screenshot(h->window(), narrow ? QStringLiteral("projectlist-narrow") : QStringLiteral("projectlist-wide"));
}

ORVANE_TEST_MAIN(TestProjectList)
#include "tst_projectlist.moc"
