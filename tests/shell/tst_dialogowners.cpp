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
#include "modules/booking/BookaSaleFormView.h"
#include "modules/booking/Booking.h"
#include "modules/booking/MembershipFormView.h"
#include "modules/bookings/BookingDetailsView.h"
#include "modules/bookings/BookingListingView.h"
#include "modules/bookings/Bookings.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/dpr/DailyProgressReport.h"
#include "modules/dpr/Dpr.h"
#include "modules/dpr/DprDialogs.h"
#include "modules/dpr/DprWidgets.h"
#include "modules/dpr/PreviewDPRScreen.h"
#include "modules/dpr/RccExtendDeadlinePage.h"
#include "modules/dpr/RccTaskDetails.h"
#include "modules/dpr/TaskListScreen.h"
#include "modules/leads/AddSalesLeadPage.h"
#include "modules/leads/LeadCustomDialog.h"
#include "modules/legal/LegalScreen.h"
#include "modules/paymentterms/BookingPreview.h"
#include "modules/paymentterms/BookingPreviewView.h"
#include "modules/paymentterms/PaymentTermsView.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/rcc/Rcc.h"
#include "modules/rcc/RccStructure.h"
#include "modules/rcc/SlabCard.h"
#include "modules/sales/AvailableInventory.h"
#include "modules/sales/FlatTile.h"
#include "modules/sales/PaymentCp.h"
#include "modules/sales/Sales.h"
#include "modules/signin/MyProfileView.h"
#include "modules/signin/SessionStore.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/tasks/AssignMeeting.h"
#include "modules/tasks/CreateNewMeeting.h"
#include "modules/tasks/ExtendDeadlinePage.h"
#include "modules/tasks/MeetingDetailsScreen.h"
#include "modules/tasks/TaskCountScreen.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "modules/tasks/TaskManagerScreen.h"
#include "modules/tasks/Tasks.h"
#include "modules/workorders/QuantityWoItemsView.h"
#include "modules/workorders/WoChoiceScreens.h"
#include "modules/workorders/WoHeaderView.h"
#include "modules/workorders/WoWidgets.h"
#include "net/SingleInstanceIpc.h"
#include "platform/NotificationService.h"
#include "platform/TrayService.h"
#include "shell/DesktopServices.h"
#include "shell/MyApp.h"
#include "shell/StartupServices.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/OverlayDialog.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QThread>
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
    // Its lists have arrived (the flats, the member types, the periods).
    if (form)
        waitUntil([form] { return form->loaded(); });
    waitUntilSettled();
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

// The pages of a stack by class, for a failure's message.
QString stackText(const QList<QWidget *> &pages)
{
    QStringList names;
    for (const QWidget *p : pages)
        names << shortClassName(p);
    return names.join(QStringLiteral(" > "));
}

// The Legal register a hand-off opened, on top with its list in.
legal::LegalScreen *legalShown()
{
    legal::LegalScreen *page = nullptr;
    waitUntil([&] {
        page = qobject_cast<legal::LegalScreen *>(ui::Navigator::instance().current());
        return page && page->isVisible() && !page->list()->isFetching() && shownBackArrow(page);
    });
    return page;
}

// The dialog that holds `text` and waits, hidden, for its page.
ui::OverlayDialog *waitingDialogWith(const QString &text)
{
    ui::OverlayDialog *found = nullptr;
    waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<ui::OverlayDialog *>(w);
            if (!d || !d->waitingForItsPage())
                continue;
            for (const QLabel *l : d->findChildren<QLabel *>())
                if (l->text() == text)
                    return (found = d) != nullptr;
        }
        return false;
    });
    return found;
}

// A tap in the middle of `w`.
void tap(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The open dialog that has a button `caption`, pressed as a person presses it.
void pressInOpenDialog(const QString &caption)
{
    QAbstractButton *button = nullptr;
    QVERIFY2(waitUntil([&] {
                 for (const QPointer<QDialog> &d : openDialogs())
                     if ((button = findButton(d, caption)) && button->isVisible() && button->isEnabled())
                         return true;
                 return false;
             }),
             qPrintable(caption));
    QTest::mouseClick(button, Qt::LeftButton);
}

// A picker field's line chosen, the list then closed with `close`.
void pick(QWidget *field, const QString &line, const QString &close = QStringLiteral("CLOSE"))
{
    tap(field);
    QPointer<ui::ChoiceDialog> d = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(d);
    const int i = int(d->lines().indexOf(line));
    QVERIFY2(i >= 0, qPrintable(line));
    QVERIFY(d->tapLine(i));
    QVERIFY(d->press(close));
    QVERIFY(waitUntil([&] { return !d || !d->isVisible(); }));
}

// A flow opened as a person opens it, up to its last request.
struct FlowRun {
    QPointer<QWidget> from; // the page it was opened from
    QString operation;      // its last request
    std::function<void()> send; // sends it as a person does
    QString message;        // the message its success shows (empty: it ends on the answer)
    QString button;         // the message's button that ends it
};
using FlowOpener = std::function<void(FlowRun &)>;

ProjectContext riversideTower()
{
    return ProjectContext{.projectId = QStringLiteral("103"),
                          .towerId = QStringLiteral("301"),
                          .projectName = QStringLiteral("Riverside Towers"),
                          .towerName = QStringLiteral("River Tower 1")};
}

// The task dashboard of the demo's tower, as the hub's tile opens it.
tasks::TaskCountScreen *taskDashboard()
{
    if (!ui::openScreen(tasks::TaskDashboardArgs{}, DemoWalk::demoTower()))
        return nullptr;
    auto *dash = topOf<tasks::TaskCountScreen>();
    return dash && waitUntil([dash] { return dash->tiles().size() == 6; }) ? dash : nullptr;
}

// Every flow that ends by closing its own pages.
QList<QPair<QString, FlowOpener>> flows()
{
    return {
        {QStringLiteral("daily report: GENERATE DPR"),
         [](FlowRun &run) {
             QVERIFY(ui::openScreen(dpr::SlabDprArgs{.slabId = QStringLiteral("208"), .slabNo = QStringLiteral("Slab 8")},
                                    DemoWalk::demoTower()));
             auto *list = topOf<dpr::DailyProgressReport>();
             QVERIFY(list);
             QVERIFY(waitUntil([list] { return !list->reports().isEmpty(); }));
             QVERIFY(clickButton(list, QStringLiteral("ADD DPR")));
             auto *form = topOf<dpr::AddDprScreen>();
             QVERIFY(form);
             QVERIFY(waitUntil([form] { return form->isLoaded(); }));
             QVERIFY(waitUntilSettled());
             QTest::keyClicks(form->workTypeField(), QStringLiteral("Slab pour"));
             tap(form->contractorField());
             QPointer<dpr::ContractorPicker> contractors = waitForTopLevel<dpr::ContractorPicker>();
             QVERIFY(contractors);
             contractors->tapContractor(0);
             QVERIFY(contractors->press(QStringLiteral("ADD")));
             QVERIFY(waitUntil([&] { return !contractors || !contractors->isVisible(); }));
             pick(form->activityField(), QStringLiteral("Shuttering"));
             form->toggleYesterday(0);
             QVERIFY(clickButton(form, QStringLiteral("ADD TO TODAY'S PLAN")));
             QTest::mouseClick(form->previewButton(), Qt::LeftButton);
             auto *preview = topOf<dpr::PreviewDPRScreen>();
             QVERIFY(preview);
             QVERIFY(waitUntil([preview] { return preview->generateButton()->isEnabled(); }, 10000));
             run.from = list;
             run.operation = QStringLiteral("ws-set-project-dpr");
             run.send = [preview] {
                 QVERIFY(clickButton(preview, QStringLiteral("GENERATE DPR")));
                 pressInOpenDialog(QStringLiteral("Yes"));
             };
         }},
        {QStringLiteral("RCC task: extend deadline"),
         [](FlowRun &run) {
             QVERIFY(ui::openScreen(dpr::TaskListArgs{}, DemoWalk::demoTower()));
             auto *list = topOf<dpr::TaskListScreen>();
             QVERIFY(list);
             QVERIFY(waitUntil([list] { return !list->tasks().isEmpty(); }));
             list->openTask(list->tasks().first()); // what a tap on its card does
             auto *details = topOf<dpr::RccTaskDetails>();
             QVERIFY(details);
             QVERIFY(waitUntil([details] { return details->isLoaded() && details->extendButton()->isEnabled(); }));
             QTest::mouseClick(details->extendButton(), Qt::LeftButton);
             auto *page = topOf<dpr::RccExtendDeadlinePage>();
             QVERIFY(page);
             page->setDate(QDate::currentDate().addDays(5));
             QTest::keyClicks(page->remarkField(), QStringLiteral("Props needed"));
             run.from = list;
             run.operation = QStringLiteral("ws-set-dpr-completed-task-new");
             run.send = [page] { QTest::mouseClick(page->submitButton(), Qt::LeftButton); };
             run.message = QStringLiteral("Extended Date Successfully.");
             run.button = QStringLiteral("Okay");
         }},
        {QStringLiteral("membership booking: SET PAYMENT TERMS & BOOK"),
         [](FlowRun &run) {
             QVERIFY(ui::openScreen(sales::AvailableInventoryArgs{.memberShipForm = QStringLiteral("1"), .saleAccTab = QStringLiteral("1")},
                                    riversideTower()));
             auto *inventory = topOf<sales::AvailableInventory>();
             QVERIFY(inventory);
             QVERIFY(waitUntil([inventory] { return inventory->tileOf(QStringLiteral("3202")); }));
             tap(inventory->tileOf(QStringLiteral("3202")));
             auto *form = topOf<booking::MembershipFormView>();
             QVERIFY(form);
             QVERIFY(waitUntil([form] { return form->loaded(); }));
             QVERIFY(waitUntilSettled());
             QVERIFY(clickButton(form, QStringLiteral("PROCEED")));
             auto *terms = topOf<paymentterms::PaymentTermsView>();
             QVERIFY(terms);
             QVERIFY(waitUntil([terms] { return terms->isLoaded(); }));
             QVERIFY(clickButton(terms, QStringLiteral("Slab Wise Payment")));
             QVERIFY(clickButton(terms, QStringLiteral("PREVIEW BOOKING")));
             auto *preview = topOf<paymentterms::BookingPreviewView>();
             QVERIFY(preview);
             QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
             run.from = inventory;
             run.operation = QStringLiteral("ws-set-flat-member-book");
             run.send = [preview] { QTest::mouseClick(preview->bookButton(), Qt::LeftButton); };
             run.message = QStringLiteral("Successfully updated your flat details.");
             run.button = QStringLiteral("CLOSE");
         }},
        {QStringLiteral("sales request: APPROVE BOOKING"),
         [](FlowRun &run) {
             QVERIFY(ui::openScreen(bookings::BookingListArgs{.kind = QStringLiteral("SalesRequest")}, DemoWalk::demoTower()));
             auto *list = topOf<bookings::BookingListingView>();
             QVERIFY(list);
             QVERIFY(waitUntil([list] { return list->isLoaded() && list->list()->cardForRow(0); }));
             QVERIFY(waitUntilSettled());
             tap(list->list()->cardForRow(0));
             auto *details = topOf<bookings::BookingDetailsView>();
             QVERIFY(details);
             QVERIFY(waitUntil([details] { return details->body() == bookings::BookingDetailsView::Body::Shown; }));
             QVERIFY(clickButton(details, QStringLiteral("PREVIEW BOOKING")));
             auto *preview = topOf<paymentterms::BookingPreview>();
             QVERIFY(preview);
             QVERIFY(waitUntil([preview] { return preview->body() == paymentterms::BookingPreview::Body::Shown; }, 10000));
             QVERIFY(waitUntilSettled());
             run.from = list;
             run.operation = QStringLiteral("ws-set-flat-status");
             run.send = [preview] {
                 QVERIFY(clickButton(preview, QStringLiteral("APPROVE BOOKING")));
                 pressInOpenDialog(QStringLiteral("YES"));
             };
             run.message = QStringLiteral("Booking approved successfully.");
             run.button = QStringLiteral("CLOSE");
         }},
        {QStringLiteral("new meeting: ASSIGN"),
         [](FlowRun &run) {
             tasks::TaskCountScreen *dash = taskDashboard();
             QVERIFY(dash);
             dash->selectTab(tasks::TaskCountScreen::Tab::MyMeetings);
             QVERIFY(waitUntil([dash] { return !dash->meetingRows().isEmpty(); }));
             QVERIFY(clickButton(dash, QStringLiteral("CREATE NEW MEETING")));
             auto *meeting = topOf<tasks::CreateNewMeeting>();
             QVERIFY(meeting);
             QVERIFY(waitUntil([meeting] { return meeting->members().size() == 8; }));
             QTest::keyClicks(meeting->titleField(), QStringLiteral("Lift shaft review"));
             pick(meeting->participantsField(), QStringLiteral("Ravi Kumar"), QStringLiteral("Close"));
             QVERIFY(clickButton(meeting, QStringLiteral("ADD TASK")));
             auto *task = topOf<tasks::AssignMeeting>();
             QVERIFY(task);
             task->setDeadline(QDate::currentDate().addDays(7));
             pick(task->assignField(), QStringLiteral("Ravi Kumar"), QStringLiteral("Close"));
             QTest::keyClicks(task->taskField(), QStringLiteral("Check shaft verticality"));
             run.from = dash;
             run.operation = QStringLiteral("ws-creat-new-metting");
             run.send = [task] {
                 QVERIFY(clickButton(task, QStringLiteral("ASSIGN")));
                 pressInOpenDialog(QStringLiteral("Yes"));
             };
             run.message = QStringLiteral("Assigned Task Successfully.");
             run.button = QStringLiteral("Okay");
         }},
        {QStringLiteral("my task: extend deadline"),
         [](FlowRun &run) {
             tasks::TaskCountScreen *dash = taskDashboard();
             QVERIFY(dash);
             dash->bottomBar()->click();
             auto *list = topOf<tasks::TaskManagerScreen>();
             QVERIFY(list);
             QWidget *row = nullptr;
             QVERIFY(waitUntil([&] {
                 for (QWidget *r : list->findChildren<QWidget *>(QStringLiteral("taskRow")))
                     if (r->isVisible() && showsText(r, QStringLiteral("Check shuttering of slab 5")))
                         return (row = r) != nullptr;
                 return false;
             }));
             QVERIFY(waitUntilSettled());
             tap(row);
             auto *details = topOf<tasks::TaskDetailsScreen>();
             QVERIFY(details);
             QTest::mouseClick(details->extendButton(), Qt::LeftButton);
             auto *page = topOf<tasks::ExtendDeadlinePage>();
             QVERIFY(page);
             page->setDate(QDate::currentDate().addDays(3));
             QTest::keyClicks(page->remarkField(), QStringLiteral("Rain on site"));
             run.from = list;
             run.operation = QStringLiteral("ws-task-extend-date-new");
             run.send = [page] { QTest::mouseClick(page->submitButton(), Qt::LeftButton); };
             run.message = QStringLiteral("Extended Date Successfully.");
             run.button = QStringLiteral("Okay");
         }},
        {QStringLiteral("meeting task: COMPLETE TASK"),
         [](FlowRun &run) {
             tasks::TaskCountScreen *dash = taskDashboard();
             QVERIFY(dash);
             dash->selectTab(tasks::TaskCountScreen::Tab::MyMeetings);
             QVERIFY(waitUntil([dash] { return !dash->meetingRows().isEmpty(); }));
             QVERIFY(waitUntilSettled());
             tap(dash->meetingRows().first());
             auto *meeting = topOf<tasks::MeetingDetailsScreen>();
             QVERIFY(meeting);
             QVERIFY(waitUntil([meeting] { return !meeting->taskRows().isEmpty(); }));
             QVERIFY(waitUntilSettled());
             int open = -1;
             for (int i = 0; i < meeting->tasks().size() && open < 0; ++i)
                 if (meeting->tasks().at(i).task_complete_status.value_or(QString()) == QLatin1String("0"))
                     open = i;
             QVERIFY(open >= 0 && open < meeting->taskRows().size());
             tap(meeting->taskRows().at(open));
             auto *details = topOf<tasks::TaskDetailsScreen>();
             QVERIFY(details);
             QVERIFY(!details->isFromTaskList());
             run.from = dash;
             run.operation = QStringLiteral("ws-task-completed-by-user");
             run.send = [details] {
                 QTest::mouseClick(details->completeButton(), Qt::LeftButton);
                 auto *dialog = waitForTopLevel<tasks::CompletionDialog>();
                 QVERIFY(dialog);
                 QTest::keyClicks(dialog->remarkField(), QStringLiteral("Checked with the contractor"));
                 QVERIFY(dialog->press(QStringLiteral("SUBMIT")));
             };
             run.message = QStringLiteral("Task Completed Successfully.");
             run.button = QStringLiteral("Okay");
         }},
        {QStringLiteral("work-order wizard: SAVE DRAFT"),
         [](FlowRun &run) {
             auto *hub = new projects::WorkProgressList(DemoWalk::demoTower()); // as the tower list opens it
             pushed(hub);
             QVERIFY(DemoWalk::tapHubTile(hub, QStringLiteral("Request Work Order")));
             auto *party = topOf<workorders::WorkOrderWidget>();
             QVERIFY(party);
             party->card(QStringLiteral("CONTRACTOR"))->click();
             auto *measure = topOf<workorders::PercentageQuantityView>();
             QVERIFY(measure);
             measure->card(QStringLiteral("QUANTITY"))->click();
             auto *header = topOf<workorders::QuantityWoView>();
             QVERIFY(header);
             QVERIFY(waitUntil([header] { return header->isLoaded(); }));
             pick(header->typeField(), QStringLiteral("Shuttering Work"));
             pick(header->companyField(), QStringLiteral("Acme Builders"));
             QTest::keyClicks(header->requirementField(), QStringLiteral("Shuttering, slab 5"));
             header->nextButton()->click();
             auto *items = topOf<workorders::QuantityWoItemsView>();
             QVERIFY(items);
             QTest::keyClicks(items->row(0).description, QStringLiteral("Slab 5 shuttering"));
             QTest::keyClicks(items->row(0).quantity, QStringLiteral("450"));
             pick(items->row(0).unit, QStringLiteral("Sq.Ft"));
             QTest::keyClicks(items->row(0).unitPrice, QStringLiteral("31"));
             run.from = hub;
             run.operation = QStringLiteral("ws-set-wo-by-quantity");
             run.send = [items] {
                 items->draftButton()->click();
                 pressInOpenDialog(QStringLiteral("SUBMIT"));
             };
             run.message = QStringLiteral("Request submitted successfully");
             run.button = QStringLiteral("CLOSE");
         }},
    };
}

} // namespace

// Where the window system's keys go: the window of the widget that takes a
// key press sent to the focus window, as a keyboard sends it.
class KeyTaker : public QObject {
public:
    KeyTaker() { qApp->installEventFilter(this); }
    ~KeyTaker() override { qApp->removeEventFilter(this); }
    const void *taker = nullptr; // compared only: it may close on the key

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (key && watched->isWidgetType() && !taker)
            taker = static_cast<QWidget *>(watched)->window();
        return false;
    }
};

// A key as the keyboard sends it: to the window that has the focus (none:
// the key goes nowhere), and the window that took it.
const void *keyTakenBy(Qt::Key key)
{
    KeyTaker watch;
    if (QWindow *focus = QGuiApplication::focusWindow())
        QTest::keyClick(focus, key);
    QCoreApplication::processEvents();
    return watch.taker;
}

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
        // A second start is a process of its own: its blocking send waits for
        // this event loop's answer to its challenge.
        std::atomic<int> sent{-1};
        std::unique_ptr<QThread> sender(QThread::create([&] { sent = SingleInstanceIpc::sendArgs({payload}, handOffPort) ? 1 : 0; }));
        sender->start();
        QVERIFY(waitUntil([&] { return sender->isFinished(); }, 10000));
        QCOMPARE(sent.load(), 1);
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
        walk->backend().release();
        walk->reset();
        walk->fixtures().forget(); // each flow starts from the demo's own data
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
        // The dialogs are open, with every button they show, and the page's
        // own requests have answered.
        QVERIFY(waitUntil([] { return !openDialogs().isEmpty(); }));
        QVERIFY(waitUntilSettled());
        QList<QPointer<QDialog>> dialogs;
        QList<QPointer<QAbstractButton>> buttons;
        QVERIFY(waitUntil([&] {
            dialogs = openDialogs();
            buttons.clear();
            for (const auto &d : std::as_const(dialogs))
                for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
                    if (b->isVisible())
                        buttons << b;
            return !buttons.isEmpty();
        }));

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
        // Whatever the taps could have started has had its turn.
        QVERIFY(waitUntilSettled());
        QCOMPARE(walk->backend().requests().size(), sentBefore);
        QCOMPARE(ui::Navigator::instance().pages().size(), 1);
        QCOMPARE(app->homePage()->objectName(), QStringLiteral("UnderMaintainence"));
        QVERIFY(openDialogs().isEmpty());
    }

    // A second start's hand-off opens the Legal register while a dialog of the
    // side menu is open, one row per kind of dialog (and the logout
    // question): the register comes on top and takes the input (no modal
    // window is left above it), the dialog waits hidden and acts on nothing,
    // and once the register is left the dialog is back as it was, with what
    // was typed into it, and acts on its own page with that.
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
        // What a person typed into it before the hand-off.
        QString typed;
        if (opened.enter) {
            opened.enter();
            typed = opened.entered();
            QVERIFY(!typed.isEmpty());
        }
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
        if (opened.enter)
            QCOMPARE(opened.entered(), typed); // kept while it waited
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
        if (!opened.enteredOutcome.isEmpty())
            QVERIFY2(ran.contains(opened.enteredOutcome), qPrintable(ran.join(QStringLiteral(" | "))));
    }

    // A dialog whose page comes back is on top of the window and takes the
    // keys: after a second start that opens a page over it (the dialog shows
    // again once that page is left), after one that opens nothing, and after
    // a toast click, which brings the window to the front first.
    void aDialogThatComesBackTakesTheKeys_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("comeBack");
        for (const char *dialog : {"logout", "print drawings", "select document"})
            for (const char *comeBack : {"hand-off that opens a page", "hand-off that opens nothing", "toast click"})
                QTest::addRow("%s, %s", dialog, comeBack) << QString::fromLatin1(dialog) << QString::fromLatin1(comeBack);
    }
    void aDialogThatComesBackTakesTheKeys()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, comeBack);
        startSignedIn();
        auto *menu = topOf<signin::SideMenuScreen>();
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        QWidget *page = menu;
        QPointer<QDialog> open;
        if (dialog == QLatin1String("logout")) {
            QVERIFY(clickButton(window.get(), QStringLiteral("Logout")));
            open = waitForAlert();
        } else if (dialog == QLatin1String("print drawings")) {
            ui::openScreen(rcc::RccStructureArgs{}, DemoWalk::demoTower());
            rcc::RccStructure *slabs = topOf<rcc::RccStructure>();
            QVERIFY(slabs);
            QVERIFY(waitUntil([slabs] { return !slabs->cards().isEmpty(); }));
            rcc::SlabCard *card = slabs->cards().first();
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(6, 6));
            QVERIFY(waitUntil([card] { return card->isExpanded(); }));
            QVERIFY(waitUntilSettled());
            QVERIFY(clickButton(card, QStringLiteral("Print")));
            auto *print = waitForTopLevel<ui::ChoiceDialog>();
            QVERIFY(print);
            QCOMPARE(print->title(), QStringLiteral("PRINT DRAWINGS"));
            open = print;
            page = slabs;
        } else {
            const QUrl address = Settings::instance().mediaUrl(QStringLiteral("images/dpr-task"), QStringLiteral("slab7-curing-log.pdf"));
            open = ui::DocumentTilesDialog::show(menu, {{QStringLiteral("slab7-curing-log.pdf"), address}});
            QVERIFY(showsText(open, QStringLiteral("SELECT DOCUMENT")));
        }
        QVERIFY(open);
        QVERIFY(waitUntil([&] { return open->isVisible() && QApplication::activeWindow() == open; }));

        auto &tray = platform::TrayService::instance();
        if (comeBack == QLatin1String("hand-off that opens a page")) {
            handOff(legalPayload());
            legal::LegalScreen *legal = legalOnTop();
            QVERIFY(legal);
            QVERIFY(!open->isVisible());
            // The register takes the keys meanwhile; its back arrow leaves it.
            QCOMPARE(keyTakenBy(Qt::Key_Shift), static_cast<const void *>(window.get()));
            QAbstractButton *back = shownBackArrow(legal);
            QVERIFY(back);
            QTest::mouseClick(back, Qt::LeftButton);
            QVERIFY(waitUntil([page] { return ui::Navigator::instance().current() == page; }));
        } else if (comeBack == QLatin1String("hand-off that opens nothing")) {
            handOff(QStringLiteral("not a payload"));
            QVERIFY(waitUntil([] { return QApplication::activeWindow() != nullptr; }));
            QTest::qWait(100);
        } else {
            // The tap handler brings the window back before it routes the payload.
            window->activateWindow();
            QVERIFY(waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
            tray.restoreWindow();
        }
        QVERIFY(waitUntil([&] { return open && open->isVisible(); }));
        QCOMPARE(ui::Navigator::instance().current(), page);
        QVERIFY(waitUntil([&] { return QApplication::activeWindow() == open.data(); }));
        QCOMPARE(QGuiApplication::focusWindow(), open->windowHandle());
        screenshotWithDialogs(window.get(), QStringLiteral("dialog-back-on-top-%1").arg(dialog).replace(QLatin1Char(' '), QLatin1Char('-')));
        // A key reaches it, as the keyboard sends it; Escape closes it.
        const void *dialogWindow = open.data();
        QCOMPARE(keyTakenBy(Qt::Key_Shift), dialogWindow);
        QCOMPARE(keyTakenBy(Qt::Key_Escape), dialogWindow);
        QVERIFY(waitUntil([&] { return !open || !open->isVisible(); }));
        QVERIFY(Preferences::instance().contains(PrefKey::userId)); // Escape is not "YES"
        // The window has the keys again.
        QVERIFY(waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    }

    // The loading dialog belongs to the page whose request runs: a page that
    // a hand-off pushes over it takes the clicks, and once that page is left
    // the loading dialog is back over its own page until the answer comes.
    void theLoadingDialogFollowsItsPage()
    {
        startSignedIn();
        auto *menu = topOf<signin::SideMenuScreen>();
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        static constexpr Operation kProfile{"ws-get-user-profile-details"};
        const QString op = kProfile.name();
        walk->backend().hold(op);
        bool answered = false;
        ui::RequestRoad::run(menu, ui::RequestRoad::formSender(kProfile, {}), ui::RoadOptions{}, ui::RequestRoad::acknowledgement([&] { answered = true; }),
                             [&](const ui::RoadFailure &) { answered = true; });
        QVERIFY(walk->backend().waitFor(op));
        QVERIFY(ui::CustomLoading::isShowing(menu));
        auto *cover = window->findChild<QWidget *>(QStringLiteral("LoadingDialog"));
        QVERIFY(cover && cover->isVisible());

        handOff(legalPayload());
        // (Not settled: the page beneath still waits for its answer.)
        legal::LegalScreen *legal = nullptr;
        QVERIFY(waitUntil([&] { return (legal = qobject_cast<legal::LegalScreen *>(ui::Navigator::instance().current())) && legal->isVisible(); }));
        QVERIFY(!cover->isVisible());
        QVERIFY(!ui::CustomLoading::isShowing(legal));
        screenshot(window.get(), QStringLiteral("loading-stays-with-its-page"));
        // The register takes a click: its back arrow leaves it.
        QAbstractButton *back = shownBackArrow(legal);
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(waitUntil([menu] { return ui::Navigator::instance().current() == menu; }));
        // Back over its page, still waiting for the answer.
        QVERIFY(waitUntil([cover] { return cover->isVisible(); }));
        QVERIFY(ui::CustomLoading::isShowing(menu));
        QCOMPARE(cover->geometry(), window->rect());
        QVERIFY(!answered);
        QAbstractButton *logout = findButton(window.get(), QStringLiteral("Logout"));
        QVERIFY(logout);
        QTest::mouseClick(logout, Qt::LeftButton);
        QVERIFY(noAlertOpen());
        walk->backend().release();
        QVERIFY(waitUntil([&] { return answered; }));
        QVERIFY(waitUntil([menu] { return !ui::CustomLoading::isShowing(menu); }));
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

    // A flow that ends while a hand-off's page stands over it closes its own
    // pages and nothing else, one row per flow that closes its pages: it is
    // opened as a person opens it, its last request is sent, and while the
    // server takes its time a second start opens the Legal register over it.
    // Where the flow ends on the answer, its pages close beneath the register,
    // which stays on top, and leaving it shows the page the flow was opened
    // from. Where it ends with a message's button, the message waits hidden
    // (no window above the register takes the input) and the flow waits with
    // it; once the register is left the message is back and its button
    // closes exactly the flow's pages. Either way the request went once.
    void aFlowEndsOnItsOwnPages_data()
    {
        QTest::addColumn<int>("row");
        const auto all = flows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).first)) << i;
    }
    void aFlowEndsOnItsOwnPages()
    {
        QFETCH(int, row);
        startSignedIn();
        QVERIFY(topOf<signin::SideMenuScreen>());
        FlowRun flow;
        flows().at(row).second(flow);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(flow.from);
        QVERIFY(waitUntilSettled());
        auto &nav = ui::Navigator::instance();
        const QList<QWidget *> before = nav.pages();
        const qsizetype at = before.indexOf(flow.from.data());
        QVERIFY2(at >= 0 && at < before.size() - 1, qPrintable(stackText(before)));
        QList<QPointer<QWidget>> own; // the flow's pages
        for (qsizetype i = at + 1; i < before.size(); ++i)
            own << before.at(i);
        const QList<QWidget *> kept = before.mid(0, at + 1);

        FakeBackend &b = walk->backend();
        const int sent = b.count(flow.operation);
        b.hold(flow.operation);
        flow.send();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(b.waitFor(flow.operation, sent + 1));
        handOff(legalPayload());
        legal::LegalScreen *page = legalShown();
        QVERIFY(page);
        QVERIFY2(nav.pages() == before + QList<QWidget *>{page}, qPrintable(stackText(nav.pages())));
        b.release();

        QList<QWidget *> expected = kept;
        if (flow.message.isEmpty()) {
            // It ends on the answer: beneath the register.
            expected << page;
        } else {
            QPointer<ui::OverlayDialog> message = waitingDialogWith(flow.message);
            QVERIFY2(message, qPrintable(flow.message));
            QVERIFY(waitUntilSettled());
            QVERIFY(!message->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
            QVERIFY2(nav.pages() == before + QList<QWidget *>{page}, qPrintable(stackText(nav.pages())));
            // The register is left: the message is back over its page.
            QTest::mouseClick(shownBackArrow(page), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return message && message->isVisible(); }));
            QCOMPARE(nav.current(), before.last());
            QAbstractButton *button = findButton(message, flow.button);
            QVERIFY2(button, qPrintable(flow.button));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY2(waitUntil([&] { return nav.pages() == expected; }), qPrintable(stackText(nav.pages())));
        QVERIFY(waitUntilSettled());
        QVERIFY2(nav.pages() == expected, qPrintable(stackText(nav.pages())));
        for (const QPointer<QWidget> &p : std::as_const(own))
            QVERIFY(!p || !nav.pages().contains(p.data()));
        if (flow.message.isEmpty()) {
            QCOMPARE(nav.current(), page);
            QTest::mouseClick(shownBackArrow(page), Qt::LeftButton);
        }
        QVERIFY(waitUntil([&] { return nav.current() == flow.from; }));
        QVERIFY(waitUntilSettled());
        QCOMPARE(nav.current(), flow.from.data());
        QCOMPARE(b.count(flow.operation), sent + 1);
        QVERIFY(openDialogs().isEmpty());
    }
};

ORVANE_TEST_MAIN(TstDialogOwners)
#include "tst_dialogowners.moc"
