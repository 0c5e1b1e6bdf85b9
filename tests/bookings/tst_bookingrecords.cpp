// The booking-record answers and the rules of what the cards, rows, charges,
// cash flow and document tiles say.

#include "TestMain.h"
#include "BookingsTestSupport.h"

#include "core/Settings.h"
#include "modules/bookings/BookingsRecords.h"
#include "modules/bookings/BookingsRules.h"

#include <QTest>

using namespace orvane;
using namespace orvane::bookings;
using namespace orvane::bookingstest;

namespace {

// A fixture that cannot be read ends the whole run through qFatal, with the parser's message,
// instead of failing one check. That is why r.value() can be taken without another test: it is
// reached only when parsing succeeded.
FlatBuyerRequest bookingFrom(const QByteArray &json)
{
    auto r = fromJsonText<FlatBuyerRequest>(json);
    if (!r)
        qFatal("bad booking fixture: %s", qPrintable(r.error()));
    return r.value();
}

// Keeps the order of the lines, so comparing the result with an expected list checks the sequence
// of labels as well as their presence.
QStringList labelsOf(const QList<CardLine> &lines)
{
    QStringList out;
    for (const CardLine &l : lines)
        out << l.label;
    return out;
}

QString valueOf(const QList<CardLine> &lines, const QString &label)
{
    for (const CardLine &l : lines)
        if (l.label == label)
            return l.value;
    return QStringLiteral("<none>");
}

// Works like valueOf but reads the note, the short text such as "(Excl. GST)" that a line carries
// beside its value.
QString noteOf(const QList<CardLine> &lines, const QString &label)
{
    for (const CardLine &l : lines)
        if (l.label == label)
            return l.note;
    return QStringLiteral("<none>");
}

// Sets the name alone, because chargeSplit follows charges through the split by name and looks at
// no other field.
CustomCharge namedCharge(const QString &name)
{
    CustomCharge c;
    c.name = name;
    return c;
}

// Fills just the type and the balance. The balance stays optional because an absent balance and an
// empty one are separate cases in the redTotal rows.
CashFlowList stage(const char *type, const std::optional<QString> &balance)
{
    CashFlowList s;
    s.cash_flow_payment_type = QString::fromLatin1(type);
    s.balance = balance;
    return s;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in order of declaration. A
// slot named X_data supplies the rows for slot X, so the two names must change together; otherwise
// QFETCH finds no data.
class TstBookingRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::isolateEnvironment(); }

    void bookingListAnswer()
    {
        // The body mixes the awkward shapes on purpose: an option with no id and a null name, a
        // null list, and two totals left out entirely. None of these may fail the answer.
        const QByteArray body = "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"order_short\":[{\"id\":\"1\",\"name\":\"Done\"},{\"name\":null}],"
                                "\"total_sold\":\"25\",\"flat_buyer_request\":[" + bookingJson(QStringLiteral("9101")) +
                                "],\"offset\":\"20\",\"buyer_contact_details\":null}}";
        auto r = getSaleBuyerRequestFromJson(body);
        QVERIFY2(r, qPrintable(r.error()));
        const auto &p = *r->Response;
        QCOMPARE(p.order_short.size(), 2);
        QCOMPARE(p.order_short.at(0), (OrderShort{QStringLiteral("1"), QStringLiteral("Done")}));
        // A key that is missing leaves the field unset, which is not the same as an empty string.
        QVERIFY(!p.order_short.at(1).id);
        QCOMPARE(p.flat_buyer_request.size(), 1);
        QCOMPARE(textOf(p.flat_buyer_request.first()->flat_buyer_id), QStringLiteral("9101"));
        // A JSON null in place of a list reads as an empty list, so callers can loop over it
        // without a separate null check.
        QVERIFY(p.buyer_contact_details.isEmpty());
        QVERIFY(!p.total_registered);
        // Written back in the answer's own order.
        const QByteArray out = toJsonText(p);
        // total_registered and total_unregistered are listed although the body lacks them: fields
        // with no value must still be written out, and in their place.
        const QList<QByteArray> keys = {"error_code", "msg", "order_short", "total_sold", "total_registered", "total_unregistered",
                                        "flat_buyer_request", "offset", "buyer_contact_details"};
        qsizetype at = -1;
        for (const QByteArray &k : keys) {
            // Each search starts just after the previous match, so a key written too early is not
            // found there. indexOf gives -1 for a missing key, and since the position starts at
            // -1, the strict comparison fails even for the first key.
            const qsizetype next = out.indexOf(QByteArray("\"" + k + "\":"), at + 1);
            QVERIFY2(next > at, k.constData());
            at = next;
        }
        // An option that is not an object fails the answer.
        QVERIFY(!getSaleBuyerRequestFromJson("{\"Response\":{\"order_short\":[\"x\"]}}"));
        // An empty object is a valid answer whose Response is unset. Success of the parse
        // therefore does not mean Response may be dereferenced.
        QVERIFY(getSaleBuyerRequestFromJson("{}"));
        QVERIFY(!getSaleBuyerRequestFromJson("{}")->Response);
    }

    void cashFlowDates_data()
    {
        // Both dates are raw JSON tokens with their own quotes, because they are pasted into the
        // body as they stand. This lets a row pass a bare null as well as a string.
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<QString>("shown");
        // When both dates exist the end date wins and the start date is not shown. The time is
        // dropped and the day comes first, so "2026-02-02 10:00:00" becomes 02-02-2026.
        QTest::newRow("both: completion only") << QByteArray("\"2026-01-15\"") << QByteArray("\"2026-02-02 10:00:00\"") << "(Compl. 02-02-2026)";
        // A date of all zeros counts as no end date, so the text falls back to the start:
        // 2026-04-01 is shown as 01-04-2026.
        QTest::newRow("start only") << QByteArray("\"2026-04-01\"") << QByteArray("\"0000-00-00\"") << "(Est. 01-04-2026)";
        QTest::newRow("empty end") << QByteArray("\"2026-06-09\"") << QByteArray("\"\"") << "(Est. 09-06-2026)";
        QTest::newRow("neither") << QByteArray("null") << QByteArray("\"\"") << "";
        // An unreadable stage date leaves the text empty and the answer still parses. The
        // created_at of a penalty is stricter: there a bad date fails the whole answer.
        QTest::newRow("unreadable") << QByteArray("\"soon\"") << QByteArray("\"0000-00-00\"") << "";
    }
    void cashFlowDates()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, end);
        QFETCH(QString, shown);
        const QByteArray body = "{\"Response\":{\"error_code\":\"0\",\"cash_flow_list\":[{\"id\":\"1\",\"start_date\":" + start +
                                ",\"end_date\":" + end + "}],\"sales_total_bar\":{\"total_balance\":\"5\"}}}";
        auto r = getCashFlowFromJson(body);
        QVERIFY2(r, qPrintable(r.error()));
        QCOMPARE(stageDateText(r->Response->cash_flow_list.first()), shown);
        // A balance given as a number is another JSON type: the answer fails.
        QVERIFY(!getCashFlowFromJson("{\"Response\":{\"cash_flow_list\":[{\"balance\":12}]}}"));
    }

    void redTotal_data()
    {
        QTest::addColumn<QList<CashFlowList>>("stages");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("total");
        // Only stages of type "1" count: 100 + (-20) = 80. The empty balance adds nothing and the
        // 50 of type "2" is left out.
        QTest::newRow("100, empty, -20 of type 1; 50 of another") << QList<CashFlowList>{stage("1", QStringLiteral("100")), stage("1", QStringLiteral("")),
                                                                                          stage("1", QStringLiteral("-20")), stage("2", QStringLiteral("50"))}
                                                                 << true << 80.0;
        QTest::newRow("absent balance skipped") << QList<CashFlowList>{stage("1", std::nullopt), stage("1", QStringLiteral("12.5"))} << true << 12.5;
        QTest::newRow("no stages") << QList<CashFlowList>{} << true << 0.0;
        // One unreadable balance makes the whole total fail. The 100 before it is not returned as
        // a partial sum.
        QTest::newRow("not a number fails") << QList<CashFlowList>{stage("1", QStringLiteral("100")), stage("1", QStringLiteral("n/a"))} << false << 0.0;
        // The type is what decides first: a balance that would fail the total does no harm in a
        // stage that is not counted.
        QTest::newRow("not a number of another type ignored") << QList<CashFlowList>{stage("2", QStringLiteral("n/a"))} << true << 0.0;
    }
    void redTotal()
    {
        QFETCH(QList<CashFlowList>, stages);
        QFETCH(bool, valid);
        QFETCH(double, total);
        // The namespace must be spelled out. Inside this slot the plain name redTotal finds the
        // slot itself, which hides the function under test.
        const auto r = bookings::redTotal(stages);
        QCOMPARE(r.has_value(), valid);
        // A failed total holds no value, so it must not be dereferenced. The 0.0 in the failing
        // row only fills the column and is not compared.
        if (valid)
            QCOMPARE(*r, total);
    }

    void penaltyAndDocumentAnswers()
    {
        auto p = getBuyerPenaltyListFromJson("{\"Response\":{\"error_code\":\"0\",\"penalty_details\":[{\"penalty_generate_id\":\"7\","
                                             "\"created_at\":\"2026-03-05 10:00:00\",\"penalty_status\":\"2\"}]}}");
        QVERIFY2(p, qPrintable(p.error()));
        QCOMPARE(p->Response->penalty_details.first().created_at->date(), QDate(2026, 3, 5));
        QVERIFY(!getBuyerPenaltyListFromJson("{\"Response\":{\"penalty_details\":[{\"created_at\":\"yesterday\"}]}}"));
        // A list missing from the answer reads as empty, the same as a null one.
        QVERIFY(getBuyerPenaltyListFromJson("{\"Response\":{\"error_code\":\"0\"}}")->Response->penalty_details.isEmpty());

        // Covers both ways a list can be lacking: flat_buyer_demand_note is absent, and details is
        // null inside a certificate entry. Both must read as empty lists.
        auto d = getDocumentListFromJson("{\"Response\":{\"error_code\":\"0\",\"flat_allot_letter\":\"a.pdf\",\"arch_certificate\":"
                                         "[{\"slab_name\":\"Plinth\",\"details\":null}],\"flat_buyer_invoice_data\":[{\"view_pdf\":\"i.jpg\"}]}}");
        QVERIFY2(d, qPrintable(d.error()));
        QVERIFY(d->Response->flat_buyer_demand_note.isEmpty());
        QCOMPARE(d->Response->arch_certificate.first().details.size(), 0);
        QVERIFY(!getDocumentListFromJson("not json"));

        auto t = tenantDocumentsFromJson("{\"Response\":{\"error_code\":\"0\",\"tenant_doc\":{\"consent\":[{\"document_name\":\"c.pdf\"}],"
                                         "\"flat_allot_path\":\"https://x/\"}}}");
        QVERIFY2(t, qPrintable(t.error()));
        QCOMPARE(t->Response->tenant_doc->consent.size(), 1);
        QVERIFY(t->Response->tenant_doc->tot.isEmpty());
        // Unlike a list, a null tenant_doc stays unset while the answer itself succeeds, so it
        // needs its own check before use.
        QVERIFY(!tenantDocumentsFromJson("{\"Response\":{\"tenant_doc\":null}}")->Response->tenant_doc);
    }

    // Card lines of the booking list per kind, GST, lease and membership.
    void bookingCardLines_data()
    {
        // The extra column is a fragment of JSON members without braces, which bookingJson works
        // into its standard record. An empty fragment tests that record as it is.
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("gst");
        QTest::addColumn<QString>("membership");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("totalNote");
        QTest::addColumn<QString>("totalValue");
        QTest::addColumn<bool>("viewDocs");

        const QStringList normal = {"Booking No.", "Buyer's Name", "Total Flat Value", "Unit", "No. of Parking", "Requested By",
                                    "Reserved By", "Remark", "Approved By"};
        QStringList withGst = normal;
        // Index 3 is the place right after "Total Flat Value", so the GST line stands directly
        // below the total it belongs to.
        withGst.insert(3, "Flat Value");
        QTest::newRow("sold, GST off") << QByteArray() << "SoldInventory" << false << "0" << normal << "(Excl. GST)" << "\u20B9 10,00,000.00" << true;
        // GST changes three things together: the total rises from 10,00,000.00 to 10,50,000.00,
        // the note changes, and the extra line appears. Amounts use Indian grouping: three digits
        // at the right, then pairs.
        QTest::newRow("sold, GST on") << QByteArray() << "SoldInventory" << true << "0" << withGst << "(Incl. GST)" << "\u20B9 10,50,000.00" << true;
        QTest::newRow("request: no View Docs") << QByteArray() << "SalesRequest" << false << "0" << normal << "(Excl. GST)" << "\u20B9 10,00,000.00"
                                              << false;
        // A lease renames the total line and has no "Reserved By" line, so this list is written
        // out instead of being derived from the normal one.
        QStringList lease = {"Booking No.", "Buyer's Name", "Total Lease Value", "Unit", "No. of Parking", "Requested By", "Remark", "Approved By"};
        // Only the note differs from a flat sale here. The amount is still the 10,00,000.00 that a
        // sale shows with GST off.
        QTest::newRow("lease, GST off: still incl.") << QByteArray("\"flat_booking_type\":\"1\"") << "SoldInventory" << false << "0" << lease
                                                    << "(Incl. GST)" << "\u20B9 10,00,000.00" << true;
        QStringList broker = normal;
        // The broker goes in at index 2, before the total, which moves to index 3. The status and
        // the reason are added at the end, after "Approved By".
        broker.insert(2, "Broker Name");
        broker << "Status" << "Cancellation Reason";
        QTest::newRow("broker and cancellation") << QByteArray("\"broker_name\":\"Sunrise\",\"buyer_flat_status\":\"4\",\"request_cancelation_res\":\"Moving\"")
                                                 << "SalesRequest" << false << "0" << broker << "(Excl. GST)" << "\u20B9 10,00,000.00" << false;
        // The reason here is three spaces, so a check for an empty string alone would not be
        // enough to hide the line.
        QTest::newRow("blank reason hidden") << QByteArray("\"request_cancelation_res\":\"   \"") << "SoldInventory" << false << "0" << normal
                                             << "(Excl. GST)" << "\u20B9 10,00,000.00" << true;
        // Membership cards have a label set of their own, and the full stops at the end of some
        // labels are part of the expected text. No "Flat Value" line appears even though this row
        // has GST on.
        const QStringList member = {"Membership No.", "Membership Name.", "Membership Amt.", "Unit.", "Spouse Name.", "Requested By",
                                    "Membership Period.", "Remark.", "Approved By."};
        QTest::newRow("membership") << QByteArray() << "SoldInventory" << true << "1" << member << "(Incl. GST)" << "\u20B9 10,50,000.00" << false;
    }
    void bookingCardLines()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QString, kind);
        QFETCH(bool, gst);
        QFETCH(QString, membership);
        QFETCH(QStringList, labels);
        QFETCH(QString, totalNote);
        QFETCH(QString, totalValue);
        QFETCH(bool, viewDocs);
        const FlatBuyerRequest b = bookingFrom(bookingJson(QStringLiteral("1"), QString::fromUtf8(extra)));
        const BookingCard c = bookingCard(b, kind, gst, membership);
        QCOMPARE(labelsOf(c.lines), labels);
        QString total;
        for (const QString &l : labels)
            if (l.startsWith(QLatin1String("Total")) || l == QLatin1String("Membership Amt."))
                total = l;
        QCOMPARE(noteOf(c.lines, total), totalNote);
        QCOMPARE(valueOf(c.lines, total), totalValue);
        QCOMPARE(c.viewDocs, viewDocs);
        // Membership is excluded because its cards have no line for the value before GST. The
        // label asked for follows isLease, as a lease names that line differently.
        if (gst && membership != QLatin1String("1"))
            QCOMPARE(noteOf(c.lines, isLease(b) ? QStringLiteral("Lease Value") : QStringLiteral("Flat Value")), QStringLiteral("(As Per GST Payable)"));
    }

    void bookingCardValues()
    {
        // One record carries many special cases at once: a unit without an area, an empty
        // reservation date, a placeholder approver with a real date, and an empty mail address.
        const FlatBuyerRequest b = bookingFrom(bookingJson(
            QStringLiteral("1"),
            QStringLiteral("\"flat_funding_type\":\"2\",\"tenant_id_fk\":\"77\",\"penalty_flag\":\"1\",\"flat_buyer_email\":\"\","
                           "\"no_of_parking\":\"2\",\"parking_list\":[{\"parking_serial_no\":\"P1\"},{\"parking_serial_no\":\"P2\"}],"
                           "\"selected_flat\":[{\"inventry_flat_name\":\"A-101\",\"flat_area\":\"950\"},{\"inventry_flat_name\":\"A-102\"}],"
                           "\"flat_requested_by_name\":\"Amit\",\"flat_request_date\":\"2026-03-05\",\"flat_reserved_by_name\":\"Amit\","
                           "\"reserved_date\":\"\",\"flat_approved_by_name\":\"--\",\"flat_approved_date\":\"2026-03-06\"")));
        const BookingCard c = bookingCard(b, kSoldInventory, false, QStringLiteral("0"));
        // The funding text follows the booking number. Type "2" gives "(Sell to Asset)", the
        // wording of bookingFundingText and not that of buyerFundingText.
        QCOMPARE(valueOf(c.lines, "Booking No."), QStringLiteral("SH-1 (Sell to Asset)"));
        // Units are joined by commas. A missing area does not remove the brackets: A-102 has none
        // and is shown as "( Sq.ft)".
        QCOMPARE(valueOf(c.lines, "Unit"), QStringLiteral("A-101 (950 Sq.ft), A-102 ( Sq.ft)"));
        // The count comes first, then the serial numbers from parking_list in brackets.
        QCOMPARE(valueOf(c.lines, "No. of Parking"), QStringLiteral("2 (P1, P2)"));
        QCOMPARE(valueOf(c.lines, "Requested By"), QStringLiteral("Amit (05 Mar 2026)"));
        // With an empty date the brackets go but the space after the name stays, so the expected
        // text ends in a space.
        QCOMPARE(valueOf(c.lines, "Reserved By"), QStringLiteral("Amit "));
        // The name "--" suppresses the date: 2026-03-06 is in the record and yet not shown.
        QCOMPARE(valueOf(c.lines, "Approved By"), QStringLiteral("--"));
        QVERIFY(c.tenantMark && c.penaltyLink && c.contactIcons && !c.mailActive && !c.leaseTag);
        const BookingCard plain = bookingCard(bookingFrom(bookingJson(QStringLiteral("2"), QStringLiteral("\"tenant_id_fk\":\"0\""))), kSoldInventory,
                                              false, QStringLiteral("0"));
        QVERIFY(!plain.tenantMark && !plain.penaltyLink);
        // Only "0" means no tenant: without tenant_id_fk the mark shows.
        QVERIFY(bookingCard(bookingFrom(bookingJson(QStringLiteral("4"), QString())), kSoldInventory, false, QStringLiteral("0")).tenantMark);
        // An empty id is not "0" either, so it shows the mark just as a missing one does.
        QVERIFY(bookingCard(bookingFrom(bookingJson(QStringLiteral("5"), QStringLiteral("\"tenant_id_fk\":\"\""))), kSoldInventory, false,
                            QStringLiteral("0")).tenantMark);
        QCOMPARE(valueOf(plain.lines, "No. of Parking"), QStringLiteral("1"));
        // Where a tap leads.
        QCOMPARE(cardTarget(b, kReserve), CardTarget::BookingForm);
        // The reserve kind outranks the lease type: the same lease record opens the booking form
        // from there but the lease preview from the sold inventory.
        QCOMPARE(cardTarget(bookingFrom(bookingJson("3", "\"flat_booking_type\":\"1\"")), kReserve), CardTarget::BookingForm);
        QCOMPARE(cardTarget(bookingFrom(bookingJson("3", "\"flat_booking_type\":\"1\"")), kSoldInventory), CardTarget::LeasePreview);
        QCOMPARE(cardTarget(b, kSalesRequest), CardTarget::BookingDetails);
    }

    void fundingTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("booking");
        QTest::addColumn<QString>("buyer");
        QTest::newRow("0") << "0" << "(Self Funding)" << "(Self Funding)";
        QTest::newRow("1") << "1" << "(Bank Funding)" << "(Bank Funding)";
        // Type "2" is the one row where the two texts differ: the booking wording names the sale,
        // while the buyer wording falls back to bank funding.
        QTest::newRow("2") << "2" << "(Sell to Asset)" << "(Bank Funding)";
        // Bank funding is the fallback, so an empty type reads the same as "1" and gives no blank
        // text.
        QTest::newRow("other") << "" << "(Bank Funding)" << "(Bank Funding)";
    }
    void fundingTexts()
    {
        QFETCH(QString, type);
        QFETCH(QString, booking);
        QFETCH(QString, buyer);
        QCOMPARE(bookingFundingText(type), booking);
        QCOMPARE(buyerFundingText(type), buyer);
    }

    void buyerRows_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<bool>("gst");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("paymentLabel");
        // The space at the end of the heading is part of the expected text. An empty payment label
        // means that the rows of this type have no payment line.
        QTest::newRow("1 total sold") << "1" << false << "TOTAL SOLD " << "";
        QTest::newRow("2 received") << "2" << true << "PAYMENT RECEIVED" << "Payment Received";
        QTest::newRow("3 overdue") << "3" << false << "PAYMENT OVERDUE" << "Payment Overdue";
        QTest::newRow("4 to receive") << "4" << false << "PAYMENT TO RECEIVE" << "Payment to Receive";
    }
    void buyerRows()
    {
        QFETCH(QString, typeId);
        QFETCH(bool, gst);
        QFETCH(QString, heading);
        QFETCH(QString, paymentLabel);
        QCOMPARE(buyersHeading(typeId), heading);
        // show_value supplies the amount of the payment line: 250000 becomes 2,50,000.00. The unit
        // here comes from the record's own inventry_flat_name and carries no area.
        const auto lines = buyerRowLines(bookingFrom(bookingJson("1", "\"show_value\":\"250000\",\"inventry_flat_name\":\"A-101\"")), typeId, gst);
        // These rows have no "Reserved By" line, unlike the cards of the booking list for a flat
        // sale.
        QStringList labels = {"Booking No.", "Buyer's Name", "Total Flat Value", "Unit", "No. of Parking", "Requested By", "Remark", "Approved By"};
        if (!paymentLabel.isEmpty())
            labels.insert(3, paymentLabel);
        // Both insertions use index 3, so the later one ends up first. For type "2" with GST the
        // order is total, "Flat Value", "Payment Received", unit; swapping the two steps would
        // expect the wrong order.
        if (gst)
            labels.insert(3, "Flat Value");
        QCOMPARE(labelsOf(lines), labels);
        if (!paymentLabel.isEmpty())
            QCOMPARE(valueOf(lines, paymentLabel), QStringLiteral("\u20B9 2,50,000.00"));
        QCOMPARE(valueOf(lines, "Unit"), QStringLiteral("A-101"));
    }

    void chargeSplit_data()
    {
        QTest::addColumn<QList<QStringList>>("groups");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("oneTime");
        // The first group alone is added to the flat value. All later groups are flattened into
        // one list in their order, so [c] and [d, e] give c, d, e.
        QTest::newRow("[[a, b], [c], [d, e]]") << QList<QStringList>{{"a", "b"}, {"c"}, {"d", "e"}} << QStringList{"a", "b"} << QStringList{"c", "d", "e"};
        QTest::newRow("one group") << QList<QStringList>{{"a"}} << QStringList{"a"} << QStringList{};
        QTest::newRow("none") << QList<QStringList>{} << QStringList{} << QStringList{};
        // Position decides, not content: when the first group is empty, the next one is not moved
        // up and c remains a one-time charge.
        QTest::newRow("empty first") << QList<QStringList>{{}, {"c"}} << QStringList{} << QStringList{"c"};
    }
    void chargeSplit()
    {
        QFETCH(QList<QStringList>, groups);
        QFETCH(QStringList, added);
        QFETCH(QStringList, oneTime);
        CustomChargeGroups g;
        for (const QStringList &names : groups) {
            QList<CustomCharge> list;
            for (const QString &n : names)
                list << namedCharge(n);
            // The group is appended even when it has no charges. Skipping empty groups would make
            // c the first group in the "empty first" row and change its meaning.
            g << list;
        }
        const ChargeSplit s = splitCharges(g);
        auto names = [](const QList<CustomCharge> &l) {
            QStringList out;
            for (const CustomCharge &c : l)
                out << textOf(c.name);
            return out;
        };
        QCOMPARE(names(s.addedToFlatValue), added);
        QCOMPARE(names(s.oneTime), oneTime);
        // An empty or absent amount gives a short zero with no space and no decimals, while a real
        // amount gets the full format. These three checks do not depend on the row.
        QCOMPARE(oneTimeAmountText(QStringLiteral("")), QStringLiteral("\u20B90"));
        QCOMPARE(oneTimeAmountText(std::nullopt), QStringLiteral("\u20B90"));
        QCOMPARE(oneTimeAmountText(QStringLiteral("25000")), QStringLiteral("\u20B9 25,000.00"));
    }

    void totalValue_data()
    {
        // A QVariant column can hold three states: a value, an empty string, and nothing at all. A
        // plain QString column could not tell the last two apart.
        QTest::addColumn<QVariant>("handed");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("shown");
        QTest::newRow("handed") << QVariant(QStringLiteral("900000")) << QByteArray("{\"flat_total_without_gst\":\"5\"}") << "\u20B9 9,00,000.00";
        // An empty handed value counts as not handed, so the record's flat_total_without_gst of 5
        // is used. In the row above, the handed 900000 wins over the same 5.
        QTest::newRow("handed empty: record") << QVariant(QString()) << QByteArray("{\"flat_total_without_gst\":\"5\"}") << "\u20B9 5.00";
        // With no source at all the text is a fully formatted zero, unlike the short form of
        // oneTimeAmountText.
        QTest::newRow("neither: zero") << QVariant() << QByteArray("{}") << "\u20B9 0.00";
    }
    void totalValue()
    {
        QFETCH(QVariant, handed);
        QFETCH(QByteArray, record);
        QFETCH(QString, shown);
        // Only an invalid QVariant becomes nullopt. QVariant(QString()) is valid, so it arrives as
        // an empty string and tests the other path.
        const std::optional<QString> h = handed.isValid() ? std::optional<QString>(handed.toString()) : std::nullopt;
        QCOMPARE(totalValueText(h, bookingFrom(record)), shown);
    }

    void documentTilesAndAddresses()
    {
        // The second argument is the membership flag as text: "0" gives seven tiles, "1" just the
        // three compared below.
        QCOMPARE(documentTiles(QString(), QStringLiteral("0")).size(), 7);
        QCOMPARE(documentTiles(QString(), QStringLiteral("1")),
                 (QStringList{"Allotment Letter", "Demand Notes", "Invoices"}));
        QCOMPARE(documentTiles(kTenantKind, QStringLiteral("1")).last(), QStringLiteral("Compensation Receipt"));
        // The addresses below are built from this setting, so it must be set before the first of
        // them. Settings is one shared instance, so the value also remains for the tests that run
        // later.
        Settings::instance().mutableValues().backendUrl = QStringLiteral("https://api.example.test");
        QCOMPARE(bookingDocumentAddress(QStringLiteral("Demand"), QStringLiteral("dn.pdf")).toString(),
                 QStringLiteral("https://api.example.test/orvane-new/media/backend/sell-demand-note/dn.pdf"));
        QCOMPARE(bookingDocumentAddress(QStringLiteral("Invoice"), QStringLiteral("inv.pdf")).toString(),
                 QStringLiteral("https://api.example.test/orvane-new/media/backend/sell-invoice/inv.pdf"));
        // The end of the name decides, not whether it contains ".pdf". Pictures share the
        // images/invoice folder, even when the document is a demand note.
        QCOMPARE(bookingDocumentAddress(QStringLiteral("Demand"), QStringLiteral("scan.pdf.jpg")).toString(),
                 QStringLiteral("https://api.example.test/orvane-new/media/backend/images/invoice/scan.pdf.jpg"));
        // The folder follows the server's exact test: SCAN.PDF is filed with the pictures.
        QCOMPARE(bookingDocumentAddress(QStringLiteral("Invoice"), QStringLiteral("SCAN.PDF")).toString(),
                 QStringLiteral("https://api.example.test/orvane-new/media/backend/images/invoice/SCAN.PDF"));
        // Server addresses: only web addresses.
        QVERIFY(serverAddress(QStringLiteral("https://x.test/a.pdf")));
        QVERIFY(!serverAddress(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!serverAddress(QStringLiteral("javascript:alert(1)")));
        // A null string gives no address, so callers must test the result before they open it.
        QVERIFY(!serverAddress(QString()));
    }

    void penaltyRules()
    {
        QCOMPARE(penaltyStatusWord(QStringLiteral("0")), QStringLiteral("Pending"));
        QCOMPARE(penaltyStatusWord(QStringLiteral("2")), QStringLiteral("Hold"));
        // A missing status gives an empty word and not "Pending", although the penalty can still
        // be changed, as the next check shows.
        QCOMPARE(penaltyStatusWord(std::nullopt), QString());
        QVERIFY(penaltyCanChange(QStringLiteral("0")) && penaltyCanChange(QStringLiteral("2")) && penaltyCanChange(std::nullopt));
        // "1" and "3" are final for the user: penalties with these statuses can no longer be
        // changed.
        QVERIFY(!penaltyCanChange(QStringLiteral("1")) && !penaltyCanChange(QStringLiteral("3")));
        // The time is dropped and the month is a number, unlike on the booking card, where the
        // same day reads 05 Mar 2026.
        QCOMPARE(formatDate(QDateTime(QDate(2026, 3, 5), QTime(9, 0))), QStringLiteral("05-03-2026"));
    }
};

// The moc include after this line must stay: the class has Q_OBJECT and is defined in a source
// file, so its meta-object code has to be compiled here, where the class is visible.
ORVANE_TEST_MAIN(TstBookingRecords)
#include "tst_bookingrecords.moc"
