// A submit that succeeded is spent: its success message dismissed by Escape
// or by a tap beside it is no second chance to send. One table over the
// screens that submit: each is filled and sent as a person would, the
// success message is dismissed (where only its button may close it, the
// message stays), and every submit of the page is pressed again, the other
// decisions of the same record too: nothing more is sent, and the page stays
// as it was, or, where the success ends the page's flow, the flow ends however
// the message closed. Driven through the program's own screen registrations
// and the demo backend's answers.
#include "TestMain.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/PoAssignedPreviewHtml.h"
#include "modules/accounts/PoDetails.h"
#include "modules/accounts/PoRequestedView.h"
#include "modules/accounts/VendorQuoteDialog.h"
#include "modules/booking/Booking.h"
#include "modules/booking/BookaSaleFormView.h"
#include "modules/dpr/RccExtendDeadlinePage.h"
#include "modules/dpr/RccTaskDetails.h"
#include "modules/legal/ApprovePaymentDialog.h"
#include "modules/legal/VaultsScreen.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/purchase/PurchaseOrderPreview.h"
#include "modules/sales/PaymentCp.h"
#include "modules/sales/Sales.h"
#include "modules/tasks/ExtendDeadlinePage.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "modules/tasks/TaskRecords.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/PdfViewer.h"
#include "ui/CustomLoading.h"
#include "ui/RequestRoad.h"
#include "ui/SalesDialog.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;

namespace {

// One submit screen of the table.
struct SubmitScreen {
    // The backend operation the send is awaited by, and the one whose count must still be exactly
    // 1 at the end of the row.
    QString operation;
    // Also the way the success dialog is found: dialogShowing looks for this text, so it has to
    // match what the page shows.
    QString success;  // the message its success shows
    // When false, the dismissal must fail, and the last check of the test then lets this one
    // dialog stay visible.
    bool dismissible; // whether Escape and a tap beside close that message
    // Opens the screen and sends its submit as a person would; the page.
    std::function<QWidget *()> send;
    // Every submit button of the page, pressed again afterwards.
    std::function<QList<QAbstractButton *>(QWidget *page)> buttons;
    // What the page's own submit entry does when something reaches it anyway
    // (none: the page offers no entry beside its buttons).
    std::function<void(QWidget *page)> again;
    // The success ends the page's flow: it leaves however its message closes.
    bool leaves = false;
    // The operations of the page's other decisions of the same record: never sent.
    QStringList others = {};
    // The flow's after-success step has run (none: leaving is the step).
    std::function<bool()> finished = {};
    // The page's submits live in a confirmation that has gone: pressing again
    // is `again` (a tap on the decided entry opens nothing).
    bool decidesAnEntry = false;
};

// Polls the navigator until its current page is a visible T. The cast is redone at each poll, so a
// page that arrives late is still picked up, and a current page of another type gives null, which
// callers turn into a failed send.
template <class T>
T *topPageOf()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

// Shows a page the caller has built and hands back the same typed pointer, so the caller can go on
// with the page's own methods once it is visible.
template <class T>
T *pushedPage(T *page)
{
    ui::Navigator::instance().push(page);
    waitUntil([page] { return page->isVisible(); });
    return page;
}

// The visible dialog that shows `text`.
ui::OverlayDialog *dialogShowing(const QString &text, int timeoutMs = 8000)
{
    // Set only when a dialog matches, so a timeout returns null and callers can tell the two
    // apart.
    ui::OverlayDialog *found = nullptr;
    waitUntil([&] {
        // Looking may run the event loop (showsText), which may delete a
        // dialog that has closed: each is held by a guard first.
        QList<QPointer<ui::OverlayDialog>> open;
        // The top-level widgets are listed anew at each poll, so a dialog that opens after the
        // wait began is found too. Only the guards are kept from this loop; no text is looked at
        // yet.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ui::OverlayDialog *>(w))
                open << d;
        // The guard is tested before each use, because showsText on an earlier dialog may have
        // deleted this one.
        for (const QPointer<ui::OverlayDialog> &d : std::as_const(open))
            if (d && d->isVisible() && showsText(d, text)) {
                found = d;
                return true;
            }
        return false;
    }, timeoutMs);
    return found;
}

// Waits for the dialog with `text`, but looks for the button only once, when the dialog is there.
// False means the dialog or the button was missing, and the send that called this then returns
// null and fails the row.
bool pressIn(const QString &text, const QString &caption)
{
    ui::OverlayDialog *d = dialogShowing(text);
    QAbstractButton *b = d ? findButton(d, caption) : nullptr;
    if (!b)
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

// The demo's requested orders (Verified): the details of the one in `row`,
// loaded (0 is edited and approved, 2 is approved already).
accounts::PoDetails *openPoDetails(int row)
{
    // The demo arguments are reused and only the redirect flag is changed, which selects the list
    // of orders that this helper opens from.
    NotificationArgs args = DemoWalk::demoSlabArgs();
    args.response.flag_redirect = QStringLiteral("Verified"); // the orders that wait for approval
    auto *list = pushedPage(new accounts::PoRequestedView(args));
    // All three orders must be in the list before one is opened by index, so rows 0 to 2 are valid
    // below; the loading cover must be gone as well.
    if (!waitUntil([list] { return list->shownOrders().size() == 3 && !ui::CustomLoading::isShowing(list); }))
        return nullptr;
    // Opens the order through the list's own action, so the details page arrives by the navigator
    // and is picked up by topPageOf.
    list->act(accounts::PoAction::Open, row);
    auto *details = topPageOf<accounts::PoDetails>();
    // An unlocked order is ready once it is loaded. A locked one must also have its vendors,
    // otherwise a row could go on before they have arrived.
    if (!details || !waitUntil([details] { return details->loaded() && (!details->locked() || !details->vendors().isEmpty()); }))
        return nullptr;
    return details;
}

// Collects whichever of the four captions the page has at the moment, since the bottom buttons
// differ with the order's state. Absent ones are skipped, but an empty result fails the test,
// because the rows that use this do not set decidesAnEntry.
QList<QAbstractButton *> poBottomButtons(QWidget *page)
{
    auto *details = static_cast<accounts::PoDetails *>(page);
    QList<QAbstractButton *> out;
    for (const char *caption : {"REJECT PO", "OK TO ORDER", "ASSIGN TO", "GET VENDOR QUOTE"})
        if (QAbstractButton *b = details->bottomButton(QLatin1String(caption)))
            out << b;
    return out;
}

// The channel partner's payments, the pending request decided by `caption`.
QWidget *decidePartnerPayment(const QString &caption)
{
    // Opened by its argument type through the screen registrations, so the page is found
    // afterwards with topPageOf rather than built here.
    ui::openScreen(sales::PartnerPaymentsArgs{.name = QStringLiteral("Rahul Estates")}, DemoWalk::demoTower());
    auto *payments = topPageOf<sales::PaymentCp>();
    if (!payments || !waitUntil([payments] { return !payments->entries().isEmpty(); }))
        return nullptr;
    // The first entry is the one decided here, and tapDecidedPayment taps the same index later, so
    // the two must stay in step.
    QTest::mouseClick(payments->entries().at(0), Qt::LeftButton);
    if (!waitUntil([payments] { return payments->confirmation() && payments->confirmation()->isVisible(); }))
        return nullptr;
    QAbstractButton *b = nullptr;
    // The button is polled for as well, because the confirmation may be visible before the button
    // can be found in it.
    if (!waitUntil([&] { return (b = findButton(payments->confirmation(), caption)) != nullptr; }))
        return nullptr;
    QTest::mouseClick(b, Qt::LeftButton);
    // The payments page is returned, not the confirmation: the confirmation goes once the decision
    // is made, while the test needs a widget that is still the navigator's current page.
    return payments;
}

// The `again` step for both partner payment rows. It tries the two ways back to a decision: a tap
// on the entry, which must open no confirmation, and the submit method called directly.
void tapDecidedPayment(QWidget *page)
{
    auto *payments = static_cast<sales::PaymentCp *>(page);
    QTest::mouseClick(payments->entries().at(0), Qt::LeftButton);
    // Lets anything the tap queued run first, so a confirmation that opens late is not missed by
    // the next check.
    QCoreApplication::processEvents();
    // A failed check here is recorded but returns only from this helper; the test function that
    // called it runs on.
    QVERIFY(!payments->confirmation());
    // Both decision values are tried, whichever one the row sent first. The APPROVE and DECLINE
    // rows watch the same operation, so either call getting through would raise the count from 1
    // to 2.
    payments->submitApprovePayment(QStringLiteral("91"), QStringLiteral("1"));
    payments->submitApprovePayment(QStringLiteral("91"), QStringLiteral("2"));
}

// The project vault's pending payment approved, the side menu's page.
QWidget *approveVaultPayment()
{
    // Both preferences are stored before the side menu is built, so whatever is read from them
    // while it and its pages are set up already sees these values.
    Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
    Preferences::instance().setString(PrefKey::acquisitionTab, QStringLiteral("1"));
    auto *shell = pushedPage(new signin::SideMenuScreen);
    // clickButton is retried until it finds the entry; its first success ends the wait, so the
    // entry is pressed only once.
    if (!waitUntil([&] { return clickButton(shell, QStringLiteral("Project Vault")); }))
        return nullptr;
    auto *vault = qobject_cast<legal::VaultsScreen *>(shell->pageWidget(signin::SideMenuScreen::VaultPage));
    // The order of this chain matters: the vault's first load must end before PAYMENTS is pressed,
    // and the press must bring two payments and finish loading before an entry is touched. Any
    // step that fails gives null.
    if (!vault || !waitUntil([&] { return !ui::CustomLoading::isShowing(vault); }) || !clickButton(vault, QStringLiteral("PAYMENTS"))
        || !waitUntil([&] { return vault->payments().size() == 2 && !ui::CustomLoading::isShowing(vault); }))
        return nullptr;
    // Pending events run first, so that entries just built can be laid out before a click that
    // goes by position.
    QCoreApplication::processEvents();
    // The click lands near the entry's top left corner instead of its centre, which is where
    // mouseClick goes without a point. tapDecidedVaultPayment uses the same point, so the second
    // tap repeats this one exactly.
    QTest::mouseClick(vault->paymentEntries().first(), Qt::LeftButton, {}, QPoint(20, 10));
    auto *approval = waitForTopLevel<legal::ApprovePaymentDialog>();
    QAbstractButton *approve = approval ? findButton(approval, QStringLiteral("APPROVE")) : nullptr;
    if (!approve)
        return nullptr;
    QTest::mouseClick(approve, Qt::LeftButton);
    // The shell is returned because it is the page that was pushed: the test compares the
    // navigator's current page with this pointer, and the vault is only a page inside the shell.
    return shell;
}

// The `again` step for the vault row. It receives the shell, so the vault has to be looked up
// among its children before the same entry is tapped once more.
void tapDecidedVaultPayment(QWidget *page)
{
    auto *vault = page->findChild<legal::VaultsScreen *>();
    QVERIFY(vault);
    QTest::mouseClick(vault->paymentEntries().first(), Qt::LeftButton, {}, QPoint(20, 10));
    QCoreApplication::processEvents();
    // Asks for the approval directly, past the mouse: the decided entry must refuse even then, so
    // a tap that merely missed cannot make the row pass.
    QVERIFY(!vault->openApproval(0));
}

// A fresh record at each call, used by the task details row and the task deadline row, so neither
// can see a change the other made.
tasks::UserTask pendingTask()
{
    tasks::UserTask t;
    t.task_id = QStringLiteral("1001");
    t.task_title = QStringLiteral("Check shuttering of slab 5");
    t.task_deadline = QStringLiteral("20-12-2026");
    t.task_create_at = QStringLiteral("01-12-2026");
    t.assign_by = QStringLiteral("Vikram Shah");
    t.assign_to = QStringLiteral("Asha Patil");
    t.task_complete_status = QStringLiteral("0");
    return t;
}

// Built anew at each call: the data function reads the captions and the size, and the test
// function picks its row by index, so the order must be the same both times. The steps are stored
// as callables, so building the table opens no screen.
QList<QPair<QString, SubmitScreen>> submitScreens()
{
    // Shared by the two deadline rows, as completedText is by the two completion rows, so a
    // changed message is edited in one place.
    const QString extendedText = QStringLiteral("Extended Date Successfully.");
    const QString completedText = QStringLiteral("Task Completed Successfully.");
    return {
        {QStringLiteral("booking form: RESERVE"),
         {QStringLiteral("ws-set-flat-book-new"), QStringLiteral("Successfully updated your flat details."), true,
          []() -> QWidget * {
              ui::openScreen(booking::BookaSaleFormArgs{.mode = QStringLiteral("InventoryNew"),
                                                        .flatNoIds = QStringList{QStringLiteral("2103")},
                                                        .totalflatAreaCount = QStringLiteral("900.0")},
                             DemoWalk::demoTower());
              auto *form = topPageOf<booking::BookaSaleFormView>();
              // The form must have its flat as well as being loaded before anything is typed or
              // pressed, since RESERVE acts on the flats it holds.
              if (!form || !waitUntil([form] { return form->isLoaded() && !form->flats().isEmpty(); }))
                  return nullptr;
              QTest::keyClicks(form->field(QStringLiteral("mobile")), QStringLiteral("9876501234"));
              if (!clickButton(form, QStringLiteral("RESERVE")))
                  return nullptr;
              // RESERVE only asks; the YES in the question is what sends. The form is returned
              // only if that press happened.
              return pressIn(QStringLiteral("Are you sure, you want to reserve a flat?."), QStringLiteral("YES")) ? form : nullptr;
          },
          [](QWidget *page) { return QList<QAbstractButton *>{findButton(page, QStringLiteral("RESERVE"))}; },
          [](QWidget *page) { static_cast<booking::BookaSaleFormView *>(page)->reserve(); }}},
        {QStringLiteral("assigned purchase order: SIGN"),
         {QStringLiteral("ws-change-po-status"), QStringLiteral("Purchase order status changed successfully."), false,
          []() -> QWidget * {
              // Stored before the preview is created, so the preview finds this user type from its
              // construction on.
              Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
              // Created by the registry from its arguments, as the program does it; the result is
              // a plain QWidget, hence the cast before it is pushed.
              QWidget *w = ui::ScreenRegistry::instance().create(
                  accounts::PoAssignedPreviewArgs{.orderId = QStringLiteral("9004"), .poNo = QStringLiteral("PO/SH/2024/027"),
                                                  .stage = QStringLiteral("Assigned")},
                  DemoWalk::demoTower());
              auto *preview = pushedPage(qobject_cast<accounts::PoAssignedPreviewHtml *>(w));
              // The band with the submits appears late, so this wait gets 20000 ms, against the
              // 8000 that dialogShowing takes by default.
              if (!preview || !waitUntil([preview] { return preview->actionBandShown(); }, 20000))
                  return nullptr;
              if (!clickButton(preview, QStringLiteral("SIGN PURCHASE ORDER DIGITALLY")))
                  return nullptr;
              return pressIn(QStringLiteral("Are you sure you want to Sign Digitally?"), QStringLiteral("YES")) ? preview : nullptr;
          },
          [](QWidget *page) {
              // The band's two submits: signed, neither sends again.
              return QList<QAbstractButton *>{findButton(page, QStringLiteral("SIGN PURCHASE ORDER DIGITALLY")),
                                              findButton(page, QStringLiteral("REJECT PURCHASE ORDER"))};
          },
          [](QWidget *page) {
              // Calls both decisions directly, since the pressed buttons are disabled and would
              // not show whether the methods behind them refuse too.
              auto *preview = static_cast<accounts::PoAssignedPreviewHtml *>(page);
              preview->wsPurchaseOrderSignDigitally();
              preview->wsPurchaseOrderReject(QStringLiteral("changed my mind"));
          }}},
        {QStringLiteral("task details: COMPLETE TASK"),
         {QStringLiteral("ws-task-completed-by-user"), completedText, true,
          []() -> QWidget * {
              auto *details = pushedPage(new tasks::TaskDetailsScreen(QStringLiteral("101"), QStringLiteral("201"),
                                                                      QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"),
                                                                      pendingTask(), true));
              // The button only opens the completion dialog; the send happens when SUBMIT is
              // pressed there, after the remark is typed.
              QTest::mouseClick(details->completeButton(), Qt::LeftButton);
              auto *dialog = waitForTopLevel<tasks::CompletionDialog>();
              if (!dialog)
                  return nullptr;
              QTest::keyClicks(dialog->remarkField(), QStringLiteral("Shuttering checked"));
              return dialog->press(QStringLiteral("SUBMIT")) ? details : nullptr;
          },
          [](QWidget *page) {
              auto *details = static_cast<tasks::TaskDetailsScreen *>(page);
              // The extend button is checked too: a task that has been completed must not offer a
              // new deadline either.
              return QList<QAbstractButton *>{details->completeButton(), details->extendButton()};
          },
          [](QWidget *page) { static_cast<tasks::TaskDetailsScreen *>(page)->markTaskComplete(); }}},
        {QStringLiteral("task deadline: SUBMIT"),
         {QStringLiteral("ws-task-extend-date-new"), extendedText, true,
          [] {
              auto *page = pushedPage(new tasks::ExtendDeadlinePage(QStringLiteral("101"), QStringLiteral("201"),
                                                                    QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"),
                                                                    pendingTask()));
              // Counted from today, so the chosen date lies ahead on whatever day the test runs:
              // on 10 March it is 13 March.
              page->setDate(QDate::currentDate().addDays(3));
              QTest::keyClicks(page->remarkField(), QStringLiteral("Rain on site"));
              QTest::mouseClick(page->submitButton(), Qt::LeftButton);
              return page;
          },
          [](QWidget *page) { return QList<QAbstractButton *>{static_cast<tasks::ExtendDeadlinePage *>(page)->submitButton()}; },
          [](QWidget *page) { static_cast<tasks::ExtendDeadlinePage *>(page)->submit(); }}},
        {QStringLiteral("RCC task: COMPLETE TASK"),
         {QStringLiteral("ws-set-dpr-completed-task"), completedText, true,
          [] () -> QWidget * {
              auto *details = pushedPage(new dpr::RccTaskDetails(DemoWalk::demoRccTask()));
              // The loading is awaited before the press, because the left side of the || is
              // evaluated first; a failed load never reaches the button.
              if (!waitUntil([details] { return details->isLoaded(); }) || !clickButton(details, QStringLiteral("COMPLETE TASK")))
                  return nullptr;
              auto *dialog = waitForTopLevel<dpr::TaskCompletionDialog>();
              if (!dialog)
                  return nullptr;
              QTest::keyClicks(dialog->remarkField(), QStringLiteral("Beams deshuttered"));
              return dialog->press(QStringLiteral("SUBMIT")) ? details : nullptr;
          },
          [](QWidget *page) {
              return QList<QAbstractButton *>{findButton(page, QStringLiteral("COMPLETE TASK")),
                                              static_cast<dpr::RccTaskDetails *>(page)->extendButton()};
          },
          [](QWidget *page) { static_cast<dpr::RccTaskDetails *>(page)->markTaskComplete(); }}},
        {QStringLiteral("RCC task deadline: SUBMIT"),
         {QStringLiteral("ws-set-dpr-completed-task-new"), extendedText, true,
          [] () -> QWidget * {
              // The deadline page is reached through the task's details instead of being pushed
              // directly, so the details page stays beneath it and topPageOf has to pick up the
              // new one.
              auto *details = pushedPage(new dpr::RccTaskDetails(DemoWalk::demoRccTask()));
              if (!waitUntil([details] { return details->isLoaded(); }))
                  return nullptr;
              QTest::mouseClick(details->extendButton(), Qt::LeftButton);
              auto *page = topPageOf<dpr::RccExtendDeadlinePage>();
              if (!page)
                  return nullptr;
              page->setDate(QDate::currentDate().addDays(5));
              QTest::keyClicks(page->remarkField(), QStringLiteral("Props needed"));
              QTest::mouseClick(page->submitButton(), Qt::LeftButton);
              return page;
          },
          [](QWidget *page) { return QList<QAbstractButton *>{static_cast<dpr::RccExtendDeadlinePage *>(page)->submitButton()}; },
          [](QWidget *page) { static_cast<dpr::RccExtendDeadlinePage *>(page)->submit(); }}},
        {QStringLiteral("purchase order details: OK TO ORDER"),
         {QStringLiteral("ws-po-approved-by-user"), QStringLiteral("Request status updated successfully."), true,
          []() -> QWidget * {
              // Row 0 can still be decided. This row has no `again` step and its page leaves, so
              // the buttons must be spent while the message is still open, and closing it must end
              // the page.
              accounts::PoDetails *details = openPoDetails(0);
              if (!details || !clickButton(details, QStringLiteral("OK TO ORDER")))
                  return nullptr;
              ui::OverlayDialog *question = dialogShowing(QStringLiteral("Are you Sure, You want to Update an Order?"));
              QAbstractButton *yes = question ? findButton(question, QStringLiteral("YES")) : nullptr;
              if (!yes)
                  return nullptr;
              QTest::mouseClick(yes, Qt::LeftButton);
              return details;
          },
          poBottomButtons, {}, true}},
        {QStringLiteral("purchase order details: REJECT PO"),
         {QStringLiteral("ws-po-approved-by-user"), QStringLiteral("Request status updated successfully."), true,
          []() -> QWidget * {
              accounts::PoDetails *details = openPoDetails(0);
              if (!details || !clickButton(details, QStringLiteral("REJECT PO")))
                  return nullptr;
              return pressIn(QStringLiteral("Are you sure you want to reject purchase order?"), QStringLiteral("YES")) ? details : nullptr;
          },
          poBottomButtons, {}, true}},
        {QStringLiteral("approved purchase order: GET VENDOR QUOTE"),
         {QStringLiteral("ws-send-vender-requisition"), QStringLiteral("Request for Quote is being send successfully."), true,
          []() -> QWidget * {
              // Row 2 is approved already, so its page offers the quote. Assigning is the other
              // decision on this order, and its operation is listed in `others` to be counted as
              // never sent.
              accounts::PoDetails *details = openPoDetails(2);
              if (!details || !clickButton(details, QStringLiteral("GET VENDOR QUOTE")))
                  return nullptr;
              auto *quotes = waitForTopLevel<accounts::VendorQuoteDialog>();
              // REQUEST QUOTE sits in the quote dialog, but the details page is returned, because
              // its bottom buttons are the ones that must be spent.
              return quotes && clickButton(quotes, QStringLiteral("REQUEST QUOTE")) ? details : nullptr;
          },
          poBottomButtons, {}, true, {QStringLiteral("ws-set-po-assign-to")}}},
        {QStringLiteral("purchase order request: REQUEST PURCHASE ORDER"),
         {QStringLiteral("ws-set-rcc-booking-details"), QStringLiteral("Request submitted successfully."), true,
          []() -> QWidget * {
              // Cleared first, because the row's `finished` step looks for "true" in this same
              // preference: a value left from an earlier run would otherwise pass without the
              // after-success step having run.
              Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("false"));
              purchase::PurchaseOrderPreview::Request r;
              r.projectId = QStringLiteral("101");
              r.towerId = QStringLiteral("201");
              r.projectName = QStringLiteral("Skyline Heights");
              // An empty JSON array: the request carries no rows, which is enough to send it.
              r.rowsJson = QStringLiteral("[]");
              r.totalAmount = 12.5;
              auto *preview = pushedPage(new purchase::PurchaseOrderPreview(r));
              QTest::mouseClick(preview->requestButton(), Qt::LeftButton);
              return pressIn(QStringLiteral("Are you sure you want to request an purchase order?"), QStringLiteral("YES")) ? preview
                                                                                                                            : nullptr;
          },
          [](QWidget *page) { return QList<QAbstractButton *>{static_cast<purchase::PurchaseOrderPreview *>(page)->requestButton()}; },
          [](QWidget *page) { static_cast<purchase::PurchaseOrderPreview *>(page)->submitPurchaseOrder(); }, true, {},
          [] { return Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress) == QLatin1String("true"); }}},
        {QStringLiteral("channel partner payment: APPROVE"),
         {QStringLiteral("ws-broker-payment-accept"), QStringLiteral("Payment approved successfully."), true,
          [] { return decidePartnerPayment(QStringLiteral("APPROVE")); }, [](QWidget *) { return QList<QAbstractButton *>{}; },
          tapDecidedPayment, false, {}, {}, true}},
        {QStringLiteral("channel partner payment: DECLINE"),
         {QStringLiteral("ws-broker-payment-accept"), QStringLiteral("Payment has been declined."), true,
          [] { return decidePartnerPayment(QStringLiteral("DECLINE")); }, [](QWidget *) { return QList<QAbstractButton *>{}; },
          tapDecidedPayment, false, {}, {}, true}},
        {QStringLiteral("project vault payment: APPROVE"),
         {QStringLiteral("ws-plot-payment-change-status"), QStringLiteral("Payment approved successfully."), true,
          approveVaultPayment, [](QWidget *) { return QList<QAbstractButton *>{}; }, tapDecidedVaultPayment, false, {}, {}, true}},
    };
}

} // namespace

// One DemoWalk serves all rows: it is made before the first, reset after each, and destroyed after
// the last.
class TstSpentSubmits : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> walk;

private Q_SLOTS:
    void initTestCase()
    {
        walk = std::make_unique<DemoWalk>();
    }
    // Runs before each data row. The plain widget shown here lies under the screen being tested,
    // so a page that leaves has somewhere to go back to.
    void init()
    {
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // The screen the submit screens were opened from.
        walk->show(new QWidget);
    }
    void cleanup()
    {
        // Calls DemoWalk's own reset and keeps the object; the similar call with a dot in
        // cleanupTestCase destroys it.
        walk->reset();
    }
    void cleanupTestCase()
    {
        walk.reset();
    }

    void aSucceededSubmitIsSpent_data()
    {
        // The row carries only an index and the way of dismissal, because a SubmitScreen with its
        // callables would need registering as a metatype to be a column.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byEscape");
        const auto all = submitScreens();
        // Each screen gives two rows, so 13 screens make 26; the first is "booking form: RESERVE,
        // Escape".
        for (int i = 0; i < all.size(); ++i)
            for (bool byEscape : {true, false})
                QTest::addRow("%s, %s", qPrintable(all.at(i).first), byEscape ? "Escape" : "a tap beside") << i << byEscape;
    }
    void aSucceededSubmitIsSpent()
    {
        QFETCH(int, row);
        QFETCH(bool, byEscape);
        // Copied out, because the list returned by submitScreens is a temporary that ends with
        // this statement.
        const SubmitScreen s = submitScreens().at(row).second;
        FakeBackend &b = walk->backend();

        // Sent once, and it succeeded.
        QPointer<QWidget> page = s.send();
        // A null page means that some step of the send did not come about, so nothing after this
        // would prove anything.
        QVERIFY(page);
        QVERIFY(b.waitFor(s.operation));
        // Held by a guard, since a dialog may be deleted once it closes and it is looked at again
        // after the dismissal.
        QPointer<ui::OverlayDialog> success = dialogShowing(s.success);
        QVERIFY2(success, qPrintable(s.success));
        // The buttons are judged only after the answer has been worked through, so a state that
        // holds just during the request is not taken for the final one.
        QVERIFY(waitUntilSettled());

        // Every submit of the page is spent already, the other decisions of
        // the same record with the pressed one.
        const QList<QAbstractButton *> buttons = s.buttons(page);
        // Having no buttons is allowed only where the submits lived in a confirmation that has
        // gone; elsewhere an empty list would let the row pass without pressing anything.
        QVERIFY(!buttons.isEmpty() || s.decidesAnEntry);
        // Guards, because the dismissal comes between this loop and the second press, and a button
        // might be deleted meanwhile.
        QList<QPointer<QAbstractButton>> pressAgain;
        for (QAbstractButton *button : buttons) {
            // Catches a null from findButton, for example when a caption has changed.
            QVERIFY(button);
            QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
            // Checked besides the disabled state, because a button can be disabled for other
            // reasons, while the mark says that its submit is spent.
            QVERIFY2(ui::RequestRoad::isSpent(button), qPrintable(button->text()));
            pressAgain << button;
        }
        // A page whose flow ends is reached once more before it goes.
        if (s.leaves && s.again)
            s.again(page);

        // Dismissed beside its button.
        if (byEscape)
            QTest::keyClick(success->focusWidget() ? success->focusWidget() : success.data(), Qt::Key_Escape);
        else
            QTest::mouseClick(success, Qt::LeftButton, {}, QPoint(6, 6));
        // The key or click may only have queued a close. Running the events first matters most for
        // a message that must stay, since a close still pending would otherwise go unnoticed.
        QCoreApplication::processEvents();
        if (s.dismissible) {
            // A deleted dialog counts as closed, just as a hidden one does.
            QVERIFY(waitUntil([&] { return !success || !success->isVisible(); }));
        } else {
            QVERIFY(success && success->isVisible()); // only its button closes it
        }
        // Leaving may delete the page or only take it off the top, so the wait accepts either.
        if (s.leaves) {
            // The flow ends however its message closed.
            QVERIFY(waitUntil([&] { return !page || ui::Navigator::instance().current() != page.data(); }));
            if (s.finished)
                QVERIFY(s.finished());
        } else {
            // The dismissal alone must not move the page; this is checked before the presses so
            // that a later change can be told apart from them.
            QCOMPARE(ui::Navigator::instance().current(), page.data());
            // Every submit pressed again, and the page's own entry reached: nothing is sent.
            for (const QPointer<QAbstractButton> &button : std::as_const(pressAgain)) {
                // The button must still exist: a vanished one could not be pressed, and the row
                // would prove less than it claims.
                QVERIFY(button);
                QTest::mouseClick(button, Qt::LeftButton);
            }
            if (s.again)
                s.again(page);
        }
        // Gives a second request time to reach the backend, so that it is counted below and not
        // missed.
        QVERIFY(waitUntilSettled());
        // The single one is the send at the start of the row; any press or entry that got through
        // would make it 2.
        QCOMPARE(b.count(s.operation), 1);
        for (const QString &other : s.others)
            QCOMPARE(b.count(other), 0);
        // The page of these rows may be gone already, so the checks below do not apply to it.
        if (s.leaves)
            return;
        QVERIFY(page);
        // The sweep that follows fails on any visible OverlayDialog, except the success message
        // itself in a row where it cannot be dismissed, as with SIGN.
        QCOMPARE(ui::Navigator::instance().current(), page.data());
        // No question and no second success: only what the first one left.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ui::OverlayDialog *>(w); d && d->isVisible())
                QVERIFY2(!s.dismissible && d == success, d->metaObject()->className());
    }
};

// The test class has Q_OBJECT and lives in a .cpp file, so its moc output must be included after
// it; without that the meta-object code is missing and the program does not link.
ORVANE_TEST_MAIN(TstSpentSubmits)
#include "tst_spentsubmits.moc"
