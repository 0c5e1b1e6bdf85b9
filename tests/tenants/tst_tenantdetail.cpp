// The rehab-tenant allotment editor: the parking rules as tables (taken
// slots, taps against the count, the popup's OK, the field check, the
// preselection, the total available), and the editor driven against the fake
// backend (the fill, typing that recomputes, the 24 save fields with both
// boxes off, the confirmation and success, a refusal shown, an answer without
// a tenant leaving the buttons inert, PROCEED's hand-off, the parking popup).
// Screenshots go to screenshots/tenantdetail-*.png.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/booking/PaymentTermsEntry.h"
#include "modules/sales/SalesRules.h"
#include "modules/tenants/TenantDetail.h"
#include "modules/tenants/TenantParking.h"
#include "modules/tenants/Tenants.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "modules/paymentterms/Paymentterms.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::tenants;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// Tests the parking rules as plain functions and then the editor that uses them, with the same
// small builders feeding both. The builders make slots, podiums and the JSON answer the editor
// loads from. An editor test sets the backend's replies first, then calls openEditor, waits for
// the fill, and only then types or clicks; set later, a reply could miss the request made on
// opening. Slots are shared records, so a mark set by a rule shows in every list holding that
// slot, and each test therefore builds its own podiums.
sales::ParkingSlot detailSlot(const QString &serial, const QString &allotted, const QString &allocated,
                              const QString &selected = QString())
{
    // Handed out as a shared pointer: podium list, selection and editor point to one record, and a
    // change to its selected mark is seen through all of them.
    auto s = std::make_shared<sales::ParkingList>();
    s->parking_serial_no = serial;
    // Gives each slot an id that can be told from its serial: "P1" becomes "6P1", which is what
    // the saved parking_id is checked for.
    s->mst_parking_id = QStringLiteral("6") + serial;
    s->selected = selected;
    s->inventry_allocated_id = allotted;
    s->parking_is_allocated = allocated;
    return s;
}

// Three slots open to flat 2204 in one podium, and one held by flat 2999 in the other. The
// available texts are set independently of the list lengths: "2" stands beside three slots and
// "10" beside one, so a total of 12 can only come from the texts.
QList<sales::PodiumList> detailPodiums()
{
    sales::PodiumList p;
    p.flat_name = QStringLiteral("Podium P1");
    p.available = QStringLiteral("2");
    p.parking_list = {detailSlot("P1", "0", "0"), detailSlot("P2", "0", "0"), detailSlot("P3", "0", "0")};
    sales::PodiumList q;
    q.flat_name = QStringLiteral("Podium P2");
    q.available = QStringLiteral("10");
    // Allotted to another flat with allocated "0", the one combination that counts as taken.
    q.parking_list = {detailSlot("Q1", "2999", "0")};
    return {p, q};
}

// tenantMore is pasted in behind the last key of the tenant object, so it must start with a comma,
// as in ",\"tenant_name\":5". parking has to be a complete JSON array. The percentages of the
// answer are fixed: stamp duty 6, GST 18, TDS 10.
QByteArray rehabAnswer(const QByteArray &tenantMore = {}, const QByteArray &parking = "[]")
{
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"flat_details\":[{\"mst_inventry_flat_id\":\"2204\","
           "\"inventy_parking_number\":\"2\",\"inventry_flat_name\":\"A-2204\"}],\"parking_list\":" +
           parking +
           ",\"tenent_details\":[{\"tenant_id\":\"31\",\"tenant_name\":\"Suresh Kale\",\"tenant_exit_area\":\"500\","
           "\"balance_consideration\":\"1000\",\"created_at\":\"2024-03-05 10:20:30\",\"consort\":3" +
           tenantMore + "}],\"gst_stump_duty\":{\"stamp_durty\":\"6\",\"gst_per\":\"18\",\"tds_percentage\":\"10\"}}}";
}
} // namespace

// Qt Test pairs each _data slot with the slot of the same name and runs that one once per row;
// cleanup follows every row, not just every slot.
class TstTenantDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void takenSlots_data();
    void takenSlots();
    void tapsAgainstTheCount();
    void countCheck_data();
    void countCheck();
    void preselectionAndTotal();
    void recordReadsAndWritesBack();
    void editorFillsAndSaves();
    void editorRecomputesWhileTyping();
    void editorShowsARefusal();
    void editorWithoutATenantIsInert();
    void editorProceeds();
    void editorParkingPopup();

private:
    TenantDetail *openEditor(const QList<sales::PodiumList> &podiums = {});
    // Made once in initTestCase and kept for all tests; between them it is reset, not rebuilt.
    std::unique_ptr<ScreenHarness> m_h;
    // Stays empty until PROCEED opens the next screen; the factory registered in editorProceeds
    // fills it, so a value here means that the hand-off happened.
    std::optional<booking::PaymentTermsViewTenant> m_entry;
};

void TstTenantDetail::initTestCase()
{
    // The position checks in editorParkingPopup are made in a window of this size.
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 900));
    // Needed before openEditor can work, because the registry builds the editor from its argument
    // type.
    tenants::registerModule();
}

void TstTenantDetail::cleanup()
{
    closeAllDialogs();
    // The arrow matters: this calls the harness's own reset. With a dot the unique_ptr would drop
    // the harness and the next test would work on a null pointer.
    m_h->reset();
}

// Opens the editor for flat 2204 and tenant 31, the ids rehabAnswer also uses. Returns null, with
// only the opener shown, when the registry does not deliver a TenantDetail. The podium list is
// passed on by value, but its slots remain the caller's records.
TenantDetail *TstTenantDetail::openEditor(const QList<sales::PodiumList> &podiums)
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerId = QStringLiteral("201");
    ctx.towerName = QStringLiteral("Tower A");
    auto *w = ui::ScreenRegistry::instance().create(
        TenantDetailArgs{.parkingReference = QStringLiteral("1"), .flatId = QStringLiteral("2204"), .tenantId = QStringLiteral("31"), .podiums = podiums},
        ctx);
    auto *editor = qobject_cast<TenantDetail *>(w);
    m_h->show(new QWidget); // the opener below it
    if (editor)
        m_h->show(editor);
    return editor;
}

// The outcome depends on both columns: a slot is taken only when it is allotted to a flat other
// than 2204 and allocated is "0". With "1" the same foreign flat does not block it.
void TstTenantDetail::takenSlots_data()
{
    QTest::addColumn<QString>("allotted");
    QTest::addColumn<QString>("allocated");
    QTest::addColumn<bool>("taken");
    QTest::newRow("allotted to none") << "0" << "0" << false;
    QTest::newRow("this very flat") << "2204" << "0" << false;
    QTest::newRow("another flat, allocated 1") << "2999" << "1" << false;
    QTest::newRow("another flat, allocated 0") << "2999" << "0" << true;
}

void TstTenantDetail::takenSlots()
{
    QFETCH(QString, allotted);
    QFETCH(QString, allocated);
    QFETCH(bool, taken);
    // The temporary slot lives until the end of the whole expression, so it is safe to pass the
    // record by dereferencing it here.
    QCOMPARE(parking::checkParkingAlocated(*detailSlot("X", allotted, allocated), QStringLiteral("2204")), taken);
}

// The steps build on each other, since every tap changes both the selection and the slot's own
// mark. With a count of 2, P1 and P2 fill it and P3 is turned away.
void TstTenantDetail::tapsAgainstTheCount()
{
    const auto podiums = detailPodiums();
    // A variable called slots compiles only with Qt's keyword macros switched off, which is why
    // the classes here say Q_SLOTS. The list is const, yet the records behind its pointers can
    // still be changed by a tap.
    const auto &slots = podiums.at(0).parking_list;
    parking::Selection sel;
    const QString flat = QStringLiteral("2204");
    QVERIFY(parking::okAllowed(sel, QStringLiteral("2")));  // none chosen: OK closes
    QCOMPARE(parking::tap(sel, slots.at(0), flat, QStringLiteral("2")), parking::TapResult::Chosen);
    QVERIFY(!parking::okAllowed(sel, QStringLiteral("2"))); // one of two: the red bar
    QCOMPARE(parking::tap(sel, slots.at(1), flat, QStringLiteral("2")), parking::TapResult::Chosen);
    QVERIFY(parking::okAllowed(sel, QStringLiteral("2")));
    // The refused tap leaves the choice as it was, which the next line checks: P3 is not in the
    // text.
    QCOMPARE(parking::tap(sel, slots.at(2), flat, QStringLiteral("2")), parking::TapResult::TooMany);
    QCOMPARE(sel.text(), QStringLiteral("P1, P2"));
    // Released and chosen again: it moves to the end.
    QCOMPARE(parking::tap(sel, slots.at(0), flat, QStringLiteral("2")), parking::TapResult::Released);
    // Releasing clears the mark on the record as well, not just the entry in the selection.
    QCOMPARE(slots.at(0)->selected, QString());
    QCOMPARE(parking::tap(sel, slots.at(0), flat, QStringLiteral("2")), parking::TapResult::Chosen);
    QCOMPARE(sel.text(), QStringLiteral("P2, P1"));
    // A taken slot stays; a count that is no whole number chooses nothing.
    QCOMPARE(parking::tap(sel, podiums.at(1).parking_list.at(0), flat, QStringLiteral("5")), parking::TapResult::Unchanged);
    // A fresh selection, so the refusal below comes from the count "two" and not from slots chosen
    // earlier.
    parking::Selection other;
    QCOMPARE(parking::tap(other, slots.at(2), flat, QStringLiteral("two")), parking::TapResult::Unchanged);
    // Marked by the opener but not chosen here: a tap releases it, the selection stays.
    auto marked = detailSlot("M1", "0", "0", QStringLiteral("true"));
    QCOMPARE(parking::tap(other, marked, flat, QStringLiteral("2")), parking::TapResult::Released);
    QVERIFY(other.slots.isEmpty());
    QCOMPARE(marked->selected, QString());
}

// The check lets three cases pass: nothing chosen, no count entered, or as many chosen as the
// count says. The count is compared as a number, so "2.0" matches two slots, while "two" matches
// no choice.
void TstTenantDetail::countCheck_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("passes");
    QTest::newRow("2, none chosen") << "2" << 0 << true;
    QTest::newRow("2, one chosen") << "2" << 1 << false;
    QTest::newRow("2.0, two chosen") << "2.0" << 2 << true;
    // Passes although one slot is chosen: an empty count is reported by the editor's own field
    // check, as "Enter No. of Parking".
    QTest::newRow("empty count") << "" << 1 << true;
    QTest::newRow("count not a number") << "two" << 1 << false;
}

void TstTenantDetail::countCheck()
{
    QFETCH(QString, count);
    QFETCH(int, chosen);
    QFETCH(bool, passes);
    parking::Selection sel;
    // Fills the selection directly instead of through tap, which would choose nothing for a count
    // such as "two" and so could not set up that row.
    for (int i = 0; i < chosen; ++i)
        sel.slots << detailSlot(QStringLiteral("S%1").arg(i), "0", "0", QStringLiteral("true"));
    const auto message = parking::countCheck(count, sel);
    // The result is an optional message, and no message means that the check passed; hence the
    // negation.
    QCOMPARE(!message.has_value(), passes);
    if (message)
        QCOMPARE(*message, QStringLiteral("Parking Allocation should be same as Entered Parking Count"));
}

// Preselection goes by serial number alone. The two saved records carry nothing else, and yet the
// matching podium slots are found and marked.
void TstTenantDetail::preselectionAndTotal()
{
    const auto podiums = detailPodiums();
    sales::ParkingList a, b;
    a.parking_serial_no = QStringLiteral("P1");
    b.parking_serial_no = QStringLiteral("P3");
    // The selection is made of the podiums' slots, so the marks land in podiums even though it is
    // const; P2, which was not saved, keeps an empty mark.
    const parking::Selection sel = parking::preselect({a, b}, podiums);
    QCOMPARE(sel.text(), QStringLiteral("P1, P3"));
    QCOMPARE(podiums.at(0).parking_list.at(0)->selected, QStringLiteral("true")); // the opener's records
    QCOMPARE(podiums.at(0).parking_list.at(1)->selected, QString());
    // 2 from the first podium and 10 from the second, written with one decimal.
    QCOMPARE(parking::totalAvailableText(parking::totalAvailable(podiums)), QStringLiteral("/ 12.0"));
    QCOMPARE(parking::totalAvailableText(0), QStringLiteral("/ 0.0"));
}

// Reading is strict for typed fields: one bad value fails the whole answer instead of leaving that
// field empty. Writing is not the mirror of reading, as tenant_gst_percentage comes back under
// another key.
void TstTenantDetail::recordReadsAndWritesBack()
{
    auto r = fromJsonText<TenantRoot<GetRehabTenantResponse>>(rehabAnswer(",\"tenant_gst_percentage\":\"18\""));
    QVERIFY(r);
    // A reference into r, so r has to outlive the checks that use it.
    const TenentDetail &t = r->Response->tenent_details.at(0);
    QCOMPARE(t.consort, QJsonValue(3)); // any value
    QCOMPARE(t.created_at->date(), QDate(2024, 3, 5));
    // The day-first date does not fit the form of created_at, "2024-03-05 10:20:30", and the
    // complete answer is refused for it.
    QVERIFY(!fromJsonText<TenantRoot<GetRehabTenantResponse>>(rehabAnswer(",\"updated_at\":\"05-03-2024\"")));
    // The tenant object now has the key twice, the number after the text, and the answer is
    // refused.
    QVERIFY(!fromJsonText<TenantRoot<GetRehabTenantResponse>>(rehabAnswer(",\"tenant_name\":5")));
    // This reader returns the content of Response directly, without the outer object the template
    // above keeps.
    auto read = getRehabTenantResponseFromJson(rehabAnswer(",\"tenant_gst_percentage\":\"18\""));
    QVERIFY(read);
    const QByteArray back = toJsonText(read->tenent_details.at(0));
    QVERIFY(back.contains("\"tenantGstPercentage\":\"18\""));
    QVERIFY(!back.contains("\"tenant_gst_percentage\""));
}

// Nothing is typed here, so the values saved are those of the fill, with both boxes left off.
void TstTenantDetail::editorFillsAndSaves()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-get-rehab-tenent"), FakeBackend::json(rehabAnswer(",\"tenant_gst_percentage\":\"0\"")));
    // The save's answer is not read: a 200 with any body is the save done.
    b.on(QStringLiteral("ws-set-rehab-tenent"), FakeBackend::Reply{200, QByteArray("saved"), "text/plain"});
    TenantDetail *editor = openEditor();
    QVERIFY(editor);
    QVERIFY(b.waitFor(QStringLiteral("ws-get-rehab-tenent")));
    const FakeBackend::Request get = b.last(QStringLiteral("ws-get-rehab-tenent"));
    // Only the first five keys are compared, in the order they were sent; more may follow without
    // failing the test.
    QCOMPARE(get.fields.keys().mid(0, 5), (QStringList{"user_id", "tenent_id", "flat_id", "project_id", "towar_id"}));
    // A request that has reached the backend does not mean that its answer is on the screen, so
    // the fill is awaited separately.
    QVERIFY(waitUntil([&] { return editor->isFilled(); }));
    QCOMPARE(editor->input(QStringLiteral("GST (%)"))->text(), QStringLiteral("5")); // "0" prefills 5
    QCOMPARE(editor->gstValueText(), QStringLiteral("₹ 50.00"));                      // 1000 x 5 %
    QCOMPARE(editor->input(QStringLiteral("No. of Parking"))->text(), QStringLiteral("2"));
    QCOMPARE(editor->totalAvailableText(), QStringLiteral("/ 0.0"));
    // The count is 2 with no slot chosen, which the parking check lets pass, so the question comes
    // up.
    QVERIFY(clickButton(editor, QStringLiteral("UPDATE")));
    auto *confirm = waitForAlert();
    QVERIFY(confirm);
    QCOMPARE(confirm->message(), QStringLiteral("Are you sure you want to submit tenant details?"));
    QVERIFY(confirm->press(QStringLiteral("YES")));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-rehab-tenent")));
    const FakeBackend::Request set = b.last(QStringLiteral("ws-set-rehab-tenent"));
    // Order counts as much as the names do: a field inserted among these 24 breaks the comparison,
    // one added behind them does not.
    QCOMPARE(set.fields.keys().mid(0, 24),
             (QStringList{"user_id", "inventy_parking_number", "tenent_id", "flat_id", "parking_id", "project_id", "towar_id",
                          "tenant_exit_area", "tenant_proposed_area", "tenent_foc_area", "tenent_mahad_area",
                          "tenent_purchase_area", "proposed_rate_per_sqft", "tenent_lamp_adjusted", "balance_consideration",
                          "proposed_consideration", "stampper", "stampduty", "remark", "registration_fees", "foc_percentage",
                          "tdsvalue", "tdsper", "gst_percentage"}));
    // The "1" equals the parkingReference given by openEditor, not the "2" that the No. of Parking
    // input shows.
    QCOMPARE(set.field("inventy_parking_number"), QStringLiteral("1"));
    QCOMPARE(set.field("parking_id"), QStringLiteral("[]")); // no podiums to choose from
    QCOMPARE(set.field("tenant_exit_area"), QStringLiteral("500"));
    // The percentage is sent even with its box off; only the amount below turns to "0".
    QCOMPARE(set.field("stampper"), QStringLiteral("6"));
    QCOMPARE(set.field("stampduty"), QStringLiteral("0"));
    // The unticked TDS amount is "0.0" while the stamp duty's is "0"; the two are formatted
    // differently and compared as text.
    QCOMPARE(set.field("tdsvalue"), QStringLiteral("0.0"));
    QCOMPARE(set.field("tdsper"), QStringLiteral("10"));
    QCOMPARE(set.field("gst_percentage"), QStringLiteral("5"));
    // The text is checked along with the type, so some other alert does not end the wait. Until an
    // alert is open the pointer is null, hence the test in front.
    QVERIFY(waitUntil([] {
        auto *a = openTopLevel<ui::MessageAlert>();
        return a && a->message() == QLatin1String("You have Successfully Updated Tenant Details.");
    }));
    QVERIFY(openTopLevel<ui::MessageAlert>()->press(QStringLiteral("CLOSE")));
    // Only the address is compared and the editor is not touched, because it may already be
    // destroyed once it has left the navigator.
    QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() != editor; }));
}

// The inputs feed each other, so the order of typing matters for the expected numbers. The answer
// supplies an existing area of 500 and a balance of 1000, and the steps below build on the 500.
void TstTenantDetail::editorRecomputesWhileTyping()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-get-rehab-tenent"), FakeBackend::json(rehabAnswer()));
    TenantDetail *editor = openEditor();
    QVERIFY(waitUntil([&] { return editor->isFilled(); }));
    QCOMPARE(editor->input(QStringLiteral("GST (%)"))->text(), QStringLiteral("0")); // absent prefills 0
    QLineEdit *pct = editor->input(QStringLiteral("FOC (%)"));
    QTest::keyClicks(pct, QStringLiteral("10"));
    // 10 % of the existing area of 500.
    QCOMPARE(editor->input(QStringLiteral("FOC (Free of Cost Area)"))->text(), QStringLiteral("50.00"));
    QTest::keyClicks(editor->input(QStringLiteral("Purchased Area")), QStringLiteral("150"));
    QTest::keyClicks(editor->input(QStringLiteral("Purchased Rate Per Sqft")), QStringLiteral("8000"));
    // 500 existing + 50 free of cost + 150 purchased.
    QCOMPARE(editor->input(QStringLiteral("Total Proposed Area"))->text(), QStringLiteral("700.00"));
    // 150 purchased at a rate of 8000.
    QCOMPARE(editor->input(QStringLiteral("Purchased Cost"))->text(), QStringLiteral("1200000.00"));
    // The purchased cost has replaced the 1000 that came with the answer, and later amounts are
    // worked out from this new balance.
    QCOMPARE(editor->input(QStringLiteral("Total Consideration Value (Balance)"))->text(), QStringLiteral("1200000.00"));
    // Stamp duty at 6 % of the balance; TDS at 10 % on a tick.
    QTest::mouseClick(editor->stampBox(), Qt::LeftButton);
    // 1,200,000 x 6 / 100 = 72,000.
    QCOMPARE(editor->stampValueText(), QStringLiteral("₹ 72,000.00"));
    QTest::mouseClick(editor->tdsBox(), Qt::LeftButton);
    QVERIFY(editor->tdsBox()->isChecked());
    // 1,200,000 x 10 / 100 = 120,000, shown with Indian digit grouping.
    QCOMPARE(editor->tdsValueText(), QStringLiteral("₹ 1,20,000.00"));
    // The saved texts have neither currency sign nor grouping, and keep different decimals: two
    // for stamp duty, one for TDS.
    QCOMPARE(editor->saveFields().value(QStringLiteral("stampduty")), QStringLiteral("72000.00"));
    QCOMPARE(editor->saveFields().value(QStringLiteral("tdsvalue")), QStringLiteral("120000.0"));
    // A balance that is no number: a TDS tick changes nothing.
    QLineEdit *balance = editor->input(QStringLiteral("Total Consideration Value (Balance)"));
    balance->setText(QStringLiteral("abc"));
    QTest::mouseClick(editor->tdsBox(), Qt::LeftButton);
    QVERIFY(editor->tdsBox()->isChecked());
    // ...and UPDATE marks the balance instead of sending a stamp duty it cannot work out.
    editor->input(QStringLiteral("No. of Parking"))->setText(QStringLiteral("0"));
    QVERIFY(clickButton(editor, QStringLiteral("UPDATE")));
    // The field check comes before the question, so no confirmation opens.
    QVERIFY(noAlertOpen());
    QCOMPARE(editor->errorOf(QStringLiteral("Total Consideration Value (Balance)")), QStringLiteral("Enter a number"));
    // The empty checks.
    balance->clear();
    editor->input(QStringLiteral("No. of Parking"))->clear();
    QVERIFY(clickButton(editor, QStringLiteral("PROCEED")));
    QCOMPARE(editor->errorOf(QStringLiteral("Total Consideration Value (Balance)")),
             QStringLiteral("Total Consideration Value Cannot be Empty"));
    // One press has marked both fields, so the check does not stop at the first empty one.
    QCOMPARE(editor->errorOf(QStringLiteral("No. of Parking")), QStringLiteral("Enter No. of Parking"));
    // Covers the whole test: neither UPDATE nor PROCEED sent a save while a field was marked.
    QCOMPARE(b.count(QStringLiteral("ws-set-rehab-tenent")), 0);
}

// The counterpart to the plain "saved" body: an envelope with error code "1" must show its message
// and keep the editor open.
void TstTenantDetail::editorShowsARefusal()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-get-rehab-tenent"), FakeBackend::json(rehabAnswer()));
    b.on(QStringLiteral("ws-set-rehab-tenent"),
         FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Kiran Pawar already holds a rehab flat in Tower B.")));
    TenantDetail *editor = openEditor();
    QVERIFY(waitUntil([&] { return editor->isFilled(); }));
    QVERIFY(clickButton(editor, QStringLiteral("UPDATE")));
    QVERIFY(waitForAlert()->press(QStringLiteral("YES")));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-rehab-tenent")));
    QVERIFY(waitUntil([] {
        auto *a = openTopLevel<ui::MessageAlert>();
        return a && a->message() == QLatin1String("Kiran Pawar already holds a rehab flat in Tower B.");
    }));
    QCOMPARE(ui::Navigator::instance().current(), editor); // not shown as saved
}

// The answer itself reports success, with error code "0", but its lists are empty, so there is no
// record to fill from or to save.
void TstTenantDetail::editorWithoutATenantIsInert()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-get-rehab-tenent"),
         FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"flat_details\":[],\"tenent_details\":[]}}"));
    TenantDetail *editor = openEditor();
    QVERIFY(b.waitFor(QStringLiteral("ws-get-rehab-tenent")));
    // A fixed pause, because there is no state to wait for: isFilled stays false both before and
    // after this answer is handled.
    QTest::qWait(100);
    QVERIFY(!editor->isFilled());
    QVERIFY(!showsText(editor, QStringLiteral("Tenant Name")));
    // The button is found and takes the click; the point is that nothing follows from it.
    QVERIFY(clickButton(editor, QStringLiteral("UPDATE")));
    QVERIFY(clickButton(editor, QStringLiteral("PROCEED")));
    QVERIFY(noAlertOpen());
    QCOMPARE(ui::Navigator::instance().current(), editor);
}

// Catches the hand-off by registering a factory of its own for the payment terms screen, which
// keeps the entry it is given. The tenant's stored 150 at 8000 and balance of 1000 do not multiply
// out, which shows which figure is passed on.
void TstTenantDetail::editorProceeds()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-get-rehab-tenent"),
         FakeBackend::json(rehabAnswer(",\"tenent_purchase_area\":\"150\",\"proposed_rate_per_sqft\":\"8000\","
                                       "\"tenant_gst_percentage\":\"18\",\"tenant_stampduty\":\"60\"")));
    // Returns a bare widget, as the registry still needs a page to open; the test looks only at
    // the entry.
    ui::ScreenRegistry::instance().add<paymentterms::PaymentTermsViewTenantArgs>(
        [this](const paymentterms::PaymentTermsViewTenantArgs &args, const ProjectContext &) {
            m_entry = args.entry.value();
            return new QWidget;
        });
    TenantDetail *editor = openEditor();
    QVERIFY(waitUntil([&] { return editor->isFilled(); }));
    QVERIFY(editor->stampBox()->isChecked()); // a saved stamp duty above 0
    editor->input(QStringLiteral("No. of Parking"))->setText(QStringLiteral("0"));
    QVERIFY(clickButton(editor, QStringLiteral("PROCEED")));
    QVERIFY(waitUntil([&] { return m_entry.has_value(); }));
    const booking::PaymentTermsViewTenant e = *m_entry;
    // The stored balance is used as it is: filling does not replace it with 150 x 8000 = 1,200,000
    // the way typing does.
    QCOMPARE(e.totalValue, QStringLiteral("1000"));
    QCOMPARE(e.flatList.size(), 1);
    // The fields are optionals, and QCOMPARE wants the same type on both sides, so the expected
    // text is wrapped too.
    QCOMPARE(e.flatList.at(0).flat_name, std::optional<QString>(QStringLiteral("A-2204")));
    QCOMPARE(e.flatList.at(0).flat_id, std::optional<QString>(QStringLiteral("2204")));
    QCOMPARE(e.tenantName, QStringLiteral("Suresh Kale"));
    QCOMPARE(e.ratePerSqft, 8000.0);
    QCOMPARE(e.flatArea, 150.0);
    QCOMPARE(e.gstPercentage, QStringLiteral("18"));
    QCOMPARE(e.gstValue, QStringLiteral("180.0"));   // 1000 x 18 %
    // The tenant's rate and the project's are both 18 here, so this differs from gstValue only in
    // having two decimals.
    QCOMPARE(e.gstAmount, QStringLiteral("180.00")); // at the project's 18 %
    // 6 % of 1000, which is also the amount stored in the answer.
    QCOMPARE(e.stampDuty, QStringLiteral("60.00"));
    QCOMPARE(e.tdsPercentage, QStringLiteral("10"));
    // With the TDS box off the hand-off carries "0", whereas the save sends "0.0".
    QCOMPARE(e.tdsValue, QStringLiteral("0"));
    QCOMPARE(e.exitArea, QStringLiteral("500"));
    QCOMPARE(e.tenantId, QStringLiteral("31"));
    QCOMPARE(e.towarName, QStringLiteral("Tower A"));
    // The registry is shared by the whole program, and the factory holds a pointer to this test
    // object, so it is taken out again.
    ui::ScreenRegistry::instance().remove<paymentterms::PaymentTermsViewTenantArgs>();
}

void TstTenantDetail::editorParkingPopup()
{
    auto &b = m_h->backend();
    // The saved slots carry only serials; the editor has to find the full records among the
    // podiums it was opened with.
    b.on(QStringLiteral("ws-get-rehab-tenent"),
         FakeBackend::json(rehabAnswer({}, "[{\"parking_serial_no\":\"P1\"},{\"parking_serial_no\":\"P3\"}]")));
    // Kept in a variable because the tap further down must pass the very record the editor holds,
    // not an equal copy.
    const auto podiums = detailPodiums();
    TenantDetail *editor = openEditor(podiums);
    QVERIFY(waitUntil([&] { return editor->isFilled(); }));
    QCOMPARE(editor->totalAvailableText(), QStringLiteral("/ 12.0"));
    QCOMPARE(editor->selection().text(), QStringLiteral("P1, P3"));
    QCOMPARE(editor->input(QStringLiteral("No. of Parking"))->text(), QStringLiteral("2"));
    // The two FOC inputs in one row; the GST value after its input; the
    // read-only values in disabled boxes with their hints.
    QLineEdit *foc = editor->input(QStringLiteral("FOC (Free of Cost Area)"));
    QLineEdit *focPct = editor->input(QStringLiteral("FOC (%)"));
    // Both positions are mapped into the editor first, since the inputs may sit in different
    // parent widgets and their own coordinates would not compare.
    QCOMPARE(foc->mapTo(editor, QPoint()).y(), focPct->mapTo(editor, QPoint()).y());
    QVERIFY(focPct->mapTo(editor, QPoint()).x() > foc->mapTo(editor, QPoint()).x() + foc->width());
    QLineEdit *gst = editor->input(QStringLiteral("GST (%)"));
    auto *gstValue = editor->findChild<QWidget *>(QStringLiteral("gstValue"));
    QVERIFY(gstValue);
    // The minus one lets the value start exactly at the input's right edge: with whole pixels, x >
    // edge - 1 is the same as x >= edge.
    QVERIFY(gstValue->mapTo(editor, QPoint()).x() > gst->mapTo(editor, QPoint()).x() + gst->width() - 1);
    QStringList hints;
    for (QLineEdit *box : editor->findChildren<QLineEdit *>(QStringLiteral("readOnlyValue"))) {
        QVERIFY(!box->isEnabled());
        hints << box->placeholderText();
    }
    // One email hint, one number hint and five text hints make up the seven, so no other hint is
    // left over.
    QCOMPARE(hints.size(), 7);
    QVERIFY(hints.contains(QStringLiteral("Enter Email")) && hints.contains(QStringLiteral("Enter Number")));
    QCOMPARE(hints.count(QStringLiteral("Enter Text")), 5);
    editor->openParking();
    QTest::qWait(100);
    // The popup stays open while the test goes on. Without an active modal window the header is
    // null, and the check below fails cleanly.
    auto *header = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<QWidget *>(QStringLiteral("podiumHeader"))
                                                     : nullptr;
    QVERIFY(header);
    // The podium's "Available: " stands at the right of its row, and so does each slot's mark.
    QVERIFY(showsText(header, QStringLiteral("Available: 2")));
    // The podium is clicked before its slot rows are looked up.
    QTest::mouseClick(header, Qt::LeftButton);
    QTest::qWait(50);
    auto *slotRow = QApplication::activeModalWidget()->findChild<QWidget *>(QStringLiteral("slotRow"));
    QVERIFY(slotRow);
    auto *mark = slotRow->findChild<QWidget *>(QStringLiteral("slotMark"));
    // The mark's right edge has to lie within the last 40 pixels of the row.
    QVERIFY(mark && mark->geometry().right() > slotRow->width() - 40);
    screenshot(QApplication::activeModalWidget(), QStringLiteral("tenantdetail-parking"));
    // A third slot with two chosen: the popup closes for the alert.
    QCOMPARE(editor->tapSlot(podiums.at(0).parking_list.at(1)), parking::TapResult::TooMany);
    closeAllDialogs();
    // The save sends the chosen slots, five keys each.
    const QString sent = editor->saveFields().value(QStringLiteral("parking_id"));
    // The slots appear in the order of the selection. P2 is absent, so the refused tap left no
    // trace, and selected is "true" from the preselection alone, as no slot was chosen by hand.
    QCOMPARE(sent, QStringLiteral("[{\"parking_serial_no\":\"P1\",\"mst_parking_id\":\"6P1\",\"selected\":\"true\","
                                  "\"inventry_allocated_id\":\"0\",\"parking_is_allocated\":\"0\"},{\"parking_serial_no\":\"P3\","
                                  "\"mst_parking_id\":\"6P3\",\"selected\":\"true\",\"inventry_allocated_id\":\"0\","
                                  "\"parking_is_allocated\":\"0\"}]"));
    screenshot(m_h->window(), QStringLiteral("tenantdetail-editor"));
}

// The moc file has to be included after the class, because Q_OBJECT stands in a .cpp file here.
ORVANE_TEST_MAIN(TstTenantDetail)
#include "tst_tenantdetail.moc"
