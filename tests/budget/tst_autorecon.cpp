// Bank reconciliation: the list request and its dates, the table cells and
// the three balances, the bank dialog, a superseded "Apply", and the report
// address that only a web address may open.

#include "TestMain.h"
#include "BudgetTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/budget/AutoRecon.h"
#include "modules/budget/BudgetWidgets.h"
#include "ui/ChoiceDialog.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::budget;
using namespace orvane::budgettest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

const QString kListOp = QStringLiteral("ws-case-flow-list");
const QString kReportOp = QStringLiteral("ws-case-flow-repo");

// Members of an object without the braces, so that listReply() can put more after them. The second
// bank has no account number, which the bank dialog test needs for a line with the name alone.
const QByteArray kBanks = R"("bank_details":[
    {"project_bank_id":"9001","bank_name":"Western Coast Bank","account_number":"50200012345678",
     "project_bank_update_at":"2026-06-02 10:15:00","project_bank_create_at":"2025-01-10"},
    {"project_bank_id":"9002","bank_name":"Deccan Cooperative Bank"}])";

// Apart from the name, the arguments are raw JSON values with their own quotes, so a row can also
// pass null or an empty text. A null QByteArray for an amount leaves its key out, which is a
// different case from "\"\"".
QByteArray entry(const QByteArray &name, const QByteArray &debit, const QByteArray &credit,
                 const QByteArray &created = "\"2024-03-05 14:20:00\"", const QByteArray &bankDate = "\"2024-03-06\"")
{
    QByteArray e = "{\"id\":\"1\",\"transation_name\":\"" + name + "\",\"payment_type\":\"NEFT\",\"created_at\":" + created
                   + ",\"bank_date\":" + bankDate;
    if (!debit.isNull())
        e += ",\"debit_amount\":" + debit;
    if (!credit.isNull())
        e += ",\"credit_amount\":" + credit;
    return e + "}";
}

// The default totals give a balance that is easy to follow: 500 - 120.5 = 379.5. An empty `extra`
// leaves out the totals and the date range together.
Reply listReply(const QList<QByteArray> &entries, const QByteArray &extra = R"("total_credit":"500","total_debit":"120.5")")
{
    QByteArray list = "[";
    for (int i = 0; i < entries.size(); ++i)
        list += (i ? "," : "") + entries.at(i);
    list += "]";
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                 kBanks + ",\"caseflow_list\":" + list + (extra.isEmpty() ? QByteArray() : "," + extra));
}

} // namespace

// The tests share one harness, which cleanup() resets after each test function and each data row.
// A typical test sets the backend's answers first, opens the screen with openRecon(), then acts on
// it and compares requests and shown texts. The answers have to be set before the screen is shown,
// since it loads on its own. Tests that need the first load still running build the screen
// themselves.
class TstAutoRecon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void firstLoadAndTheChosenRange();
    void tableCells_data();
    void tableCells();
    void balances();
    void bankDialogChoosesWithoutLoading();
    void newerApplyDropsTheOlderAnswer();
    void reportOpensOnlyWebAddresses_data();
    void reportOpensOnlyWebAddresses();

private:
    AutoRecon *openRecon(int loads = 1);
    std::unique_ptr<ScreenHarness> m_h;
    // The addresses that got as far as the system opener's handler since the last cleanup().
    QList<QUrl> m_opened;
};

void TstAutoRecon::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
    // Returning true reports the address as opened, so the screen sees a success while no other
    // program is started.
    ui::SystemOpener::setHandler([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

void TstAutoRecon::cleanup()
{
    // This calls the harness's own reset() through the pointer. The dot form would destroy the
    // harness, which the next test still needs.
    m_h->reset();
    m_opened.clear();
}

// Opens the screen and returns it once its first load is finished, or null when the request or its
// answer does not come in time, so callers check the result. `loads` is the total count of list
// requests to wait for, not the number of new ones.
AutoRecon *TstAutoRecon::openRecon(int loads)
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // Puts an empty page at the bottom, so that the screen under test is not the only one on the
    // navigator.
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget);
    auto *s = new AutoRecon(skylineContext());
    m_h->show(s);
    // The order counts: loading() could still be false before the load has begun, so the request
    // is awaited first and the end of loading second.
    if (!m_h->backend().waitFor(kListOp, loads) || !waitUntil([&] { return !s->loading(); }))
        return nullptr;
    QTest::qWait(20);
    return s;
}

void TstAutoRecon::firstLoadAndTheChosenRange()
{
    auto &b = m_h->backend();
    // onNext() serves the first request, on() the ones after it: first an answer with a date
    // range, then answers with no entries and no range.
    b.onNext(kListOp, listReply({entry("Booking amount", "\"0\"", "\"850000\"")},
                                R"("total_credit":"500","total_debit":"120.5","start_date":"2024-03-01","end_date":"2024-03-31")"));
    b.on(kListOp, listReply({}, {}));
    AutoRecon *s = openRecon();
    QVERIFY(s);
    QCOMPARE(s->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    const FakeBackend::Request first = b.last(kListOp);
    // Compares the order of the keys as well as their spelling, "towar_id" and "offest" included,
    // since these are the names that go over the wire.
    QCOMPARE(first.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "bank_id", "limit", "offest", "start_date",
                                               "end_date", "device_details", "device_type"}));
    QCOMPARE(first.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(first.field("towar_id"), QStringLiteral("201"));
    // QString() equals an empty text here. That the field was sent at all is proved by the list of
    // keys above.
    QCOMPARE(first.field("bank_id"), QString());
    QCOMPARE(first.field("limit"), QStringLiteral("25"));
    QCOMPARE(first.field("offest"), QStringLiteral("0"));
    QCOMPARE(first.field("start_date"), QString());
    QCOMPARE(first.field("end_date"), QString());
    // The answer's range fills both fields.
    QCOMPARE(s->startField()->text(), QStringLiteral("1-3-2024"));
    QCOMPARE(s->endField()->text(), QStringLiteral("31-3-2024"));

    // The field shows day-month-year without leading zeros, 5-3-2024, while the request below
    // carries 2024-03-05.
    QVERIFY(pickDate(s->startField(), QDate(2024, 3, 5)));
    QCOMPARE(s->startField()->text(), QStringLiteral("5-3-2024"));
    QCOMPARE(b.count(kListOp), 1); // picking does not load
    QVERIFY(clickButton(s, QStringLiteral("Apply")));
    QVERIFY(b.waitFor(kListOp, 2));
    QCOMPARE(b.last(kListOp).field("start_date"), QStringLiteral("2024-03-05"));
    // Nobody picked this end date; it came with the first answer and is sent back from the field.
    QCOMPARE(b.last(kListOp).field("end_date"), QStringLiteral("2024-03-31"));
    // An answer without a range empties both fields; the next load sends them empty.
    QVERIFY(waitUntil([&] { return !s->loading(); }));
    QCOMPARE(s->startField()->text(), QString());
    QCOMPARE(s->endField()->text(), QString());
    // With the text gone, the field shows its label again.
    QVERIFY(showsText(s, QStringLiteral("Start Date")));
    QVERIFY(s->showsNoData());
    QVERIFY(showsText(s, QStringLiteral("No Data Found")));
    QVERIFY(clickButton(s, QStringLiteral("Apply")));
    QVERIFY(b.waitFor(kListOp, 3));
    QCOMPARE(b.last(kListOp).field("start_date"), QString());
}

// Each row gives one entry and the six cells expected for it: created date, name, payment type,
// bank date, debit, credit.
void TstAutoRecon::tableCells_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("cells");
    // The exact text "0" shows as "-", not as an amount. The other cell shows the grouping: 850000
    // becomes 8,50,000.00, the last three digits and then pairs.
    QTest::newRow("debit exactly 0") << entry("Booking", "\"0\"", "\"850000\"")
                                     << QStringList{"5-3-2024", "Booking", "NEFT", "6-3-2024", "-", "₹ 8,50,000.00"};
    // "0.00" has the same value as "0" but is shown as an amount, so the rule looks at the text
    // and not at the number.
    QTest::newRow("0.00 is an amount") << entry("Cement", "\"0.00\"", "\"0\"")
                                       << QStringList{"5-3-2024", "Cement", "NEFT", "6-3-2024", "₹ 0.00", "-"};
    // With both keys left out the cells show ₹ 0.00, unlike a key that is present but can't be
    // read, as in the next row.
    QTest::newRow("absent amounts") << entry("Charges", QByteArray(), QByteArray())
                                    << QStringList{"5-3-2024", "Charges", "NEFT", "6-3-2024", "₹ 0.00", "₹ 0.00"};
    // An empty text and a number with a comma both fall back to "-"; "12,00" is not taken for 12
    // or 1200.
    QTest::newRow("unreadable amount") << entry("Odd", "\"\"", "\"12,00\"")
                                       << QStringList{"5-3-2024", "Odd", "NEFT", "6-3-2024", "-", "-"};
    // An empty or unreadable date shows "-" and keeps the rest of the list.
    QTest::newRow("empty bank date") << entry("Pending", "\"386000\"", "\"0\"", "\"2024-03-07\"", "\"\"")
                                     << QStringList{"7-3-2024", "Pending", "NEFT", "-", "₹ 3,86,000.00", "-"};
    // A date with slashes is not the expected form and null is no date, so both date cells become
    // "-" while the amounts are still worked out.
    QTest::newRow("null and broken dates") << entry("Broken", "\"1\"", "\"0\"", "\"05/03/2024\"", "null")
                                           << QStringList{"-", "Broken", "NEFT", "-", "₹ 1.00", "-"};
}

void TstAutoRecon::tableCells()
{
    // This local hides the helper function of the same name, which is why the next call is written
    // ::entry.
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, cells);
    m_h->backend().on(kListOp, listReply({entry, ::entry("Second", "\"0\"", "\"1\"")}));
    AutoRecon *s = openRecon();
    QVERIFY(s);
    // The second entry is there to prove that an odd value in the first does not cost the rest of
    // the list.
    QCOMPARE(s->entries().size(), 2);
    QCOMPARE(s->table()->rowCount(), 2);
    QCOMPARE(s->table()->line(0), cells);
    QVERIFY(s->table()->isVisible());
    QCOMPARE(s->table()->item(0, 4)->foreground().color(), QColor(0x2e, 0x7d, 0x32)); // debit green
    QCOMPARE(s->table()->item(0, 5)->foreground().color(), QColor(0xd3, 0x2f, 0x2f)); // credit red
}

void TstAutoRecon::balances()
{
    auto &b = m_h->backend();
    b.on(kListOp, Reply{200, {}, "application/json", 0, false, true}); // the first load never answers
    // openRecon() waits for the end of loading, which never comes here, so the screen is built by
    // hand.
    AutoRecon *waiting = new AutoRecon(skylineContext());
    m_h->show(new QWidget);
    m_h->show(waiting);
    QVERIFY(b.waitFor(kListOp));
    QVERIFY(waiting->loading());
    // Before the first answer the totals count as zero, and the three lines show amounts instead
    // of "-".
    QCOMPARE(waiting->balanceLines(), (QList<QStringList>{{"Balance As Per Company Books:", "₹ 0.00"},
                                                          {"Amount Not Reflected In Bank:", "₹ 0.00"},
                                                          {"Balance As Per Bank:", "₹ 0.00"}}));
    // Drops the screen whose request is still open, before the second part sets its own answer.
    m_h->reset();

    b.on(kListOp, listReply({entry("Booking", "\"0\"", "\"500\"")}));
    AutoRecon *s = openRecon();
    QVERIFY(s);
    // The first line is total_credit, the second total_debit, and the third their difference: 500
    // - 120.5 = 379.50.
    QCOMPARE(s->balanceLines(), (QList<QStringList>{{"Balance As Per Company Books:", "₹ 500.00"},
                                                    {"Amount Not Reflected In Bank:", "₹ 120.50"},
                                                    {"Balance As Per Bank:", "₹ 379.50"}}));
    QVERIFY(showsText(s, QStringLiteral("₹ 379.50")));
    screenshot(m_h->window(), QStringLiteral("budget-autorecon"));

    // An answer without total_debit leaves that total empty: no balance can be worked out.
    b.on(kListOp, listReply({}, R"("total_credit":"1000.10")"));
    QVERIFY(clickButton(s, QStringLiteral("Apply")));
    QVERIFY(b.waitFor(kListOp, 2));
    QVERIFY(waitUntil([&] { return !s->loading(); }));
    // Compare with the start of the test: zeros stand before any answer, but an answer that lacks
    // a total shows "-" for it and for the difference that depends on it. The total that did come
    // is still shown.
    QCOMPARE(s->balanceLines(), (QList<QStringList>{{"Balance As Per Company Books:", "₹ 1,000.10"},
                                                    {"Amount Not Reflected In Bank:", "-"},
                                                    {"Balance As Per Bank:", "-"}}));
    // A failed load keeps what was shown.
    b.on(kListOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No entries")));
    QVERIFY(clickButton(s, QStringLiteral("Apply")));
    QVERIFY(b.waitFor(kListOp, 3));
    QVERIFY(waitUntil([&] { return !s->loading(); }));
    // The status "1" in the envelope marks the failure. The credit total of the load before is
    // still there, and the check below shows that the failure raises no alert.
    QCOMPARE(s->balanceLines().at(0).at(1), QStringLiteral("₹ 1,000.10"));
    QVERIFY(noAlertOpen());
}

void TstAutoRecon::bankDialogChoosesWithoutLoading()
{
    auto &b = m_h->backend();
    b.on(kListOp, listReply({entry("Booking", "\"0\"", "\"500\"")}));
    AutoRecon *s = openRecon();
    QVERIFY(s);
    QCOMPARE(s->bankBoxText(), QStringLiteral("All banks"));
    QVERIFY(showsText(s, QStringLiteral("All banks")));
    s->selectBankModal();
    // The dialog is a window of its own, so it is looked for among the top-level widgets and not
    // inside the screen.
    auto *dialog = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("Select Bank"));
    // A bank with an account number shows it in brackets, one without shows its name alone. The
    // first line stands for no particular bank.
    QCOMPARE(dialog->lines(), (QStringList{"ALL BANKS", "Western Coast Bank (50200012345678)", "Deccan Cooperative Bank"}));
    QCOMPARE(dialog->marks(), (QList<bool>{true, false, false}));
    QCOMPARE(dialog->buttonTexts(), QStringList{QStringLiteral("Close")});
    // Gives the dialog time to be laid out and painted. It is then grabbed directly, since a
    // picture of the main window would not contain it.
    QTest::qWait(30);
    dialog->grab().save(QDir::currentPath() + QStringLiteral("/screenshots/budget-bank-dialog.png"));
    // A tap outside leaves it open.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    // The click at (5, 5) is near the corner of the dialog widget, which counts as outside its
    // list.
    QVERIFY(openTopLevel<ui::ChoiceDialog>());
    QVERIFY(dialog->tapLine(1));
    QVERIFY(waitUntil([] { return !openTopLevel<ui::ChoiceDialog>(); }));
    QCOMPARE(s->selectedBankId(), QStringLiteral("9001"));
    QCOMPARE(s->bankBoxText(), QStringLiteral("Western Coast Bank"));
    QVERIFY(waitUntil([&] { return showsText(s, QStringLiteral("Western Coast Bank")); }));
    // Still the request of the first load: a choice alone asks for nothing.
    QCOMPARE(b.count(kListOp), 1);

    // "Close" changes nothing; the dialog marks the current choice.
    tapOn(s->findChild<TapPanel *>(QStringLiteral("bankBox")));
    dialog = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(dialog);
    // One mark per line, and the mark has moved from "ALL BANKS" to the bank chosen before.
    QCOMPARE(dialog->marks(), (QList<bool>{false, true, false}));
    QVERIFY(dialog->press(QStringLiteral("Close")));
    QVERIFY(waitUntil([] { return !openTopLevel<ui::ChoiceDialog>(); }));
    QCOMPARE(s->selectedBankId(), QStringLiteral("9001"));

    QVERIFY(clickButton(s, QStringLiteral("Apply")));
    QVERIFY(b.waitFor(kListOp, 2));
    // The choice reaches the backend with "Apply", not earlier.
    QCOMPARE(b.last(kListOp).field("bank_id"), QStringLiteral("9001"));
    QVERIFY(waitUntil([&] { return !s->loading(); }));
    // chooseBank() counts banks, not dialog lines: -1 means all banks, 0 the first bank and 1 the
    // second, one less than the line in the dialog.
    s->chooseBank(-1);
    QCOMPARE(s->bankBoxText(), QStringLiteral("All banks"));
    QVERIFY(!s->selectedBankId());

    // No banks in the answer: the dialog offers "ALL BANKS" alone.
    b.on(kListOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"caseflow_list\":[]"));
    QVERIFY(clickButton(s, QStringLiteral("Apply")));
    QVERIFY(b.waitFor(kListOp, 3));
    QVERIFY(waitUntil([&] { return !s->loading(); }));
    s->selectBankModal();
    dialog = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->lines(), QStringList{QStringLiteral("ALL BANKS")});
    // Closes the dialog, so that it does not stay open into the next test.
    dialog->finish();
}

void TstAutoRecon::newerApplyDropsTheOlderAnswer()
{
    auto &b = m_h->backend();
    // The two answers differ in their number of entries, 1 against 2, and in their credit total, 1
    // against 500, so either check can tell which one is on screen.
    Reply slow = listReply({entry("Old answer", "\"1\"", "\"0\"")}, R"("total_credit":"1","total_debit":"0")");
    slow.delayMs = 600;
    // The slow answer goes to the first request, the quick one to the request that "Apply" sends.
    b.onNext(kListOp, slow);
    b.on(kListOp, listReply({entry("New answer", "\"2\"", "\"0\""), entry("Second", "\"3\"", "\"0\"")}));
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_h->show(new QWidget);
    // Built by hand, because openRecon() would wait until the slow answer is in and nothing would
    // overlap.
    auto *s = new AutoRecon(skylineContext());
    m_h->show(s);
    QVERIFY(b.waitFor(kListOp, 1));
    QVERIFY(s->loading());
    // Pressed while the first load is still running, so "Apply" has to work during loading and
    // start a second request.
    QVERIFY(clickButton(s, QStringLiteral("Apply")));
    QVERIFY(b.waitFor(kListOp, 2));
    QVERIFY(waitUntil([&] { return s->entries().size() == 2; }));
    // The first request is still open at this point: the loading state follows the newest request,
    // not the number of open ones.
    QVERIFY(!s->loading());
    // The slow first answer arrives afterwards and is dropped.
    QTest::qWait(800);
    // The 800 ms wait is longer than the 600 ms delay, so the old answer has had time to come in
    // before the entries are counted again.
    QCOMPARE(s->entries().size(), 2);
    QCOMPARE(s->entries().first().transation_name, QStringLiteral("New answer"));
    // 500 is the total of the newer answer; the old one would show ₹ 1.00.
    QCOMPARE(s->balanceLines().at(0).at(1), QStringLiteral("₹ 500.00"));
}

// `opened` is the address that must reach the handler, `refused` the one that an alert must name.
// Both empty means that the click has no visible effect.
void TstAutoRecon::reportOpensOnlyWebAddresses_data()
{
    QTest::addColumn<Reply>("answer");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("refused"); // the address the opener says it could not open
    // Takes a raw JSON value, quotes included, so that one row can pass null.
    const auto withPath = [](const QByteArray &path) {
        return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"file_path\":" + path);
    };
    QTest::newRow("web address") << withPath("\"http://127.0.0.1:8090/orvane-new/media/backend/reports/r.pdf\"")
                                 << "http://127.0.0.1:8090/orvane-new/media/backend/reports/r.pdf" << QString();
    QTest::newRow("empty path") << withPath("\"\"") << QString() << QString();
    QTest::newRow("absent path") << withPath("null") << QString() << QString();
    // Rows with another scheme, or with none, must not reach the handler; the alert repeats the
    // address exactly as the answer gave it.
    QTest::newRow("local file") << withPath("\"file:///etc/passwd\"") << QString() << "file:///etc/passwd";
    QTest::newRow("script") << withPath("\"javascript:alert(1)\"") << QString() << "javascript:alert(1)";
    QTest::newRow("relative path") << withPath("\"reports/r.pdf\"") << QString() << "reports/r.pdf";
    // The address itself would be acceptable, but the status "1" refuses the report, so the path
    // is ignored without an alert.
    QTest::newRow("server refusal") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No report"),
                                                             "\"file_path\":\"https://example.org/r.pdf\"")
                                    << QString() << QString();
}

void TstAutoRecon::reportOpensOnlyWebAddresses()
{
    QFETCH(Reply, answer);
    QFETCH(QString, opened);
    QFETCH(QString, refused);
    auto &b = m_h->backend();
    b.on(kListOp, listReply({}));
    b.on(kReportOp, answer);
    AutoRecon *s = openRecon();
    QVERIFY(s);
    // The end date and the bank are changed after the load and without "Apply", so that the report
    // request can show which selection it uses.
    QVERIFY(pickDate(s->endField(), QDate(2024, 3, 31)));
    s->chooseBank(1);
    QTest::mouseClick(s->downloadButton(), Qt::LeftButton);
    QVERIFY(b.waitFor(kReportOp));
    const FakeBackend::Request req = b.last(kReportOp);
    // The same selection fields as the list request, but without "limit" and "offest": a report
    // has no pages.
    QCOMPARE(req.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "bank_id", "start_date", "end_date",
                                             "device_details", "device_type"}));
    // The selection on screen, not that of the last load.
    QCOMPARE(req.field("bank_id"), QStringLiteral("9002"));
    QCOMPARE(req.field("end_date"), QStringLiteral("2024-03-31"));
    // The button is enabled again once the answer is dealt with. Without this wait, the rows that
    // expect nothing to open would pass before the answer had arrived.
    QVERIFY(waitUntil([&] { return s->downloadButton()->isEnabled(); }));
    // first() must not be called on an empty list, hence the test before it.
    QCOMPARE(m_opened.isEmpty() ? QString() : m_opened.first().toString(), opened);
    QCOMPARE(m_opened.size(), opened.isEmpty() ? 0 : 1);
    // Covers the opened address as well as the quiet cases: neither may raise an alert.
    if (refused.isEmpty()) {
        QVERIFY(noAlertOpen());
        return;
    }
    // An address the opener refuses is said, with the address.
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("The file could not be opened:\n") + refused);
    // Closes the alert, so that the next data row does not find it open.
    QVERIFY(alert->press(QStringLiteral("CLOSE")));
}

ORVANE_TEST_MAIN(TstAutoRecon)
#include "tst_autorecon.moc"
