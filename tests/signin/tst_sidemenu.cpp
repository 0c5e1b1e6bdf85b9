// The signed-in shell: entries and flags, the two layouts, the header, the
// profile page, both logouts and the account deletion.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/SessionSignals.h"
#include "modules/signin/MyProfileView.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/signin/TutorialScreen.h"
#include "modules/signin/Widgets.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/ImageCache.h"
#include "ui/Navigator.h"
#include "modules/accounts/Accounts.h"
#include "modules/budget/Budget.h"
#include "modules/contracts/Contracts.h"
#include "modules/excavation/Excavation.h"
#include "modules/legal/Legal.h"
#include "modules/notifications/Notifications.h"
#include "modules/projects/Projects.h"
#include "modules/purchase/Purchase.h"
#include "ui/ScreenRegistry.h"

#include <QDir>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace orvane::signin { void registerModule(); }

using namespace orvane;
using namespace orvane::testing;
using orvane::signin::MyProfileView;
using orvane::signin::SideMenuScreen;

namespace {

struct Opened {
    QString key;
    ProjectContext context;
};
QList<Opened> opened;

// Registers a factory for the screen that Args::screen names, unless its key is listed in missing.
// A skipped key stays unregistered, which is how a test plays a build without that module.
template <class Args>
void menuStandIn(const QStringList &missing)
{
    const QString key = QString::fromLatin1(Args::screen);
    if (missing.contains(key))
        return;
    // The key is captured by value because the factory runs long after this function has returned.
    // The record is written when the page is built, not when it is shown, so counting records
    // counts constructions.
    ui::ScreenRegistry::instance().add<Args>([key](const Args &, const ProjectContext &ctx) -> QWidget * {
        opened.append({key, ctx});
        auto *l = new QLabel(QStringLiteral("page:") + key);
        l->setObjectName(key);
        return l;
    });
}

// Stand-ins for the other modules' screens: a label naming the screen.
void registerStandIns(const QStringList &missing = {})
{
    // Clearing first makes a repeated call a full replacement: a second call with a missing key
    // really drops the screen that an earlier call registered. The module's own screens go back in
    // next, because clear() takes them out too.
    ui::ScreenRegistry::instance().clear();
    signin::registerModule();
    menuStandIn<projects::ProjectListArgs>(missing);
    menuStandIn<contracts::ContractCategoriesArgs>(missing);
    menuStandIn<contracts::ContractorsArgs>(missing);
    menuStandIn<accounts::AccountManagementArgs>(missing);
    menuStandIn<purchase::SupplyStatusArgs>(missing);
    menuStandIn<excavation::OrderHistoryArgs>(missing);
    menuStandIn<notifications::NotificationListArgs>(missing);
    menuStandIn<legal::VaultArgs>(missing);
    menuStandIn<budget::MasterDashboardArgs>(missing);
}

// The six keys that switch the optional menu entries. Four entries do not depend on them, so with
// all six at "1" the menu has ten.
const QStringList allFlags = {PrefKey::masterDashboardFlag, PrefKey::mycontract, PrefKey::accountmanagment,
                              PrefKey::statusofsupply, PrefKey::orderhistory, PrefKey::acquisitionTab};

// Writes a complete signed-in user straight into the preferences. Call it before building a shell
// or profile page that should start with these values. The group flag is not part of it, and the
// picture name is stored empty, so a test that needs either sets it afterwards.
void storeUser(bool withFlags)
{
    Preferences &p = Preferences::instance();
    p.setString(PrefKey::userId, QStringLiteral("u-9"));
    p.setString(PrefKey::userName, QStringLiteral("Asha Rao"));
    p.setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    p.setString(PrefKey::companyName, QStringLiteral("Rao Builders"));
    p.setString(PrefKey::companyId, QStringLiteral("c-1"));
    p.setString(PrefKey::userProfile, QStringLiteral("Developer"));
    p.setString(PrefKey::profileImg, QString());
    p.setString(PrefKey::desingnation, QStringLiteral("Director"));
    p.setString(PrefKey::userType, QStringLiteral("developer"));
    p.setString(PrefKey::loginType, QStringLiteral("developer"));
    p.setBool(PrefKey::isFirstRun, false);
    if (withFlags)
        for (const QString &f : allFlags)
            p.setString(f, QStringLiteral("1"));
}

// Lists which of fourteen identity and flag keys exist at the moment, whatever their value. After
// storeUser(true) that is all 14, the empty picture name included; after a sign-out it must be
// none. Three of the six flags are among the keys probed.
QStringList storedKeys()
{
    QStringList out;
    for (const QString &k : {PrefKey::isFirstRun, PrefKey::userId, PrefKey::userName, PrefKey::mobileNo,
                             PrefKey::companyName, PrefKey::companyId, PrefKey::profileImg, PrefKey::userProfile,
                             PrefKey::desingnation, PrefKey::userType, PrefKey::loginType, PrefKey::mycontract,
                             PrefKey::masterDashboardFlag, PrefKey::acquisitionTab})
        if (Preferences::instance().contains(k))
            out << k;
    return out;
}

// Encodes a plain 64 by 64 picture in memory, so the picture tests need no image file on disk. The
// buffer has to be open for writing before the image is saved into it.
QByteArray pngBytes()
{
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(QColor(0x2a, 0x9d, 0x8f));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

} // namespace

class TstSideMenu : public QObject {
    Q_OBJECT

private:
    // Lives from initTestCase() to cleanupTestCase(), where it is released explicitly instead of
    // being left to the destructor of the test object.
    std::unique_ptr<ScreenHarness> h;

    // Builds a shell from whatever the preferences hold now and hands it to the harness to show.
    // Callers use the pointer but never delete it.
    SideMenuScreen *openShell()
    {
        auto *s = new SideMenuScreen;
        h->show(s);
        return s;
    }

    // Static, so that its address can be passed to waitUntil() as a plain function. The cast gives
    // null for another screen as well as for no screen, and both count as false.
    static bool onTutorial() { return qobject_cast<signin::TutorialScreen *>(ui::Navigator::instance().current()); }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        registerStandIns();
    }
    // Qt Test calls this before each test function and again before each data row. The 1280 px
    // width puts the shell in its wide layout, so tests that do not care about width find the menu
    // column. Registering again restores a screen that an earlier test left out.
    void init()
    {
        h->reset();
        h->window()->resize(1280, 800);
        opened.clear();
        registerStandIns();
    }
    void cleanupTestCase() { h.reset(); }

    // Each row gives the flags to store and the exact entries expected, in menu order. The four
    // base entries appear in all rows.
    void entriesFollowFlags_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("entries");
        const QStringList base = {"My Projects", "Notifications", "About Us", "Logout"};
        QVariantMap all;
        for (const QString &f : allFlags)
            all.insert(f, QStringLiteral("1"));
        QTest::newRow("no flag stored") << QVariantMap() << base;
        // The expected order is the menu's own and differs from the order of the keys in allFlags:
        // each optional entry has a fixed place between the permanent ones.
        QTest::newRow("all six on") << all
                                    << QStringList{"Master Dashboard", "My Projects", "My Contracts", "Account Management",
                                                   "Status of Supplies", "Notifications", "Order History", "Project Vault",
                                                   "About Us", "Logout"};
        // Near misses: "01" would pass a comparison as a number, " 1" one after trimming, and
        // "true" one as a boolean. None of them may switch an entry on, which leaves the four base
        // entries.
        QVariantMap off;
        off.insert(PrefKey::masterDashboardFlag, QStringLiteral("01"));
        off.insert(PrefKey::mycontract, QStringLiteral("true"));
        off.insert(PrefKey::accountmanagment, QStringLiteral(" 1"));
        off.insert(PrefKey::statusofsupply, QStringLiteral("0"));
        off.insert(PrefKey::orderhistory, QStringLiteral(""));
        off.insert(PrefKey::acquisitionTab, QStringLiteral("yes"));
        QTest::newRow("anything but exactly 1 is off") << off << base;
        // Flags are judged one by one: two at "1" and one at "0" give 4 + 2 = 6 entries, with the
        // new ones slotted into their places and not added at the end.
        QVariantMap some;
        some.insert(PrefKey::orderhistory, QStringLiteral("1"));
        some.insert(PrefKey::statusofsupply, QStringLiteral("1"));
        some.insert(PrefKey::mycontract, QStringLiteral("0"));
        QTest::newRow("supplies and order history")
            << some << QStringList{"My Projects", "Status of Supplies", "Notifications", "Order History", "About Us", "Logout"};
        QVariantMap boolean;
        boolean.insert(PrefKey::acquisitionTab, true); // a boolean is not the text "1"
        QTest::newRow("a stored boolean is off") << boolean << base;
    }

    // Stores only the flags of the row, without a user. The row with an empty map therefore
    // depends on init() having left no flags from an earlier test.
    void entriesFollowFlags()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, entries);
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            // Keeps the type of the value. Storing the boolean through toString() would write the
            // text "true" and the row about a stored boolean would no longer test one.
            if (it.value().typeId() == QMetaType::Bool)
                Preferences::instance().setBool(it.key(), it.value().toBool());
            else
                Preferences::instance().setString(it.key(), it.value().toString());
        }
        SideMenuScreen *s = openShell();
        QCOMPARE(s->visibleEntries(), entries);
        // What a person sees in the menu column, in this order.
        QStringList shown;
        // The list the shell reports is not enough, so the buttons themselves are compared as
        // well. Hidden buttons are found too and have to be filtered out; the rest come in child
        // order, so a wrong order fails here.
        for (QAbstractButton *b : s->findChild<QWidget *>(QStringLiteral("menuColumn"))->findChildren<QAbstractButton *>())
            if (b->isVisible())
                shown << b->text();
        QCOMPARE(shown, entries);
    }

    // The page number and the selected number count different things. The page is a fixed
    // identifier, while the selection is the position among the visible entries. With all ten
    // showing, Project Vault is page 8 but position 7, after Master Dashboard at 0 and My Projects
    // at 1.
    void choosingAnEntryShowsItsPage_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("key");
        QTest::newRow("Project Vault") << "Project Vault" << 8 << 7 << "ProjectVault";
        QTest::newRow("Master Dashboard") << "Master Dashboard" << 9 << 0 << "MasterDashboard";
        QTest::newRow("Order History") << "Order History" << 4 << 6 << "OrderHistoryView";
        QTest::newRow("Notifications") << "Notifications" << 7 << 5 << "NotificationList";
        QTest::newRow("Status of Supplies") << "Status of Supplies" << 3 << 4 << "StatusOfSupplyView";
        QTest::newRow("Account Management") << "Account Management" << 2 << 3 << "AccountManagementView";
        QTest::newRow("My Contracts of a grouped user") << "My Contracts" << 1 << 2 << "MycontractListView";
        QTest::newRow("About Us") << "About Us" << 5 << 8 << "";
    }

    void choosingAnEntryShowsItsPage()
    {
        QFETCH(QString, entry);
        QFETCH(int, page);
        QFETCH(int, selected);
        QFETCH(QString, key);
        storeUser(true);
        // Needed for the row about a grouped user; storeUser() does not set this key.
        Preferences::instance().setString(PrefKey::groupFlag, QStringLiteral("1"));
        // Only the About Us row needs this answer. An empty list is enough, because the test looks
        // at the request and the page, not at the content.
        h->backend().on(QStringLiteral("ws-cms-details"), FakeBackend::envelope("0", "ok", "\"cms_details\":[]"));
        SideMenuScreen *s = openShell();
        // The shell starts on page 0, My Projects, although Master Dashboard is the first entry.
        // Its position is therefore 1 here, and would be 0 without the dashboard flag.
        QCOMPARE(s->currentPage(), 0);
        QCOMPARE(s->selectedEntry(), 1);
        // The search is limited to the menu column, so a button with the same text elsewhere in
        // the shell cannot be clicked by mistake.
        QVERIFY(clickButton(s->findChild<QWidget *>(QStringLiteral("menuColumn")), entry));
        QCOMPARE(s->currentPage(), page);
        QCOMPARE(s->selectedEntry(), selected);
        QVERIFY(s->pageWidget(page) && s->pageWidget(page)->isVisible());
        if (key.isEmpty()) {
            // About Us is this module's own content page, without a back arrow.
            QCOMPARE(s->pageWidget(page)->objectName(), QStringLiteral("CmsPageHtml"));
            QVERIFY(h->backend().waitFor(QStringLiteral("ws-cms-details")));
            QCOMPARE(h->backend().last(QStringLiteral("ws-cms-details")).field("cms_id"), QStringLiteral("1"));
            QVERIFY(!s->pageWidget(page)->findChild<QWidget *>(QStringLiteral("backButton")));
            return;
        }
        QCOMPARE(opened.last().key, key);
        // Side-menu pages work across all projects.
        QCOMPARE(opened.last().context.projectName, QStringLiteral("ALL PROJECT"));
        QCOMPARE(opened.last().context.projectId, QString());
        QCOMPARE(opened.last().context.towerId, QString());
        QCOMPARE(opened.last().context.origin, QStringLiteral("SideMenu"));
        // Chosen while it shows, it stays as it is; shown again after another
        // page, it is a new page (a page that is not shown keeps no state).
        QPointer<QWidget> first = s->pageWidget(page);
        // Counts only the records with this key. The total would not do, since going back to My
        // Projects can add a record of its own.
        auto made = [&] { return std::count_if(opened.begin(), opened.end(), [&](const auto &o) { return o.key == key; }); };
        const auto count = made();
        QVERIFY(clickButton(s->findChild<QWidget *>(QStringLiteral("menuColumn")), entry));
        QCOMPARE(made(), count);
        QCOMPARE(s->pageWidget(page), first.data());
        QVERIFY(clickButton(s->findChild<QWidget *>(QStringLiteral("menuColumn")), QStringLiteral("My Projects")));
        // Leaving a page drops it from the shell at once, even if the widget itself is destroyed
        // later.
        QVERIFY(!s->pageWidget(page));
        QVERIFY(clickButton(s->findChild<QWidget *>(QStringLiteral("menuColumn")), entry));
        QCOMPARE(made(), count + 1);
        // Carries out deletions queued with deleteLater(), which otherwise wait for the event
        // loop. Without this the guarded pointer could still be set although the page has been
        // given up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
    }

    // An entry can be switched on by its flag while no screen is registered for it. It still shows
    // and can be clicked, but the click must leave page and selection alone and raise no alert.
    void entryWithoutAModuleOpensNothing()
    {
        registerStandIns({QStringLiteral("ProjectVault")});
        storeUser(true);
        SideMenuScreen *s = openShell();
        // Moves away from the start page first. Staying on page 4 then proves that the click was
        // ignored, which staying on page 0 could not tell apart from a fall back to the start.
        QVERIFY(clickButton(s, QStringLiteral("Order History")));
        QCOMPARE(s->currentPage(), 4);
        QVERIFY(clickButton(s, QStringLiteral("Project Vault")));
        QCOMPARE(s->currentPage(), 4);
        QCOMPARE(s->selectedEntry(), 6);
        QVERIFY(noAlertOpen());
    }

    // Follows one selected entry while the menu around it changes. About Us is at 2 among the four
    // base entries, at 4 once Master Dashboard and Order History have joined, both of them above
    // it, and at 3 when the dashboard goes again.
    void flagsAreReadAgainWhenTheyChange()
    {
        SideMenuScreen *s = openShell();
        QCOMPARE(s->visibleEntries().size(), 4);
        QCOMPARE(s->selectedEntry(), 0);
        QVERIFY(clickButton(s, QStringLiteral("About Us")));
        QCOMPARE(s->selectedEntry(), 2);
        // Kept to compare identity later: a rebuilt menu must not rebuild the page that is
        // showing.
        QWidget *about = s->pageWidget(SideMenuScreen::AboutUsPage);

        // What the project list does after its answer: write the flags.
        Preferences::instance().setString(PrefKey::masterDashboardFlag, QStringLiteral("1"));
        Preferences::instance().setString(PrefKey::orderhistory, QStringLiteral("1"));
        // No refreshFlags() here: the shell has to notice the stored change by itself, and the
        // wait gives the event loop time to deliver it.
        QVERIFY(waitUntil([&] { return s->visibleEntries().size() == 6; }));
        QCOMPARE(s->visibleEntries().first(), QStringLiteral("Master Dashboard"));
        // The page stays and the selection follows it.
        QCOMPARE(s->currentPage(), int(SideMenuScreen::AboutUsPage));
        QCOMPARE(s->selectedEntry(), 4);
        QCOMPARE(s->pageWidget(SideMenuScreen::AboutUsPage), about);
        QVERIFY(findButton(s, QStringLiteral("Order History")));

        // The next load stores the same flags again: the menu stays as it is.
        QPointer<QAbstractButton> orderHistory = findButton(s, QStringLiteral("Order History"));
        Preferences::instance().setString(PrefKey::masterDashboardFlag, QStringLiteral("1"));
        Preferences::instance().setString(PrefKey::orderhistory, QStringLiteral("1"));
        // Covers both ways a refresh can come about, first the notice of the store and then a
        // direct call. With unchanged flags neither may rebuild the menu.
        QCoreApplication::processEvents();
        s->refreshFlags();
        // If the menu had been rebuilt, its old buttons could still be waiting for deletion.
        // Flushing them makes the guarded pointer null in that case, so the next check can be
        // relied on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(orderHistory);
        QCOMPARE(findButton(s, QStringLiteral("Order History")), orderHistory.data());
        QCOMPARE(s->selectedEntry(), 4);

        Preferences::instance().setString(PrefKey::masterDashboardFlag, QStringLiteral("0"));
        s->refreshFlags();
        // Checked without waiting, because a direct refreshFlags() has to take effect before it
        // returns.
        QCOMPARE(s->visibleEntries().size(), 5);
        QVERIFY(!findButton(s, QStringLiteral("Master Dashboard")));
        QCOMPARE(s->selectedEntry(), 3);
    }

    // The drawer is made when it is first opened (a wide window never needs
    // it), and a flag changed while it was closed shows when it opens.
    void drawerIsMadeWhenOpened()
    {
        storeUser(true);
        SideMenuScreen *s = openShell();
        h->window()->resize(1000, 700);
        QVERIFY(waitUntil([&] { return s->isWide(); }));
        // The row widgets carry this object name only in the drawer, so an empty result means that
        // the drawer's entries have not been built.
        QVERIFY(s->findChildren<QPushButton *>(QStringLiteral("drawerRow")).isEmpty());

        h->window()->resize(600, 700);
        QVERIFY(waitUntil([&] { return !s->isWide(); }));
        Preferences::instance().setString(PrefKey::orderhistory, QStringLiteral("0"));
        // The shell's list already follows the flag while the drawer is still unbuilt, as the next
        // check shows. The drawer must later be filled from this current list.
        QVERIFY(waitUntil([&] { return !s->visibleEntries().contains(QStringLiteral("Order History")); }));
        QVERIFY(s->findChildren<QPushButton *>(QStringLiteral("drawerRow")).isEmpty());
        // The empty text picks the menu button, which carries only an icon.
        QVERIFY(clickButton(s->findChild<QWidget *>(QStringLiteral("appBar")), QString()));
        QVERIFY(s->drawerOpen());
        QStringList rows;
        for (QAbstractButton *b : s->findChildren<QPushButton *>(QStringLiteral("drawerRow")))
            rows << b->text().trimmed();
        QCOMPARE(rows, s->visibleEntries());

        // While it is open, a change shows at once.
        Preferences::instance().setString(PrefKey::orderhistory, QStringLiteral("1"));
        // The rows are looked up afresh on each try, because a refresh may replace the buttons and
        // pointers kept from before would then be stale.
        QVERIFY(waitUntil([&] {
            QStringList now;
            for (QAbstractButton *b : s->findChildren<QPushButton *>(QStringLiteral("drawerRow")))
                now << b->text().trimmed();
            return now.contains(QStringLiteral("Order History"));
        }));
        // A new name with the same entries shows in the drawer's header too.
        Preferences::instance().setString(PrefKey::userName, QStringLiteral("Meera Iyer"));
        QVERIFY(waitUntil([&] { return showsText(s->drawer(), QStringLiteral("Meera Iyer")); }));
    }

    // The rows sit on both sides of the limit: 600 px still counts as narrow and 601 px is the
    // first wide width.
    void layoutFollowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("600 px: app bar and drawer") << 600 << false;
        QTest::newRow("601 px: menu column") << 601 << true;
        QTest::newRow("1280 px: menu column") << 1280 << true;
    }

    void layoutFollowsWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        storeUser(true);
        SideMenuScreen *s = openShell();
        h->window()->resize(width, 700);
        // The window may take its new size only after some events, so the layout is judged once
        // the shell itself has the width.
        QVERIFY(waitUntil([&] { return s->width() == width; }));
        QCOMPARE(s->isWide(), wide);
        QWidget *column = s->findChild<QWidget *>(QStringLiteral("menuColumn"));
        QWidget *appBar = s->findChild<QWidget *>(QStringLiteral("appBar"));
        QCOMPARE(column->isVisible(), wide);
        QCOMPARE(appBar->isVisible(), !wide);
        if (wide) {
            // A fifth of the window or so, and never narrower than its entries
            // (at 601 px the fifth would cut them).
            const int needed = column->findChild<QWidget *>(QStringLiteral("menuContent"))->minimumSizeHint().width()
                + column->findChild<QScrollArea *>()->verticalScrollBar()->sizeHint().width() + 1;
            // The larger of the two values wins. For 1280 px the share is qRound(284.4) = 284 and
            // for 601 px it is qRound(133.6) = 134, which is where the width needed by the entries
            // and the scroll bar takes over.
            QVERIFY(waitUntil([&] { return column->width() == qMax(qRound(width / 4.5), needed); }));
            // Makes sure that at this width the share decides. The maximum above would also be met
            // by a column that is wide only because its entries ask for it.
            if (width == 1280)
                QCOMPARE(column->width(), qRound(width / 4.5));
            return;
        }
        QVERIFY(showsText(appBar, QStringLiteral("Orvane")));
        QVERIFY(!s->drawerOpen());
        QVERIFY(clickButton(appBar, QString())); // the menu button has an icon only
        QVERIFY(s->drawerOpen());
        QStringList rows;
        // Collects all buttons in the drawer and not just its rows, so the comparison also proves
        // that there is no further button, in the header for instance.
        for (QAbstractButton *b : s->drawer()->findChildren<QAbstractButton *>())
            rows << b->text().trimmed();
        QCOMPARE(rows, s->visibleEntries());
        // The drawer header names the user and offers no way to the profile.
        QVERIFY(showsText(s->drawer(), QStringLiteral("Asha Rao")));
        QVERIFY(showsText(s->drawer(), QStringLiteral("Director")));
        // The company profile is shown in the header of the wide layout but left out of the
        // drawer, which names only the user and the designation.
        QVERIFY(!showsText(s->drawer(), QStringLiteral("Developer")));
        // A click on the drawer's header must do nothing at all: the page stays at 0 and the
        // drawer stays open. In the wide layout the same click opens the profile.
        QTest::mouseClick(s->drawer()->findChild<QWidget *>(QStringLiteral("drawerHeader")), Qt::LeftButton);
        QCOMPARE(s->currentPage(), 0);
        QVERIFY(s->drawerOpen());
        // Choosing an entry does two things at once, closing the drawer and showing the page.
        QVERIFY(clickButton(s->drawer(), QStringLiteral("Order History")));
        QVERIFY(!s->drawerOpen());
        QCOMPARE(s->currentPage(), int(SideMenuScreen::OrderHistoryPage));
        // Widening keeps the page.
        h->window()->resize(1000, 700);
        QVERIFY(waitUntil([&] { return s->isWide(); }));
        QCOMPARE(s->currentPage(), int(SideMenuScreen::OrderHistoryPage));
        QCOMPARE(s->selectedEntry(), 6);
    }

    void columnsArePlacedAtOnce()
    {
        // Crossing into the wide layout places the page area beside the menu
        // column in the same resize, before anything is painted with the old places.
        // (In a holder without a layout, so that only the shell's own layout acts.)
        storeUser(true);
        // Owns the shell as its child and destroys it at the end of the test, so the harness
        // window plays no part here.
        QWidget holder;
        auto *s = new SideMenuScreen(&holder);
        holder.resize(1400, 800);
        s->resize(600, 700);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QVERIFY(!s->isWide());
        // From here on no events are processed. Waiting would hide a layout that arrives one event
        // round late, which is exactly what this test is meant to catch.
        s->resize(1280, 700);
        QWidget *column = s->findChild<QWidget *>(QStringLiteral("menuColumn"));
        QWidget *pages = s->findChild<QWidget *>(QStringLiteral("pageArea"));
        QVERIFY(s->isWide());
        // With 1280 px the column takes 284 px from the left edge, and the page area starts at x =
        // 284 with the remaining 996 px. There is neither a gap nor an overlap between them.
        QCOMPARE(column->geometry(), QRect(0, 0, qRound(1280 / 4.5), 700));
        QCOMPARE(pages->geometry(), QRect(column->width(), 0, 1280 - column->width(), 700));
    }

    void headerShowsWhoIsSignedIn_data()
    {
        QTest::addColumn<QString>("designation"); // "-" = key absent
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("designation stored") << "Director" << QStringList{"Asha Rao", "Director", "Developer"};
        // An empty designation and an absent one must look the same: the other texts follow each
        // other with nothing in between.
        QTest::newRow("designation empty") << "" << QStringList{"Asha Rao", "Developer"};
        QTest::newRow("designation absent") << "-" << QStringList{"Asha Rao", "Developer"};
    }

    void headerShowsWhoIsSignedIn()
    {
        QFETCH(QString, designation);
        QFETCH(QStringList, texts);
        storeUser(false);
        if (designation == QLatin1String("-"))
            Preferences::instance().remove(PrefKey::desingnation);
        else
            Preferences::instance().setString(PrefKey::desingnation, designation);
        SideMenuScreen *s = openShell();
        QStringList shown = visibleTexts(s->headerWidget());
        // A label that is visible but has no text does not count. The comparison is about what can
        // be read, in order, and not about the number of labels.
        shown.removeAll(QString());
        QCOMPARE(shown, texts);
    }

    void headerOpensTheProfile()
    {
        storeUser(true);
        SideMenuScreen *s = openShell();
        QVERIFY(clickButton(s, QStringLiteral("Notifications")));
        QCOMPARE(s->selectedEntry(), 5);
        QTest::mouseClick(s->headerWidget(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(s->currentPage(), int(SideMenuScreen::ProfilePage));
        auto *profile = qobject_cast<MyProfileView *>(s->pageWidget(SideMenuScreen::ProfilePage));
        QVERIFY(profile && profile->isVisible());
        // The profile has no entry in the menu, so the selection stays on the entry that was
        // chosen last, Notifications at 5.
        QCOMPARE(s->selectedEntry(), 5);
        QCOMPARE(profile->valueOf("DESIGNATION"), QStringLiteral("Director"));

        // A new value stored meanwhile shows the next time the profile opens.
        Preferences::instance().setString(PrefKey::desingnation, QStringLiteral("Site Engineer"));
        QVERIFY(clickButton(s, QStringLiteral("My Projects")));
        QTest::mouseClick(s->headerWidget(), Qt::LeftButton, {}, QPoint(20, 20));
        // Fetched again because the profile was left in between, and the pointer from before may
        // belong to a page that is gone.
        profile = qobject_cast<MyProfileView *>(s->pageWidget(SideMenuScreen::ProfilePage));
        QVERIFY(profile);
        QCOMPARE(profile->valueOf("DESIGNATION"), QStringLiteral("Site Engineer"));
    }

    void profilePictureComesFromUserFiles_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("picture");
        QTest::newRow("served") << 200 << true;
        QTest::newRow("missing") << 404 << false;
    }

    void profilePictureComesFromUserFiles()
    {
        QFETCH(int, status);
        QFETCH(bool, picture);
        // Each row uses a file name of its own, so a picture cached by the served row cannot
        // satisfy the missing one.
        const QString file = QStringLiteral("asha-%1.png").arg(status);
        FakeBackend::Reply r;
        r.status = status;
        r.body = status == 200 ? pngBytes() : QByteArray("not found");
        r.contentType = status == 200 ? "image/png" : "text/plain";
        const QString path = QStringLiteral("/orvane-new/media/backend/userfiles/") + file;
        h->backend().onPath(path, r);
        storeUser(false);
        // Has to come after storeUser(), which stores an empty picture name, and before the shell
        // is built.
        Preferences::instance().setString(PrefKey::profileImg, file);
        SideMenuScreen *s = openShell();
        auto *avatar = s->headerWidget()->findChild<signin::ProfileAvatar *>();
        QVERIFY(avatar);
        // Waits for the request itself first. Without it the 404 row would also pass if the shell
        // never asked for the picture.
        QVERIFY(waitUntil([&] {
            for (const auto &req : h->backend().requests())
                if (req.path == path)
                    return true;
            return false;
        }));
        // For the missing picture the wait has to run out: 300 ms after the request was seen, the
        // avatar must still have none.
        if (picture)
            QVERIFY(waitUntil([&] { return avatar->hasPicture(); }));
        else
            QVERIFY(!waitUntil([&] { return avatar->hasPicture(); }, 300));
        // The texts keep their place either way.
        QVERIFY(showsText(s->headerWidget(), QStringLiteral("Asha Rao")));
    }

    // Both ways out lead through the same steps but ask in their own words, so the text tells
    // which of the two dialogs came up.
    void logoutEndsOnTheSignInRoad_data()
    {
        QTest::addColumn<bool>("fromProfile");
        QTest::addColumn<QString>("question");
        QTest::newRow("side menu") << false << "Are you sure you want to logout?";
        QTest::newRow("profile page") << true << "Are you sure, you want to logout?.";
    }

    void logoutEndsOnTheSignInRoad()
    {
        QFETCH(bool, fromProfile);
        QFETCH(QString, question);
        storeUser(true);
        // The user's picture, which the cache keeps on disk while they are signed in.
        const QString picture = QStringLiteral("/orvane-new/media/backend/userfiles/asha-logout.png");
        h->backend().onPath(picture, FakeBackend::Reply{200, pngBytes(), "image/png"});
        Preferences::instance().setString(PrefKey::profileImg, QStringLiteral("asha-logout.png"));
        ui::ImageCache &cache = ui::ImageCache::instance();
        // The same folder is looked at before and after the logout to see whether the picture
        // files are gone.
        const QDir cached(cache.diskFolder());
        // The spy must exist before the logout, since it records only signals emitted after its
        // creation.
        QSignalSpy signedOut(&SessionSignals::instance(), &SessionSignals::signedOut);
        SideMenuScreen *s = openShell();
        auto *avatar = s->headerWidget()->findChild<signin::ProfileAvatar *>();
        QVERIFY(avatar);
        // Both conditions must hold before logging out. If nothing had reached the disk yet,
        // finding the folder empty afterwards would prove nothing.
        QVERIFY(waitUntil([&] { return avatar->hasPicture() && !cached.entryList(QDir::Files).isEmpty(); }));
        if (fromProfile) {
            QTest::mouseClick(s->headerWidget(), Qt::LeftButton, {}, QPoint(20, 20));
            QVERIFY(clickButton(s->pageWidget(SideMenuScreen::ProfilePage), QStringLiteral("LOGOUT")));
        } else {
            QVERIFY(clickButton(s, QStringLiteral("Logout")));
            // Logout is an action and not a page: clicking it leaves the current page where it
            // was.
            QCOMPARE(s->currentPage(), 0);
        }
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), question);
        QCOMPARE(a->buttonTexts(), QStringList({"NO", "YES"}));

        // "NO" changes nothing.
        QVERIFY(a->press(QStringLiteral("NO")));
        QCOMPARE(storedKeys().size(), 14);
        QCOMPARE(signedOut.count(), 0);
        QVERIFY(!cached.entryList(QDir::Files).isEmpty());
        // The cache is asked by the full address, made of the fake backend's base and the path.
        // The picture must still be in memory after "NO", or the later check for its absence would
        // be meaningless.
        QVERIFY(!cache.inMemory(QUrl(h->backend().baseUrl() + picture)).isNull());

        if (fromProfile)
            QVERIFY(clickButton(s->pageWidget(SideMenuScreen::ProfilePage), QStringLiteral("LOGOUT")));
        else
            QVERIFY(clickButton(s, QStringLiteral("Logout")));
        a = waitForAlert();
        QVERIFY(a);
        // Taken before the answer, because the store is empty afterwards. A shell that read its
        // flags again would shrink from ten entries to four, and the comparison below would show
        // it.
        const QStringList entries = s->visibleEntries();
        QVERIFY(a->press(QStringLiteral("YES")));
        // The store is cleared at once, the socket told, the road shown a second later.
        QCOMPARE(storedKeys(), QStringList());
        // The user's pictures go with them, from the disk and from memory.
        QVERIFY(!cached.exists() || cached.entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(cache.inMemory(QUrl(h->backend().baseUrl() + picture)).isNull());
        // Meanwhile the shell stays as it was: its entries, the user's name, no loading figure.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(ui::Navigator::instance().current(), s);
        QCOMPARE(s->visibleEntries(), entries);
        QVERIFY(showsText(s->headerWidget(), QStringLiteral("Asha Rao")));
        QVERIFY(!ui::CustomLoading::isShowing(s));
        QCOMPARE(busyIndicatorsShown(s->window()), 0);
        screenshot(s->window(), QStringLiteral("signin-logout-wait"));
        // Reads the preferences back and looks again, so the keys must be gone from what is kept
        // and not just from the values held in memory.
        Preferences::instance().reload();
        QCOMPARE(storedKeys(), QStringList());
        QCOMPARE(signedOut.count(), 1);
        QCOMPARE(ui::Navigator::instance().current(), s);
        // The limit of three seconds leaves ample room for the pause of about one second before
        // the screen changes.
        QVERIFY(waitUntil(&TstSideMenu::onTutorial, 3000));
        // A depth of one means that the shell is not left underneath, so there is no way back into
        // the signed-in part.
        QCOMPARE(ui::Navigator::instance().depth(), 1);
        QVERIFY(noAlertOpen());
    }

    void deletingTheAccount_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("alert");
        QTest::newRow("deleted") << 200 << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"Your account has been deleted.\"}}")
                                 << true << "Your account has been deleted.";
        QTest::newRow("refused") << 200 << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"Approval is pending.\"}}")
                                 << false << "Approval is pending.";
        // The body alone would read as a success, with error code "0". The expected failure shows
        // that the HTTP status is judged before the body.
        QTest::newRow("server error") << 500 << QByteArray("{\"Response\":{\"error_code\":\"0\"}}") << false
                                      << "The server answered with status 500 (Internal Server Error).";
        // Here the status is fine but the body is not JSON, so the refusal has to come from the
        // parsing.
        QTest::newRow("unreadable") << 200 << QByteArray("<html>gateway</html>") << false
                                    << "The server's answer could not be read.";
    }

    // Shows the profile page on its own, without the shell, so the deletion must work without a
    // side menu around it. Each row goes through "NO" once before it answers "YES".
    void deletingTheAccount()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, deleted);
        QFETCH(QString, alert);
        h->backend().on(QStringLiteral("ws-mobile-no-detactive-otp"), FakeBackend::json(body, status));
        storeUser(true);
        QSignalSpy signedOut(&SessionSignals::instance(), &SessionSignals::signedOut);
        auto *profile = new MyProfileView;
        h->show(profile);
        QVERIFY(clickButton(profile, QStringLiteral("DELETE ACCOUNT")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), MyProfileView::deleteQuestion());
        QVERIFY(a->message().contains(QLatin1Char('\n')));
        QVERIFY(a->press(QStringLiteral("NO")));
        QVERIFY(noAlertOpen());
        // Declining must keep the request from being sent at all, not merely ignore its answer.
        QCOMPARE(h->backend().count(QStringLiteral("ws-mobile-no-detactive-otp")), 0);

        QVERIFY(clickButton(profile, QStringLiteral("DELETE ACCOUNT")));
        a = waitForAlert();
        QVERIFY(a->press(QStringLiteral("YES")));
        QVERIFY(h->backend().waitFor(QStringLiteral("ws-mobile-no-detactive-otp")));
        const auto req = h->backend().last(QStringLiteral("ws-mobile-no-detactive-otp"));
        // The whole list of field names is compared, so an additional field fails just as a
        // missing one does.
        QCOMPARE(req.fields.keys(), QStringList({"mobile_no", "device_details", "device_type"}));
        QCOMPARE(req.field("mobile_no"), QStringLiteral("9876543210"));
        a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), alert);
        // The alert can be destroyed together with the page it belongs to. The guarded pointer
        // turns null then and makes that observable.
        QPointer<ui::MessageAlert> shown(a);
        if (deleted) {
            // Checked while the alert is still open: clearing the store and telling the socket do
            // not wait for the user to close the message.
            QCOMPARE(storedKeys(), QStringList());
            QCOMPARE(signedOut.count(), 1);
            QVERIFY(waitUntil(&TstSideMenu::onTutorial, 3000));
            // The message belonged to the profile page: it went with it.
            QVERIFY(waitUntil([&] { return !shown; }));
            return;
        } else {
            // Still signed in, on the profile page, nothing changed.
            QCOMPARE(storedKeys().size(), 14);
            QCOMPARE(signedOut.count(), 0);
            // Watches a little longer than the pause a sign-out takes, so a change of screen
            // started by mistake would still be seen.
            QVERIFY(!waitUntil(&TstSideMenu::onTutorial, 1300));
            QCOMPARE(ui::Navigator::instance().current(), profile);
        }
        // The failure alert is closed by the test so that it does not stay open into the next data
        // row.
        a->press(QStringLiteral("CLOSE"));
    }

    // No user is stored here, so there is no mobile number to send. Confirming then ends quietly,
    // with neither a request nor an alert.
    void deletingWithoutAStoredNumberSendsNothing()
    {
        auto *profile = new MyProfileView;
        h->show(profile);
        QVERIFY(clickButton(profile, QStringLiteral("DELETE ACCOUNT")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a->press(QStringLiteral("YES")));
        // Something that must not happen cannot be waited for, so the test allows a fixed time in
        // which a request or an alert would show up.
        QTest::qWait(100);
        QCOMPARE(h->backend().count(QStringLiteral("ws-mobile-no-detactive-otp")), 0);
        QVERIFY(noAlertOpen());
    }

    // Values are looked up by their caption. "PROFILE" must show the stored profile "Developer"
    // and not the user type, which differs only in its lower-case first letter.
    void profileShowsTheStoredIdentity()
    {
        storeUser(false);
        auto *profile = new MyProfileView;
        h->show(profile);
        QCOMPARE(profile->valueOf("NAME"), QStringLiteral("Asha Rao"));
        QCOMPARE(profile->valueOf("DESIGNATION"), QStringLiteral("Director"));
        QCOMPARE(profile->valueOf("PROFILE"), QStringLiteral("Developer"));
        QCOMPARE(profile->valueOf("COMPANY NAME"), QStringLiteral("Rao Builders"));
        QCOMPARE(profile->valueOf("MOBILE NUMBER"), QStringLiteral("9876543210"));
        QVERIFY(showsText(profile, QStringLiteral("MY PROFILE")));
        QVERIFY(findButton(profile, QStringLiteral("DELETE ACCOUNT")));
        QVERIFY(findButton(profile, QStringLiteral("LOGOUT")));
    }

    // Saves pictures and compares them with nothing; only the waits for the layout can fail. The
    // steps build on each other: the profile is opened in the wide window, which is then narrowed
    // before the drawer opens on top. The short pauses let pending layout and painting finish
    // before each picture.
    void screenshots()
    {
        storeUser(true);
        h->window()->resize(1280, 800);
        SideMenuScreen *s = openShell();
        QVERIFY(waitUntil([&] { return s->width() == 1280; }));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("sidemenu-wide"));
        QTest::mouseClick(s->headerWidget(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("profile"));
        h->window()->resize(600, 800);
        QVERIFY(waitUntil([&] { return !s->isWide(); }));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("sidemenu-narrow"));
        s->openDrawer();
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("sidemenu-drawer"));
    }
};

// The test class is declared in a .cpp file, so the generated .moc file has to be included after
// it. Without that the meta-object would be undefined and Qt Test could not find the slots.
ORVANE_TEST_MAIN(TstSideMenu)
#include "tst_sidemenu.moc"
