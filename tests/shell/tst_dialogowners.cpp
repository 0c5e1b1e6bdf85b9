// A dialog never outlives the page that opened it. The shell replaces every
// page when the server answers that it is under maintenance; a dialog a page
// had open then closes with it, and a tap on it afterwards runs nothing: no
// request, no navigation, no alert, no crash. Driven through the real root
// (MyApp with its start decision and server check), the program's own screen
// registrations and the demo backend's answers.
#include "TestMain.h"
#include "DemoWalk.h"
#include "FakeUpdateEngine.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/booking/Booking.h"
#include "modules/booking/BookaSaleFormView.h"
#include "modules/booking/MembershipFormView.h"
#include "modules/bookings/BookingListingView.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/dpr/RccTaskDetails.h"
#include "modules/leads/AddSalesLeadPage.h"
#include "modules/leads/LeadCustomDialog.h"
#include "modules/sales/PaymentCp.h"
#include "modules/signin/MyProfileView.h"
#include "modules/signin/SideMenuScreen.h"
#include "shell/MyApp.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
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
    dpr::AddDprScreen::Arguments a;
    a.projectId = QStringLiteral("101");
    a.towarId = QStringLiteral("201");
    a.projectName = QStringLiteral("Skyline Heights");
    a.towarName = QStringLiteral("Tower A");
    a.slabTitle = a.slabNo = QStringLiteral("Slab 8");
    a.slabId = QStringLiteral("208");
    auto *form = pushed(new dpr::AddDprScreen(a));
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
             dpr::TaskPageArguments a;
             a.projectId = QStringLiteral("101");
             a.towarId = QStringLiteral("201");
             a.projectName = QStringLiteral("Skyline Heights");
             a.towarName = QStringLiteral("Tower A");
             a.taskId = QStringLiteral("7100");
             pushed(new dpr::RccTaskDetails(a))->openCompletion();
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

} // namespace

class TstDialogOwners : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoWalk> walk;
    std::shared_ptr<FakeUpdateEngine> engine;
    std::shared_ptr<FakeProbe> probe;
    std::unique_ptr<QWidget> window;
    QPointer<shell::MyApp> app;
    bool maintenance = false; // what the server check answers

    void startSignedIn()
    {
        Preferences::instance().setBool(PrefKey::isFirstRun, false);
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        shell::ShellDeps d;
        d.engine = engine;
        d.probe = probe;
        d.clock = std::make_shared<platform::ManualClock>();
        d.feedUrl = [] { return QUrl(QStringLiteral("http://127.0.0.1:9/releases")); };
        d.installedVersion = QStringLiteral("2.5.4");
        d.gateDelayMs = 0;
        window = std::make_unique<QWidget>();
        auto *lay = new QVBoxLayout(window.get());
        lay->setContentsMargins(0, 0, 0, 0);
        app = new shell::MyApp(d);
        lay->addWidget(app);
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The start-up check has answered (nothing to do) before a page opens a dialog.
        QVERIFY(walk->backend().waitFor(QStringLiteral("ws-force-update-popup")));
        QTest::qWait(50);
    }

private Q_SLOTS:
    void initTestCase()
    {
        walk = std::make_unique<DemoWalk>();
        engine = std::make_shared<FakeUpdateEngine>();
        probe = std::make_shared<FakeProbe>();
        walk->backend().on(QStringLiteral("ws-force-update-popup"), [this](const FakeBackend::Request &) {
            return FakeBackend::json(QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"Success\",\"windows_maintains\":\"") +
                                     (maintenance ? "1" : "0") + "\",\"web_force_update\":\"0\",\"windows_version\":\"2.5.4\"}}");
        });
    }
    void cleanupTestCase()
    {
        window.reset();
        walk.reset();
    }
    void cleanup()
    {
        closeAllDialogs();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        maintenance = false;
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
};

ORVANE_TEST_MAIN(TstDialogOwners)
#include "tst_dialogowners.moc"
