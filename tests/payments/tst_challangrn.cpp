// The challan reports and the goods-received notes of one purchase order:
// fields, rows, which picture and viewer a file gets, the GRN date text, and
// the failures (the loading dialog closes, Retry after a failed GRN fetch).

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/payments/ChalanScreen.h"
#include "modules/payments/GrnListingView.h"
#include "modules/payments/Payments.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"

#include <QTest>

using namespace orvane;
using namespace orvane::payments;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// Both names serve twice, to register the canned reply and to look up the recorded request, so the
// two sides cannot drift apart.
const QString kChallanOp = QStringLiteral("ws-get-po-challan");
const QString kGrnOp = QStringLiteral("ws-get-grn-details");

// Sets the file name and leaves the other members at their defaults, which is enough for
// showsPdfPicture, a static function that needs no screen.
ChallanReportList reportNamed(const QString &name)
{
    ChallanReportList r;
    r.po_challan_report = name;
    return r;
}
} // namespace

// Each test registers a canned reply with the fake backend, opens a screen through the registry,
// waits for the rows or the failure, and then checks the recorded request and the screen. The
// reply has to be in place before open, because the screen fetches without further prompting.
// Harness and document observer are shared by the tests; cleanup empties what they gathered.
class TstChallanGrn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void challanPictures_data();
    void challanPictures();
    void challansOfAnOrder();
    void challanFailureClosesLoading();
    void grnDates_data();
    void grnDates();
    void grnListAndRetry();

private:
    template <class Args>
    QWidget *open(const Args &args);
    std::unique_ptr<ScreenHarness> m_h;
    // Filled by the observer set in initTestCase, one entry for each document opened; tests read
    // it by position, so it must start empty.
    QList<ui::DocumentOpener::Opened> m_docs;
};

void TstChallanGrn::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 860));
    // Clearing first leaves the payments module as the one source of screens for the create calls
    // in open.
    ui::ScreenRegistry::instance().clear();
    payments::registerModule();
    ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_docs << o; });
}

// Runs after each test, also after a failed one, so a dialog or a recorded document cannot leak
// into the next data row. Without the clear, the second row of challanPictures would find two
// documents instead of one.
void TstChallanGrn::cleanup()
{
    closeAllDialogs();
    m_h->reset();
    m_docs.clear();
}

// Builds the screen registered for the type of args and shows it in the harness window. The result
// is a plain QWidget, and callers cast it to the class they expect, so a wrong registration shows
// up as a null pointer.
template <class Args>
QWidget *TstChallanGrn::open(const Args &args)
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // An empty navigator gets a blank page first, so the screen under test is not the bottom of
    // the stack.
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget);
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    QWidget *w = ui::ScreenRegistry::instance().create(args, ctx);
    m_h->show(w);
    return w;
}

// The end of the name decides, in either letter case: a.PDF counts as a PDF, while a.pdf.jpg does
// not although it contains ".pdf".
void TstChallanGrn::challanPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pdfPicture");
    QTest::addColumn<bool>("pdfViewer");
    QTest::newRow("a.pdf") << "a.pdf" << true << true;
    QTest::newRow("a.PDF") << "a.PDF" << true << true;
    QTest::newRow("a.pdf.jpg") << "a.pdf.jpg" << false << false;
    QTest::newRow("a.jpg") << "a.jpg" << false << false;
}

void TstChallanGrn::challanPictures()
{
    QFETCH(QString, name);
    QFETCH(bool, pdfPicture);
    QFETCH(bool, pdfViewer);
    QCOMPARE(ChalanScreen::showsPdfPicture(reportNamed(name)), pdfPicture);
    m_h->backend().on(kChallanOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                                        "\"challan_report_list\":[{\"po_challan_report\":\"" + name.toUtf8() + "\"}]"));
    auto *s = qobject_cast<ChalanScreen *>(open(ChalanArgs{.orderId = QStringLiteral("9006")}));
    QVERIFY(s);
    // openReport takes an index into the fetched rows, so row 0 must have arrived before the call.
    QVERIFY(waitUntil([&] { return s->rows().size() == 1; }));
    s->openReport(0);
    QCOMPARE(m_docs.size(), 1);
    QCOMPARE(m_docs.first().kind == ui::DocumentKind::Pdf, pdfViewer);
    QCOMPARE(m_docs.first().title, name);
    // Compares the end of the address, which keeps the server's host out of the test; the file
    // name is appended to the folder unchanged.
    QVERIFY(m_docs.first().address.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/chalan-report/") + name));
}

void TstChallanGrn::challansOfAnOrder()
{
    auto &b = m_h->backend();
    b.on(kChallanOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                           "\"challan_report_list\":[{\"po_challan_remarks\":\"First lot\",\"po_challan_report\":\"c1.pdf\","
                                           "\"po_challan_cretated_at\":\"2024-03-18 10:15:00\"},{\"po_challan_report\":\"c2.jpg\"}]"));
    auto *s = qobject_cast<ChalanScreen *>(open(ChalanArgs{.orderId = QStringLiteral("9006")}));
    QVERIFY(s);
    QCOMPARE(s->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QVERIFY(b.waitFor(kChallanOp));
    // Pins the names and the order of the first two fields; whatever follows them is left
    // unchecked.
    QCOMPARE(b.last(kChallanOp).fields.keys().mid(0, 2), (QStringList{"user_id", "order_id"}));
    QCOMPARE(b.last(kChallanOp).field("order_id"), QStringLiteral("9006"));
    // The second report has neither remark nor date and must still count as a row, hence 2.
    QVERIFY(waitUntil([&] { return s->rows().size() == 2 && !ui::CustomLoading::isShowing(s); }));
    QCOMPARE(ChalanScreen::dateText(s->rows().at(0)), QStringLiteral("18 Mar 2024"));
    // A report without a date shows today.
    QCOMPARE(ChalanScreen::dateText(s->rows().at(1)), englishDate(QDate::currentDate(), QString::fromLatin1(kShortMonthDate)));
    QVERIFY(showsText(s, QStringLiteral("First lot")));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("payments-challans"));
    // A date that is not one makes the answer unreadable: nothing shown.
    QVERIFY(!getChalanListFromJson("{\"Response\":{\"error_code\":\"0\",\"challan_report_list\":[{\"po_challan_cretated_at\":\"soon\"}]}}"));
}

void TstChallanGrn::challanFailureClosesLoading()
{
    Reply cut;
    cut.drop = true;
    m_h->backend().on(kChallanOp, cut);
    auto *s = qobject_cast<ChalanScreen *>(open(ChalanArgs{.orderId = QStringLiteral("9006")}));
    // The request has to be seen first. Asking about the loading dialog straight away could
    // succeed before it was ever shown and prove nothing.
    QVERIFY(m_h->backend().waitFor(kChallanOp));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));
    QVERIFY(showsText(s, QStringLiteral("No Record Found")));
}

// The text has a blank between date and time and at least three decimals. Six appear when the last
// three are not all zero: .123456 stays whole, .123000 becomes .123, and .5 becomes .500. A
// trailing Z is kept, and a date alone gets midnight.
void TstChallanGrn::grnDates_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("with a time") << "2024-03-18 12:30:00" << "2024-03-18 12:30:00.000";
    QTest::newRow("date alone") << "2024-03-20" << "2024-03-20 00:00:00.000";
    QTest::newRow("utc") << "2024-03-18T07:00:00Z" << "2024-03-18 07:00:00.000Z";
    QTest::newRow("microseconds") << "2024-03-18 12:30:00.123456" << "2024-03-18 12:30:00.123456";
    QTest::newRow("microseconds, utc") << "2024-03-18T07:00:00.000250Z" << "2024-03-18 07:00:00.000250Z";
    QTest::newRow("no microseconds beyond") << "2024-03-18 12:30:00.123000" << "2024-03-18 12:30:00.123";
    // Rounding to milliseconds would carry .9996 into the next second, 12:31:00.000; the digits
    // are kept as .999600 instead.
    QTest::newRow("cut, not rounded") << "2024-03-18 12:30:59.9996" << "2024-03-18 12:30:59.999600";
    QTest::newRow("tenths") << "2024-03-18 12:30:00.5" << "2024-03-18 12:30:00.500";
}

void TstChallanGrn::grnDates()
{
    QFETCH(QString, json);
    QFETCH(QString, text);
    // Goes through the JSON reader rather than setting the member, so parsing and formatting are
    // checked together. The result is tested before it is dereferenced.
    auto g = fromJsonText<GrnDetail>("{\"grn_created_date\":\"" + json.toUtf8() + "\"}");
    QVERIFY(g);
    QCOMPARE(grnDateText(g->grn_created_date), text);
}

void TstChallanGrn::grnListAndRetry()
{
    auto &b = m_h->backend();
    // The first answer is a server error, to bring up the failure panel; the good reply is
    // registered later, just before Retry is pressed.
    b.on(kGrnOp, Reply{500, "down", "text/plain"});
    auto *v = qobject_cast<GrnListingView *>(open(GrnListArgs{.orderId = QStringLiteral("9006")}));
    QVERIFY(v);
    QCOMPARE(v->title(), QStringLiteral("SKYLINE HEIGHTS - GOODS RECEIVED NOTE"));
    QVERIFY(waitUntil([&] { return v->failureShown(); }));
    // A copy of the failed fetch's request, taken before Retry sends another one.
    const FakeBackend::Request r = b.last(kGrnOp);
    QCOMPARE(r.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "order_id"}));
    QCOMPARE(r.field("towar_id"), QStringLiteral("201"));
    b.on(kGrnOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                       "\"grn_details\":[{\"grn_file_name\":\"g1.jpg\",\"grn_sr_no\":\"GRN-0112\",\"booking_type\":\"Cement\","
                                       "\"grade_name\":\"OPC 53\",\"grn_created_date\":\"2024-03-18 12:30:00\"}]"));
    QVERIFY(clickButton(v, QStringLiteral("Retry")));
    // Both conditions matter: the rows must be in and the failure panel must have gone away.
    QVERIFY(waitUntil([&] { return v->loaded() && !v->failureShown(); }));
    const auto lines = GrnListingView::rowLines(v->rows().first());
    // The reply carries no challan number, and its line is still there with an empty value, so the
    // lines after it keep their positions.
    QCOMPARE(lines.at(2), (QPair<QString, QString>{QStringLiteral("Challan No."), QString()}));
    QCOMPARE(lines.at(4).second, QStringLiteral("2024-03-18 12:30:00.000"));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("payments-grn"));
    // Every note opens as a PDF, from "grn".
    auto rows = v->findChildren<ui::TapFrame *>(QStringLiteral("grnRow"));
    QCOMPARE(rows.size(), 1);
    QTest::mouseClick(rows.first(), Qt::LeftButton, {}, QPoint(rows.first()->width() - 20, 20));
    QCOMPARE(m_docs.size(), 1);
    QCOMPARE(m_docs.first().kind, ui::DocumentKind::Pdf);
    // g1.jpg is opened as a PDF all the same; unlike the challan reports, the file's ending plays
    // no part here.
    QVERIFY(m_docs.first().address.toString().endsWith(QStringLiteral("/orvane-new/media/backend/grn/g1.jpg")));
}

ORVANE_TEST_MAIN(TstChallanGrn)
#include "tst_challangrn.moc"
