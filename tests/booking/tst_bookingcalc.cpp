// The money of a booking: charges, agreement value or rate, total, GST,
// stamp duty, lease, TDS; and what the booking answers read and write.

#include "TestMain.h"

#include "core/Format.h"
#include "modules/booking/BookingCalculation.h"
#include "modules/booking/BookingRecords.h"

#include <QTest>

using namespace orvane;
using namespace orvane::booking;

namespace {

// "calculated|charges_id|value|collected|charges_gst" -> a chosen charge.
std::shared_ptr<CustomCharge> calcCharge(const QString &spec)
{
    // The charge specs used below carry five fields, and an empty one matters: the trailing bar in
    // "1|9|10000|1|" gives an empty charges_gst, which is how a row asks for a charge without its
    // own GST.
    const QStringList p = spec.split(QLatin1Char('|'));
    auto c = std::make_shared<CustomCharge>();
    c->calculated = p.value(0);
    c->charges_id = p.value(1);
    c->value = p.value(2);
    c->collected = p.value(3);
    c->charges_gst = p.value(4);
    c->selected = QStringLiteral("true");
    // "old" is a marker no calculation would produce. A test that still finds it knows the charge
    // was left unwritten, so keep it non-numeric.
    c->total_value = QStringLiteral("old");
    c->name = QStringLiteral("C");
    // BookingFigures takes plain pointers to charges, so the caller must hold this shared pointer
    // for as long as the figures are used.
    return c;
}

// "id:floor:area" flats.
QList<FlatList> calcFlats(const QStringList &specs)
{
    QList<FlatList> flats;
    for (const QString &s : specs) {
        const QStringList p = s.split(QLatin1Char(':'));
        FlatList f;
        // Ids stay text because the picks in selectedFlatIds are text too; "1:3:1000" is flat 1 on
        // floor 3 with 1000 sq.ft.
        f.flat_id = p.value(0);
        f.floor_number = p.value(1);
        f.flat_area = p.value(2);
        flats << f;
    }
    return flats;
}

Percentagate calcPercentages(const QString &stamp, const QString &gst)
{
    Percentagate p;
    p.stamp_durty = stamp;
    p.gst_per = gst;
    // TDS is fixed at 1 percent, so the tds() figures are a hundredth of their base: 4500000 gives
    // 45000.
    p.tds_percentage = QStringLiteral("1");
    return p;
}

} // namespace

// Qt Test runs the private slots in the order declared. Each test builds its own figures and
// charges, so no state passes from one to the next.
class TstBookingCalc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with recalculation() by the _data suffix and runs that slot once per row;
    // renaming one without the other breaks the link.
    void recalculation_data();
    void recalculation();
    void failedRecalculationKeepsEverything();
    void chargeNames();
    void tds();
    void flatListAnswer();
    void paymentDetailsAnswer();
    void buyerRecords();
};

// Values in a row are matched to columns by position and type, so a new column needs a value at
// the same place in every row. Type counts as well: a double column needs 0.0, not 0, while a
// plain string literal is stored as QString.
void TstBookingCalc::recalculation_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("agreement");
    QTest::addColumn<QString>("market");
    QTest::addColumn<QStringList>("charges");
    QTest::addColumn<QStringList>("flats");
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<bool>("parkingOn");
    QTest::addColumn<int>("slots");
    QTest::addColumn<QString>("parkingCount");
    QTest::addColumn<bool>("stampOn");
    QTest::addColumn<int>("basis");
    // This percentage drives the gst column only. The defaultGst column uses the 5 percent that
    // recalculation() puts in the percentages, so the two can differ within one row.
    QTest::addColumn<QString>("gstRow");
    QTest::addColumn<QString>("bookingType");
    QTest::addColumn<QString>("yearly");
    // Outputs.
    QTest::addColumn<QString>("chargeTotal"); // of the first charge
    QTest::addColumn<double>("otherCharges");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<QString>("agreementText");
    QTest::addColumn<QString>("stampText");
    QTest::addColumn<double>("defaultGst");
    QTest::addColumn<double>("gst");
    QTest::addColumn<QString>("monthly");

    // Floors 3 and 5 and areas 1000 and 1200 all differ, so a floor rise that mixed up flats or
    // ignored one would give another sum.
    const QStringList twoFlats{"1:3:1000", "2:5:1200"};
    const QStringList both{"1", "2"};
    // The sign and the space after it must match currencyFormat exactly, as the expected texts are
    // compared whole.
    const QString rupee = QStringLiteral("\u20B9 ");
    // The charge is 50 x 1000 sq.ft. = 50000. With collected at 0 it joins the total and its own
    // 18 percent is ignored; the default GST is then 5 percent of 50000 = 2500.
    QTest::newRow("per sq.ft. joins the value") << "1000 SqFt" << "" << "" << "" << QStringList{"0|9|50|0|18"} << twoFlats
                                                << QStringList{"1"} << false << 0 << "" << false << 0 << "0" << "2" << ""
                                                << "50000.0" << 50000.0 << 50000.0 << "" << "" << "0" << 2500.0 << 0.0 << "";
    // Collected at 1 keeps the charge out of the total and adds its own GST: 10000 x 2 flats =
    // 20000, plus 18 percent = 23600. The total and the default GST stay 0.
    QTest::newRow("per flat with its own GST") << "2200 SqFt" << "" << "" << "" << QStringList{"1|9|10000|1|18"} << twoFlats << both
                                               << false << 0 << "" << false << 0 << "0" << "2" << "" << "23600.0" << 23600.0 << 0.0
                                               << "" << "" << "0" << 0.0 << 0.0 << "";
    // An empty charges_gst adds nothing and is not an error. The 20000 still stays out of the
    // total because collected is 1.
    QTest::newRow("per flat without GST") << "2200 SqFt" << "" << "" << "" << QStringList{"1|9|10000|1|"} << twoFlats << both
                                          << false << 0 << "" << false << 0 << "0" << "2" << "" << "20000.0" << 20000.0 << 0.0
                                          << "" << "" << "0" << 0.0 << 0.0 << "";
    // A charges_id of 3 multiplies by floor and area, flat by flat: 20 x 3 x 1000 + 20 x 5 x 1200
    // = 60000 + 120000 = 180000.
    QTest::newRow("floor rise per sq.ft.") << "2200 SqFt" << "" << "" << "" << QStringList{"0|3|20|0|"} << twoFlats << both << false
                                           << 0 << "" << false << 0 << "0" << "2" << "" << "180000.0" << 180000.0 << 180000.0
                                           << "" << "" << "0" << 9000.0 << 0.0 << "";
    // Same 180000 as the row before: for floor rise the first field, 0 or 1, makes no difference.
    QTest::newRow("floor rise per flat") << "2200 SqFt" << "" << "" << "" << QStringList{"1|3|20|0|"} << twoFlats << both << false
                                         << 0 << "" << false << 0 << "0" << "2" << "" << "180000.0" << 180000.0 << 180000.0
                                         << "" << "" << "0" << 9000.0 << 0.0 << "";
    // Picks are counted, not made unique: 100 x 2 = 200. Removing duplicates from the list would
    // change the amount.
    QTest::newRow("an id picked twice counts twice") << "1000 SqFt" << "" << "" << "" << QStringList{"1|9|100|0|"} << twoFlats
                                                     << QStringList{"1", "1"} << false << 0 << "" << false << 0 << "0" << "2"
                                                     << "" << "200.0" << 200.0 << 200.0 << "" << "" << "0" << 10.0 << 0.0 << "";
    // 300000 x 2 slots = 600000. Unlike the per flat charge above, parking joins the total even
    // with collected at 1, and its 18 percent is not added.
    QTest::newRow("parking per slot joins the value") << "1000 SqFt" << "" << "" << "" << QStringList{"2|4|300000|1|18"} << twoFlats
                                                      << QStringList{"1"} << true << 2 << "" << false << 0 << "0" << "2" << ""
                                                      << "600000.0" << 600000.0 << 600000.0 << "" << "" << "0" << 30000.0 << 0.0
                                                      << "";
    // With parking off the charge is skipped rather than set to zero: its text stays "old" while
    // the sums get 0.
    QTest::newRow("parking off keeps its amount") << "1000 SqFt" << "" << "" << "" << QStringList{"2|4|300000|1|"} << twoFlats
                                                  << QStringList{"1"} << false << 2 << "" << false << 0 << "0" << "2" << ""
                                                  << "old" << 0.0 << 0.0 << "" << "" << "0" << 0.0 << 0.0 << "";
    // No slots and an empty count still mean one parking, so the price is taken once instead of
    // multiplied by zero.
    QTest::newRow("parking without slots or count once") << "1000 SqFt" << "" << "" << "" << QStringList{"2|4|300000|0|"} << twoFlats
                                                         << QStringList{"1"} << true << 0 << "" << false << 0 << "0" << "2" << ""
                                                         << "300000.0" << 300000.0 << 300000.0 << "" << "" << "0" << 15000.0 << 0.0
                                                         << "";
    // With no slots chosen, the typed count multiplies: 300000 x 3 = 900000.
    QTest::newRow("parking by the typed count") << "1000 SqFt" << "" << "" << "" << QStringList{"2|4|300000|0|"} << twoFlats
                                                << QStringList{"1"} << true << 0 << "3" << false << 0 << "0" << "2" << ""
                                                << "900000.0" << 900000.0 << 900000.0 << "" << "" << "0" << 45000.0 << 0.0 << "";
    // A first field of 7 is skipped without failing: recalculate still returns true, the charge
    // keeps "old" and nothing is summed.
    QTest::newRow("an unknown pricing adds nothing") << "1000 SqFt" << "" << "" << "" << QStringList{"7|9|100|0|"} << twoFlats
                                                     << QStringList{"1"} << false << 0 << "" << false << 0 << "0" << "2" << ""
                                                     << "old" << 0.0 << 0.0 << "" << "" << "0" << 0.0 << 0.0 << "";
    // Rate = 4500000 / 900 = 5000. The total is 4500000 + 100000 = 4600000, which gives 230000
    // stamp duty at 5 percent and 552000 GST at 12 percent. The agreement text excludes the
    // charge.
    QTest::newRow("agreement value gives the rate") << "900 SqFt" << "" << "4500000" << "" << QStringList{"1|9|100000|0|"}
                                                    << QStringList{"1:1:900"}
                                                    << QStringList{"1"} << false << 0 << "" << true << 0 << "12" << "2" << ""
                                                    << "100000.0" << 100000.0 << 4600000.0 << rupee + "5,000.00"
                                                    << rupee + "45,00,000.00" << "230000.0" << 230000.0 << 552000.0 << "";
    // 3 x 333.333 = 999.999. Only the texts are rounded, to 1,000.00 and 50.0; the total and the
    // default GST keep full precision. The typed rate is left as it was, not reformatted.
    QTest::newRow("rate gives the agreement value") << "3 SqFt" << "333.333" << "" << "" << QStringList{} << twoFlats
                                                    << QStringList{"1"} << false << 0 << "" << true << 0 << "0" << "2" << ""
                                                    << "" << 0.0 << 999.999 << "333.333" << rupee + "1,000.00" << "50.0" << 49.99995
                                                    << 0.0 << "";
    // Basis 1 moves only the stamp duty to the market value: 5 percent of 3000000 = 150000. The
    // default GST still follows the total of 4600000.
    QTest::newRow("market value basis") << "900 SqFt" << "" << "4500000" << "3000000" << QStringList{"1|9|100000|0|"}
                                        << QStringList{"1:1:900"} << QStringList{"1"} << false << 0 << "" << true << 1 << "0"
                                        << "2" << "" << "100000.0" << 100000.0 << 4600000.0 << rupee + "5,000.00"
                                        << rupee + "45,00,000.00" << "150000.0" << 230000.0 << 0.0 << "";
    // Off gives "0.0" here, whereas rows with neither a rate nor an agreement value expect "0".
    // The difference is deliberate in the table, since texts are compared exactly.
    QTest::newRow("stamp duty off") << "900 SqFt" << "" << "4500000" << "" << QStringList{} << twoFlats << QStringList{"1"} << false
                                    << 0 << "" << false << 0 << "0" << "2" << "" << "" << 0.0 << 4500000.0 << rupee + "5,000.00"
                                    << rupee + "45,00,000.00" << "0.0" << 225000.0 << 0.0 << "";
    // Basis 2 gives the same 230000 as basis 0, so it is accepted and not treated as market value.
    QTest::newRow("a stored basis 2 takes the total") << "900 SqFt" << "" << "4500000" << "" << QStringList{"1|9|100000|0|"}
                                                      << QStringList{"1:1:900"} << QStringList{"1"} << false << 0 << "" << true << 2
                                                      << "0" << "2" << "" << "100000.0" << 100000.0 << 4600000.0
                                                      << rupee + "5,000.00" << rupee + "45,00,000.00" << "230000.0" << 230000.0
                                                      << 0.0 << "";
    // For booking type 1 the total is the yearly lease alone; the 50000 charge is reported but not
    // added. GST is 18 percent of 120000 = 21600, the default GST is 5 percent of the charge, and
    // the monthly lease is 120000 / 12.
    QTest::newRow("lease") << "1000 SqFt" << "" << "" << "" << QStringList{"0|9|50|0|"} << twoFlats << QStringList{"1"} << false << 0
                           << "" << false << 0 << "18" << "1" << "120000" << "50000.0" << 50000.0 << 120000.0 << "" << ""
                           << "0" << 2500.0 << 21600.0 << "10000.00";
}

void TstBookingCalc::recalculation()
{
    QFETCH(QString, area);
    QFETCH(QString, rate);
    QFETCH(QString, agreement);
    QFETCH(QString, market);
    QFETCH(QStringList, charges);
    QFETCH(QStringList, flats);
    QFETCH(QStringList, picked);
    QFETCH(bool, parkingOn);
    QFETCH(int, slots);
    QFETCH(QString, parkingCount);
    QFETCH(bool, stampOn);
    QFETCH(int, basis);
    QFETCH(QString, gstRow);
    QFETCH(QString, bookingType);
    QFETCH(QString, yearly);

    // Owns the charges while the figures point at them. It must outlive the recalculate call and
    // the later read of total_value.
    QList<std::shared_ptr<CustomCharge>> held;
    BookingFigures f;
    f.area = area;
    f.rate = rate;
    f.agreementValue = agreement;
    f.marketValue = market;
    for (const QString &c : charges) {
        held << calcCharge(c);
        f.addedCharges << held.last().get();
    }
    f.flats = calcFlats(flats);
    f.selectedFlatIds = picked;
    f.includeParking = parkingOn;
    f.selectedParkingCount = slots;
    f.parkingCount = parkingCount;
    f.stampDutyOn = stampOn;
    f.stampDutyBasis = basis;
    f.gstPercent = gstRow;
    f.bookingType = bookingType;
    f.yearlyLease = yearly;
    f.percentages = calcPercentages(QStringLiteral("5"), QStringLiteral("5"));

    // Works in place: rate and agreementValue are inputs here and results afterwards, and each
    // charge's total_value is written through its pointer.
    QVERIFY(recalculate(f));
    // Rows without charges carry an empty placeholder in chargeTotal, so there is nothing to
    // compare.
    if (!held.isEmpty())
        QTEST(held.first()->total_value.value_or(QString()), "chargeTotal");
    // The doubles are compared with Qt's relative tolerance, which results such as 49.99995 may
    // need; the texts must match exactly.
    QTEST(f.totalOtherCharges, "otherCharges");
    QCOMPARE(f.totalOtherChargesText, currencyFormat(f.totalOtherCharges));
    QTEST(f.totalValue, "total");
    QTEST(f.rate, "rateText");
    QTEST(f.agreementValue, "agreementText");
    QTEST(f.stampDutyValueText, "stampText");
    QTEST(f.defaultGstValue, "defaultGst");
    QTEST(f.gstValue, "gst");
    QTEST(f.monthlyLease, "monthly");
}

void TstBookingCalc::failedRecalculationKeepsEverything()
{
    // A charge whose value is no number, then an empty GST row: nothing moves.
    for (const QString &broken : {QStringLiteral("value"), QStringLiteral("gst")}) {
        auto charge = calcCharge(QStringLiteral("0|9|50|0|"));
        if (broken == QLatin1String("value"))
            charge->value = QStringLiteral("fifty");
        // Only one input is broken per pass, so a false result can be put down to that input.
        BookingFigures f;
        f.area = QStringLiteral("1000 SqFt");
        f.agreementValue = QStringLiteral("4500000");
        f.addedCharges << charge.get();
        f.selectedFlatIds = {QStringLiteral("1")};
        f.gstPercent = broken == QLatin1String("gst") ? QString() : QStringLiteral("5");
        f.percentages = calcPercentages(QStringLiteral("5"), QStringLiteral("5"));
        // 7 cannot come from these inputs, so finding it again shows that the total was not
        // touched.
        f.totalValue = 7;
        QVERIFY(!recalculate(f));
        QCOMPARE(f.totalValue, 7.0);
        // A completed run would have rewritten this as currency text, so the bare digits show that
        // it was not stored.
        QCOMPARE(f.agreementValue, QStringLiteral("4500000"));
        // In the GST pass the charge itself is valid. Its text must still be "old", so a charge
        // may not be written before the GST row is known to be good.
        QCOMPARE(charge->total_value, std::optional<QString>(QStringLiteral("old")));
    }
    BookingFigures none; // no percentages yet
    QVERIFY(!recalculate(none));
}

void TstBookingCalc::chargeNames()
{
    auto a1 = calcCharge(QStringLiteral("0|9|1|0|")), a2 = calcCharge(QStringLiteral("0|9|1|0|")),
         x = calcCharge(QStringLiteral("1|9|1|0|"));
    a1->selected = QStringLiteral("false");
    a2->name = QStringLiteral("A");
    x->name = QStringLiteral("X");
    BookingFigures f;
    f.addedCharges = {a1.get(), a2.get()};
    f.oneTimeCharges = {x.get()};
    // The deselected first charge leaves no stray comma, and names from addedCharges come before
    // those from oneTimeCharges.
    QCOMPARE(chosenChargeNames(f), QStringLiteral("A, X"));
    // Empty and unset both count as not chosen, just like "false".
    a2->selected = QString();
    x->selected = std::nullopt;
    QCOMPARE(chosenChargeNames(f), QString());
}

void TstBookingCalc::tds()
{
    BookingFigures f;
    f.percentages = calcPercentages(QStringLiteral("5"), QStringLiteral("5"));
    f.bookingType = QStringLiteral("2");
    // A refused toggle returns false and must leave the switch off.
    QVERIFY(!toggleTds(f)); // no agreement value: nothing
    QVERIFY(!f.tdsOn);
    // The value arrives as currency text with sign and grouping, so the toggle has to parse it
    // back: 1 percent of 4500000 = 45000.
    f.agreementValue = currencyFormat(4500000);
    QVERIFY(toggleTds(f));
    QVERIFY(f.tdsOn);
    QCOMPARE(f.tdsValue, 45000.0);
    // The new value would give 50000, so the unchanged 45000 below proves that recalculate leaves
    // TDS alone. Area and GST are set only so that the recalculation succeeds.
    f.agreementValue = QStringLiteral("5000000");
    f.area = QStringLiteral("900 SqFt");
    f.gstPercent = QStringLiteral("0");
    QVERIFY(recalculate(f));
    QCOMPARE(f.tdsValue, 45000.0); // kept until the next tap
    // A lease takes the yearly value.
    BookingFigures lease;
    lease.percentages = calcPercentages(QStringLiteral("5"), QStringLiteral("5"));
    lease.bookingType = QStringLiteral("1");
    // Set directly, without a recalculation; in a lease, recalculate fills this field from
    // yearlyLease. No agreement value is needed: 1 percent of 120000 = 1200.
    lease.totalValue = 120000;
    QVERIFY(toggleTds(lease));
    QCOMPARE(lease.tdsValue, 1200.0);
    toggleLeaseStampDuty(lease);
    QVERIFY(lease.stampDutyOn);
    QCOMPARE(lease.stampDutyValue, 6000.0);
    // The lease toggle sets the number, 5 percent of 120000 = 6000, but leaves the text at "0".
    QCOMPARE(lease.stampDutyValueText, QStringLiteral("0"));
}

void TstBookingCalc::flatListAnswer()
{
    // Absent lists are empty; a podium without `available` counts "0".
    auto ok = getFlatListByProjectFromJson(R"({"Response":{"error_code":"0","podium_list":[{"flat_id":"9"}],
        "custom_charges":[[{"id":"1"}],[{"id":"2"},{"id":"3"}]],
        "finishing_book_list":[{"mst_finishing_id":"1","mst_finishing_update_at":"2026-03-05 10:20:30"}]}})");
    // Must come before value() is used, and the result must stay alive because r refers into it.
    QVERIFY(ok);
    const auto &r = *ok.value().Response;
    QVERIFY(r.flat_list.isEmpty() && r.borker_list.isEmpty());
    QCOMPARE(r.podium_list.first().available, QStringLiteral("0"));
    // The charge groups stay nested, one list per group, and are not flattened into three charges.
    QCOMPARE(r.custom_charges.size(), 2);
    QCOMPARE(r.custom_charges.at(1).size(), 2);
    // Dates are not echoed: a space-separated time is written back with a T and milliseconds.
    QVERIFY(toJsonText(r.finishing_book_list.first()).contains(R"("mst_finishing_update_at":"2026-03-05T10:20:30.000")"));
    // An absent key is tolerated, but a wrong one rejects the whole answer: a number for text, a
    // null group, text for a flag, an empty date, an array for an object. The JSON is also the
    // failure message, so it names the case.
    for (const char *bad : {R"({"Response":{"podium_list":[{"available":3}]}})",
                            R"({"Response":{"custom_charges":[[{"id":"1"}],null]}})",
                            R"({"Response":{"flat_list":[{"isSelected":"true"}]}})",
                            R"({"Response":{"finishing_book_list":[{"mst_finishing_update_at":""}]}})",
                            R"({"Response":{"percentagate":[]}})"})
        QVERIFY2(!getFlatListByProjectFromJson(bad), bad);
}

void TstBookingCalc::paymentDetailsAnswer()
{
    auto ok = getBuyerPaymentsDetailsFromJson(R"({"Response":{"error_code":"0","msg":"ok"}})");
    QVERIFY(ok);
    QVERIFY(ok.value().Response->flat_buyer_details.isEmpty());
    // An absent object stays unset, while an absent list becomes an empty one.
    QVERIFY(!ok.value().Response->payment_bottom_bar);
    auto full = getBuyerPaymentsDetailsFromJson(R"({"Response":{"buyer_payment_details1":3,
        "buyer_payment_details":[{"flat_payment_date":"2026-03-05 10:20:30","flat_payment_end_date":"2026-04-05"}],
        "flat_payment_history":[{"payment_date":null,"deleted_reson":{"why":1}}],
        "flat_buyer_details":[{"flat_buyer_id":"77"}]}})");
    QVERIFY(full);
    const auto &r = *full.value().Response;
    // This numeric key differs from the list buyer_payment_details by its last digit only; both
    // must be read separately.
    QCOMPARE(r.buyer_payment_details1, std::optional<qint64>(3));
    QCOMPARE(r.flat_buyer_details.first()->flat_buyer_id, std::optional<QString>(QStringLiteral("77")));
    const QByteArray schedule = toJsonText(r.buyer_payment_details.first());
    // These dates are written without a time, whether or not one came in, and in this key order.
    QVERIFY(schedule.contains(R"("flat_payment_date":"2026-03-05","flat_payment_end_date":"2026-04-05")"));
    const FlatPaymentHistory &paid = r.flat_payment_history.first();
    // An absent date and a null one both read as empty text instead of failing the answer.
    QCOMPARE(paid.flat_buyer_payment_date, QString());
    QCOMPARE(paid.payment_date, QString());
    // The reason may be any JSON, here an object, and goes back out unchanged under the same key
    // spelling.
    QVERIFY(toJsonText(paid).contains(R"("deleted_reson":{"why":1})"));
    // The number must be a whole JSON number: neither quoted digits nor a fraction is converted.
    for (const char *bad : {R"({"Response":{"buyer_payment_details1":"3"}})", R"({"Response":{"buyer_payment_details1":3.5}})",
                            R"({"Response":{"payment_bottom_bar":"x"}})"})
        QVERIFY2(!getBuyerPaymentsDetailsFromJson(bad), bad);
}

void TstBookingCalc::buyerRecords()
{
    BuyerListDetail b;
    b.index = QStringLiteral("0");
    b.panfileName = QString();
    b.aadharfileName = QString();
    const QByteArray text = toJsonText(b);
    QVERIFY(text.indexOf("panfileName") < text.indexOf("aadharfileName"));
    // Unset fields are written as null rather than left out, and the key order is part of what is
    // checked.
    QVERIFY(text.startsWith(R"({"buyer_name":null,"mobile_number":null)"));
    BuyerUploadFiles file{QStringLiteral("pan.png"), 0, QStringLiteral("/tmp/pan.png"), 10};
    // The second value of the file, 0, is appended to the prefix to form the part name.
    QCOMPARE(file.partName(QStringLiteral("pan_image_")), QStringLiteral("pan_image_0"));
}

// The class is declared in a .cpp file, so the moc include below must stay and match this file's
// name, or its Qt meta-object code is not built in.
ORVANE_TEST_MAIN(TstBookingCalc)
#include "tst_bookingcalc.moc"
