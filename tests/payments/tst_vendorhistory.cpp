// A vendor's payment history and what it opens: the request field by field,
// the status and grade filters with the search, the rows of each credit type,
// stale answers for an earlier till date, Retry after a failed first fetch,
// the payments handed to the paid list, the invoices and the challans of an
// order (fields, thumbnails and viewers, failures).

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/payments/ChalanScreen.h"
#include "ui/CustomLoading.h"
#include "ui/BusyAnimation.h"
#include "modules/payments/InvoiceList.h"
#include "modules/payments/PaymentCompanyList.h"
#include "modules/payments/Payments.h"
#include "modules/payments/PoInvoiceTotalPaidList.h"
#include "modules/payments/VendorHistoryRules.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"

#include <QLineEdit>
#include <QTest>

using namespace orvane;
using namespace orvane::payments;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// The fields a screen sent, without the device fields every form post ends with.
QStringList ownFields(const FakeBackend::Request &r)
{
    // The keys are compared below in the order they were sent, so the field order of a post is
    // checked along with the names.
    QStringList keys = r.fields.keys();
    // The size test keeps size - 2 from going below zero on a post with fewer than two fields. The
    // pair is cut just when it closes the list in this order; anywhere else it stays in and makes
    // the comparison fail.
    if (keys.size() >= 2 && keys.at(keys.size() - 2) == QLatin1String("device_details") && keys.last() == QLatin1String("device_type"))
        keys.resize(keys.size() - 2);
    return keys;
}

// These names join the two sides of a case: a reply is set for one, and the request the screen
// sent is looked up under the same one. Their spelling is that of the wire.
const QString kHistoryOp = QStringLiteral("ws-vender-payment-history-optimize");
const QString kInvoiceOp = QStringLiteral("ws-vender-po-invoice-list");
const QString kViewChallanOp = QStringLiteral("ws-get-po-challan");

// One row: po_no, credit type, status, due type, paid, grade ids, order type text.
QByteArray historyRow(const char *po, const char *credit, const char *status, const char *due, const char *paid, const QStringList &grades,
                      const char *types)
{
    // With no grades this stays an empty array, not a missing member, because a row without
    // order_type makes the whole answer unreadable. For {"185", "187"} it becomes
    // [{"grade_id":"185","grade_name":"G185"},{"grade_id":"187","grade_name":"G187"}].
    QByteArray orderType = "[";
    for (int i = 0; i < grades.size(); ++i)
        orderType += QByteArray(i ? "," : "") + "{\"grade_id\":\"" + grades.at(i).toUtf8() + "\",\"grade_name\":\"G" + grades.at(i).toUtf8() + "\"}";
    orderType += "]";
    // The arguments are joined into the JSON unescaped, so they must hold no quote or backslash.
    // The rows share one project name, which the search case "skyline" relies on, and po serves as
    // the order id too. pending_invoice is a bare number while totalInv is a string, and
    // recordRules checks that the number is written back as one.
    return QByteArray("{\"key\":\"2026-11-10T09:30:00\",\"po_no\":\"") + po + "\",\"credit_type\":\"" + credit + "\",\"status\":\"" + status
           + "\",\"due_type\":\"" + due + "\",\"is_paid\":\"" + paid + "\",\"order_type\":" + orderType + ",\"order_type_comma\":\"" + types
           + "\",\"amount\":\"1000\",\"order_id\":\"" + po + "\",\"project_name\":\"SKYLINE HEIGHTS\",\"is_star_marked\":\"0\","
           + "\"invoice_pdf_arr\":[],\"invoice_list_arr\":[],\"pending_invoice\":1,\"totalInv\":\"3\"}";
}

// The cases count on this order: row 1 is a payment and is used as such by openRow(1) and by the
// written record, and the expected lists name the rows from top to bottom. A new row changes the
// expected lists in filters_data as well.
QList<QByteArray> sixRows()
{
    return {historyRow("PO/41", "0", "0", "1", "0", {"185"}, "CEMENT"),            // open, overdue, unpaid
            historyRow("TXN-1", "1", "0", "0", "1", {"185"}, "CEMENT"),            // payment
            historyRow("PO/38", "0", "1", "0", "1", {"185", "187"}, "CEMENT, STEEL"), // closed, paid
            historyRow("PO/35", "2", "0", "0", "0", {"187"}, "STEEL"),             // third form: open, due, unpaid
            historyRow("TXN-2", "1", "0", "0", "1", {}, ""),                       // payment
            historyRow("PO/30", "3", "1", "1", "1", {"187"}, "STEEL")};            // other credit type
}

// Builds a whole answer around the rows. Of the totals just the paid one can be set, so that a
// case can tell two answers apart. The overdue total is deliberately no number, to show what the
// screen makes of it. delayMs holds the answer back, for the cases about late answers and waiting.
Reply historyReply(const QList<QByteArray> &rows, const QByteArray &paid = "185000.00", int delayMs = 0)
{
    // No rows gives "[]", which is a readable answer, unlike one with payment_history left out.
    QByteArray list = "[";
    for (int i = 0; i < rows.size(); ++i)
        list += (i ? "," : "") + rows.at(i);
    list += "]";
    Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                    "\"search_data\":[{\"grade_name\":\"CEMENT\",\"grade_id\":\"185\"},{\"grade_name\":\"STEEL BARS\",\"grade_id\":\"187\"}],"
                                    "\"vender_grade\":[{\"grade_price\":\"385\",\"grade_type_name\":\"OPC 53 Grade\"}],\"payment_history\":"
                                        + list + ",\"total_invoice\":\"549000.00\",\"total_payment\":\"" + paid
                                        + "\",\"total_balance\":\"364000.00\",\"total_overdue\":\"oops\"");
    r.delayMs = delayMs;
    return r;
}

// A row without a number is listed as an empty string, so it still shows up as a difference in a
// comparison.
QStringList numbersOf(const QList<history::PaymentHistory> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.po_no.value_or(QString());
    return out;
}

// Parses the same body the screen receives, so the rules and the screen are tested on equal rows.
// An unreadable body gives an empty list, which the size check in filters() catches.
QList<history::PaymentHistory> parsedRows(const QList<QByteArray> &rows)
{
    const Reply r = historyReply(rows);
    auto parsed = history::getPaymentDetailsByVendorFromJson(r.body);
    return parsed ? parsed->Response->payment_history : QList<history::PaymentHistory>{};
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot named with _data
// supplies the rows for its namesake. The cases share one harness and one list of opened
// documents; cleanup() empties both after a case, so no case may count on what another left
// behind.
class TstVendorHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void filters_data();
    void filters();
    void recordRules();
    void historyRequestAndRows();
    void laterChoiceDecidesAndSurvivesANewAnswer();
    void anEarlierTillDateAnsweredLateIsDropped();
    void aFailedFirstFetchOffersRetry();
    void totalPaidHandsTheShownPayments();
    void pdfTests_data();
    void pdfTests();
    void invoicesOfAnOrder();
    void challansOfAnOrder();

private:
    // Kept out of the slots section, since Qt Test would run a slot without parameters as a case
    // of its own.
    PaymentCompanyList *openHistory();
    std::unique_ptr<ScreenHarness> m_h;
    // Filled by the observer set in initTestCase(). The cases count its entries from zero, so it
    // must be empty when one starts.
    QList<ui::DocumentOpener::Opened> m_docs;
};

// Runs once, before the first case. The registry is emptied before the module registers its
// screens, so openHistory() can get a screen from this registration alone.
void TstVendorHistory::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 900));
    ui::ScreenRegistry::instance().clear();
    payments::registerModule();
    // The observer captures this and stays set for the whole run; what it reports is how the cases
    // know the kind, the address and the title of an opened document.
    ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_docs << o; });
}

// Runs after each case and after each data row of filters() and pdfTests(). The dialogs are closed
// first, while the pages they were opened from still exist.
void TstVendorHistory::cleanup()
{
    closeAllDialogs();
    m_h->reset();
    m_docs.clear();
}

// Puts the history of vendor 501 on top of the navigator and returns when it is visible, not when
// it is loaded. The caller must set the reply for kHistoryOp before the call and wait for loaded()
// before it looks at rows.
PaymentCompanyList *TstVendorHistory::openHistory()
{
    // Set before the screen is made, because the first fetch starts with opening it; the user type
    // "2" is found again in the request.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
    // A blank page goes beneath when the navigator is empty, so that the history is pushed on top
    // of something, as in a real flow.
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget);
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    // Made through the registry from its arguments, so the module's registration is tested along
    // with the screen.
    QWidget *w = ui::ScreenRegistry::instance().create(
        VendorHistoryArgs{.venderId = QStringLiteral("501"), .venderName = QStringLiteral("Shree Cement Traders")}, ctx);
    ui::Navigator::instance().push(w);
    auto *page = qobject_cast<PaymentCompanyList *>(w);
    waitUntil([&] { return page->isVisible(); });
    return page;
}

// The rows show how the fields combine. TXN-1 and TXN-2 are marked paid, but as payments (credit
// type 1) they appear under no status except All. PO/38 has due type 0 and is still not Due, being
// closed and paid, while PO/30 is closed and paid and still Overdue.
void TstVendorHistory::filters_data()
{
    QTest::addColumn<QString>("status");  // empty: the grade decides
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("All") << "All" << "" << "" << QStringList{"PO/41", "TXN-1", "PO/38", "PO/35", "TXN-2", "PO/30"};
    QTest::newRow("Open") << "Open" << "" << "" << QStringList{"PO/41", "PO/35"};
    QTest::newRow("Closed") << "Closed" << "" << "" << QStringList{"PO/38", "PO/30"};
    QTest::newRow("Due") << "Due" << "" << "" << QStringList{"PO/35"};
    QTest::newRow("Overdue") << "Overdue" << "" << "" << QStringList{"PO/41", "PO/30"};
    QTest::newRow("Paid") << "Paid" << "" << "" << QStringList{"PO/38", "PO/30"};
    QTest::newRow("Unpaid") << "Unpaid" << "" << "" << QStringList{"PO/41", "PO/35"};
    QTest::newRow("Paid + search on the type") << "Paid" << "" << "steel" << QStringList{"PO/38", "PO/30"};
    QTest::newRow("Paid + search on the number") << "Paid" << "" << "po/3" << QStringList{"PO/38", "PO/30"};
    QTest::newRow("Open + search") << "Open" << "" << "CEM" << QStringList{"PO/41"};
    QTest::newRow("All Grades") << "" << "0" << "" << QStringList{"PO/41", "TXN-1", "PO/38", "PO/35", "TXN-2", "PO/30"};
    // TXN-1 carries grade 185 too and is left out, since a payment does not count for a grade.
    QTest::newRow("Cement: orders only") << "" << "185" << "" << QStringList{"PO/41", "PO/38"};
    // PO/35 has credit type 2 and is kept. PO/30 has the same grade but credit type 3, so it is
    // left out here, although the status filters do show it.
    QTest::newRow("Steel: the third form too") << "" << "187" << "" << QStringList{"PO/38", "PO/35"};
    QTest::newRow("Steel + search") << "" << "187" << "35" << QStringList{"PO/35"};
    // All six rows have SKYLINE HEIGHTS as their project, so an empty result proves that the
    // project name is not searched. The cases "steel" and "CEM" show that letter case does not
    // matter.
    QTest::newRow("search misses the project") << "All" << "" << "skyline" << QStringList{};
}

// Checks each data row twice, first on the plain rule functions and then through the dialogs and
// the search field. If the first half passes and the second fails, the screen applies the rules
// differently.
void TstVendorHistory::filters()
{
    QFETCH(QString, status);
    QFETCH(QString, grade);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    const QList<history::PaymentHistory> all = parsedRows(sixRows());
    // Without this check, rows that failed to parse would let the case that expects an empty list
    // pass.
    QCOMPARE(all.size(), 6);
    // An empty status column means the grade decides; the two are alternatives and are not applied
    // together.
    const auto base = status.isEmpty() ? rowsForGrade(all, grade) : rowsForStatus(all, status);
    QCOMPARE(numbersOf(searchHistory(base, search)), shown);

    // The same through the screen's dialogs and search field.
    m_h->backend().on(kHistoryOp, historyReply(sixRows()));
    PaymentCompanyList *page = openHistory();
    QVERIFY(waitUntil([&] { return page->loaded(); }));
    ui::ChoiceDialog *d = status.isEmpty() ? page->openGradeDialog() : page->openStatusDialog();
    const int line = status.isEmpty() ? (grade == QLatin1String("0") ? 0 : grade == QLatin1String("185") ? 1 : 2)
                                      : int(historyStatusOptions().indexOf(status));
    // The tap must succeed, otherwise the list would stay on its default and the cases for All
    // would pass without any choice.
    QVERIFY(d->tapLine(line));
    QTest::keyClicks(page->searchField(), search);
    QCOMPARE(numbersOf(page->shownRows()), shown);
}

void TstVendorHistory::recordRules()
{
    // The rest of the text is lowered as well as the first letter being raised, so words after the
    // first lose their capital.
    QCOMPARE(capitalizeFirst(QStringLiteral("All Grades")), QStringLiteral("All grades"));
    QCOMPARE(capitalizeFirst(QStringLiteral("STEEL BARS")), QStringLiteral("Steel bars"));
    QCOMPARE(rupeesText(QStringLiteral("oops")), QStringLiteral("₹ 0.00"));
    // A row without its date, or without order_type, makes the answer unreadable.
    QVERIFY(!history::getPaymentDetailsByVendorFromJson(
        "{\"Response\":{\"search_data\":[],\"vender_grade\":[],\"payment_history\":[{\"order_type\":[],\"invoice_pdf_arr\":[],\"invoice_list_arr\":[]}]}}"));
    // Leaving out payment_history altogether is unreadable too; a vendor without payments has to
    // send an empty array.
    QVERIFY(!history::getPaymentDetailsByVendorFromJson("{\"Response\":{\"search_data\":[],\"vender_grade\":[]}}"));
    auto ok = history::getPaymentDetailsByVendorFromJson(historyReply(sixRows()).body);
    QVERIFY(ok);
    const QByteArray written = toJsonText(ok->Response->payment_history.at(1));
    // The record is written in its own member order and not in that of the answer: is_star_marked
    // arrives near the end of the row and is written first.
    QVERIFY(written.startsWith("{\"is_star_marked\":\"0\",\"key\":\"2026-11-10T09:30:00"));
    // The value must stay a bare number; written as a string it would have quotes after the colon.
    QVERIFY(written.contains("\"pending_invoice\":1"));
}

void TstVendorHistory::historyRequestAndRows()
{
    auto &b = m_h->backend();
    b.on(kHistoryOp, historyReply(sixRows()));
    PaymentCompanyList *page = openHistory();
    // Works because openHistory() does not wait for the answer: until it comes, the four totals
    // stand at zero.
    QCOMPARE(page->totalsShown(), (QStringList{"₹ 0.00", "₹ 0.00", "₹ 0.00", "₹ 0.00"}));
    QVERIFY(waitUntil([&] { return page->loaded(); }));
    const auto req = b.last(kHistoryOp);
    // This compares the order as well as the names, with the trailing device fields cut off by
    // ownFields().
    QCOMPARE(ownFields(req), (QStringList{"user_id", "project_id", "towar_id", "vender_id", "till_date", "user_type"}));
    // Nothing was picked yet, so the date sent is today's, in the wire format.
    QCOMPARE(req.field("till_date"), englishDate(QDate::currentDate(), QString::fromLatin1(kWireDate)));
    QCOMPARE(req.field("vender_id"), QStringLiteral("501"));
    QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
    QCOMPARE(req.field("user_type"), QStringLiteral("2"));
    // The title is the project name of the context in capitals, whereas the row further down shows
    // the name from the answer with one capital.
    QCOMPARE(page->title(), QStringLiteral("SKYLINE HEIGHTS"));
    QCOMPARE(page->gradeLineText(), QStringLiteral("All grades"));
    // A total that is no number shows zero.
    QCOMPARE(page->totalsShown(), (QStringList{"₹ 5,49,000.00", "₹ 1,85,000.00", "₹ 3,64,000.00", "₹ 0.00"}));
    QVERIFY(showsText(page, QStringLiteral("Transaction No.")));
    // Joined from two fields of the row, pending_invoice (1) and totalInv ("3").
    QVERIFY(showsText(page, QStringLiteral("Pending Invoice : 1 / 3")));
    QVERIFY(showsText(page, QStringLiteral("Skyline heights")));
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("payments-vendor-history"));
    ui::ChoiceDialog *statuses = page->openStatusDialog();
    QTest::qWait(50);
    screenshot(statuses, QStringLiteral("payments-vendor-history-status"));
    closeAllDialogs();
    // A picked till date is sent and shown as the same day.
    page->setTillDate(QDate(2025, 3, 5));
    // The second request in this case: the first was sent on opening, this one by the new date.
    QVERIFY(b.waitFor(kHistoryOp, 2));
    QCOMPARE(b.last(kHistoryOp).field("till_date"), QStringLiteral("2025-03-05"));
    QCOMPARE(page->tillDateText(), QStringLiteral("as on 05 Mar 2025"));
    // Only an order row opens the preview.
    int pushed = ui::Navigator::instance().depth();
    // Row 1 is TXN-1, a payment, so the navigator must keep its depth.
    page->openRow(1);
    QCOMPARE(ui::Navigator::instance().depth(), pushed);
}

void TstVendorHistory::laterChoiceDecidesAndSurvivesANewAnswer()
{
    auto &b = m_h->backend();
    b.on(kHistoryOp, historyReply(sixRows()));
    PaymentCompanyList *page = openHistory();
    QVERIFY(waitUntil([&] { return page->loaded(); }));
    page->openStatusDialog()->tapLine(5); // Paid
    page->openGradeDialog()->tapLine(1);  // Cement: the status is forgotten
    // PO/41 is unpaid, so it could not be here if the Paid choice still applied. With both filters
    // together PO/38 would be left alone.
    QCOMPARE(numbersOf(page->shownRows()), (QStringList{"PO/41", "PO/38"}));
    QCOMPARE(page->gradeLineText(), QStringLiteral("Cement"));
    // The dialog remembers its own last line although that status no longer filters the list.
    QCOMPARE(page->openStatusDialog()->marks().at(5), true); // still marks its own last choice
    closeAllDialogs();
    QTest::keyClicks(page->searchField(), QStringLiteral("38"));
    QCOMPARE(numbersOf(page->shownRows()), QStringList{"PO/38"});
    // A new answer re-applies the grade and the search.
    b.on(kHistoryOp, historyReply(sixRows() << historyRow("PO/38B", "0", "0", "0", "0", {"185"}, "CEMENT")));
    // Setting another date is what starts the new fetch.
    page->setTillDate(QDate::currentDate().addDays(-1));
    // The added PO/38B passes both filters, with grade 185 and "38" in its number. PO/41 has the
    // grade too but is kept out by the search, so both were applied again.
    QVERIFY(waitUntil([&] { return numbersOf(page->shownRows()) == QStringList{"PO/38", "PO/38B"}; }));
}

void TstVendorHistory::anEarlierTillDateAnsweredLateIsDropped()
{
    auto &b = m_h->backend();
    b.on(kHistoryOp, historyReply(sixRows()));
    PaymentCompanyList *page = openHistory();
    QVERIFY(waitUntil([&] { return page->loaded(); }));
    // The reply is chosen by the date in the request: January is answered after 400 ms, any other
    // date at once. The later request is thus answered first.
    b.on(kHistoryOp, [](const FakeBackend::Request &r) {
        if (r.field("till_date") == QLatin1String("2026-01-01"))
            return historyReply({historyRow("OLD", "0", "0", "0", "0", {}, "")}, "1", 400);
        return historyReply({historyRow("NEW", "0", "0", "0", "0", {}, "")}, "2");
    });
    // The two dates are set with no wait between them, so the January request is still open when
    // the February one goes out.
    page->setTillDate(QDate(2026, 1, 1));
    page->setTillDate(QDate(2026, 2, 1));
    QVERIFY(waitUntil([&] { return numbersOf(page->shownRows()) == QStringList{"NEW"}; }));
    // The wait has to be longer than the 400 ms delay, or the case would end before the late
    // answer could do harm.
    QTest::qWait(600); // the first answer arrives now, and is dropped
    QCOMPARE(numbersOf(page->shownRows()), QStringList{"NEW"});
    // The totals are checked as well as the rows: the late answer carries a paid total of 1 and
    // the current one 2.
    QCOMPARE(page->totalsShown().at(1), QStringLiteral("₹ 2.00"));
}

void TstVendorHistory::aFailedFirstFetchOffersRetry()
{
    auto &b = m_h->backend();
    // The body is plain text and no envelope, so it fails by its status and could not be parsed
    // either.
    b.on(kHistoryOp, Reply{502, "bad gateway", "text/plain"});
    PaymentCompanyList *page = openHistory();
    QVERIFY(waitUntil([&] { return page->failureShown(); }));
    QVERIFY(!page->loaded());
    // The good reply must be in place before Retry is clicked, since the click sends the request.
    b.on(kHistoryOp, historyReply({}));
    QVERIFY(clickButton(page, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return page->loaded() && !page->failureShown(); }));
    // A vendor without payments counts as loaded; an empty list is no failure.
    QVERIFY(page->shownRows().isEmpty());
    // The answer carries one vender_grade entry even when it has no rows.
    QCOMPARE(page->lastPrices().size(), 1);
    // A later failure keeps what is shown.
    b.on(kHistoryOp, Reply{500, "down", "text/plain"});
    page->setTillDate(QDate(2026, 1, 1));
    // Third request: opening, Retry and the new date.
    QVERIFY(b.waitFor(kHistoryOp, 3));
    // waitFor() returns when the request has arrived, so the screen needs this time to receive the
    // failed answer before the check means anything.
    QTest::qWait(100);
    QVERIFY(!page->failureShown());
}

void TstVendorHistory::totalPaidHandsTheShownPayments()
{
    auto &b = m_h->backend();
    b.on(kHistoryOp, historyReply(sixRows()));
    PaymentCompanyList *page = openHistory();
    QVERIFY(waitUntil([&] { return page->loaded(); }));
    // Leaves one of the two payments visible, to show that the paid list gets the filtered rows
    // and not the full history.
    QTest::keyClicks(page->searchField(), QStringLiteral("txn-2"));
    page->openTotalPaid();
    auto *paid = qobject_cast<PoInvoiceTotalPaidList *>(ui::Navigator::instance().current());
    QVERIFY(paid);
    QCOMPARE(numbersOf(paid->payments()), QStringList{"TXN-2"});
    // The single row handed over has an amount of 1000, so this figure can come from nowhere but
    // the total of the answer.
    QCOMPARE(paid->totalText(), QStringLiteral("Total Paid  :  ₹ 1,85,000.00")); // as handed, not the sum
    QVERIFY(showsText(paid, QStringLiteral("Transacion No.")));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("payments-total-paid"));
    ui::Navigator::instance().pop();
    page->searchField()->clear();
    // The search is cleared first, so the status alone empties the list of payments: Open shows
    // PO/41 and PO/35, neither of credit type 1.
    page->openStatusDialog()->tapLine(1); // Open: no payment rows
    page->openTotalPaid();
    paid = qobject_cast<PoInvoiceTotalPaidList *>(ui::Navigator::instance().current());
    QVERIFY(paid && paid->payments().isEmpty());
}

// The last extension decides, whatever its letter case, and a ".pdf" in the middle of a name does
// not count. A full address is judged in the same way as a bare name.
void TstVendorHistory::pdfTests_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pdfThumbnail");
    QTest::addColumn<bool>("pdfViewer");
    QTest::newRow("a.pdf") << "a.pdf" << true << true;
    QTest::newRow("a.PDF") << "a.PDF" << true << true;
    QTest::newRow("a.pdf.jpg") << "a.pdf.jpg" << false << false;
    QTest::newRow("a.jpg") << "a.jpg" << false << false;
    QTest::newRow("full address X.PDF") << "http://files.example/inv/X.PDF" << true << true;
}

void TstVendorHistory::pdfTests()
{
    QFETCH(QString, name);
    QFETCH(bool, pdfThumbnail);
    QFETCH(bool, pdfViewer);
    // The thumbnail and the viewer ask separate functions, so each has its own column even though
    // the two agree in these rows.
    QCOMPARE(showsPdfThumbnail(name), pdfThumbnail);
    QCOMPARE(opensAsPdf(name), pdfViewer);
}

void TstVendorHistory::invoicesOfAnOrder()
{
    auto &b = m_h->backend();
    // The first fetch fails, so that the request and the Retry button can both be checked before
    // any rows exist.
    b.on(kInvoiceOp, Reply{500, "down", "text/plain"});
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_h->show(new QWidget);
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    // The vendor history makes it for a row.
    QWidget *w = new InvoiceList(ctx.projectId, ctx.projectName, QStringLiteral("5001"));
    ui::Navigator::instance().push(w);
    auto *list = qobject_cast<InvoiceList *>(w);
    QVERIFY(list);
    QCOMPARE(list->title(), QStringLiteral("SKYLINE HEIGHTS - INVOICE"));
    QVERIFY(waitUntil([&] { return list->failureShown(); }));
    const auto req = b.last(kInvoiceOp);
    // The tower has no place among the constructor's arguments, yet its field is still sent.
    QCOMPARE(ownFields(req), (QStringList{"user_id", "project_id", "towar_id", "order_id"}));
    QCOMPARE(req.field("towar_id"), QString()); // always empty
    // The second invoice has no date and an empty status, and must still be read as a row.
    b.on(kInvoiceOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                           "\"invoice_data\":[{\"invoice_no\":\"INV-1\",\"invoice_image\":\"a.PDF\",\"invoice_date\":\"09 Dec 2026\","
                                           "\"total_paid\":\"150000\",\"total_amount\":\"150000\",\"status\":\"1\"},"
                                           "{\"invoice_no\":\"INV-2\",\"invoice_image\":\"scan.pdf.jpg\",\"total_paid\":\"0\","
                                           "\"total_amount\":\"4000\",\"status\":\"\"}]"));
    QVERIFY(clickButton(list, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return list->loaded() && list->rows().size() == 2; }));
    // INV-2 has paid 0 of 4000, so this label comes with an empty status and not from comparing
    // the amounts.
    QCOMPARE(InvoiceList::statusText(list->rows().at(1)), QStringLiteral("Partially Paid"));
    QVERIFY(showsText(list, QStringLiteral("₹ 1,50,000.00")));
    QCOMPARE(list->findChildren<QWidget *>(QStringLiteral("pdfThumb")).size(), 1); // scan.pdf.jpg is a picture
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("payments-invoices"));
    auto rows = list->findChildren<ui::TapFrame *>(QStringLiteral("invoiceRow"));
    QCOMPARE(rows.size(), 2);
    // The click goes to the row widget itself, 20 pixels in from its right edge, so the handling
    // of the tap is tested and not just the method behind it.
    QTest::mouseClick(rows.at(1), Qt::LeftButton, {}, QPoint(rows.at(1)->width() - 20, 20));
    QCOMPARE(m_docs.size(), 1);
    QCOMPARE(m_docs.first().kind, ui::DocumentKind::Image);
    // The answer holds a bare file name; the screen puts the folder of the invoice images in front
    // of it.
    QVERIFY(m_docs.first().address.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/invoice/scan.pdf.jpg")));
    // Called directly for the first row, whose a.PDF must open as a PDF in spite of the capital
    // extension.
    list->openInvoice(0);
    QCOMPARE(m_docs.last().kind, ui::DocumentKind::Pdf);
    QCOMPARE(m_docs.last().title, QStringLiteral("a.PDF"));
}

void TstVendorHistory::challansOfAnOrder()
{
    auto &b = m_h->backend();
    // A report without its creation date: unreadable, so Retry.
    Reply unreadable = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                             "\"challan_report_list\":[{\"po_challan_report\":\"c1.pdf\",\"po_challan_updated_at\":\"2026-12-08 17:10:00\"}]");
    // The delay keeps the request open long enough for the checks on the progress indicator;
    // without it the answer could arrive before they run.
    unreadable.delayMs = 300;
    b.on(kViewChallanOp, unreadable);
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_h->show(new QWidget);
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.projectName = QStringLiteral("Skyline Heights");
    // The vendor history makes it for a row.
    QWidget *w = ChalanScreen::viewChallanList(ctx.projectId, ctx.projectName, QStringLiteral("5001"));
    ui::Navigator::instance().push(w);
    auto *list = qobject_cast<ChalanScreen *>(w);
    QVERIFY(list);
    QCOMPARE(list->title(), QStringLiteral("SKYLINE HEIGHTS - VIEW CHALLAN"));
    // Until the answer: a centred progress indicator in the body, no loading dialog.
    QVERIFY(b.waitFor(kViewChallanOp));
    // Both counts are needed: one busy indicator in total, and that one is the ring.
    QCOMPARE(busyIndicatorsShown(list), 1);
    QCOMPARE(list->findChildren<ui::RingSpinner *>().size(), 1);
    QVERIFY(!ui::CustomLoading::isShowing(list));
    QVERIFY(waitUntil([&] { return list->failureShown(); }));
    QCOMPARE(busyIndicatorsShown(list), 0);
    const auto req = b.last(kViewChallanOp);
    QCOMPARE(ownFields(req), (QStringList{"user_id", "project_id", "towar_id", "order_id"}));
    QCOMPARE(req.field("towar_id"), QString());
    b.on(kViewChallanOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                               "\"challan_report_list\":[{\"po_challan_report\":\"c1.jpg\",\"po_challan_remarks\":\"First lot\","
                                               "\"po_challan_updated_at\":\"2026-12-08 17:10:00\",\"po_challan_cretated_at\":\"2026-12-08 17:10:00\"}]"));
    QVERIFY(clickButton(list, QStringLiteral("Retry")));
    // The wait asks for both conditions, so rows shown beneath a remaining failure would not pass.
    QVERIFY(waitUntil([&] { return list->rows().size() == 1 && !list->failureShown(); }));
    // The time of day is dropped from the stamp "2026-12-08 17:10:00".
    QCOMPARE(ChalanScreen::dateText(list->rows().first()), QStringLiteral("08 Dec 2026"));
    QVERIFY(showsText(list, QStringLiteral("First lot")));
    auto rows = list->findChildren<ui::TapFrame *>(QStringLiteral("challanRow"));
    QCOMPARE(rows.size(), 1);
    QTest::mouseClick(rows.first(), Qt::LeftButton, {}, QPoint(rows.first()->width() - 20, 20));
    QCOMPARE(m_docs.size(), 1);
    QCOMPARE(m_docs.first().kind, ui::DocumentKind::Image);
    // An empty list leaves the body empty (no "No Record Found" here).
    b.on(kViewChallanOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"challan_report_list\":[]"));
    // Fetched directly because Retry is offered after a failure, and the last answer was a good
    // one.
    list->fetchChallanList();
    // One row was shown before, so an empty list proves that the new answer was applied.
    QVERIFY(waitUntil([&] { return list->rows().isEmpty(); }));
    QVERIFY(!showsText(list, QStringLiteral("No Record Found")));
}

// The test class is declared in a .cpp file, so the output of moc has to be included after it;
// without that include the Q_OBJECT members have no definition.
ORVANE_TEST_MAIN(TstVendorHistory)
#include "tst_vendorhistory.moc"
