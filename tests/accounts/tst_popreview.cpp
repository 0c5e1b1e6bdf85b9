// The assigned purchase-order preview: what the answer decides (document,
// download, price strip, action band), the price cells, signing through the
// budget warnings and the signature check, rejecting with a remark, both
// status-change field orders, a refused change, and the zoom.

#include "TestMain.h"
#include "AccountsTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/accounts/PoAssignedPreviewHtml.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/kit/Kit.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::accounts;
using namespace orvane::accountstest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
const QString kPreviewOp = QStringLiteral("ws-po-structure-by-order");
const QString kStatusOp = QStringLiteral("ws-change-po-status");

// Builds the answer by pasting JSON text together. authorize is raw JSON, so a caller passes
// "\"1\"" with its own quotes, and a null array leaves the key out, which is a different case from
// "0". The three messages go in unescaped, so they must hold no quotes or backslashes. prices
// repeats one identical entry; 0 gives an empty list.
Reply previewReply(const QByteArray &authorize, const QString &notSet, const QString &over, const QString &signature, int prices = 2)
{
    QByteArray list = "[";
    for (int i = 0; i < prices; ++i)
        list += QByteArray(i ? "," : "") + "{\"trans_grade_type_name\":\"Cement\",\"unit_price_percentage\":\"2.5\",\"unit_price_difference\":\"3\","
                                           "\"average_price\":\"380\",\"po_no\":\"PO/0045/2024\"}";
    list += "]";
    QByteArray extra = "\"po_pdf\":\"http://127.0.0.1:1/po.pdf\",\"po_file_name\":\"po.pdf\",\"budget_not_set_msg\":\"" + notSet.toUtf8()
                       + "\",\"budget_over_buget\":\"" + over.toUtf8() + "\",\"price_structure\":" + list + ",\"signature_upload\":\""
                       + signature.toUtf8() + "\",\"po_structure\":{\"content\":\"<p/>\"},\"filePath\":\"http://127.0.0.1:1/answer.pdf\"";
    // Tests for null, not for empty: an empty but non-null array would write the key without a
    // value and make the whole answer invalid JSON.
    if (!authorize.isNull())
        extra += ",\"authorize_flag\":" + authorize;
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), extra);
}

// The path differs from the answer's answer.pdf, so documentUrl() tells which of the two sources
// the screen chose.
ArrPoDoc docOf(const QString &name, const QString &isPdf)
{
    ArrPoDoc d;
    d.file_name = name;
    d.is_pdf = isPdf;
    d.file_path = QStringLiteral("http://127.0.0.1:1/own.pdf");
    return d;
}
} // namespace

class TstPoPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void whatTheAnswerDecides_data();
    void whatTheAnswerDecides();
    void priceCells_data();
    void priceCells();
    void signing();
    void budgetWarningsLeadToTheConfirmation();
    void rejectingNeedsARemark();
    void aRefusedChangeIsNoSuccess();
    void zoomPressedBeforeTheAnswer();

private:
    // The default document has no name and no is_pdf but still carries a file path, so a test that
    // expects answer.pdf also proves that a path alone is not enough to win.
    PoAssignedPreviewHtml *openPreview(const QString &status, const ArrPoDoc &doc = docOf(QString(), QString()));
    // Created once in initTestCase and kept for the whole run; cleanup only resets it.
    std::unique_ptr<ScreenHarness> m_h;
    // Set by the callback that openPreview hands to the navigator, so it tells that the preview
    // was left, not merely covered by a dialog.
    bool m_closed = false;
};

// The registry is emptied before the module registers, so that openPreview can only create screens
// this module supplied.
void TstPoPreview::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 860));
    ui::ScreenRegistry::instance().clear();
    accounts::registerModule();
}

// Qt Test runs this after every test function and after every data row. signing() also calls it by
// hand between its two halves. The flag is cleared last, so a callback that runs during the reset
// cannot leave it set for the next test.
void TstPoPreview::cleanup()
{
    closeAllDialogs();
    m_h->reset();
    m_closed = false;
}

// Creates the screen through the registry and pushes it with a callback, then returns it once it
// is the current screen. The preferences are written first, so they are in place when the screen
// builds its request.
PoAssignedPreviewHtml *TstPoPreview::openPreview(const QString &status, const ArrPoDoc &doc)
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
    // An empty navigator first gets a plain widget as its root, so that the preview lies on top of
    // something and can be popped.
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget);
    ProjectContext ctx = skyline();
    QWidget *w = ui::ScreenRegistry::instance().create(
        PoAssignedPreviewArgs{.orderId = QStringLiteral("9004"), .poNo = QStringLiteral("PO/SH/2024/027"), .stage = status, .document = doc}, ctx);
    ui::Navigator::instance().push(w, [this](const QVariant &) { m_closed = true; });
    return waitForScreen<PoAssignedPreviewHtml>();
}

// The expected values follow three rules: download needs "Issued", the strip needs "Assigned" and
// at least one price, and the band needs "Assigned" and a flag other than "0". The stage is
// compared with its case, so "assigned" gets none of the three.
void TstPoPreview::whatTheAnswerDecides_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("authorize");
    QTest::addColumn<int>("prices");
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("band");
    QTest::newRow("issued, authorised") << "Issued" << QByteArray("\"1\"") << 2 << true << false << false;
    QTest::newRow("assigned, not authorised") << "Assigned" << QByteArray("\"0\"") << 2 << false << true << false;
    // A missing flag shows the band while an explicit "0" hides it, so the "0" the screen starts
    // with must not survive an answer that leaves the key out.
    QTest::newRow("assigned, no flag") << "Assigned" << QByteArray() << 1 << false << true << true;
    QTest::newRow("assigned, no prices") << "Assigned" << QByteArray("\"1\"") << 0 << false << false << true;
    QTest::newRow("unfiltered list") << "" << QByteArray("\"1\"") << 2 << false << false << false;
    QTest::newRow("lower-case stage") << "assigned" << QByteArray("\"1\"") << 2 << false << false << false;
}

void TstPoPreview::whatTheAnswerDecides()
{
    QFETCH(QString, status);
    QFETCH(QByteArray, authorize);
    QFETCH(int, prices);
    QFETCH(bool, download);
    QFETCH(bool, strip);
    QFETCH(bool, band);
    auto &b = m_h->backend();
    b.on(kPreviewOp, previewReply(authorize, {}, {}, QStringLiteral("1"), prices));
    PoAssignedPreviewHtml *v = openPreview(status);
    QVERIFY(v);
    // Before the answer: no band (the flag starts at "0").
    QVERIFY(!v->actionBandShown());
    QVERIFY(b.waitFor(kPreviewOp));
    // The address is empty until the answer has been handled, which makes it the signal that the
    // checks below look at the final state.
    QVERIFY(waitUntil([&] { return !v->documentUrl().isEmpty(); }));
    const FakeBackend::Request r = b.last(kPreviewOp);
    // Only the first six keys and their order are compared; fields that follow them are not
    // checked here.
    QCOMPARE(r.fields.keys().mid(0, 6), (QStringList{"user_id", "user_type", "project_id", "towar_id", "order_id", "fluter"}));
    QCOMPARE(r.field("order_id"), QStringLiteral("9004"));
    QCOMPARE(r.field("fluter"), QStringLiteral("1"));
    QCOMPARE(v->title(), QStringLiteral("SKYLINE HEIGHTS - PO/SH/2024/027"));
    // The answer also carries a po_pdf address; the expected value shows that filePath is the one
    // displayed.
    QCOMPARE(v->documentUrl(), QStringLiteral("http://127.0.0.1:1/answer.pdf"));
    QCOMPARE(v->downloadShown(), download);
    QCOMPARE(v->priceStripShown(), strip);
    QCOMPARE(v->actionBandShown(), band);
    // Looks for the real button as well, so a getter that disagrees with what is on screen is
    // caught.
    QCOMPARE(findButton(v, QStringLiteral("SIGN PURCHASE ORDER DIGITALLY")) != nullptr, band);
    if (strip) {
        QVERIFY(v->priceStrip());
        // One entry repeats without end.
        QVERIFY(v->priceStrip()->model()->rowCount() > 1000 * prices);
    }
    // One row is enough for the picture; the wait lets the event loop run before the window is
    // captured.
    if (QByteArray(QTest::currentDataTag()) == "assigned, no flag") {
        QTest::qWait(80);
        screenshot(m_h->window(), QStringLiteral("accounts-po-preview"));
    }
    // Zoom: 700, 940, 700, whichever button.
    QCOMPARE(v->documentWidth(), 700);
    v->toggleZoom();
    QCOMPARE(v->documentWidth(), 940);
    v->toggleZoom();
    QCOMPARE(v->documentWidth(), 700);
}

// The arrow points up only for a difference above zero: "0", "-3" and a missing value give false,
// "0.01" gives true. For the order number, "PO/0045/2024" and "ABC/PO/0045/2024" both shorten to
// "(PO-0045)", while "X" and "PO/A1" yield nothing and leave the text ending in a comma and a
// space.
void TstPoPreview::priceCells_data()
{
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("poNo");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("right");
    QTest::newRow("0") << "0" << "PO/0045/2024" << false << "Avg: Rs 380, (PO-0045)";
    QTest::newRow("negative") << "-3" << "ABC/PO/0045/2024" << false << "Avg: Rs 380, (PO-0045)";
    QTest::newRow("missing") << QString() << "X" << false << "Avg: Rs 380, ";
    QTest::newRow("0.01") << "0.01" << "PO/A1" << true << "Avg: Rs 380, ";
}

void TstPoPreview::priceCells()
{
    QFETCH(QString, difference);
    QFETCH(QString, poNo);
    QFETCH(bool, up);
    QFETCH(QString, right);
    PriceStructure p;
    p.trans_grade_type_name = QStringLiteral("Cement");
    p.unit_price_percentage = QStringLiteral("2.5");
    // A null test value leaves the member as the record creates it, so the "missing" row covers an
    // absent difference and not an empty text.
    if (!difference.isNull())
        p.unit_price_difference = difference;
    p.average_price = QStringLiteral("380");
    p.po_no = poNo;
    const PriceCell c = priceCellOf(p);
    QCOMPARE(c.left, QStringLiteral("Cement : 2.5%"));
    QCOMPARE(c.up, up);
    QCOMPARE(c.right, right);
}

// Runs two scenarios in one function: first the server holds no signature, then it does and the
// order is signed through to the closing of the screen. The backend reference is used in both
// halves, so reset() must keep the same backend object.
void TstPoPreview::signing()
{
    auto &b = m_h->backend();
    // The order's own PDF document wins over the answer's file.
    b.on(kPreviewOp, previewReply("\"1\"", {}, {}, QStringLiteral("0")));
    PoAssignedPreviewHtml *v = openPreview(QStringLiteral("Assigned"), docOf(QStringLiteral("own.pdf"), QStringLiteral("1")));
    QVERIFY(waitUntil([&] { return v->actionBandShown(); }));
    QCOMPARE(v->documentUrl(), QStringLiteral("http://127.0.0.1:1/own.pdf"));
    // No signature on the server: the notice and no request.
    QVERIFY(clickButton(v, QStringLiteral("SIGN PURCHASE ORDER DIGITALLY")));
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("Kindly upload digital signature on backend."));
    QVERIFY(alert->press(QStringLiteral("CLOSE")));
    // That nothing was sent cannot be waited for, so the test gives a wrong request 50 ms to
    // appear before it counts.
    QTest::qWait(50);
    QCOMPARE(b.count(kStatusOp), 0);

    // Drops the first preview and its dialogs so the second half starts from an empty navigator.
    // The answers are registered again afterwards.
    cleanup();
    b.on(kPreviewOp, previewReply("\"1\"", {}, {}, QStringLiteral("1")));
    b.on(kStatusOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
    v = openPreview(QStringLiteral("Assigned"));
    QVERIFY(waitUntil([&] { return v->actionBandShown(); }));
    QVERIFY(clickButton(v, QStringLiteral("SIGN PURCHASE ORDER DIGITALLY")));
    alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("Are you sure you want to Sign Digitally?"));
    QVERIFY(alert->press(QStringLiteral("YES")));
    QVERIFY(b.waitFor(kStatusOp));
    const FakeBackend::Request r = b.last(kStatusOp);
    // When signing, remark comes before project_id and flagoverbudget is left out; a rejection
    // sends the flag and puts remark last. The two orders are separate contracts, so a shared
    // request builder would have to keep both.
    QCOMPARE(r.fields.keys().mid(0, 7), (QStringList{"user_id", "order_id", "po_status", "order_status", "remark", "project_id", "towar_id"}));
    QVERIFY(!r.fields.keys().contains(QStringLiteral("flagoverbudget")));
    QCOMPARE(r.field("po_status"), QStringLiteral("2"));
    QCOMPARE(r.field("towar_id"), QStringLiteral("201"));
    // The confirmation may still be open, or no alert at all, when this is first polled, so the
    // condition checks for null and compares the message instead of taking the first alert it
    // finds.
    QVERIFY(waitUntil([] {
        auto *a = openTopLevel<ui::MessageAlert>();
        return a && a->message() == QLatin1String("Purchase order status changed successfully.");
    }));
    QVERIFY(!ui::CustomLoading::isShowing(v));
    QVERIFY(openTopLevel<ui::MessageAlert>()->press(QStringLiteral("CLOSE")));
    // Closing the success notice is what leaves the preview; the pop may come later than the
    // press, hence the wait.
    QVERIFY(waitUntil([&] { return m_closed; }));
}

void TstPoPreview::budgetWarningsLeadToTheConfirmation()
{
    auto &b = m_h->backend();
    // The signature flag is "0" on purpose: in signing() that value stops the order with a notice,
    // and here it must not.
    b.on(kPreviewOp, previewReply("\"1\"", QStringLiteral("Budget not set."), QStringLiteral("Over budget."), QStringLiteral("0")));
    PoAssignedPreviewHtml *v = openPreview(QStringLiteral("Assigned"));
    QVERIFY(waitUntil([&] { return v->actionBandShown(); }));
    QVERIFY(clickButton(v, QStringLiteral("SIGN PURCHASE ORDER DIGITALLY")));
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    // Both messages share one alert, joined by a space, a line break and a space. The comparison
    // is exact, so the spaces count.
    QCOMPARE(alert->message(), QStringLiteral("Budget not set. \n Over budget."));
    QCOMPARE(alert->buttonTexts(), (QStringList{"CLOSE", "PROCEED"})); // as with one message
    // PROCEED goes on to the confirmation, whatever the signature flag holds.
    QVERIFY(alert->press(QStringLiteral("PROCEED")));
    QVERIFY(waitUntil([] {
        auto *a = openTopLevel<ui::MessageAlert>();
        return a && a->message() == QLatin1String("Are you sure you want to Sign Digitally?");
    }));
    // NO must end the process without a status request, even though PROCEED was pressed before it.
    QVERIFY(openTopLevel<ui::MessageAlert>()->press(QStringLiteral("NO")));
    QTest::qWait(50);
    QCOMPARE(b.count(kStatusOp), 0);
}

void TstPoPreview::rejectingNeedsARemark()
{
    auto &b = m_h->backend();
    b.on(kPreviewOp, previewReply("\"1\"", {}, {}, QStringLiteral("1")));
    b.on(kStatusOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
    PoAssignedPreviewHtml *v = openPreview(QStringLiteral("Assigned"));
    QVERIFY(waitUntil([&] { return v->actionBandShown(); }));
    QVERIFY(clickButton(v, QStringLiteral("REJECT PURCHASE ORDER")));
    QDialog *dialog = nullptr;
    // The dialog is looked up by object name among the visible top-level windows, since it is no
    // child the test can reach through the preview's own getters.
    QVERIFY(waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("RejectDialog") && w->isVisible())
                dialog = qobject_cast<QDialog *>(w);
        return dialog != nullptr;
    }));
    QVERIFY(showsText(dialog, QStringLiteral("Are you sure you want to reject this purchase order?")));
    // The whole question shows: its box is as tall as its lines need.
    auto *question = dialog->findChild<ui::AppText *>(QStringLiteral("rejectQuestion"));
    QVERIFY(question);
    QVERIFY(question->height() >= question->heightForWidth(question->width()));
    // Joining the displayed lines gives back the full question only if no line was cut off or
    // dropped, which the height check alone would not show.
    QCOMPARE(question->shownLines().join(QLatin1Char(' ')), QStringLiteral("Are you sure you want to reject this purchase order?"));
    // Empty: refused in the dialog.
    QVERIFY(clickButton(dialog, QStringLiteral("YES")));
    QVERIFY(showsText(dialog, QStringLiteral("(Remark Cannot Be Empty)")));
    // The dialog stays open after the refusal; the steps below go on using the same pointer.
    QCOMPARE(b.count(kStatusOp), 0);
    // Three spaces are a remark, sent as they are.
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("remarkField"));
    QVERIFY(field);
    field->setText(QStringLiteral("   "));
    QTest::qWait(50);
    screenshot(dialog, QStringLiteral("accounts-po-reject"));
    QVERIFY(clickButton(dialog, QStringLiteral("YES")));
    QVERIFY(b.waitFor(kStatusOp));
    const FakeBackend::Request r = b.last(kStatusOp);
    QCOMPARE(r.fields.keys().mid(0, 8),
             (QStringList{"user_id", "order_id", "po_status", "order_status", "project_id", "towar_id", "flagoverbudget", "remark"}));
    QCOMPARE(r.field("po_status"), QStringLiteral("3"));
    QCOMPARE(r.field("flagoverbudget"), QStringLiteral("0"));
    QCOMPARE(r.field("remark"), QStringLiteral("   "));
    // The screen keeps the remark exactly as typed, so trimming at either place, in the request or
    // in the stored value, fails the test.
    QCOMPARE(v->remark(), QStringLiteral("   "));
}

void TstPoPreview::aRefusedChangeIsNoSuccess()
{
    auto &b = m_h->backend();
    b.on(kPreviewOp, previewReply("\"1\"", {}, {}, QStringLiteral("1")));
    b.on(kStatusOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("The order was changed by someone else.")));
    PoAssignedPreviewHtml *v = openPreview(QStringLiteral("Assigned"));
    QVERIFY(waitUntil([&] { return v->actionBandShown(); }));
    // Calls the request directly and passes over the button, the signature check and the
    // confirmation, so that only the handling of the refused answer is under test.
    v->wsPurchaseOrderSignDigitally();
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("The order was changed by someone else."));
    // A refusal must also take down the loading cover, or the user could not try again.
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(v); }));
    QVERIFY(alert->press(QStringLiteral("CLOSE")));
    QTest::qWait(100);
    // After the notice is closed the preview has 100 ms in which it could wrongly close; it must
    // still be the current screen.
    QVERIFY(!m_closed);
    QCOMPARE(ui::Navigator::instance().current(), v);
}

void TstPoPreview::zoomPressedBeforeTheAnswer()
{
    auto &b = m_h->backend();
    Reply slow = previewReply("\"1\"", {}, {}, QStringLiteral("1"));
    // The delay leaves time to press a zoom button while there is no viewer yet.
    slow.delayMs = 300;
    b.on(kPreviewOp, slow);
    PoAssignedPreviewHtml *v = openPreview(QStringLiteral("Assigned"));
    QVERIFY(v);
    QVERIFY(!v->viewer());
    // Looks the button up on the preview at each press and does not check for null, so the names
    // passed in must exist both before and after the answer.
    auto press = [&](const QString &name) { QTest::mouseClick(v->findChild<QToolButton *>(name), Qt::LeftButton); };
    press(QStringLiteral("zoom-inButton"));
    QVERIFY(waitUntil([&] { return v->viewer() != nullptr; }));
    // The early press is remembered by the preview and applied when the viewer is created: 700
    // becomes 940 without a second press.
    QCOMPARE(v->documentWidth(), 940);
    QCOMPARE(v->viewer()->columnWidth(), 940);
    press(QStringLiteral("zoom-outButton"));
    QCOMPARE(v->viewer()->columnWidth(), 700);
    // The second press of zoom-out goes from 700 back up to 940, which shows that both buttons
    // flip one flag.
    press(QStringLiteral("zoom-outButton"));
    QCOMPARE(v->viewer()->columnWidth(), 940);
}

// The class is declared in a .cpp file, so the moc output has to be included below it; without
// that the definitions behind Q_OBJECT would be missing.
ORVANE_TEST_MAIN(TstPoPreview)
#include "tst_popreview.moc"
