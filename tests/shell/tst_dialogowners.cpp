// A dialog never outlives the page that opened it. The shell replaces every
// page when the server answers that it is under maintenance; a dialog a page
// had open then closes with it, and a tap on it afterwards runs nothing: no
// request, no navigation, no alert, no crash. A dialog shows only while its
// page is on top: a second start's hand-off that opens a screen over it hides
// it (it takes no input and acts on nothing), and it comes back, as it was,
// with its page. A status page stays in front of every hand-off, a double
// click that opens the project is one tap, and a flow that finishes while a
// hand-off's page stands over it closes its own pages only. Driven through
// the real root (MyApp with its start decision and server check), the real
// hand-off (the loopback server and payload router the desktop services
// install), the program's own screen registrations and the demo backend's
// answers.
#include "TestMain.h"
#include "DemoWalk.h"
#include "DialogKinds.h"
#include "FakeUpdateEngine.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/booking/Booking.h"
#include "modules/booking/BookaSaleFormView.h"
#include "modules/booking/MembershipFormView.h"
#include "modules/bookings/BookingListingView.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/dpr/DailyProgressReport.h"
#include "modules/dpr/PreviewDPRScreen.h"
#include "modules/dpr/RccTaskDetails.h"
#include "modules/legal/LegalScreen.h"
#include "modules/leads/AddSalesLeadPage.h"
#include "modules/leads/LeadCustomDialog.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/sales/PaymentCp.h"
#include "modules/signin/MyProfileView.h"
#include "modules/signin/SessionStore.h"
#include "modules/signin/SideMenuScreen.h"
#include "net/SingleInstanceIpc.h"
#include "platform/NotificationService.h"
#include "platform/TrayService.h"
#include "shell/DesktopServices.h"
#include "shell/MyApp.h"
#include "shell/StartupServices.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::testing;

namespace {

using Opener = std::function<void(QWidget *window)>;

template <class T>
T *pushed(T *screen)
{
    ui::Navigator::instance().push(screen);
    waitUntil([screen] { return screen->isVisible(); });
    return screen;
}

// The page on top, once it is of type T.
template <class T>
T *topOf()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

booking::BookaSaleFormView *bookingForm()
{
    ui::openScreen(booking::BookaSaleFormArgs{.mode = QStringLiteral("InventoryNew"), .flatNoIds = QStringList{QStringLiteral("2103")},
                                              .totalflatAreaCount = QStringLiteral("900.0")},
                   DemoWalk::demoTower());
    auto *form = topOf<booking::BookaSaleFormView>();
    if (form)
        waitUntil([form] { return form->isLoaded(); });
    return form;
}

booking::MembershipFormView *membershipForm()
{
    ui::openScreen(booking::MembershipFormArgs{.mode = QStringLiteral("InventoryNew"), .flatNoIds = QStringList{QStringLiteral("2103")}},
                   DemoWalk::demoTower());
    auto *form = topOf<booking::MembershipFormView>();
    QTest::qWait(300); // its lists arrive
    return form;
}

dpr::AddDprScreen *dailyReport()
{
    auto *form = pushed(new dpr::AddDprScreen(DemoWalk::demoReportForm()));
    waitUntil([form] { return form->isLoaded(); });
    return form;
}

// Each named dialog, opened as its page opens it.
QList<QPair<QString, Opener>> openers()
{
    return {
        {QStringLiteral("booking form: flat picker"), [](QWidget *) { bookingForm()->openFlatPicker(); }},
        {QStringLiteral("booking form: finishing"), [](QWidget *) { bookingForm()->openFinishingPicker(); }},
        {QStringLiteral("booking form: broker"), [](QWidget *) { bookingForm()->openBrokerPicker(); }},
        {QStringLiteral("booking form: other charges"), [](QWidget *) { bookingForm()->openOtherCharges(); }},
        {QStringLiteral("booking form: reserve"), [](QWidget *) { bookingForm()->reserve(); }},
        {QStringLiteral("side menu: logout"),
         [](QWidget *window) {
             auto *menu = topOf<signin::SideMenuScreen>();
             QVERIFY(menu);
             QVERIFY(clickButton(window, QStringLiteral("Logout")));
         }},
        {QStringLiteral("my profile: logout"),
         [](QWidget *) { QVERIFY(clickButton(pushed(new signin::MyProfileView), QStringLiteral("LOGOUT"))); }},
        {QStringLiteral("my profile: delete account"),
         [](QWidget *) { QVERIFY(clickButton(pushed(new signin::MyProfileView), QStringLiteral("DELETE ACCOUNT"))); }},
        {QStringLiteral("daily report: contractor picker"), [](QWidget *) { dailyReport()->openContractorPicker(); }},
        {QStringLiteral("membership form: flat picker"), [](QWidget *) { membershipForm()->openFlatPicker(); }},
        {QStringLiteral("membership form: date picker"),
         [](QWidget *) { membershipForm()->openDatePicker(QStringLiteral("Date of Birth")); }},
        {QStringLiteral("membership form: reserve"), [](QWidget *) { membershipForm()->reserve(); }},
        {QStringLiteral("RCC task: completion remark"),
         [](QWidget *) {
             pushed(new dpr::RccTaskDetails(DemoWalk::demoRccTask()))->openCompletion();
         }},
        {QStringLiteral("lead form: custom entry"),
         [](QWidget *) {
             leads::AddSalesLeadPage::Arguments a;
             a.projectId = QStringLiteral("101");
             a.projectName = QStringLiteral("Skyline Heights");
             a.towarId = QStringLiteral("201");
             a.towarName = QStringLiteral("Tower A");
             pushed(new leads::AddSalesLeadPage(a))->openPicker(QStringLiteral("leadLostReason"));
             // Its custom entry, opened from the list dialog.
             auto *list = waitForTopLevel<ui::ChoiceDialog>();
             QVERIFY(list);
             QVERIFY(list->press(QStringLiteral("ADD CUSTOM")));
             QVERIFY(waitForTopLevel<leads::LeadCustomDialog>());
         }},
        {QStringLiteral("bookings: status filter"),
         [](QWidget *) {
             auto *list = pushed(new bookings::BookingListingView(
                 DemoWalk::demoTower(), {QStringLiteral("SoldInventory"), false, QStringLiteral("0"), QStringLiteral("0")}));
             waitUntil([list] { return list->isLoaded(); });
             list->openFilter();
         }},
        {QStringLiteral("broker payment approval"),
         [](QWidget *) {
             auto *p = pushed(new sales::PaymentCp(DemoWalk::demoTower(), QStringLiteral("Prime Realty")));
             waitUntil([p] { return !p->payments().isEmpty(); });
             for (int i = 0; i < p->payments().size() && !p->confirmation(); ++i)
                 p->tapEntry(i);
         }},
    };
}

// Every dialog over the window that is open now.
QList<QPointer<QDialog>> openDialogs()
{
    QList<QPointer<QDialog>> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            out << d;
    return out;
}

// A notification payload for the Legal register of the demo's tower.
QString legalPayload()
{
    const QJsonObject args{{QStringLiteral("project_id"), QStringLiteral("101")},
                           {QStringLiteral("project_name"), QStringLiteral("Skyline Heights")},
                           {QStringLiteral("towar_id"), QStringLiteral("201")},
                           {QStringLiteral("towar_name"), QStringLiteral("Tower A")},
                           {QStringLiteral("notification_type"), QStringLiteral("legal")}};
    const QJsonObject payload{{QStringLiteral("route"), QStringLiteral("/legal")}, {QStringLiteral("args"), args}};
    return QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
}

// What the log said (the lines are written as well). Lines come from
// worker threads too: kept under a lock.
QMutex &logLock()
{
    static QMutex lock;
    return lock;
}
QStringList &logLines()
{
    static QStringList lines;
    return lines;
}
QStringList loggedLines(const QString &containing)
{
    QMutexLocker locker(&logLock());
    return logLines().filter(containing);
}
void forgetLoggedLines()
{
    QMutexLocker locker(&logLock());
    logLines().clear();
}
QtMessageHandler previousHandler = nullptr;
void keepLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker locker(&logLock());
    logLines() << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Where a person taps a hub tile: its title.
QPointF hubTilePoint(QWidget *tile) { return QPointF(tile->width() / 2.0, 20); }

} // namespace

class TstDialogOwners : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoWalk> walk;
    std::shared_ptr<FakeUpdateEngine> engine;
    std::shared_ptr<FakeProbe> probe;
    std::unique_ptr<QWidget> window;
    QPointer<shell::MyApp> app;
    bool maintenance = false; // what the server check answers
    bool forceUpdate = false;
    // The desktop services as start-up installs them: the hand-off server on
    // a port of its own, whose arguments reach the root's payload router.
    std::unique_ptr<shell::StartupServices> services;
    quint16 handOffPort = 0;
    QStringList dialogRecord; // what the dialogs' buttons ran

    // A second start of the program with `payload` as its arguments.
    void handOff(const QString &payload)
    {
        QVERIFY(SingleInstanceIpc::sendArgs({payload}, handOffPort));
    }

    void startSignedIn(bool checkAnswers = true)
    {
        Preferences::instance().setBool(PrefKey::isFirstRun, false);
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        shell::ShellDeps d;
        d.engine = engine;
        d.probe = probe;
        d.clock = std::make_shared<platform::ManualClock>();
        d.feedUrl = [] { return QUrl(QStringLiteral("http://127.0.0.1:9/releases")); };
        d.installedVersion = QStringLiteral("2.5.4");
        d.gateDelayMs = 0;
        d.setPayloadCallback = services->setPayloadCallback;
        window = std::make_unique<QWidget>();
        auto *lay = new QVBoxLayout(window.get());
        lay->setContentsMargins(0, 0, 0, 0);
        app = new shell::MyApp(d);
        lay->addWidget(app);
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        platform::TrayService::instance().init(window.get());
        if (!checkAnswers)
            return;
        // The start-up check has answered (nothing to do) before a page opens a dialog.
        QVERIFY(walk->backend().waitFor(QStringLiteral("ws-force-update-popup")));
        QTest::qWait(50);
    }

    // The page on top is the Legal register a hand-off opened, settled.
    legal::LegalScreen *legalOnTop()
    {
        legal::LegalScreen *page = nullptr;
        waitUntil([&] { return (page = qobject_cast<legal::LegalScreen *>(ui::Navigator::instance().current())) && page->isVisible(); });
        return page && waitUntilSettled() ? page : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        walk = std::make_unique<DemoWalk>();
        engine = std::make_shared<FakeUpdateEngine>();
        probe = std::make_shared<FakeProbe>();
        walk->backend().on(QStringLiteral("ws-force-update-popup"), [this](const FakeBackend::Request &) {
            return FakeBackend::json(QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"Success\",\"windows_maintains\":\"") +
                                     (maintenance ? "1" : "0") + "\",\"web_force_update\":\"" + (forceUpdate ? "1" : "0")
                                     + "\",\"windows_version\":\"" + (forceUpdate ? "2.6.0" : "2.5.4") + "\"}}");
        });
        handOffPort = unusedLoopbackPort();
        Settings::instance().mutableValues().handoffPort = handOffPort;
        services = std::make_unique<shell::StartupServices>();
        shell::installDesktopServices(*services);
        // What start-up installs: restore the window, then hand the arguments on.
        QVERIFY(services->startHandoffServer([this](const QStringList &args) {
            if (window)
                services->restoreWindow(window.get());
            services->handleExternalArgs(args);
        }));
        previousHandler = qInstallMessageHandler(keepLogLine);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        platform::TrayService::instance().init(nullptr);
        platform::NotificationService::instance().setPayloadCallback({});
        window.reset();
        walk.reset();
        Settings::instance().reload();
    }
    void cleanup()
    {
        closeAllDialogs();
        platform::TrayService::instance().init(nullptr);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        maintenance = false;
        forceUpdate = false;
        probe->reachable = true;
        forgetLoggedLines();
        walk->reset();
    }

    void dialogsCloseWithTheirPage_data()
    {
        QTest::addColumn<int>("row");
        const auto all = openers();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).first)) << i;
    }
    void dialogsCloseWithTheirPage()
    {
        QFETCH(int, row);
        startSignedIn();
        openers().at(row).second(window.get());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitUntil([] { return !openDialogs().isEmpty(); }));
        QTest::qWait(20);
        const QList<QPointer<QDialog>> dialogs = openDialogs();
        QList<QPointer<QAbstractButton>> buttons;
        for (const auto &d : dialogs)
            for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
                if (b->isVisible())
                    buttons << b;
        QVERIFY(!buttons.isEmpty());

        // A late server check says: under maintenance. Every page is replaced.
        maintenance = true;
        app->Webforceupdate();
        QVERIFY(waitUntil([this] { return app->homePage() && app->homePage()->objectName() == QLatin1String("UnderMaintainence"); }));
        QCOMPARE(ui::Navigator::instance().pages().size(), 1);
        const qsizetype sentBefore = walk->backend().requests().size();

        // Whatever is still reachable of the dialogs is tapped: nothing runs.
        for (const auto &b : buttons)
            if (b)
                b->click();
        for (const auto &d : dialogs)
            if (d)
                QTest::keyClick(d, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(waitUntil([&] {
            for (const auto &d : dialogs)
                if (d)
                    return false;
            return true;
        }));
        QTest::qWait(150);
        QCOMPARE(walk->backend().requests().size(), sentBefore);
        QCOMPARE(ui::Navigator::instance().pages().size(), 1);
        QCOMPARE(app->homePage()->objectName(), QStringLiteral("UnderMaintainence"));
        QVERIFY(openDialogs().isEmpty());
    }

    // A second start's hand-off opens the Legal register while a dialog of the
    // side menu is open, one row per kind of dialog (and the logout
    // question): the register comes on top and takes the input (no modal
    // window is left above it), the dialog waits hidden and acts on nothing,
    // and once the register is left the dialog is back as it was and acts on
    // its own page.
    void aHandOffOverADialog_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &k : dialogKinds())
            QTest::newRow(qPrintable(k)) << k;
        QTest::newRow("side menu: logout") << QStringLiteral("logout");
    }
    void aHandOffOverADialog()
    {
        QFETCH(QString, kind);
        startSignedIn();
        auto *menu = topOf<signin::SideMenuScreen>();
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        QStringList &ran = dialogRecord; // outlives the row: the dialog may still be open at its end
        ran.clear();
        OpenedDialog opened;
        if (kind == QLatin1String("logout")) {
            QVERIFY(clickButton(window.get(), QStringLiteral("Logout")));
            ui::MessageAlert *a = waitForAlert();
            QVERIFY(a);
            QCOMPARE(a->message(), QStringLiteral("Are you sure you want to logout?"));
            opened = {a, a->card(), [a] { return a->press(QStringLiteral("YES")); }};
        } else {
            opened = openDialogKind(kind, menu, &ran);
        }
        QVERIFY(opened.dialog);
        QVERIFY(waitUntil([&] { return opened.dialog->isVisible(); }));
        const bool screenshots = kind == QLatin1String("logout") || kind == QLatin1String("choice dialog");
        if (screenshots) {
            window->resize(1100, 650);
            QTest::qWait(300);
            screenshotWithDialogs(window.get(), QStringLiteral("handoff-%1-before-1100x650").arg(kind).replace(QLatin1Char(' '), QLatin1Char('-')));
        }

        handOff(legalPayload());
        legal::LegalScreen *page = legalOnTop();
        QVERIFY(page);
        QVERIFY(opened.dialog);
        QVERIFY(!opened.dialog->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(Preferences::instance().contains(PrefKey::userId)); // nothing acted from beneath
        QCOMPARE(ran, QStringList());
        if (screenshots) {
            for (const QSize &size : {QSize(1100, 650), QSize(1600, 1000)}) {
                window->resize(size);
                QTest::qWait(100);
                screenshotWithDialogs(window.get(), QStringLiteral("handoff-%1-legal-on-top-%2x%3")
                                                        .arg(kind)
                                                        .arg(size.width())
                                                        .arg(size.height())
                                                        .replace(QLatin1Char(' '), QLatin1Char('-')));
            }
        }
        // The register takes the input: its back arrow, as a person clicks it.
        QAbstractButton *back = shownBackArrow(page);
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(waitUntil([menu] { return ui::Navigator::instance().current() == menu; }));
        QVERIFY(waitUntil([&] { return opened.dialog && opened.dialog->isVisible(); }));
        if (screenshots) {
            QTest::qWait(300);
            screenshotWithDialogs(window.get(), QStringLiteral("handoff-%1-back-%2x%3")
                                                    .arg(kind)
                                                    .arg(window->width())
                                                    .arg(window->height())
                                                    .replace(QLatin1Char(' '), QLatin1Char('-')));
            window->resize(1280, 800);
        }
        QVERIFY(opened.pressButton());
        if (kind == QLatin1String("logout")) {
            QVERIFY(waitUntil([] { return !Preferences::instance().contains(PrefKey::userId); }));
            // The sign-in road follows a moment later; the row ends once it shows.
            QVERIFY(waitUntil([] { return !signin::SessionStore::signingOut(); }, 5000));
        }
        else
            QVERIFY(!ran.isEmpty());
    }

    // While a status page is the home page, a hand-off opens nothing over it
    // (and asks the server for nothing); the log says so once. The
    // no-connection page's REFRESH NOW still brings the signed-in shell back,
    // and a hand-off then opens its screen.
    void statusPagesStayInFront_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("maintenance") << QStringLiteral("UnderMaintainence");
        QTest::newRow("update required") << QStringLiteral("ForcefullyUpdate");
        QTest::newRow("no connection") << QStringLiteral("NoInternetConnectionPage");
    }
    void statusPagesStayInFront()
    {
        QFETCH(QString, status);
        maintenance = status == QLatin1String("UnderMaintainence");
        forceUpdate = status == QLatin1String("ForcefullyUpdate");
        probe->reachable = status != QLatin1String("NoInternetConnectionPage");
        startSignedIn(false);
        QVERIFY(waitUntil([&] { return app->homePage() && app->homePage()->objectName() == status; }));
        QVERIFY(waitUntilSettled());
        const qsizetype before = walk->backend().requests().size();
        forgetLoggedLines();
        handOff(legalPayload());
        QVERIFY(waitUntil([] {
            return loggedLines(QStringLiteral("nothing opens")).size() == 1;
        }));
        QVERIFY(waitUntilSettled());
        QCOMPARE(ui::Navigator::instance().depth(), 1);
        QCOMPARE(app->homePage()->objectName(), status);
        QCOMPARE(walk->backend().requests().size(), before);
        QVERIFY(loggedLines(status).size() >= 1);
        if (status != QLatin1String("NoInternetConnectionPage"))
            return;
        probe->reachable = true;
        QVERIFY(clickButton(app->homePage(), QStringLiteral("REFRESH NOW")));
        QVERIFY2(waitUntil([] { return qobject_cast<signin::SideMenuScreen *>(ui::Navigator::instance().current()); }),
                 qPrintable(shortClassName(ui::Navigator::instance().current()) + QStringLiteral(" / ") + shortClassName(app->homePage())));
        QVERIFY(walk->backend().waitFor(QStringLiteral("ws-force-update-popup")));
        QVERIFY(waitUntilSettled());
        handOff(legalPayload());
        QVERIFY(legalOnTop());
    }

    // A double click on a project card opens the project's hub once; its
    // second click lands nowhere, so the hub tile under the pointer ("Request
    // Work Order") opens nothing. A tap after the double-click interval opens it.
    void aDoubleClickOnAProjectIsOneTap()
    {
        startSignedIn();
        auto *menu = topOf<signin::SideMenuScreen>();
        QVERIFY(menu);
        auto *list = qobject_cast<projects::ProjectListScreenView *>(menu->pageWidget(signin::SideMenuScreen::ProjectListPage));
        QVERIFY(list);
        // The card once the list has settled (a list that loads again makes its cards anew).
        const auto greenAcres = [list]() -> projects::ProjectCard * {
            for (projects::ProjectCard *c : list->cards())
                if (c->project().project_name == QStringLiteral("Green Acres") && c->isVisible())
                    return c;
            return nullptr;
        };
        QVERIFY(waitUntil([&] { return list->isLoaded() && greenAcres(); }, 8000));
        QVERIFY(waitUntilSettled());
        QPointer<projects::ProjectCard> card = greenAcres();
        QVERIFY(card);
        const ulong interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const ulong t = ulong(QTest::lastMouseTimestamp) + 10 * interval;
        tapAtTime(card, t);
        projects::WorkProgressList *hub = nullptr;
        QVERIFY(waitUntil([&] { return (hub = qobject_cast<projects::WorkProgressList *>(ui::Navigator::instance().current())); }));
        projects::GridList *tile = DemoWalk::hubTile(hub, QStringLiteral("Request Work Order"));
        QVERIFY(tile);
        QVERIFY(waitUntilSettled());
        const qsizetype depth = ui::Navigator::instance().depth();
        tapAtTime(tile, t + 150, hubTilePoint(tile)); // the second click of the double click
        QVERIFY(waitUntilSettled());
        QCOMPARE(ui::Navigator::instance().current(), hub);
        QCOMPARE(ui::Navigator::instance().depth(), depth);
        tapAtTime(tile, t + 40 + interval + 10, hubTilePoint(tile)); // a tap of its own
        QVERIFY(waitUntil([hub] { return ui::Navigator::instance().current() != hub; }));
        QTest::lastMouseTimestamp = int(t + 20 * interval);
    }

    // A report generated while a hand-off's page stands over its preview:
    // the preview and the form close (the flow's own pages), the Legal
    // register stays on top, and leaving it shows the report list.
    void aFlowEndsOnItsOwnPages()
    {
        startSignedIn();
        QVERIFY(topOf<signin::SideMenuScreen>());
        dpr::AddDprScreen *form = dailyReport();
        QVERIFY(form);
        auto *list = ui::Navigator::instance().openerOf(form);
        QVERIFY(list);
        // The preview straight from the form's own values.
        dpr::PreviewDPRScreen::Arguments a;
        a.report = form->report();
        a.dprDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        a.form = form;
        auto *preview = new dpr::PreviewDPRScreen(a);
        ui::Navigator::instance().push(preview);
        QVERIFY(waitUntil([preview] { return preview->generateButton()->isEnabled(); }, 10000));
        // The server takes its time to generate the report.
        FakeBackend::Reply slow = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Generated"));
        slow.delayMs = 600;
        walk->backend().on(QStringLiteral("ws-set-project-dpr"), slow);
        preview->generate();
        ui::PlainDialog *question = waitForPlainDialog();
        QVERIFY(question);
        QVERIFY(question->press(QStringLiteral("Yes")));
        QVERIFY(walk->backend().waitFor(QStringLiteral("ws-set-project-dpr")));
        handOff(legalPayload());
        legal::LegalScreen *page = legalOnTop();
        QVERIFY(page);
        QVERIFY(waitUntil([&] { return !ui::Navigator::instance().pages().contains(form); }));
        QCOMPARE(ui::Navigator::instance().current(), page);
        QVERIFY(!ui::Navigator::instance().pages().contains(preview));
        QTest::mouseClick(shownBackArrow(page), Qt::LeftButton);
        QVERIFY(waitUntil([list] { return ui::Navigator::instance().current() == list; }));
    }
};

ORVANE_TEST_MAIN(TstDialogOwners)
#include "tst_dialogowners.moc"
