// The payment screens: payment requests (fields, rows, documents, the action
// dialog and its status change, the sort, a failed first fetch, a superseded
// search), the vendor dues (fields, rows, search, total) and the assignment
// tracking (tabs, View, a failed fetch after a tab change).

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/payments/PaymentDueList.h"
#include "modules/payments/PaymentRecords.h"
#include "modules/payments/PaymentRequestedView.h"
#include "modules/payments/Payments.h"
#include "modules/payments/PoPreviewHtml.h"
#include "ui/PdfViewer.h"
#include "modules/payments/TrackAccountManagement.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/kit/Kit.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/TapFrame.h"

#include <QLineEdit>
#include <QTest>

using namespace orvane;
using namespace orvane::payments;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// The fake backend files replies and recorded requests under these names, so each is written once
// and used for both.
const QString kRequestsOp = QStringLiteral("ws-payment-details-by-status");
const QString kChangeOp = QStringLiteral("ws-payment-change-status");
const QString kDueOp = QStringLiteral("ws-po-vender-payment-due-list-optimize");
const QString kTrackOp = QStringLiteral("ws-tracking-assign-to-list");

// Builds one payment row with the members the tests seldom vary. The text in extra goes in
// unescaped after a comma, so it must hold at least one complete member; an empty one would leave
// a trailing comma and invalid JSON. Passing "2" and "\"vender_name\":\"A\"" gives a row with id
// 2, not on hold, without a document, from vendor A.
QByteArray paymentJson(const QString &id, const QByteArray &extra)
{
    return "{\"payment_vender_id\":\"" + id.toUtf8() + "\",\"hold_status\":\"0\",\"document_img\":\"\"," + extra + "}";
}

// Wraps rows in a successful answer, error code 0. An empty list gives an empty JSON array. The
// delay holds the answer back, which lets a test make one search slower than another.
Reply requestsReply(const QList<QByteArray> &rows, int delayMs = 0)
{
    QByteArray list = "[";
    // The comma goes before each row except the first, so two rows become [a,b] with none left
    // over at the end.
    for (int i = 0; i < rows.size(); ++i)
        list += (i ? "," : "") + rows.at(i);
    Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"po_wo_payment\":" + list + "]");
    r.delayMs = delayMs;
    return r;
}

// The project most tests open their screens with. It is returned by value, so trackingTabsAndView
// can blank the tower name in its own copy.
ProjectContext skylineTowerA()
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = QStringLiteral("201");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = QStringLiteral("Tower A");
    return c;
}

// Waits until the navigator's current page is a visible T. The outcome of the wait is not
// returned: if no such page comes up, the pointer is null, and callers have to check it before
// use.
template <typename T>
T *topScreen()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

QStringList namesOf(const QList<PoWoPayment> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.vender_name.value_or(QStringLiteral("<none>"));
    return out;
}
} // namespace

class TstPayments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void requestListFieldsAndRows();
    void namedRouteShowsTheRequestsOfAllProjects();
    void statusChange_data();
    void statusChange();
    void aRefusedChangeSaysSo();
    void sortByCompany();
    void documentsOpenByTheirKind_data();
    void documentsOpenByTheirKind();
    void firstFetchFailureOffersRetryAndStaleSearchIsDropped();
    void dueListFieldsRowsAndSearch();
    void dueListFailureClosesLoading();
    void trackingTabsAndView();
    void orderPreview();
    void orderPreviewOfSparseAnswers_data();
    void orderPreviewOfSparseAnswers();

private:
    template <typename T, class Args>
    T *open(const Args &args, const ProjectContext &ctx);
    std::unique_ptr<ScreenHarness> m_h;
    QList<ui::DocumentOpener::Opened> m_docs;
    // Runs in step with m_routeNames: entry n holds the arguments of the visit whose route is
    // entry n there.
    QList<NotificationArgs> m_routes;
    QStringList m_routeNames;
};

void TstPayments::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 860));
    // Routes and screens are kept in two registries, and both are emptied before the module
    // registers itself, so the routes added below sit beside the module's own ones alone.
    ui::RouteRegistry::instance().clear();
    ui::ScreenRegistry::instance().clear();
    payments::registerModule();
    ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_docs << o; });
    // The tracking screen's View button leads to an order list outside this module. These routes
    // put a blank page there and note what was passed, so the test can check the arguments without
    // the real list.
    for (const QString route : {QStringLiteral("/poRequestedViewScreen"), QStringLiteral("/woRequestedViewScreen")})
        ui::RouteRegistry::instance().add(route, [this, route](const NotificationArgs *a) -> QWidget * {
            m_routeNames << route;
            // A route may be opened without arguments; the null pointer is then stored as a
            // default NotificationArgs, which keeps both lists equally long.
            m_routes << (a ? *a : NotificationArgs{});
            return new QWidget;
        });
}

// Dialogs are closed before the harness is reset, so none is left above a screen that is going
// away. The lists are emptied so that first() and at(1) in the next test mean its own entries.
void TstPayments::cleanup()
{
    closeAllDialogs();
    m_h->reset();
    m_docs.clear();
    m_routes.clear();
    m_routeNames.clear();
}

// Stores the mobile number, which the requests send as user_id, then shows the screen registered
// for the type of args. The cast comes after showing: with a wrong registration the page is on
// screen but the result is null.
template <typename T, class Args>
T *TstPayments::open(const Args &args, const ProjectContext &ctx)
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // A blank page goes in first when the stack is empty. Tests that pop their screen and open
    // another thus still have a page below.
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget);
    QWidget *w = ui::ScreenRegistry::instance().create(args, ctx);
    m_h->show(w);
    return qobject_cast<T *>(w);
}

void TstPayments::requestListFieldsAndRows()
{
    auto &b = m_h->backend();
    // The first row is a purchase order, po_wo_flag 0, on hold, with an empty amount, "--" as
    // approver and two files; the second is a work order with an approver, a remark and neither
    // file. Between them they cover both sides of each rule checked below.
    b.on(kRequestsOp, requestsReply({paymentJson("1", "\"po_no\":\"PO/1\",\"vender_name\":\"Shree Cement Traders\",\"po_wo_flag\":\"0\","
                                                      "\"request_by\":\"Skyline\",\"hold_status\":\"1\",\"amount_request\":\"\",\"approved_by\":\"--\","
                                                      "\"advance_amount\":\"50000\",\"document_img\":\"http://x/a.pdf\",\"po_invoice_image\":\"i.jpg\""),
                                     paymentJson("2", "\"po_wo_flag\":\"1\",\"vender_name\":\"Sharma\",\"approved_by\":\"Asha\",\"document_remark\":\"ok\"")}));
    auto *v = open<PaymentRequestedView>(PaymentRequestedArgs{.status = QStringLiteral("Requested")}, skylineTowerA());
    QVERIFY(v);
    QVERIFY(b.waitFor(kRequestsOp));
    QVERIFY(waitUntil([&] { return v->loaded(); }));
    const FakeBackend::Request r = b.last(kRequestsOp);
    QCOMPARE(r.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "payment_status", "search_data"}));
    QCOMPARE(r.field("towar_id"), QStringLiteral("201"));
    // The status word is turned into a code for the request: "Requested" goes out as 0, and
    // "Approved" further down as 1.
    QCOMPARE(r.field("payment_status"), QStringLiteral("0"));
    QCOMPARE(v->title(), QStringLiteral("SKYLINE HEIGHTS - REQUESTED PAYMENTS"));
    const auto first = PaymentRequestedView::rowLines(v->rows().at(0), true);
    QCOMPARE(first.at(2), (QPair<QString, QString>{QStringLiteral("Vendor"), QStringLiteral("Shree Cement Traders")}));
    // An empty amount reads "₹ 0" without decimals, whereas an amount missing from the answer
    // reads "₹ 0.00" in the second row.
    QCOMPARE(first.at(4).second, QStringLiteral("₹ 0"));
    // An approver of "--" counts as none, so its line is left out; so is the line of a remark that
    // was never sent.
    QVERIFY(std::none_of(first.begin(), first.end(), [](const auto &l) { return l.first == QLatin1String("Approved By"); }));
    QVERIFY(std::none_of(first.begin(), first.end(), [](const auto &l) { return l.first == QLatin1String("Remark"); }));
    QCOMPARE(first.last().second, QStringLiteral("₹ 50,000.00"));
    // Each button depends on its file: the first row has both document_img and po_invoice_image,
    // the second has an empty document and no invoice, so it gets no button at all.
    QCOMPARE(PaymentRequestedView::rowButtons(v->rows().at(0)), (QStringList{"VIEW DOC", "VIEW INVOICE"}));
    const auto second = PaymentRequestedView::rowLines(v->rows().at(1), true);
    // The flag 1 of a work order changes the caption of the same line from Vendor to Contractor.
    QCOMPARE(second.at(2).first, QStringLiteral("Contractor"));
    QCOMPARE(second.at(4).second, QStringLiteral("₹ 0.00")); // absent counts as 0
    QCOMPARE(second.last(), (QPair<QString, QString>{QStringLiteral("Remark"), QStringLiteral("ok")}));
    QVERIFY(PaymentRequestedView::rowButtons(v->rows().at(1)).isEmpty());
    // The Hold badge on the requested list only.
    QCOMPARE(v->findChildren<QWidget *>(QStringLiteral("holdBadge")).size(), 1);
    QCOMPARE(PaymentRequestedView::actionMessage(v->rows().at(0)), QStringLiteral("You are paying ₹ 0 to Shree Cement Traders"));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("payments-requested"));

    // The first screen is taken off before the second is opened, so they do not pile up; the
    // backend keeps its count, hence the wait for request 2 below.
    ui::Navigator::instance().pop();
    auto *approved = open<PaymentRequestedView>(PaymentRequestedArgs{.status = QStringLiteral("Approved")}, skylineTowerA());
    QVERIFY(b.waitFor(kRequestsOp, 2));
    QVERIFY(waitUntil([&] { return approved->loaded(); }));
    QCOMPARE(b.last(kRequestsOp).field("payment_status"), QStringLiteral("1"));
    QCOMPARE(approved->title(), QStringLiteral("SKYLINE HEIGHTS - APPROVED PAYMENTS"));
    // The reply is the same as before, so the row is still on hold; the badge is missing because
    // of the screen's status, not the data.
    QVERIFY(approved->findChildren<QWidget *>(QStringLiteral("holdBadge")).isEmpty());
    approved->openActions(0);
    auto *dialog = waitForTopLevel<PaymentActionDialog>();
    QVERIFY(dialog);
    // Payments that are already approved can be declined or held, so the APPROVE button seen on
    // the requested list is absent.
    QCOMPARE(dialog->buttonTexts(), (QStringList{"DECLINE", "HOLD"}));
    QVERIFY(dialog->press(QStringLiteral("close")));
    // Leaves time for a wrongly sent change to reach the backend before the count is checked; at
    // once, zero would prove little.
    QTest::qWait(50);
    QCOMPARE(b.count(kChangeOp), 0); // the close icon only closes
}

// Pairs each button with the status code sent to the server and the message shown on success. The
// codes are not in button order: DECLINE sends 2 and HOLD sends 3.
void TstPayments::statusChange_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("approve") << "APPROVE" << "1" << "Payment approved successfully.";
    QTest::newRow("hold") << "HOLD" << "3" << "Payment has been hold.";
    QTest::newRow("decline") << "DECLINE" << "2" << "Payment has been declined.";
}

void TstPayments::statusChange()
{
    QFETCH(QString, button);
    QFETCH(QString, code);
    QFETCH(QString, message);
    auto &b = m_h->backend();
    // The long vendor name is there to make the dialog's message wrap, which the checks on the
    // shown lines below depend on.
    b.on(kRequestsOp, requestsReply({paymentJson("701", "\"vender_name\":\"Shree Cement Traders and Building Material Suppliers Private Limited\",\"amount_request\":\"185000\"")}));
    Reply changed = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("done"));
    // The delay keeps the loading dialog open long enough to look at its text and spinner and to
    // press Escape before the answer closes it.
    changed.delayMs = 200;
    b.on(kChangeOp, changed);
    auto *v = open<PaymentRequestedView>(PaymentRequestedArgs{.status = QStringLiteral("Requested")}, skylineTowerA());
    QVERIFY(waitUntil([&] { return v->loaded(); }));
    // Setting the text starts the debounce timer. Cancelling it keeps "shr" in the field without a
    // fetch, so the second request can come from nothing but the CLOSE button.
    v->searchField()->setText(QStringLiteral("shr"));
    v->searchDebounce()->cancel(); // the text stays; no search of its own
    // A tap on the row opens the dialog.
    {
        // The row widgets are looked up in a scope of their own, since the refetch at the end may
        // replace them.
        auto rows = v->findChildren<ui::TapFrame *>(QStringLiteral("paymentRow"));
        QCOMPARE(rows.size(), 1);
        QTest::mouseClick(rows.first(), Qt::LeftButton, {}, QPoint(rows.first()->width() - 20, rows.first()->height() / 2));
    }
    auto *dialog = waitForTopLevel<PaymentActionDialog>();
    QVERIFY(dialog);
    // Amounts are grouped the Indian way, the last three digits and then pairs: 185000 becomes
    // 1,85,000.00.
    QCOMPARE(dialog->message(),
             QStringLiteral("You are paying ₹ 1,85,000.00 to Shree Cement Traders and Building Material Suppliers Private Limited"));
    QCOMPARE(dialog->buttonTexts(), (QStringList{"DECLINE", "HOLD", "APPROVE"}));
    // A message over several lines shows every one of them.
    QTest::qWait(20);
    auto *text = dialog->findChild<ui::AppText *>(QStringLiteral("actionMessage"));
    QVERIFY(text);
    // More than one line proves that the text wrapped, without which the height check would say
    // nothing about long messages.
    QVERIFY(text->shownLines().size() > 1);
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    // Joining the lines with blanks and folding repeated ones must give back the whole message, so
    // no word is lost or cut short at a line end.
    QCOMPARE(text->shownLines().join(QLatin1Char(' ')).simplified(), dialog->message());
    // One picture is enough, so it is taken in the approve row and not in the other two.
    if (code == QLatin1String("1")) {
        QTest::qWait(50);
        screenshot(dialog, QStringLiteral("payments-action-dialog"));
    }
    QVERIFY(dialog->press(button));
    // "Loading" with its spinner while the change is on its way; Escape leaves it.
    auto *busy = waitForTopLevel<PaymentLoadingDialog>();
    QVERIFY(busy);
    QVERIFY(showsText(busy, QStringLiteral("Loading")));
    QCOMPARE(busyIndicatorsShown(busy), 1);
    QTest::keyClick(busy, Qt::Key_Escape);
    // Checked while the answer is still held back: had Escape closed the dialog, the user could
    // act on the list during the change.
    QVERIFY(openTopLevel<PaymentLoadingDialog>());
    QVERIFY(b.waitFor(kChangeOp));
    const FakeBackend::Request r = b.last(kChangeOp);
    // The id and the code identify the change; the codes come from the table above, for instance 3
    // for HOLD.
    QCOMPARE(r.fields.keys().mid(0, 3), (QStringList{"user_id", "payment_vender_id", "payment_status"}));
    QCOMPARE(r.field("payment_vender_id"), QStringLiteral("701"));
    QCOMPARE(r.field("payment_status"), code);
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), message);
    QVERIFY(!ui::CustomLoading::isShowing(v));
    // The alert may appear slightly before the loading dialog has gone, so its closing is waited
    // for rather than expected at once.
    QVERIFY(waitUntil([] { return !openTopLevel<PaymentLoadingDialog>(); }));
    // CLOSE fetches again with the same status and the current search text.
    QVERIFY(alert->press(QStringLiteral("CLOSE")));
    // The first request was the screen's own fetch on opening, so the second is the one set off by
    // CLOSE.
    QVERIFY(b.waitFor(kRequestsOp, 2));
    QCOMPARE(b.last(kRequestsOp).field("search_data"), QStringLiteral("shr"));
}

void TstPayments::aRefusedChangeSaysSo()
{
    auto &b = m_h->backend();
    b.on(kRequestsOp, requestsReply({paymentJson("701", "\"vender_name\":\"A\",\"amount_request\":\"10\"")}));
    // The transport works here, but error code 1 in the answer means refusal; the server's own
    // message has to reach the alert in place of the success text.
    b.on(kChangeOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Payment already processed")));
    auto *v = open<PaymentRequestedView>(PaymentRequestedArgs{.status = QStringLiteral("Requested")}, skylineTowerA());
    QVERIFY(waitUntil([&] { return v->loaded(); }));
    // Calls the submit step directly, without the action dialog. The status code comes first and
    // the payment id second; both are strings, so the compiler would not notice a swap.
    v->submitApprovePayment(QStringLiteral("1"), QStringLiteral("701"));
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("Payment already processed"));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(v); }));
    QVERIFY(waitUntil([] { return !openTopLevel<PaymentLoadingDialog>(); })); // never left over the screen
    QVERIFY(alert->press(QStringLiteral("CLOSE")));
    // Gives a refetch the chance to show up, since CLOSE after a success does send one.
    QTest::qWait(50);
    QCOMPARE(b.count(kRequestsOp), 1); // a failure is not a success: no refetch
    // A transport failure: the loading dialog closes too, and the alert says what happened.
    Reply cut;
    cut.drop = true;
    b.on(kChangeOp, cut);
    // The same screen is used again, which also shows that a refusal leaves it able to send
    // another change.
    v->submitApprovePayment(QStringLiteral("3"), QStringLiteral("701"));
    alert = waitForAlert();
    QVERIFY(alert);
    // The wording of a transport error is not fixed, so the test asks for some text rather than a
    // certain one.
    QVERIFY(!alert->message().isEmpty());
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(v); }));
    QVERIFY(waitUntil([] { return !openTopLevel<PaymentLoadingDialog>(); }));
}

void TstPayments::sortByCompany()
{
    // Sorts a plain list first, with no screen, covering the cases where a careless comparison
    // goes wrong: a missing name, and small letters beside capitals.
    QList<PoWoPayment> rows(4);
    rows[0].vender_name = QStringLiteral("shree");
    rows[1].vender_name = QStringLiteral("Patil");
    rows[2].vender_name = std::nullopt;
    rows[3].vender_name = QStringLiteral("Anand");
    PaymentRequestedView::sortByCompany(rows);
    // Character-code order: a missing name first, capitals before small letters.
    QCOMPARE(namesOf(rows), (QStringList{"<none>", "Anand", "Patil", "shree"}));

    auto &b = m_h->backend();
    // The server's order is shree, Patil, no name. It differs from the sorted one in its first
    // entry, which lets the checks below tell the two apart.
    b.on(kRequestsOp, requestsReply({paymentJson("1", "\"vender_name\":\"shree\""), paymentJson("2", "\"vender_name\":\"Patil\""),
                                     paymentJson("3", "\"amount_request\":\"5\"")}));
    auto *v = open<PaymentRequestedView>(PaymentRequestedArgs{.status = QStringLiteral("Requested")}, skylineTowerA());
    QVERIFY(waitUntil([&] { return v->loaded(); }));
    v->selectFilterModal();
    auto *dialog = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("FILTER"));
    QCOMPARE(dialog->lines(), (QStringList{"Latest", "Company A-Z"}));
    // "Latest" is marked at first, meaning the order in which the server sent the rows.
    QCOMPARE(dialog->marks(), (QList<bool>{true, false}));
    QVERIFY(dialog->tapLine(1));
    QCOMPARE(v->sort(), PaymentRequestedView::Sort::CompanyAZ);
    // The choice reorders the rows at hand; the refetch that follows is waited for as request 2,
    // so the sort has sent none of its own.
    QCOMPARE(namesOf(v->rows()), (QStringList{"<none>", "Patil", "shree"}));
    // A fetch brings the server's order back; the mark stays.
    v->fetchProjectPaymentRequest();
    QVERIFY(b.waitFor(kRequestsOp, 2));
    QVERIFY(waitUntil([&] { return namesOf(v->rows()).first() == QLatin1String("shree"); }));
    QCOMPARE(v->sort(), PaymentRequestedView::Sort::CompanyAZ);
}

// The application root's route builds the screen with none of its fields and
// reads no argument: the requested payments of all projects.
void TstPayments::namedRouteShowsTheRequestsOfAllProjects()
{
    auto &b = m_h->backend();
    b.on(kRequestsOp, requestsReply({paymentJson("1", "\"vender_name\":\"Shree Cement Traders\"")}));
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_h->show(new QWidget);
    // Filled with a real project and tower, so a route that did read its argument would send 101
    // and 201 and fail the checks for empty fields.
    NotificationArgs skyline; // an argument changes nothing
    skyline.project_id = QStringLiteral("101");
    skyline.project_name = QStringLiteral("Skyline Heights");
    skyline.response.towar_id = QStringLiteral("201");
    // Counts the fetches expected so far. It is raised before each wait, so the second round waits
    // for request 2 and cannot be satisfied by the first one.
    int sent = 0;
    // The same checks run for a route without an argument and for one with a full argument.
    const QList<const NotificationArgs *> arguments{nullptr, &skyline};
    for (const NotificationArgs *args : arguments) {
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/paymentRequestedViewScreen"), args));
        auto *v = topScreen<PaymentRequestedView>();
        QVERIFY(v);
        QVERIFY(b.waitFor(kRequestsOp, ++sent));
        const FakeBackend::Request r = b.last(kRequestsOp);
        QCOMPARE(r.field("user_id"), QStringLiteral("9876543210"));
        // An empty project and an empty tower are what ask for all projects; the title then says
        // ALL PROJECT.
        QCOMPARE(r.field("project_id"), QString());
        QCOMPARE(r.field("towar_id"), QString());
        QCOMPARE(r.field("payment_status"), QStringLiteral("0"));
        QVERIFY(waitUntil([&] { return v->loaded(); }));
        QCOMPARE(v->title(), QStringLiteral("ALL PROJECT - REQUESTED PAYMENTS"));
        QCOMPARE(v->rows().size(), 1);
        // Without this pop the next round could find the old screen on top and check that one.
        ui::Navigator::instance().pop();
    }
}

// A document is a PDF when its name ends in .pdf in either case, and its title is then the file
// name with each small-letter ".pdf" taken out: plan.pdf.v2.pdf gives plan.v2, while a.PDF keeps
// its ending. Other files get the fixed title "Requested Document". Invoices always keep the whole
// file name as title, whatever their kind.
void TstPayments::documentsOpenByTheirKind_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<bool>("documentPdf");
    QTest::addColumn<QString>("documentTitle");
    QTest::addColumn<bool>("invoicePdf");
    QTest::newRow("a.pdf") << "http://127.0.0.1/d/a.pdf" << "a.pdf" << true << "a" << true;
    QTest::newRow("a.PDF") << "http://127.0.0.1/d/a.PDF" << "a.PDF" << true << "a.PDF" << true;
    QTest::newRow("every .pdf goes") << "http://127.0.0.1/d/plan.pdf.v2.pdf" << "b.pdf" << true << "plan.v2" << true;
    QTest::newRow("a.pdf.jpg") << "http://127.0.0.1/d/a.pdf.jpg" << "a.pdf.jpg" << false << "Requested Document" << false;
    QTest::newRow("full URL X.PDF") << "http://127.0.0.1/media/backend/images/X.PDF" << "X.PDF" << true << "X.PDF" << true;
}

void TstPayments::documentsOpenByTheirKind()
{
    QFETCH(QString, document);
    QFETCH(QString, invoice);
    QFETCH(bool, documentPdf);
    QFETCH(QString, documentTitle);
    QFETCH(bool, invoicePdf);
    auto &b = m_h->backend();
    // Written out instead of using paymentJson, which already sets an empty document_img; the row
    // would otherwise contain that member twice.
    b.on(kRequestsOp, requestsReply({"{\"payment_vender_id\":\"1\",\"hold_status\":\"0\",\"document_img\":\"" + document.toUtf8()
                                     + "\",\"po_invoice_image\":\"" + invoice.toUtf8() + "\"}"}));
    auto *v = open<PaymentRequestedView>(PaymentRequestedArgs{.status = QStringLiteral("Requested")}, skylineTowerA());
    QVERIFY(waitUntil([&] { return v->loaded(); }));
    QVERIFY(clickButton(v, QStringLiteral("VIEW DOC")));
    QCOMPARE(m_docs.size(), 1);
    QCOMPARE(m_docs.first().kind == ui::DocumentKind::Pdf, documentPdf);
    QCOMPARE(m_docs.first().title, documentTitle);
    // document_img is a full address and is opened as it stands; the invoice below is a bare file
    // name that gets the server's invoice folder in front.
    QCOMPARE(m_docs.first().address, QUrl(document));
    // The opened document covers the list. It has to go before VIEW INVOICE can be clicked, and
    // the wait makes sure the list is on top again.
    ui::Navigator::instance().popPage(ui::Navigator::instance().current());
    QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == v; }));
    QVERIFY(clickButton(v, QStringLiteral("VIEW INVOICE")));
    QCOMPARE(m_docs.size(), 2);
    QCOMPARE(m_docs.at(1).kind == ui::DocumentKind::Pdf, invoicePdf);
    QCOMPARE(m_docs.at(1).title, invoice);
    QVERIFY(m_docs.at(1).address.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/invoice/") + invoice));
}

void TstPayments::firstFetchFailureOffersRetryAndStaleSearchIsDropped()
{
    auto &b = m_h->backend();
    // The very first fetch fails, when there are no earlier rows to fall back on, so the panel
    // with Retry is shown.
    b.on(kRequestsOp, Reply{500, "down", "text/plain"});
    auto *v = open<PaymentRequestedView>(PaymentRequestedArgs{.status = QStringLiteral("Requested")}, skylineTowerA());
    QVERIFY(waitUntil([&] { return v->failureShown(); }));
    QVERIFY(!v->loaded());
    // The reply is worked out from the request's own search text. Replies queued in order would go
    // to the wrong search if the two requests overtook each other.
    b.on(kRequestsOp, [](const FakeBackend::Request &r) {
        // Held back for 700 ms, while the answer to any other text comes at once. "Slow" in the
        // rows would thus mean that an outdated answer was taken.
        if (r.field("search_data") == QLatin1String("abc"))
            return requestsReply({paymentJson("1", "\"vender_name\":\"Slow\"")}, 700);
        return requestsReply({paymentJson("2", "\"vender_name\":\"Fast\"")});
    });
    QVERIFY(clickButton(v, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return v->loaded() && !v->failureShown(); }));
    // Two searches: the older, slower answer arrives last and is dropped.
    // Each is answered by its own text, whatever order the two reach the server in.
    v->searchField()->setText(QStringLiteral("abc"));
    // Sends the pending search now instead of waiting for the timer. Without it, typing "abcd"
    // soon after would replace "abc", and a single request would go out.
    v->searchDebounce()->flush();
    QVERIFY(b.waitFor(kRequestsOp, 3));
    v->searchField()->setText(QStringLiteral("abcd"));
    v->searchDebounce()->flush();
    QVERIFY(b.waitFor(kRequestsOp, 4));
    QStringList searched;
    // The first two requests, the failed one and the retry, are skipped.
    for (const auto &req : b.requestsFor(kRequestsOp).mid(2))
        searched << req.field(QStringLiteral("search_data"));
    // Sorted because the requests may arrive in either order; what counts is that both texts were
    // sent.
    searched.sort();
    QCOMPARE(searched, (QStringList{QStringLiteral("abc"), QStringLiteral("abcd")}));
    const QStringList newest{QStringLiteral("Fast")};
    // The newer answer must be in before the wait for quiet, after which the same check shows that
    // the late one changed nothing.
    QVERIFY(waitUntil([&] { return namesOf(v->rows()) == newest; }));
    QVERIFY(waitUntilSettled()); // the older answer is in and handled as well
    QCOMPARE(namesOf(v->rows()), newest);
    // Two characters search nothing.
    v->searchField()->setText(QStringLiteral("ab"));
    v->searchDebounce()->flush();
    QVERIFY(waitUntilSettled());
    // 4 is made up of the failure, the retry and two searches; the text "ab" has added none.
    QCOMPARE(b.count(kRequestsOp), 4);
}

void TstPayments::dueListFieldsRowsAndSearch()
{
    auto &b = m_h->backend();
    // The first vendor has all its values, the second an empty amount and no id or invoice counts.
    // The total of 9 differs on purpose from the amount passed in, so the test can tell which one
    // is displayed.
    b.on(kDueOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                       "\"vendor_due_list\":[{\"vender_name\":\"Shree Cement Traders\",\"vender_id\":\"501\",\"grade_name\":\"Cement\","
                                       "\"dueamount\":\"485000.00\",\"pending_invoice\":\"3\",\"totalInvCount\":\"7\"},"
                                       "{\"vender_name\":\"Patil Steel\",\"dueamount\":\"\"}],\"total_due\":\"9\""));
    auto *v = open<PaymentDueList>(PaymentDueArgs{.kind = QStringLiteral("PaymentOverDue"), .amount = QStringLiteral("385000.00"), .paymentType = QStringLiteral("1")}, skylineTowerA());
    QVERIFY(v);
    QVERIFY(b.waitFor(kDueOp));
    QVERIFY(waitUntil([&] { return v->allVendors().size() == 2 && !ui::CustomLoading::isShowing(v); }));
    const FakeBackend::Request r = b.last(kDueOp);
    QCOMPARE(r.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "payment_type"}));
    QCOMPARE(r.field("payment_type"), QStringLiteral("1"));
    QCOMPARE(v->title(), QStringLiteral("SKYLINE HEIGHTS - PAYMENTS OVERDUE"));
    // The total comes from the screen's argument, 385000.00, and not from total_due in the answer.
    QCOMPARE(v->totalText(), QStringLiteral("Payment Overdue   : ₹ 3,85,000.00"));
    QCOMPARE(PaymentDueList::amountDueText(v->allVendors().at(0)), QStringLiteral("₹ 4,85,000.00"));
    // An empty amount gives "₹ 0", the same form as in the payment requests.
    QCOMPARE(PaymentDueList::amountDueText(v->allVendors().at(1)), QStringLiteral("₹ 0"));
    QCOMPARE(PaymentDueList::pendingInvoiceText(v->allVendors().at(0)), QStringLiteral("Pending Invoice : 3 / 7"));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("payments-overdue"));
    // The search works on the client, in capitals too.
    v->searchField()->setText(QStringLiteral("CEMENT"));
    QCOMPARE(v->shownVendors().size(), 1);
    QCOMPARE(v->shownVendors().first().vender_id, std::optional<QString>(QStringLiteral("501")));
    v->searchField()->clear();
    QCOMPARE(v->shownVendors().size(), 2);
    // Still the one fetch from opening: neither typing nor clearing has asked the server.
    QCOMPARE(b.count(kDueOp), 1);
    // The record writes its list back as vender_due_list.
    auto parsed = getPaymentDueListFromJson("{\"Response\":{\"error_code\":\"0\",\"vendor_due_list\":[{\"vender_name\":\"A\"}]}}");
    QVERIFY(parsed);
    // Members without a value are written as null rather than left out, as msg and vender_id show.
    QVERIFY(parsed->Response->toJson().startsWith("{\"error_code\":\"0\",\"msg\":null,\"vender_due_list\":[{\"vender_name\":\"A\",\"vender_id\":null"));
    // A total that is not a number shows ₹ 0.00.
    ui::Navigator::instance().pop();
    // The amount arrives as text, so the word "null" is possible here and must not end up in the
    // total.
    auto *due = open<PaymentDueList>(PaymentDueArgs{.kind = QStringLiteral("PaymentDue"), .amount = QStringLiteral("null"), .paymentType = QStringLiteral("0")}, skylineTowerA());
    QCOMPARE(due->title(), QStringLiteral("SKYLINE HEIGHTS - PAYMENTS DUE"));
    QCOMPARE(due->totalText(), QStringLiteral("Payment Due   : ₹ 0.00"));
}

void TstPayments::dueListFailureClosesLoading()
{
    auto &b = m_h->backend();
    Reply cut;
    cut.drop = true;
    b.on(kDueOp, cut);
    auto *v = open<PaymentDueList>(PaymentDueArgs{.kind = QStringLiteral("PaymentDue"), .amount = QStringLiteral("10"), .paymentType = QStringLiteral("0")}, skylineTowerA());
    // Waiting for the request first makes sure the fetch has begun; before that, a missing loading
    // dialog would mean nothing.
    QVERIFY(b.waitFor(kDueOp));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(v); }));
    QVERIFY(showsText(v, QStringLiteral("No Record Found")));
}

void TstPayments::trackingTabsAndView()
{
    auto &b = m_h->backend();
    // Answers by tab: status 1, the work orders, always fails, and any other status gets two
    // employees, the second with no id and no counts.
    b.on(kTrackOp, [](const FakeBackend::Request &r) {
        if (r.field("track_status") == QLatin1String("1"))
            return Reply{500, "down", "text/plain"};
        return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                     "\"track_list\":[{\"trans_emp_name\":\"Meera Joshi\",\"trans_emp_id\":\"12\",\"total_count\":\"9\",\"pending_count\":\"3\"},"
                                     "{\"trans_emp_name\":\"Rohit\"}]");
    });
    ProjectContext ctx = skylineTowerA();
    auto *v = open<TrackAccountManagement>(TrackAccountsArgs{}, ctx);
    QVERIFY(v);
    QVERIFY(b.waitFor(kTrackOp));
    QVERIFY(waitUntil([&] { return v->rows().size() == 2 && !ui::CustomLoading::isShowing(v); }));
    QCOMPARE(v->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    const FakeBackend::Request r = b.last(kTrackOp);
    QCOMPARE(r.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "track_status"}));
    QCOMPARE(r.field("track_status"), QStringLiteral("0"));
    // Pending over total, from the counts 3 and 9 of the first row.
    QVERIFY(showsText(v, QStringLiteral("3 / 9")));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("payments-tracking"));
    // View: the PO list of that employee, every status.
    v->view(0);
    // The purchase order tab is active, so View goes to the purchase order route and not to the
    // one for work orders.
    QCOMPARE(m_routeNames, QStringList{QStringLiteral("/poRequestedViewScreen")});
    QCOMPARE(m_routes.first().response.assign_to_id, QStringLiteral("12"));
    // The optional must hold an empty text, which is different from not being set at all.
    QCOMPARE(m_routes.first().response.flag_redirect, std::optional<QString>(QString()));
    QCOMPARE(m_routes.first().response.towar_id, QStringLiteral("201"));
    QCOMPARE(m_routes.first().towar_name, QStringLiteral("Tower A"));
    ui::Navigator::instance().pop();
    v->view(1); // no employee id: an empty assign_to_id
    // Position 1 is the second visit. The missing id arrives as an empty text, with no crash and
    // no id left from the row viewed before.
    QCOMPARE(m_routes.at(1).response.assign_to_id, QString());
    ui::Navigator::instance().pop();
    // The tab already chosen fetches again.
    QVERIFY(clickButton(v, QStringLiteral("PO ASSIGN")));
    QVERIFY(b.waitFor(kTrackOp, 2));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(v); }));
    // WO ASSIGN fails: the failure with Retry, never the PO rows under the WO tab.
    QVERIFY(clickButton(v, QStringLiteral("WO ASSIGN")));
    QVERIFY(b.waitFor(kTrackOp, 3));
    QCOMPARE(b.last(kTrackOp).field("track_status"), QStringLiteral("1"));
    QVERIFY(waitUntil([&] { return v->failureShown(); }));
    // The tab has changed although its fetch failed; the panel therefore belongs to WO ASSIGN, and
    // Retry is offered there.
    QVERIFY(!v->poTab());
    QVERIFY(!ui::CustomLoading::isShowing(v));
    QVERIFY(findButton(v, QStringLiteral("Retry")));
    // An empty tower name: the project name and two blanks.
    ui::Navigator::instance().pop();
    // Changes the local copy only, so other tests still get their tower from skylineTowerA.
    ctx.towerName.clear();
    auto *whole = open<TrackAccountManagement>(TrackAccountsArgs{}, ctx);
    // The dash disappears with the tower name, but the two blanks around it stay, so the
    // comparison needs both.
    QCOMPARE(whole->title(), QStringLiteral("SKYLINE HEIGHTS  "));
}

void TstPayments::orderPreview()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-po-structure-by-order"), Reply{500, "down", "text/plain"});
    // The user type comes from the preferences and is sent with the request, so it has to be
    // stored before the screen opens.
    Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
    auto *v = open<PoPreviewHtml>(PoPreviewArgs{.orderId = QStringLiteral("9006"), .poNo = QStringLiteral("PO/SH/2024/019")}, skylineTowerA());
    QVERIFY(v);
    QCOMPARE(v->title(), QStringLiteral("SKYLINE HEIGHTS - PO/SH/2024/019"));
    QVERIFY(b.waitFor(QStringLiteral("ws-po-structure-by-order")));
    const FakeBackend::Request r = b.last(QStringLiteral("ws-po-structure-by-order"));
    // Seven names in their exact order, spelled as the server takes them; a corrected spelling
    // would be a different field.
    QCOMPARE(r.fields.keys().mid(0, 7), (QStringList{"user_id", "order_id", "project_id", "towar_id", "user_type", "mask_flag", "fluter"}));
    QCOMPARE(r.field("mask_flag"), QStringLiteral("1"));
    QCOMPARE(r.field("user_type"), QStringLiteral("2"));
    // A failed fetch offers Retry; the retry shows the answer's file.
    QVERIFY(waitUntil([&] { return v->failureShown(); }));
    // Replaces the error reply before Retry is pressed; the second fetch then succeeds, and the
    // viewer is created from filePath in the answer.
    b.on(QStringLiteral("ws-po-structure-by-order"),
         FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                               "\"po_pdf\":\"x\",\"po_file_name\":\"x\",\"budget_not_set_msg\":\"\",\"budget_over_buget\":\"\",\"price_structure\":[],"
                               "\"signature_upload\":\"1\",\"po_structure\":{\"content\":\"\"},\"filePath\":\"http://127.0.0.1:1/tmp-po.pdf\","
                               "\"fileName\":\"tmp-po.pdf\""));
    QVERIFY(clickButton(v, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return v->viewer() != nullptr; }));
    QCOMPARE(v->documentUrl(), QStringLiteral("http://127.0.0.1:1/tmp-po.pdf"));
    // The address is checked on the screen and on the viewer, to see that it is handed on
    // unchanged.
    QCOMPARE(v->viewer()->url(), QStringLiteral("http://127.0.0.1:1/tmp-po.pdf"));
    // Leaves time for a delete request to go out before the count is taken.
    QTest::qWait(100);
    QCOMPARE(b.count(QStringLiteral("ws-delet-temp-file")), 0); // the server's file is left alone
}

void TstPayments::orderPreviewOfSparseAnswers_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("shown"); // the PDF, else the failure panel
    // Starts with a comma because it is appended to members that do not end in one. Each row has
    // the file, so a refusal is never due to a missing address.
    const QByteArray file = ",\"filePath\":\"http://127.0.0.1:1/tmp-po.pdf\",\"fileName\":\"tmp-po.pdf\"";
    QTest::newRow("within budget: null warnings") << QByteArray("\"po_pdf\":\"po.pdf\",\"po_file_name\":\"po.pdf\",\"budget_not_set_msg\":null,"
                                                              "\"budget_over_buget\":null,\"price_structure\":[],\"signature_upload\":\"1\","
                                                              "\"po_structure\":{\"content\":\"\"}") + file << true;
    // Here a null price-file name, signature and content are mixed with warnings that are absent
    // altogether, so both ways of having no value are covered.
    QTest::newRow("no warnings, no signature, null content")
        << QByteArray("\"po_pdf\":\"po.pdf\",\"po_file_name\":null,\"price_structure\":[],\"signature_upload\":null,"
                      "\"po_structure\":{\"content\":null}") + file << true;
    // An empty po_structure object is enough to count as present, so the missing price_structure
    // alone causes the refusal here; the next row turns that around.
    QTest::newRow("no price changes") << QByteArray("\"po_pdf\":\"po.pdf\",\"po_file_name\":\"po.pdf\",\"po_structure\":{}") + file << false;
    QTest::newRow("no order structure") << QByteArray("\"po_pdf\":\"po.pdf\",\"po_file_name\":\"po.pdf\",\"price_structure\":[]") + file << false;
}

// Valid answers with the texts the server leaves null or out are read; only
// one without its price changes or its order structure is refused.
void TstPayments::orderPreviewOfSparseAnswers()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, shown);
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-po-structure-by-order"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), members));
    Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
    auto *v = open<PoPreviewHtml>(PoPreviewArgs{.orderId = QStringLiteral("9006"), .poNo = QStringLiteral("PO/SH/2024/019")}, skylineTowerA());
    QVERIFY(v);
    // Either outcome ends the wait, so a wrong one fails at the comparison below instead of
    // running into the time limit.
    QVERIFY(waitUntil([&] { return v->viewer() != nullptr || v->failureShown(); }));
    QCOMPARE(v->viewer() != nullptr, shown);
    // In the refused rows there is no viewer, and asking for its address would go through a null
    // pointer.
    if (shown)
        QCOMPARE(v->viewer()->url(), QStringLiteral("http://127.0.0.1:1/tmp-po.pdf"));
}

ORVANE_TEST_MAIN(TstPayments)
#include "tst_payments.moc"
