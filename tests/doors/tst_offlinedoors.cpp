// Every door with the backend down: each hub tile and each side-menu entry
// opens its screen, whose first request is refused; the screen says so with
// the failure panel (the reason and "Retry"), never an empty page or "No
// Record Found", and Retry asks again once the server is back. The same for
// the second-level pages: what the long forms open (the daily report's, the
// purchase and work orders' and the booking's previews, the lead's code
// check) and every viewer page. None waits for ever, and a preview's submit
// stays off while there is no preview. The program's own registrations and
// the demo backend's fixtures, as in tst_doors.
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/QuotePdf.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/dpr/PreviewDPRScreen.h"
#include "modules/leads/AddSalesLeadPage.h"
#include "modules/leads/LeadCodeDialog.h"
#include "modules/leads/TenantPdfView.h"
#include "modules/paymentterms/BookingPreview.h"
#include "modules/paymentterms/BookingPreviewView.h"
#include "modules/paymentterms/LeasePreview.h"
#include "modules/payments/PoPreviewHtml.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/purchase/PurchaseOrderPreview.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/workorders/WoRequestPreview.h"
#include "modules/workorders/WorkOrders.h"
#include "net/RequestFailure.h"
#include "shell/AppRoutes.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentOpener.h"
#include "ui/FailurePanel.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

// Asked afresh on each call, so a wait can compare it with the page a click started from to learn
// that another page has come up.
QWidget *offlineTop() { return ui::Navigator::instance().current(); }

// What a refused connection reads as on a failure panel.
QString offlineReason() { return describeFailure(FailureKind::ConnectionRefused); }

// The failure panel's "Retry" (in capitals where the page's buttons are).
QAbstractButton *offlineRetry(QWidget *page)
{
    // A null page simply has no button, so callers may pass on a page that never opened and get
    // null back.
    if (!page)
        return nullptr;
    // findChildren also returns hidden buttons, and a panel that is not on show must not count,
    // hence isVisible(). The whole trimmed text has to match: " RETRY" does, "Retry now" does not.
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->text().trimmed().compare(QLatin1String("Retry"), Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// The page shows the failure panel: the reason and "Retry", both on show.
bool offlineFailureShown(QWidget *page)
{
    // The reason looked for is the one for a refused connection. After dropConnections() the panel
    // reads differently, so the second-level test compares with droppedReason() itself instead of
    // calling this.
    return page && offlineRetry(page) && showsText(page, offlineReason());
}

// "No Record Found" on show, and not under a failure panel that covers it.
bool offlineNoRecordShown(QWidget *page)
{
    // isVisible() stays true for a label that another widget lies over, so being visible is not
    // enough to say that the user sees it.
    for (QLabel *l : page->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text() != QLatin1String("No Record Found"))
            continue;
        // Climbs from the label's parent to the window and asks at each step for a failure panel
        // on that widget. One visible panel on any ancestor counts as covering the label, and the
        // climb ends there.
        bool covered = false;
        for (QWidget *p = l->parentWidget(); p && !covered; p = p->parentWidget())
            covered = ui::FailurePanel::of(p) && ui::FailurePanel::of(p)->isVisible();
        if (!covered)
            return true;
    }
    // Reached when no such label is visible or a panel covers each one; a covered label does not
    // end the search, since a later one may be uncovered.
    return false;
}

// Waits for a request that names an operation, at index `from` or later, and skips those without
// one, such as media files. `from` is the number of requests recorded before the click, so earlier
// traffic cannot pass for the answer. Returns an empty string when the wait runs out, which then
// fails the caller's comparison.
QString offlineFirstOperation(FakeBackend &b, qsizetype from)
{
    QString op;
    // Each poll scans again from `from`, because the list grows while the wait runs; the loop ends
    // at the first operation found.
    waitUntil([&] {
        const auto &all = b.requests();
        for (qsizetype i = from; i < all.size() && op.isEmpty(); ++i)
            op = all.at(i).operation;
        return !op.isEmpty();
    });
    return op;
}

// The operation of the first request from `from` on, or its path when it
// asks for no operation (a media file).
QString offlineFirstAsked(FakeBackend &b, qsizetype from)
{
    // Unlike offlineFirstOperation(), this looks at one request only, the one at index `from`.
    // With 7 requests recorded before the click it waits for the eighth, at(7), and takes its
    // operation or, if that is empty, its path.
    QString asked;
    waitUntil([&] {
        const auto &all = b.requests();
        if (from < all.size())
            asked = all.at(from).operation.isEmpty() ? all.at(from).path : all.at(from).operation;
        return !asked.isEmpty();
    });
    return asked;
}

// Builds a whole hub answer with a single tile, so a test can click tiles().first() without
// searching for it. `group` becomes the tile's group_flag, on which the screen behind "My
// Contracts" depends.
QByteArray offlineHubAnswer(const QString &title, const QString &group)
{
    // The title serves as the description too. The values are strings, flags and numbers included.
    const QJsonObject tile{{QStringLiteral("title"), title},
                           {QStringLiteral("discription"), title},
                           {QStringLiteral("complete"), QString()},
                           {QStringLiteral("issuse"), QStringLiteral("0")},
                           {QStringLiteral("is_active"), QStringLiteral("1")},
                           {QStringLiteral("is_setup_done"), QStringLiteral("1")},
                           {QStringLiteral("group_flag"), group}};
    // The outer object is put together as text and only the tile goes through QJsonDocument, which
    // does the quoting of the title. The closing brackets here must match the ones opened in the
    // line above when a key is added.
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"project_over_view\":\"0\",\"project_structure\":["
        + QJsonDocument(tile).toJson(QJsonDocument::Compact) + "],\"Tema_Details\":[]}}";
}

// A project with no tower set. It is passed to the hub both by the tile test and by the hub's own
// row.
ProjectContext offlineProject()
{
    ProjectContext c;
    c.projectId = QStringLiteral("102");
    c.projectName = QStringLiteral("Green Acres");
    return c;
}

// Clicks the middle of the widget and runs the events already waiting once. What follows later,
// such as a page opening or a request going out, still has to be waited for by the caller.
void offlineClick(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// A second-level page of the table: opens it, the server going down (by
// `goDown`) once what comes before it has loaded, and names its submit,
// which stays off while there is no preview.
struct OfflineSecondPage {
    // Calls `goDown` itself, since only the opener knows when the pages before it have loaded.
    // Returns the page, whether or not it is already on the navigator, or null when an earlier
    // page failed to load.
    std::function<QWidget *(const std::function<void()> &goDown)> open;
    // Returns null for a page without a submit, and the test then leaves out the check of its
    // state.
    std::function<QAbstractButton *(QWidget *page)> submit;
    // The submit needs nothing the failed request would have brought (a
    // preview's request goes without the preview): it stays on.
    bool submitNeedsNoAnswer = false;
};

// Opened while the server answers: the form whose preview is opened later.
dpr::AddDprScreen *offlineDprForm()
{
    // The form is pushed before the wait and stays on the navigator beneath the preview, which is
    // opened over it later. Null means that it did not load in time.
    auto *form = new dpr::AddDprScreen(DemoWalk::demoReportForm());
    ui::Navigator::instance().push(form);
    return waitUntil([form] { return form->isLoaded(); }) ? form : nullptr;
}

// Just enough of a booking to open the preview: project, tower, buyer and area are filled in, and
// the lists hold nothing.
paymentterms::BookingPreviewView::Arguments offlineBookingArgs()
{
    paymentterms::BookingPreviewView::Arguments a;
    a.projectId = QStringLiteral("101");
    a.projectName = QStringLiteral("Skyline Heights");
    a.towarId = QStringLiteral("201");
    a.towarName = QStringLiteral("Tower A");
    a.buyerName = QStringLiteral("Meera Joshi");
    a.flatArea = QStringLiteral("900.0");
    // Each shared list is allocated though it stays empty, so the view receives an empty list and
    // not a null pointer.
    a.flatList = std::make_shared<QList<booking::FlatList>>();
    a.arrAadharFilesUpload = std::make_shared<QList<booking::BuyerUploadFiles>>();
    a.arrPanFilesUpload = std::make_shared<QList<booking::BuyerUploadFiles>>();
    a.arrBuyerDetails = std::make_shared<QList<booking::BuyerListDetail>>();
    a.arrCharges = std::make_shared<QList<booking::CustomCharge>>();
    a.arrSelectedParkingList = std::make_shared<QList<booking::ParkingList>>();
    a.arr_buyer_flatlist = std::make_shared<QList<booking::FlatBuyerInfo>>();
    return a;
}

// The button of `page` whose text holds `text` (null when none).
QAbstractButton *offlineButtonWith(QWidget *page, const QString &text)
{
    // Looser than offlineRetry(): hidden buttons count, and the text may stand anywhere in the
    // caption in either case, so "BOOK" also finds "Book now". The first match in findChildren()
    // order wins.
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        if (b->text().contains(text, Qt::CaseInsensitive))
            return b;
    return nullptr;
}

// The keys are the row names of secondLevelPageShowsTheFailure_data(), so a new page needs an
// entry here and a row there. The table is built again for each row, and its functions capture by
// value because they outlive the locals of this function.
QHash<QString, OfflineSecondPage> offlineSecondPages()
{
    const ProjectContext tower{.projectId = QStringLiteral("101"), .towerId = QStringLiteral("201"),
                               .projectName = QStringLiteral("Skyline Heights"), .towerName = QStringLiteral("Tower A")};
    // Called inside the openers, so the media address is read when the viewer opens and not when
    // the table is built.
    const auto media = [](const char *folder, const char *name) {
        return Settings::instance().mediaUrl(QString::fromLatin1(folder), QString::fromLatin1(name));
    };
    // A real function that returns null, because calling an empty std::function would throw when
    // the test asks for the submit.
    const auto none = [](QWidget *) -> QAbstractButton * { return nullptr; };
    QHash<QString, OfflineSecondPage> pages;
    pages.insert(QStringLiteral("daily report preview"),
                 {[](const std::function<void()> &goDown) -> QWidget * {
                      // The form needs the server for its own data, so it is loaded first. Were
                      // goDown() called before this, the form would be the page that fails and the
                      // preview would never be reached.
                      dpr::AddDprScreen *form = offlineDprForm();
                      if (!form)
                          return nullptr;
                      goDown();
                      dpr::PreviewDPRScreen::Arguments a;
                      a.report = form->report();
                      a.dprDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
                      // The preview is handed the form as well as its report; the form is still on
                      // the navigator at this point.
                      a.form = form;
                      return new dpr::PreviewDPRScreen(a);
                  },
                  [](QWidget *page) -> QAbstractButton * { return static_cast<dpr::PreviewDPRScreen *>(page)->generateButton(); }, true});
    pages.insert(QStringLiteral("purchase order request preview"),
                 {[tower](const std::function<void()> &goDown) -> QWidget * {
                      // The server goes down before the page is built, so a request sent as early
                      // as the constructor fails too. The openers below keep the same order.
                      goDown();
                      purchase::PurchaseOrderPreview::Request r;
                      r.projectId = tower.projectId;
                      r.towerId = tower.towerId;
                      r.projectName = tower.projectName;
                      // One row is given, so the request carries an order that is not empty.
                      r.rowsJson = QStringLiteral("[{\"grade_id\":\"185\"}]");
                      r.totalAmount = 12.5;
                      return new purchase::PurchaseOrderPreview(r);
                  },
                  [](QWidget *page) -> QAbstractButton * { return static_cast<purchase::PurchaseOrderPreview *>(page)->requestButton(); }, true});
    pages.insert(QStringLiteral("work order request preview"),
                 {[tower](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      workorders::WoRequestHeader header;
                      header.gradeId = QStringLiteral("185");
                      header.orderSubject = QStringLiteral("Plumbing");
                      header.valueOne = QStringLiteral("1000");
                      header.valueTwo = QStringLiteral("12");
                      // The submit function below casts the page to WoRequestPreview, which holds
                      // only as long as the page built here derives from that class.
                      return new workorders::WorkOrderPercentagePreview(workorders::WizardContext::fromProject(tower), header, 12000.0, {});
                  },
                  [](QWidget *page) -> QAbstractButton * { return static_cast<workorders::WoRequestPreview *>(page)->requestButton(); }, true});
    pages.insert(QStringLiteral("booking preview"),
                 {[](const std::function<void()> &goDown) -> QWidget * {
                      // This page's submit is looked up by its caption and not through an
                      // accessor, so the caption has to go on containing "BOOK".
                      goDown();
                      return new paymentterms::BookingPreviewView(offlineBookingArgs());
                  },
                  [](QWidget *page) { return offlineButtonWith(page, QStringLiteral("BOOK")); }, true});
    pages.insert(QStringLiteral("pdf viewer"),
                 {[media](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      // The opener returns the page it made. The test checks whether that page is
                      // already the current one before pushing it.
                      return ui::DocumentOpener::openPdf(QStringLiteral("slab7-curing-log.pdf"), media("images/dpr-task", "slab7-curing-log.pdf"));
                  },
                  none});
    pages.insert(QStringLiteral("image viewer"),
                 {[media](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      return ui::DocumentOpener::openImage(QStringLiteral("slab8-pour-evening.png"), media("images/drp-upload", "slab8-pour-evening.png"));
                  },
                  none});
    pages.insert(QStringLiteral("vendor quotation"), {[](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      return new accounts::QuotePdf(QStringLiteral("9004"));
                  }, none});
    pages.insert(QStringLiteral("assigned purchase order"),
                 {[tower](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      // The registry builds the screen from the type of the arguments, so the
                      // program's own registrations have to be in place. The entry leaves
                      // submitNeedsNoAnswer at false: its "SIGN" button must be off while the
                      // structure has not arrived.
                      return ui::ScreenRegistry::instance().create(
                          accounts::PoAssignedPreviewArgs{.orderId = QStringLiteral("9004"), .poNo = QStringLiteral("PO/SH/2024/027"),
                                                          .stage = QStringLiteral("Assigned")},
                          tower);
                  },
                  [](QWidget *page) { return offlineButtonWith(page, QStringLiteral("SIGN")); }});
    pages.insert(QStringLiteral("issued purchase order"),
                 {[tower](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      // Asks for the same operation as the assigned order above but is another
                      // screen, so it has its own entry.
                      return new payments::PoPreviewHtml(tower, QStringLiteral("9004"), QStringLiteral("PO/SH/2024/027"));
                  }, none});
    pages.insert(QStringLiteral("work order"),
                 {[tower](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      return ui::ScreenRegistry::instance().create(
                          workorders::WoPreviewArgs{.woOrderId = QStringLiteral("9001"), .woOrderNo = QStringLiteral("WO/SKY/1001"),
                                                    .status = QStringLiteral("Requested")},
                          tower);
                  },
                  none});
    pages.insert(QStringLiteral("lead pdf"), {[](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      return new leads::TenantPdfView(QStringLiteral("9100"));
                  }, none});
    pages.insert(QStringLiteral("booking record preview"),
                 {[](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      // The record carries only the buyer's id; its other fields keep their
                      // defaults.
                      auto record = std::make_shared<sales::FlatBuyerRequest>();
                      record->flat_buyer_id = QStringLiteral("7001");
                      return new paymentterms::BookingPreview(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                                              QStringLiteral("Tower A"), record);
                  },
                  none});
    pages.insert(QStringLiteral("lease preview"),
                 {[](const std::function<void()> &goDown) -> QWidget * {
                      goDown();
                      paymentterms::LeasePreview::Arguments a;
                      a.projectId = QStringLiteral("101");
                      a.towerId = QStringLiteral("201");
                      a.projectName = QStringLiteral("Skyline Heights");
                      a.towerName = QStringLiteral("Tower A");
                      a.flatBuyerId = QStringLiteral("7001");
                      a.mode = QStringLiteral("SoldInventory");
                      // The record is allocated but blank; here the buyer's id goes in separately,
                      // through flatBuyerId.
                      a.record = std::make_shared<sales::FlatBuyerRequest>();
                      return new paymentterms::LeasePreview(a);
                  },
                  none});
    return pages;
}

} // namespace

// Qt Test runs each slot once per row of its `_data` partner, with init() before and cleanup()
// after each row. One DemoWalk serves them all. The server fails in two ways: refuseConnections()
// changes the address, for pages that are still to read it, while dropConnections() keeps the
// address and closes each connection, for pages that may already hold it. The failure panel gives
// a different reason for each.
class tst_offlinedoors : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;
    // The demo backend's real address, kept because refuseConnections() overwrites the one in the
    // settings.
    QString m_backendUrl;

    // Follows m_walk, which is set only from initTestCase() to cleanupTestCase().
    FakeBackend &backend() { return m_walk->backend(); }

    // The backend stops answering: every request's connection is refused.
    void refuseConnections()
    {
        // Nothing listens on an unused port, so the system refuses the connection at once. The
        // demo backend itself keeps running and keeps its list of recorded requests.
        Settings::instance().mutableValues().backendUrl = QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort());
    }
    // Puts the saved address back; calling it when nothing was changed has no effect, so init()
    // and cleanup() both do so.
    void answerAgain() { Settings::instance().mutableValues().backendUrl = m_backendUrl; }

    // The server goes down under pages already holding its address: every
    // connection closes without an answer. And it comes back.
    void dropConnections()
    {
        // The connection is accepted and then closed, so the failure is of kind NoConnection and
        // not ConnectionRefused.
        backend().setFallback([](const FakeBackend::Request &) {
            FakeBackend::Reply r;
            r.drop = true;
            return r;
        });
    }
    void serveAgain()
    {
        // The fixtures are captured by reference, so this handler must not be called once m_walk
        // is gone.
        backend().setFallback([&fixtures = m_walk->fixtures()](const FakeBackend::Request &r) { return fixtures.answer(r); });
    }
    // The text to expect after dropConnections(), as offlineReason() is after refuseConnections().
    static QString droppedReason() { return describeFailure(FailureKind::NoConnection); }

    // The page shows the failure panel, not "No Record Found"; its Retry,
    // with the server back, asks for `operation` again.
    void checkFailureAndRetry(QWidget *page, const QString &operation)
    {
        // A failed QVERIFY leaves only this helper, not the test that called it. The tests
        // therefore call it as their last step, and a new one should do the same.
        QVERIFY2(waitUntil([page] { return offlineFailureShown(page); }, 8000),
                 qPrintable(shortClassName(page) + QStringLiteral(" shows: ") + visibleTexts(page).join(QStringLiteral(" | "))));
        // Checked only once the panel is up; asked earlier, it would also pass on a page that is
        // still loading.
        QVERIFY(!offlineNoRecordShown(page));
        screenshot(m_walk->window(), QStringLiteral("offline-") + shortClassName(page));
        // The address has to be right before the click, or Retry would run into the dead port
        // again and the backend would record nothing.
        answerAgain();
        // Counted just before the click, so only what Retry sends is looked at: with 5 requests
        // recorded, the search starts at index 5.
        const qsizetype before = backend().requests().size();
        offlineClick(offlineRetry(page));
        QCOMPARE(offlineFirstOperation(backend(), before), operation);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Created once for the whole run; init() returns it to its starting state before each row.
        m_walk = std::make_unique<DemoWalk>();
        // Read after the DemoWalk is up and before any test can change it.
        m_backendUrl = Settings::instance().values().backendUrl;
    }
    void init()
    {
        // The address comes first, so whatever the reset and the sign-in ask for reaches the demo
        // backend.
        answerAgain();
        m_walk->reset();
        storeDoorWalkUser();
        turnOnEveryMenuEntry();
    }
    void cleanup()
    {
        // Qt Test calls cleanup() after a failed row too, so a row that stops halfway does not
        // leave the server down for the next. Both kinds of failure are undone, whichever the row
        // used.
        answerAgain();
        serveAgain();
    }
    // This destroys the DemoWalk, unlike m_walk->reset() in init(), which keeps it.
    void cleanupTestCase() { m_walk.reset(); }

    // A hub tile opens its module while the backend is down.
    void hubTileShowsTheFailure_data()
    {
        // `title` and `group` shape the hub's only tile, `screen` is the class name of the page it
        // must open, and `operation` is what Retry must ask for.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("operation");
        // The title doubles as the row's name, so a title can go through this helper only once.
        const auto tile = [](const char *title, const char *group, const char *screen, const char *op) {
            QTest::newRow(title) << QString::fromUtf8(title) << QString::fromLatin1(group) << QString::fromLatin1(screen)
                                 << QString::fromLatin1(op);
        };
        tile("R.C.C Structure", "0", "RccStructure", "ws-project-rcc-slab-new");
        tile("Masonry", "0", "MasonryStructure", "ws-get-project-masonry-new");
        tile("Profit & Loss", "0", "ProfitAndLoss", "ws-get-profitability-list");
        tile("Request Purchase Order", "0", "RequestPurchaseOrderView", "ws-get-finishing-default-list");
        tile("Account Management", "0", "AccountManagementView", "ws-po-details-by-project");
        tile("My Contracts", "1", "MycontractListView", "ws-get-group-contractor-category-list");
        // The same title as the row above with group flag "0" in place of "1", which leads to
        // another screen and another operation. It is written out because the helper would give
        // both rows one name.
        QTest::newRow("My Contracts ungrouped") << QStringLiteral("My Contracts") << QStringLiteral("0") << QStringLiteral("MyContractsView")
                                                << QStringLiteral("ws-get-group-contractor-list");
        tile("Status of Supplies", "0", "StatusOfSupplyView", "ws-supplier-booking-history");
        tile("Budget", "0", "BudgetScreen", "ws-get-project-budget");
        tile("Plans and Elevation", "0", "PlansAndElevation", "ws-get-plans-elevation");
        tile("Sales Management", "0", "SalesManagementView", "ws-get-project-buyer-inventory");
        tile("Permissions", "0", "Permissions", "ws-get-project-permission");
        tile("Legal", "0", "LegalScreen", "ws-get-project-legal");
        tile("S.O.P", "0", "SopScreen", "ws-sop-list");
        tile("Task Manager", "0", "TaskCountScreen", "ws-task-count");
        tile("CMS", "0", "ScheduleView", "ws-get-pms-structure");
        tile("Finishings", "0", "FinishingManagement", "ws-get-finishing-exterior-list");
        tile("Tenant Management", "0", "TenantManagementList", "ws-project-tenant-list");
    }
    void hubTileShowsTheFailure()
    {
        QFETCH(QString, title);
        QFETCH(QString, group);
        QFETCH(QString, screen);
        QFETCH(QString, operation);
        // Set before the hub is made, so its first request already gets the answer with one tile.
        backend().on(projects::WorkProgressList::operation(), FakeBackend::json(offlineHubAnswer(title, group)));
        auto *hub = new projects::WorkProgressList(offlineProject());
        m_walk->show(hub);
        QVERIFY(waitUntil([hub] { return hub->tiles().size() == 1; }));
        // Only now, with the tile on show: had the server gone earlier, the hub itself would have
        // failed and there would be no tile to click.
        refuseConnections();
        offlineClick(hub->tiles().first());
        // The click may take a moment to bring up the page, so the class name is compared only
        // after the current page has changed.
        QVERIFY(waitUntil([hub] { return offlineTop() != hub; }));
        QWidget *page = offlineTop();
        QCOMPARE(shortClassName(page), screen);
        checkFailureAndRetry(page, operation);
    }

    // A side-menu entry shows its page while the backend is down.
    void sideMenuPageShowsTheFailure_data()
    {
        QTest::addColumn<QString>("entry");
        // The enum value is kept as an int, a type that QFETCH can read without a declaration of
        // its own.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("operation");
        using M = signin::SideMenuScreen;
        QTest::newRow("master dashboard") << QStringLiteral("Master Dashboard") << int(M::MasterDashboardPage) << QStringLiteral("ws-get-web-master-dashboard");
        QTest::newRow("projects") << QStringLiteral("My Projects") << int(M::ProjectListPage) << QStringLiteral("ws-get-new-projects-details");
        QTest::newRow("contracts") << QStringLiteral("My Contracts") << int(M::ContractsPage) << QStringLiteral("ws-get-group-contractor-list");
        QTest::newRow("accounts") << QStringLiteral("Account Management") << int(M::AccountManagementPage) << QStringLiteral("ws-po-details-by-project");
        QTest::newRow("supplies") << QStringLiteral("Status of Supplies") << int(M::StatusOfSupplyPage) << QStringLiteral("ws-supplier-booking-history");
        QTest::newRow("notifications") << QStringLiteral("Notifications") << int(M::NotificationsPage) << QStringLiteral("ws-get-notification-details");
        QTest::newRow("orders") << QStringLiteral("Order History") << int(M::OrderHistoryPage) << QStringLiteral("ws-get-rcc-booking-history");
        QTest::newRow("vault") << QStringLiteral("Project Vault") << int(M::VaultPage) << QStringLiteral("ws-acquisition-list");
    }
    void sideMenuPageShowsTheFailure()
    {
        QFETCH(QString, entry);
        QFETCH(int, page);
        QFETCH(QString, operation);
        // Here the server is down before the menu opens, so the menu itself has to finish loading
        // without it; the wait for isLoaded() below depends on that.
        refuseConnections();
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")));
        auto *menu = qobject_cast<signin::SideMenuScreen *>(offlineTop());
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        // Searched within the menu's column only, so a button with the same caption on the page
        // beside it is not clicked instead.
        QVERIFY(clickButton(menu->findChild<QWidget *>(QStringLiteral("menuColumn")), entry));
        // Both parts are needed: the current index may already have changed while pageWidget()
        // still returns null.
        QVERIFY(waitUntil([menu, page] { return menu->currentPage() == page && menu->pageWidget(page); }));
        checkFailureAndRetry(menu->pageWidget(page), operation);
    }

    // The pages the long forms open, and every viewer page, while the server
    // is down: each says why with Retry (the busy figure does not stay), its
    // submit stays off, and Retry asks again once the server is back.
    void secondLevelPageShowsTheFailure_data()
    {
        // `page` is the key into offlineSecondPages(), and `operation` is what offlineFirstAsked()
        // must return.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("operation");
        const auto row = [](const char *page, const char *op) { QTest::newRow(page) << QString::fromLatin1(page) << QString::fromLatin1(op); };
        row("daily report preview", "ws-dpr-preview-html");
        row("purchase order request preview", "ws-review-po-structure");
        row("work order request preview", "ws-preview-wo-percentage");
        row("booking preview", "ws-template-flat-sell-before");
        // The two viewers fetch a file and name no operation, so the request's path is expected.
        // Its folder and file name repeat those in the opener and must change together with them.
        row("pdf viewer", "/orvane-new/media/backend/images/dpr-task/slab7-curing-log.pdf");
        row("image viewer", "/orvane-new/media/backend/images/drp-upload/slab8-pour-evening.png");
        row("vendor quotation", "ws-po-vendor-quotation-pdf");
        row("assigned purchase order", "ws-po-structure-by-order");
        row("issued purchase order", "ws-po-structure-by-order");
        row("work order", "ws-get-wo-structure");
        row("lead pdf", "ws-slaseLeadPdf");
        row("booking record preview", "ws-template-flat-sell-after");
        row("lease preview", "ws-get-buyer-payments-details");
    }
    void secondLevelPageShowsTheFailure()
    {
        QFETCH(QString, page);
        QFETCH(QString, operation);
        Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
        m_walk->show(new QWidget); // the page it was opened from
        // value() gives a default entry for an unknown key, with an empty `open`; the next line
        // catches that before it is called.
        const OfflineSecondPage second = offlineSecondPages().value(page);
        QVERIFY(second.open);
        // Tells whether the opener has already put the page on the navigator, which only some
        // openers may do.
        const auto opened = [](QWidget *w) { return w && ui::Navigator::instance().current() == w; };
        // What comes before it answered; then the server goes.
        const int depth = ui::Navigator::instance().depth();
        // The connections are dropped and the address is left alone, so a media address taken from
        // the settings still leads to the demo backend, which closes the connection.
        QWidget *shown = second.open([this] { dropConnections(); });
        QVERIFY(shown);
        // Pushing a page that is already current would put it on the navigator twice.
        if (!opened(shown))
            ui::Navigator::instance().push(shown);
        // Holds for both ways of opening: something must have been added since `depth` was read.
        QVERIFY(ui::Navigator::instance().depth() > depth);
        // Waits for the button and the reason together, since a panel showing some other reason
        // would not do.
        QVERIFY2(waitUntil([&] { return offlineRetry(shown) && showsText(shown, droppedReason()); }, 10000),
                 qPrintable(shortClassName(shown) + QStringLiteral(" shows: ") + visibleTexts(shown).join(QStringLiteral(" | "))));
        QVERIFY(waitUntilSettled());
        // The page's own busy figure and the navigator's overlay are separate, and either could be
        // left behind under a panel that looks right.
        QVERIFY(!ui::CustomLoading::isShowing(shown));
        QVERIFY(!ui::Navigator::instance().loadingOverlayShown());
        // An equality and not a plain "is off": the booking preview has the flag set, so its
        // button must be on, while the assigned purchase order has it clear, so its button must be
        // off.
        if (QAbstractButton *submit = second.submit(shown))
            QVERIFY2(submit->isEnabled() == second.submitNeedsNoAnswer, qPrintable(submit->text()));
        screenshot(m_walk->window(), QStringLiteral("offline-second-") + shortClassName(shown));
        // Restored before the count and the click, so the request that Retry sends is answered and
        // not dropped.
        serveAgain();
        const qsizetype before = backend().requests().size();
        offlineClick(offlineRetry(shown));
        // Uses the variant that falls back to the path, because the table holds viewers as well as
        // pages with an operation.
        QCOMPARE(offlineFirstAsked(backend(), before), operation);
    }

    // The lead form's code check while the server is down: the dialog says
    // why the code was not sent, and its Retry asks for it again.
    void leadCodeShowsTheFailure()
    {
        m_walk->show(new QWidget);
        leads::AddSalesLeadPage::Arguments a;
        a.projectId = QStringLiteral("101");
        a.projectName = QStringLiteral("Skyline Heights");
        a.towarId = QStringLiteral("201");
        a.towarName = QStringLiteral("Tower A");
        auto *form = new leads::AddSalesLeadPage(a);
        m_walk->show(form);
        // The form's own requests must be over before the server goes, so that the code request is
        // the one that fails.
        QVERIFY(waitUntilSettled());
        // Typed key by key, so the field sees ordinary input and the form can react to it as it
        // does for a user.
        QTest::keyClicks(form->field(QStringLiteral("leadPhone")), QStringLiteral("9876501234"));
        // Lets anything that the typing set off finish while the server still answers.
        QVERIFY(waitUntilSettled());
        dropConnections();
        QVERIFY(form->phoneVerifyButton() && form->phoneVerifyButton()->isVisible());
        offlineClick(form->phoneVerifyButton());
        // The dialog is a window of its own and not a page of the navigator, so it is waited for
        // among the top-level widgets.
        auto *code = waitForTopLevel<leads::LeadCodeDialog>();
        QVERIFY(code);
        QVERIFY2(waitUntil([code] { return code->errorText() == droppedReason(); }, 10000), qPrintable(code->errorText()));
        // The blank at the front is part of the text that the dialog returns.
        QCOMPARE(code->countdownText(), QStringLiteral(" Retry"));
        // With no code sent there is nothing to count down to; the count must start only after the
        // successful resend below.
        QVERIFY(!code->isCounting());
        screenshot(m_walk->window(), QStringLiteral("offline-second-LeadCodeDialog"));
        serveAgain();
        const qsizetype before = backend().requests().size();
        code->resend(); // what " Retry" does
        QCOMPARE(offlineFirstOperation(backend(), before), QStringLiteral("ws-lead-sms-otp-request"));
        QVERIFY(waitUntilSettled());
        // A successful resend must clear the old reason as well as start the count, or the dialog
        // would show both at once.
        QCOMPARE(code->errorText(), QString());
        QVERIFY(code->isCounting());
    }

    // The project list's own doors: the towers of a project and the hub.
    void projectPagesShowTheFailure_data()
    {
        // The value picks which page the test builds; the operation is looked up there.
        QTest::addColumn<QString>("screen");
        QTest::newRow("towers") << QStringLiteral("ProjectTowarList");
        QTest::newRow("hub") << QStringLiteral("WorkProgressList");
    }
    void projectPagesShowTheFailure()
    {
        QFETCH(QString, screen);
        // Down before the page is built, because its very first request is the one that has to
        // fail.
        refuseConnections();
        QWidget *page = nullptr;
        QString operation;
        if (screen == QLatin1String("ProjectTowarList")) {
            page = new projects::ProjectTowarList(QStringLiteral("101"), QStringLiteral("Skyline Heights"));
            // Taken from the page's own class, so the expected name cannot drift from the one it
            // asks for.
            operation = projects::ProjectTowarList::operation();
        } else {
            // Any value other than the towers' leads here, so a third row would need a branch of
            // its own.
            page = new projects::WorkProgressList(offlineProject());
            operation = projects::WorkProgressList::operation();
        }
        m_walk->show(page);
        checkFailureAndRetry(page, operation);
    }
};

// Supplies the program's main(). The .moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
ORVANE_TEST_MAIN(tst_offlinedoors)
#include "tst_offlinedoors.moc"
