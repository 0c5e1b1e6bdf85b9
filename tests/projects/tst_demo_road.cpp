// The whole road a person takes with the demo backend: the real demo backend
// process answers from its fixture files, the real screens are driven as a
// person would (sign in with any four-digit code, the side menu, My Projects,
// the role switch, a project with towers, a tower, the hub, the team list, a
// project without towers, logout), with a screenshot at every step in the wide
// and in the narrow layout.

#include "TestMain.h"
#include "DemoBackendProcess.h"
#include "DemoFixtures.h"
#include "TestSupport.h"

#include "core/FormFields.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/RoleSwitch.h"
#include "modules/projects/TeamListView.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/signin/CmsPageHtml.h"
#include "modules/signin/LoginScreen.h"
#include "ui/OtpField.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/signin/TutorialScreen.h"
#include "modules/signin/VerifyOtpScreen.h"
#include "modules/signin/Widgets.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/Theme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

namespace orvane::signin { void registerModule(); }
namespace orvane::projects { void registerModule(); }

using namespace orvane;
using namespace orvane::testing;
using orvane::projects::GridList;
using orvane::projects::ProjectCard;
using orvane::projects::ProjectListScreenView;
using orvane::projects::ProjectTowarList;
using orvane::projects::TeamListView;
using orvane::projects::WorkProgressList;
using orvane::signin::LoginScreen;
using orvane::signin::SideMenuScreen;
using orvane::signin::TutorialScreen;
using orvane::signin::VerifyOtpScreen;

namespace {

// Gives the navigator's current page as a T, or nullptr while another class of page is on top.
// Steps that follow a tap can therefore poll it with waitUntil until the navigation has really
// happened.
template <typename T>
T *currentPage()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

// Keeps the order of the cards, so comparing the result also checks their order. A project card
// gives "Skyline Heights", a card with a tower gives "Skyline Heights / Tower A", and a missing
// project name counts as empty text.
QStringList namesOf(const QList<ProjectCard *> &cards)
{
    QStringList out;
    for (ProjectCard *c : cards)
        out << c->project().project_name.value_or(QString()) + (c->project().tower_name.isEmpty() ? QString() : QStringLiteral(" / ") + c->project().tower_name);
    return out;
}

// Replaces what the field holds, using real key presses: select all, one Backspace, then the text.
// The whole old content goes, so a mobile number has to be typed together with its prefix.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Without a point the click lands in the middle of the widget. QPoint(0, 0) is a null point as
// well, so the top left corner cannot be asked for. The events queued by the click are run before
// returning.
void click(QWidget *w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    QCoreApplication::processEvents();
}

// Every key of the session store that is present.
QStringList storedKeys()
{
    QStringList out;
    // Only the keys named here are looked at, so the empty-store check after logout covers a new
    // key once it is added to this list.
    for (const QString &k : {PrefKey::isFirstRun, PrefKey::userId, PrefKey::userName, PrefKey::mobileNo, PrefKey::companyName,
                             PrefKey::companyId, PrefKey::profileImg, PrefKey::userProfile, PrefKey::desingnation,
                             PrefKey::userType, PrefKey::loginType, PrefKey::mycontract, PrefKey::groupFlag,
                             PrefKey::accountmanagment, PrefKey::statusofsupply, PrefKey::masterDashboardFlag,
                             PrefKey::orderhistory, PrefKey::acquisitionTab, PrefKey::flagRedirectToWorkProgress})
        if (Preferences::instance().contains(k))
            out << k;
    return out;
}

// Lets the pictures that the screens fetch from the media folder arrive and paint.
void settle(int ms = 400) { QTest::qWait(ms); }

} // namespace

// One harness and one demo process serve all the tests, and Qt Test runs the slots in the order
// they are declared. What the demo keeps from one data row is still there for the next, so the
// rows of submittedRecordsShowInTheirList cannot be reordered freely.
class TstDemoRoad : public QObject {
    Q_OBJECT

private:
    // Made in initTestCase after the theme is applied, and released in cleanupTestCase while the
    // demo still runs.
    std::unique_ptr<ScreenHarness> h;
    // The program's path is fixed at build time, while the fixture folder is read from the
    // environment when the test object is made. ORVANE_TEST_SOURCE_DIR has to be set before that;
    // when it is unset the path starts at "/tools".
    DemoBackendProcess demo{QStringLiteral(ORVANE_DEMO_BACKEND),
                            QString::fromUtf8(qgetenv("ORVANE_TEST_SOURCE_DIR")) + QStringLiteral("/tools/demo-backend/fixtures")};
    // Number of the latest snap(). The two extra pictures of a dialog itself reuse it, so they
    // sort beside the window picture of the same step.
    int shot = 0;

    // Waits for pictures to arrive, then numbers the file. The first call gives
    // "demo-road-01-signin-wide"; the padding to two digits keeps the files in the order of the
    // road.
    void snap(const QString &what)
    {
        settle();
        screenshot(h->window(), QStringLiteral("demo-road-%1-%2").arg(++shot, 2, 10, QLatin1Char('0')).arg(what));
    }

    // Asks the shell for its page at the time of the call; nullptr when there is none or it is of
    // another class. Call it again after the menu has left My Projects, because the list is then a
    // new object.
    ProjectListScreenView *projectList(SideMenuScreen *s)
    {
        return qobject_cast<ProjectListScreenView *>(s->pageWidget(SideMenuScreen::ProjectListPage));
    }

    // POSTs a form (the JSON object's texts, in order) to the demo's operation;
    // the answer as JSON.
    QJsonValue post(const QString &operation, const QString &fieldsJson)
    {
        // Values go through toString(), which turns anything but a JSON string into empty text.
        // That is why even numbers in the data table are written in quotes.
        FormFields fields;
        const QJsonObject o = QJsonDocument::fromJson(fieldsJson.toUtf8()).object();
        for (auto it = o.begin(); it != o.end(); ++it)
            fields.set(it.key(), it.value().toString());
        QNetworkRequest request(QUrl(demo.backendUrl() + QStringLiteral("/orvane-new/") + operation));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        // The network manager leaves the reply to its caller, so the unique_ptr frees it on every
        // way out, the timeout included. Waiting with waitUntil keeps the event loop running,
        // which the reply needs to finish.
        std::unique_ptr<QNetworkReply> reply(m_net.post(request, fields.toFormBody()));
        // After 8 seconds without an answer the result is a null value. A body that is not a JSON
        // object ends the same way, so callers need just one isObject() check.
        if (!waitUntil([&] { return reply->isFinished(); }, 8000))
            return {};
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue();
    }

    // Whether `value` holds every field of `wanted` (objects), every element
    // of `wanted` at its position (arrays), or equals it.
    static bool contains(const QJsonValue &value, const QJsonValue &wanted)
    {
        // A partial match, so a row names only the fields it cares about: {"generated_lead":"41"}
        // matches a Response that holds many more. An empty wanted object matches anything, since
        // nothing is left to compare.
        if (wanted.isObject()) {
            const QJsonObject w = wanted.toObject();
            for (auto it = w.begin(); it != w.end(); ++it)
                if (!value.isObject() || !contains(value.toObject().value(it.key()), it.value()))
                    return false;
            return true;
        }
        // Positions count from 0 and extra elements at the end of the value are ignored. Past the
        // end, at() gives an undefined value, which equals no text, so a list that is too short
        // does not match.
        if (wanted.isArray()) {
            const QJsonArray w = wanted.toArray();
            for (int i = 0; i < w.size(); ++i)
                if (!value.isArray() || !contains(value.toArray().at(i), w.at(i)))
                    return false;
            return true;
        }
        // Plain values must agree in type too: the text "41" does not equal the number 41.
        return value == wanted;
    }

    // A JSON text as the inside of a JSON string (a form field that holds JSON).
    static QString quoted(const QString &json) { return QString(json).replace(QLatin1Char('"'), QStringLiteral("\\\"")); }

    // Used by post() alone, which asks the demo directly without a screen in between.
    QNetworkAccessManager m_net;

    // Waits until the list shows the cards of the stored role.
    bool waitForCards(ProjectListScreenView *v, const QStringList &names)
    {
        // Both conditions are needed. After a role switch the old cards may still be there, so the
        // loaded flag alone would not prove that the new role's projects have arrived. The names
        // must agree in full and in order.
        return waitUntil([&] { return v->isLoaded() && namesOf(v->cards()) == names; }, 8000);
    }

private Q_SLOTS:
    // The order matters: theme before any window, routes before wholeRoad builds "/tutorial", and
    // the demo running before its address is read. When a check fails here, Qt Test skips all the
    // tests.
    void initTestCase()
    {
        // The screens as the program shows them: with the theme.
        ui::applyTheme(*qApp);
        h = std::make_unique<ScreenHarness>();
        signin::registerModule();
        projects::registerModule();

        // On failure the message is the demo's own output, which tells why the process did not
        // come up.
        QVERIFY2(demo.start(), demo.output().constData());
        // Every request of the screens goes to the demo backend from here on.
        Settings::instance().mutableValues().backendUrl = demo.backendUrl();
    }

    void cleanupTestCase()
    {
        // The screens go first, so none is left to send requests once the process has stopped.
        h.reset();
        demo.stop();
    }

    // The demo answers an operation from the first file of its name it meets, so
    // two modules' fixtures for one operation would make the answer depend on
    // folder order: each operation has one file, with rule cases for every caller.
    void everyOperationHasOneFixture()
    {
        const DemoFixtures fixtures(QString::fromUtf8(qgetenv("ORVANE_TEST_SOURCE_DIR")) + QStringLiteral("/tools/demo-backend/fixtures"));
        const QMap<QString, QStringList> shared = fixtures.sharedFixtureNames();
        // Every shared operation is collected before the check, so one failure names them all, in
        // the form "operation in folder, folder; operation in ...".
        QStringList lines;
        for (auto i = shared.cbegin(); i != shared.cend(); ++i)
            lines << i.key() + QStringLiteral(" in ") + i.value().join(QStringLiteral(", "));
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QStringLiteral("; "))));
    }

    // One long test, because each step begins in the state the step before left: the stored
    // session, the chosen role and the stack of pages. The first failed check ends it, and the
    // screenshots taken up to then show how far it came.
    void wholeRoad()
    {
        QWidget *win = h->window();
        // 1280 pixels gives the wide layout, confirmed by isWide() once the shell is there; the
        // last part repeats pages at 600 for the narrow one.
        win->resize(1280, 800);
        QWidget *road = ui::RouteRegistry::instance().build(QStringLiteral("/tutorial"), nullptr);
        QVERIFY(road);
        h->show(road);
        auto *tutorial = qobject_cast<TutorialScreen *>(road);
        QVERIFY(tutorial);
        snap(QStringLiteral("signin-wide"));

        // The demo refuses the number 0000000000 with its message; the form stays filled.
        LoginScreen *login = tutorial->login();
        typeInto(login->nameField()->field(), QStringLiteral("Asha Patil"));
        // The prefix is typed along with the digits because typeInto() has just deleted the whole
        // content.
        typeInto(login->mobileField()->field(), LoginScreen::mobilePrefix + QStringLiteral("0000000000"));
        QVERIFY(clickButton(tutorial, QStringLiteral("SIGN IN")));
        ui::MessageAlert *refusal = waitForAlert();
        QVERIFY(refusal);
        QCOMPARE(refusal->message(), QStringLiteral("This mobile number is not registered with us. Please contact your administrator."));
        QVERIFY(refusal->press(QStringLiteral("CLOSE")));
        // A refused number must leave the person on the form and not move on to the code step.
        QVERIFY(!login->inCodeStep());

        // Sign in: name, any other ten-digit number, no company.
        typeInto(login->mobileField()->field(), LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
        snap(QStringLiteral("signin-filled"));
        QVERIFY(clickButton(tutorial, QStringLiteral("SIGN IN")));
        QVERIFY(waitUntil([&] { return login->inCodeStep(); }));
        // Reaching the code step is not enough: no message may be open on top of it.
        QVERIFY(noAlertOpen());
        VerifyOtpScreen *code = login->codeStep();

        // The code 0000 is refused; any other four digits pass.
        code->codeField()->setFocus();
        QTest::keyClicks(code->codeField(), QStringLiteral("0000"));
        QVERIFY(clickButton(code, QStringLiteral("VERIFY")));
        refusal = waitForAlert();
        QVERIFY(refusal);
        QCOMPARE(refusal->message(), QStringLiteral("Invalid OTP. Please check the code and try again."));
        QVERIFY(refusal->press(QStringLiteral("CLOSE")));
        // The session is stored after a good code only, so a refusal must leave no user id behind.
        QVERIFY(!Preferences::instance().contains(PrefKey::userId));
        // One Backspace for each refused digit, so the field is empty before 4821 is typed,
        // whether or not the refusal has emptied it.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(code->codeField(), Qt::Key_Backspace);
        QTest::keyClicks(code->codeField(), QStringLiteral("4821"));
        snap(QStringLiteral("code-entered"));
        QVERIFY(clickButton(code, QStringLiteral("VERIFY")));

        // The side menu, with My Projects; the stored role's projects, all menu entries of the demo user.
        QVERIFY(waitUntil([] { return currentPage<SideMenuScreen>() != nullptr; }));
        auto *shell = currentPage<SideMenuScreen>();
        QCOMPARE(Preferences::instance().stringOr(PrefKey::userId), QStringLiteral("501"));
        // The number is stored without LoginScreen::mobilePrefix, though the prefix was typed in
        // front of it.
        QCOMPARE(Preferences::instance().stringOr(PrefKey::mobileNo), QStringLiteral("9876543210"));
        QVERIFY(shell->isWide());
        ProjectListScreenView *list = projectList(shell);
        QVERIFY(list);
        // These are the demo's projects for the developer role in their order on screen. Later
        // steps rely on it: card 0 has towers and card 1 has none.
        const QStringList developerProjects = {QStringLiteral("Skyline Heights"), QStringLiteral("Green Acres"),
                                               QStringLiteral("Riverside Towers"), QStringLiteral("Lakeview Plots")};
        QVERIFY2(waitForCards(list, developerProjects), qPrintable(namesOf(list->cards()).join(", ")));
        QCOMPARE(Preferences::instance().stringOr(PrefKey::loginType), QStringLiteral("developer"));
        // The number of entries is awaited first, so the exact comparison below does not run on a
        // menu that is still filling.
        QVERIFY(waitUntil([&] { return shell->visibleEntries().size() == 10; }));
        QCOMPARE(shell->visibleEntries(),
                 QStringList({"Master Dashboard", "My Projects", "My Contracts", "Account Management", "Status of Supplies",
                              "Notifications", "Order History", "Project Vault", "About Us", "Logout"}));
        QVERIFY2(waitUntil([&] { return showsText(shell->headerWidget(), QStringLiteral("Asha Patil")); }),
                 qPrintable(visibleTexts(shell->headerWidget()).join(QStringLiteral(" | "))));
        QVERIFY(list->switchShown());
        // The order of the segments gives the indexes used further down: 0 developer, 1
        // consultant, 2 contractor.
        QCOMPARE(list->roleSwitch()->segments(), QStringList({"DEVELOPER", "CONSULTANT", "CONTRACTOR"}));
        snap(QStringLiteral("my-projects-developer"));

        // The header opens the profile; "About Us" shows the demo's content page; back to My Projects.
        QTest::mouseClick(shell->headerWidget(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(shell->currentPage(), int(SideMenuScreen::ProfilePage));
        QVERIFY(showsText(shell->pageWidget(SideMenuScreen::ProfilePage), QStringLiteral("Orvane Demo Developers")));
        snap(QStringLiteral("profile"));
        QVERIFY(clickButton(shell, QStringLiteral("About Us")));
        auto *about = qobject_cast<signin::CmsPageHtml *>(shell->pageWidget(SideMenuScreen::AboutUsPage));
        QVERIFY(about);
        // The content comes from the server, so the title may be read only once the page reports
        // itself loaded.
        QVERIFY(waitUntil([&] { return about->isLoaded(); }));
        QCOMPARE(about->title(), QStringLiteral("About Us"));
        snap(QStringLiteral("about-us"));
        QVERIFY(clickButton(shell, QStringLiteral("My Projects")));
        QCOMPARE(shell->currentPage(), int(SideMenuScreen::ProjectListPage));
        // A page that is not shown keeps no state: My Projects is a new list
        // that asks the server again.
        list = projectList(shell);
        QVERIFY(list);
        QVERIFY2(waitForCards(list, developerProjects), qPrintable(namesOf(list->cards()).join(", ")));

        // Role switch: each role shows its own projects and is the stored one.
        projects::RoleSwitch *sw = list->roleSwitch();
        // The rectangle of a segment is in the switch's own coordinates, so its centre can be
        // passed to click() as it is.
        click(sw, sw->segmentRect(1).center());
        QVERIFY(waitForCards(list, {QStringLiteral("Skyline Heights"), QStringLiteral("Riverside Towers")}));
        QCOMPARE(Preferences::instance().stringOr(PrefKey::loginType), QStringLiteral("consultant"));
        QCOMPARE(sw->currentIndex(), 1);
        snap(QStringLiteral("my-projects-consultant"));
        click(sw, sw->segmentRect(2).center());
        QVERIFY(waitForCards(list, {QStringLiteral("Green Acres")}));
        QCOMPARE(Preferences::instance().stringOr(PrefKey::loginType), QStringLiteral("contractor"));
        snap(QStringLiteral("my-projects-contractor"));
        // Back to the developer role, because the rest of the road picks cards by their place in
        // developerProjects.
        click(sw, sw->segmentRect(0).center());
        QVERIFY(waitForCards(list, developerProjects));
        QCOMPARE(Preferences::instance().stringOr(PrefKey::loginType), QStringLiteral("developer"));

        // A project with towers opens its tower list.
        click(list->cards().at(0));
        QVERIFY(waitUntil([] { return currentPage<ProjectTowarList>() != nullptr; }));
        auto *towers = currentPage<ProjectTowarList>();
        // The tower list fetches its cards after it has opened, hence the second, longer wait.
        QVERIFY(waitUntil([&] { return towers->cards().size() == 3; }, 8000));
        QCOMPARE(towers->titleBar()->title(), QStringLiteral("Skyline Heights"));
        QVERIFY(showsText(towers, QStringLiteral("Tower List")));
        snap(QStringLiteral("tower-list"));

        // A tower opens the hub.
        click(towers->cards().at(0));
        QVERIFY(waitUntil([] { return currentPage<WorkProgressList>() != nullptr; }));
        auto *hub = currentPage<WorkProgressList>();
        // An answer alone is not enough: the tiles are read next, so the wait also asks that they
        // exist.
        QVERIFY(waitUntil([&] { return hub->answer().has_value() && !hub->tiles().isEmpty(); }, 8000));
        // The ids come from the cards that were clicked, project first and tower second, and reach
        // the hub through its context.
        QCOMPARE(hub->context().projectId, QStringLiteral("101"));
        QCOMPARE(hub->context().towerId, QStringLiteral("201"));
        // The hub joins project and tower in capitals, while the tower list above shows the
        // project's name as it is written.
        QCOMPARE(hub->titleBar()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QVERIFY(showsText(hub, QStringLiteral("WORK PROGRESS")));
        snap(QStringLiteral("hub-tower"));

        // A tile without a module screen in this build asks for the set-up.
        GridList *accounts = nullptr;
        // This step is optional: without an "Accounts" tile it is left out, and the screenshots
        // after it are numbered one lower.
        for (GridList *t : hub->tiles())
            if (t->item().title == QLatin1String("Accounts"))
                accounts = t;
        if (accounts) {
            click(accounts);
            ui::PlainDialog *d = waitForPlainDialog();
            QVERIFY(d);
            QCOMPARE(d->message(), QStringLiteral("Please Setup Accounts In Backend"));
            snap(QStringLiteral("hub-setup-dialog"));
            screenshot(d, QStringLiteral("demo-road-%1-setup-dialog-itself").arg(shot, 2, 10, QLatin1Char('0')));
            // The dialog has to be gone before the team button of the hub beneath it is clicked.
            QVERIFY(clickButton(d, QStringLiteral("Okay")));
        }

        // The team list behind the people icon.
        click(hub->teamButton());
        QVERIFY(waitUntil([] { return currentPage<TeamListView>() != nullptr; }));
        auto *team = currentPage<TeamListView>();
        QVERIFY(waitUntil([&] { return team->isLoaded(); }, 8000));
        QVERIFY(!team->isEmpty());
        QVERIFY(!team->rows().isEmpty());
        QCOMPARE(team->titleBar()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        click(team->rows().at(0)->header());
        // The row opens after the click, perhaps with some delay, and is asked for anew on each
        // poll.
        QVERIFY(waitUntil([&] { return team->rows().at(0)->isOpen(); }));
        snap(QStringLiteral("team-list"));

        // Back to the hub, the tower list (which fetches again) and My Projects.
        click(team->titleBar()->backButton());
        // Compares the page itself and not just its class: Back must bring up the same hub object
        // again.
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == hub; }));
        click(hub->titleBar()->backButton());
        // The tower list is the old object as well, but it fetches again, so its three cards are
        // awaited together with the page.
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == towers && towers->cards().size() == 3; }, 8000));
        click(towers->titleBar()->backButton());
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == shell; }));

        // A project without towers opens the hub at once, named with its place.
        click(list->cards().at(1));
        QVERIFY(waitUntil([] { return currentPage<WorkProgressList>() != nullptr; }));
        hub = currentPage<WorkProgressList>();
        QVERIFY(waitUntil([&] { return hub->answer().has_value() && !hub->tiles().isEmpty(); }, 8000));
        // With no tower, the place becomes part of the project's name, and the title has no " - "
        // part.
        QCOMPARE(hub->context().projectName, QStringLiteral("Green Acres, Nashik"));
        QCOMPARE(hub->titleBar()->title(), QStringLiteral("GREEN ACRES, NASHIK"));
        snap(QStringLiteral("hub-project"));

        // The narrow layout of the same hub, then of My Projects with its drawer.
        win->resize(600, 800);
        snap(QStringLiteral("hub-narrow"));
        click(hub->titleBar()->backButton());
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == shell; }));
        QVERIFY(waitForCards(list, developerProjects));
        QVERIFY(!shell->isWide());
        QVERIFY(list->narrowLayout());
        snap(QStringLiteral("my-projects-narrow"));
        shell->openDrawer();
        QVERIFY(shell->drawerOpen());
        snap(QStringLiteral("drawer-narrow"));

        // Logout from the drawer: confirmation, an empty store, the sign-in page a second later.
        QVERIFY(clickButton(shell->drawer(), QStringLiteral("Logout")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Are you sure you want to logout?"));
        snap(QStringLiteral("logout-question"));
        screenshot(a, QStringLiteral("demo-road-%1-logout-question-itself").arg(shot, 2, 10, QLatin1Char('0')));
        QVERIFY(a->press(QStringLiteral("YES")));
        // Checked without waiting: the store must already be empty when press() returns, before
        // the sign-in page appears.
        QCOMPARE(storedKeys(), QStringList());
        QVERIFY(waitUntil([] { return currentPage<TutorialScreen>() != nullptr; }, 4000));
        // The sign-in page is the only one left, so no Back can lead into the old session.
        QCOMPARE(ui::Navigator::instance().depth(), 1);
        QVERIFY(noAlertOpen());
        snap(QStringLiteral("signed-out-narrow"));
        win->resize(1280, 800);
        snap(QStringLiteral("signed-out-wide"));
        QVERIFY(showsText(currentPage<TutorialScreen>(), QStringLiteral("SIGN IN")));
    }

    // What the walks submit stays for the demo's run and shows in the list
    // that follows, through the fixtures' one "keep" rule: the demo process
    // itself is asked over HTTP, a create and then its list, in table order
    // (each row sees what the rows before it created).
    void submittedRecordsShowInTheirList_data()
    {
        // How a row is read: an empty `create` only asks for the list. `path` walks the answer by
        // dots, with numbers as array positions; `value` is JSON that may name just some of the
        // fields; `shows` false means the value must not be found there.
        QTest::addColumn<QString>("create");
        QTest::addColumn<QString>("createFields");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("listFields");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shows");
        // A form field that itself holds JSON. quoted() escapes its quotation marks where it is
        // put into the rows' JSON text, and parsing in post() takes the escapes away again.
        const QString task = QStringLiteral(R"([{"task_name":"Cure slab 6","assign_to":"601","deadline":"20-12-2026","towar_id":"201","project_id":"101","assign_name":"Ravi Kumar"}])");
        // Sent without a dpr_status, the report is listed with drp_status "1". The next row sends
        // "0" and gets "0" back.
        QTest::newRow("generated daily report, at the top as number 24")
            << "ws-set-project-dpr"
            << R"({"project_dpr_id":"","slab_id":"208","dpr_date":"2026-12-18","work_type":"Shuttering","total_man_power":"14","temporary_file_name":"tmp-dpr.pdf"})"
            << "ws-get-project-dpr-list" << R"({"slab_id":"208","offset":"0","start_date":"","end_date":""})"
            << "Response.projct_dpr_list.0" << R"({"drp_sr_no":"24","drp_status":"1","drp_work_type":"Shuttering","drp_issue_date":"2026-12-18 09:00:00","drp_file_name":"dpr-slab8-0001.pdf"})"
            << true;
        // Number 25 holds only because the row before has created 24; without that row this one
        // would fail.
        QTest::newRow("saved report next, number 25, not generated")
            << "ws-set-project-dpr" << R"({"project_dpr_id":"","slab_id":"208","dpr_status":"0","dpr_date":"2026-12-19","work_type":"Curing"})"
            << "ws-get-project-dpr-list" << R"({"slab_id":"208","offset":"0","start_date":"","end_date":""})"
            << "Response.projct_dpr_list.0" << R"({"drp_sr_no":"25","drp_status":"0","drp_work_type":"Curing"})" << true;
        // A filled project_dpr_id marks a change to an existing report, so no new entry may come
        // to the top of the list.
        QTest::newRow("an edited report is not a new one")
            << "ws-set-project-dpr" << R"({"project_dpr_id":"5022","slab_id":"208","dpr_status":"0","work_type":"Edited"})"
            << "ws-get-project-dpr-list" << R"({"slab_id":"208","offset":"0","start_date":"","end_date":""})"
            << "Response.projct_dpr_list.0.drp_work_type" << R"("Edited")" << false;
        QTest::newRow("another slab's list does not show it")
            << "" << "{}" << "ws-get-project-dpr-list" << R"({"slab_id":"209","offset":"0","start_date":"","end_date":""})"
            << "Response.projct_dpr_list.0.drp_sr_no" << R"("25")" << false;
        // Offset 20 asks for a later page, while a kept record belongs at the top of the first one
        // only.
        QTest::newRow("the next page does not repeat it")
            << "" << "{}" << "ws-get-project-dpr-list" << R"({"slab_id":"208","offset":"20","start_date":"","end_date":""})"
            << "Response.projct_dpr_list.0.drp_sr_no" << R"("25")" << false;
        // Checks the total next to the list, which has to count the new lead too.
        QTest::newRow("lead, counted in Total Leads")
            << "ws-sales-lead-add" << R"({"project_id":"101","towar_id":"201","lead_buyer_name":"Kiran Rao","lead_buyer_phone":"9811122233","lead_buyer_source":"Website"})"
            << "ws-sales-lead-list" << R"({"project_id":"101","lead_status":"0","search_data":"","offset":"0"})"
            << "Response" << R"({"generated_lead":"41"})" << true;
        QTest::newRow("lead at the top of the first tab")
            << "" << "{}" << "ws-sales-lead-list" << R"({"project_id":"101","lead_status":"0","search_data":"","offset":"0"})"
            << "Response.sales_lead.0" << R"({"lead_buyer_name":"Kiran Rao","lead_buyer_phone":"9811122233","lead_source":"Website"})" << true;
        // The refusal must still be a JSON object, since the test checks the answer to the create
        // before it looks at the list.
        QTest::newRow("a refused lead is not kept")
            << "ws-sales-lead-add" << R"({"project_id":"101","lead_buyer_name":"Test Refuse"})"
            << "ws-sales-lead-list" << R"({"project_id":"101","lead_status":"0","search_data":"","offset":"0"})"
            << "Response.sales_lead.0.lead_buyer_name" << R"("Test Refuse")" << false;
        QTest::newRow("a search does not show it")
            << "" << "{}" << "ws-sales-lead-list" << R"({"project_id":"101","lead_status":"0","search_data":"rahul","offset":"0"})"
            << "Response.sales_lead.0.lead_buyer_name" << R"("Kiran Rao")" << false;
        // The names differ between sending and listing: task_name comes back as task_title, and
        // assign_to is sent as the id 601 but listed as the person's name.
        QTest::newRow("quick task, from the JSON it is sent in")
            << "ws-add-new-task-by-metting" << QStringLiteral(R"({"metting_id":"0","project_id":"101","task_details_json":"%1"})").arg(quoted(task))
            << "ws-user-task-by-id-new" << R"({"fillter_status":"0","offset":"0","search_data":""})"
            << "Response" << R"({"total_task_pending":"22","user_task":[{"task_title":"Cure slab 6","task_deadline":"20-12-2026","assign_to":"Ravi Kumar","task_complete_status":"0"}]})" << true;
        // "601,602" names two people, so the list must give total_participants "2".
        QTest::newRow("meeting, its participants counted")
            << "ws-creat-new-metting" << QStringLiteral(R"({"metting_tilte":"Lift shaft review","partician_details":"601,602","metting_id":"0","task_details_json":"%1"})").arg(quoted(task))
            << "ws-list-metting-by-user-new" << R"({"user_id":"9876543210"})"
            << "Response.metting_data.0" << R"({"metting_title":"Lift shaft review","total_participants":"2","task_details":[{"task_title":"Cure slab 6"}]})" << true;
        // The order is sent with the ids 61 and 21; the list must show the names that belong to
        // them.
        QTest::newRow("work order, its company and grade by name")
            << "ws-set-wo-by-quantity" << R"({"draft_flag":"0","company_id":"61","grade_id":"21","order_subject":"Tower A shuttering","value_total":"118000.00","project_id":"101","towar_id":"201"})"
            << "ws-get-wo-by-status" << R"({"wo_status":"3","offset":"0","search_data":"","start_date":"","end_date":""})"
            << "Response.wo_order_list.0" << R"({"company_name":"Acme Builders","contract_type":"Shuttering Work","value_total":"118000.00","wo_order_no":"wo/sky/1101"})" << true;
        QTest::newRow("a draft is not a requested order")
            << "ws-set-wo-by-quantity" << R"({"draft_flag":"1","company_id":"62","grade_id":"22","order_subject":"Draft"})"
            << "ws-get-wo-by-status" << R"({"wo_status":"3","offset":"0","search_data":"","start_date":"","end_date":""})"
            << "Response.wo_order_list.0.company_name" << R"("Shree Ganesh Contractors")" << false;
        // The quantity sits inside the nested JSON, so order_quantity "250" shows that
        // booking_details_json was unpacked and not merely stored.
        QTest::newRow("purchase-order request")
            << "ws-set-rcc-booking-details" << QStringLiteral(R"({"project_id":"101","towar_id":"201","total_amount":"96250.000","remarks":"Morning delivery","booking_details_json":"%1"})").arg(quoted(QStringLiteral(R"([{"grade_id":"185","grade_type_name":"OPC 53 Grade","quantity":"250","unit_price":"385","casting_unit_name":"Bags","casting_for":"Slab 4"}])")))
            << "ws-po-details-by-status-latest" << R"({"po_status":"0","search_data":""})"
            << "Response.rcc_booking_history.0" << R"({"po_no":"PO/SH/2026/41","po_amount":"96250.000","grade_type_name":"OPC 53 Grade","remarks":"Morning delivery","order_details":[{"order_quantity":"250","casting_unit_name":"Bags"}]})" << true;
        // Unlike the other records, nothing is added at the top: the flat stays at its position
        // and only its available_status becomes "3".
        QTest::newRow("a flat sent for approval is reserved, in place")
            << "ws-set-flat-book-new" << QStringLiteral(R"({"project_id":"103","towar_id":"301","buyer_name":"Kiran Rao","flatList":"%1"})").arg(quoted(QStringLiteral(R"([{"flat_id":"3101","flat_name":"R1-101"}])")))
            << "ws-get-flat-status-new" << R"({"project_id":"103","towar_id":"301"})"
            << "Response.flat_available_list.1.floor_details.flat_details.0" << R"({"flat_id":"3101","flat_name":"R1-101","available_status":"3"})" << true;
        // Flat 3101 exists in tower 302 too, so the kept change has to be matched on the tower as
        // well as on the flat.
        QTest::newRow("another tower's flat of the same number stays available")
            << "" << "{}" << "ws-get-flat-status-new" << R"({"project_id":"103","towar_id":"302"})"
            << "Response.flat_available_list.1.floor_details.flat_details.0" << R"({"flat_id":"3101","available_status":"1"})" << true;
        QTest::newRow("its neighbour stays available")
            << "" << "{}" << "ws-get-flat-status-new" << R"({"project_id":"103","towar_id":"301"})"
            << "Response.flat_available_list.1.floor_details.flat_details.1" << R"({"flat_id":"3102","available_status":"1"})" << true;
    }

    void submittedRecordsShowInTheirList()
    {
        QFETCH(QString, create);
        QFETCH(QString, createFields);
        QFETCH(QString, list);
        QFETCH(QString, listFields);
        QFETCH(QString, path);
        QFETCH(QString, value);
        QFETCH(bool, shows);
        // Rows without a create look at what earlier rows have left in the demo.
        if (!create.isEmpty())
            QVERIFY(post(create, createFields).isObject());
        const QJsonValue answer = post(list, listFields);
        QVERIFY(answer.isObject());
        // Follows the path one step at a time. "Response.sales_lead.0" takes two fields by name
        // and then the first element. A step that does not exist gives an undefined value, which
        // counts as not showing.
        QJsonValue at = answer;
        for (const QString &step : path.split(QLatin1Char('.')))
            at = at.isArray() ? at.toArray().at(step.toInt()) : at.toObject().value(step);
        // The parser takes only an object or an array at the top, so the text is wrapped in
        // brackets: "25" becomes ["25"], and its first element is the wanted value.
        const QJsonValue wanted = QJsonDocument::fromJson("[" + value.toUtf8() + "]").array().first();
        QCOMPARE(contains(at, wanted), shows);
    }
};

ORVANE_TEST_MAIN(TstDemoRoad)
#include "tst_demo_road.moc"
