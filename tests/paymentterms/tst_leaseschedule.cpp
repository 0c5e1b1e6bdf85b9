// The lease schedule without widgets, from the worked example of a two-year
// monthly lease (120000 a year, 18 % G.S.T, 5 % in the second year, from
// 31 January 2025): rows, labels, date ranges, the JSON rows, totals, the
// tenure details; the yearly unit, the 29 February start, the banner cases,
// fractional increments and the tenure dialog's labels and input rule.

#include "TestMain.h"

#include "core/Format.h"
#include "modules/paymentterms/LeaseSchedule.h"

#include <QTest>

using namespace orvane;
using namespace orvane::paymentterms;

namespace {

// Two years at 120000 with 18 % tax and 5 % more in the second year; the caller picks Monthly or
// Yearly. The increments are keyed by lease year and start at 2, since the first year has none.
LeaseState workedLease(const QString &unit)
{
    LeaseState s;
    s.yearlyLeaseValue = QStringLiteral("120000.0");
    s.gstPercentage = QStringLiteral("18");
    // The tenure has to be chosen before it is saved: choosing one clears the start date and the
    // increments, as withoutSchedule() shows.
    s.chooseTenure(QStringLiteral("2"));
    s.saveTenure(QDate(2025, 1, 31), {{2, QStringLiteral("5")}}, unit);
    return s;
}

} // namespace

// No state is shared: each case builds its own LeaseState and passes it to plain functions, so the
// cases can run alone or in any order.
class TstLeaseSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void monthlyWorkedExample()
    {
        const LeaseState s = workedLease(QStringLiteral("Monthly"));
        const QList<LeaseRow> rows = generateLeaseSchedule(s);
        // Two years of twelve months. Rows 0 to 11 are the first year and rows 12 to 23 the
        // second.
        QCOMPARE(rows.size(), 24);
        QCOMPARE(rows.at(0).yearLabel, QStringLiteral("1st"));
        QCOMPARE(rows.at(0).dateRange, QStringLiteral("31 Jan 25 - 28 Feb 25"));
        // A row starts where the one before it ended, so once February has cut the 31st to the
        // 28th, the later rows stay on the 28th.
        QCOMPARE(rows.at(1).dateRange, QStringLiteral("28 Feb 25 - 28 Mar 25"));
        QCOMPARE(rows.at(11).dateRange, QStringLiteral("28 Dec 25 - 28 Jan 26"));
        // 120000 / 12 = 10000, with 18 % of that as tax: 1800, together 11800.
        QCOMPARE(rows.at(0).amount, 10000.0);
        QCOMPARE(rows.at(0).gst, 1800.0);
        QCOMPARE(rows.at(0).grandTotal, 11800.0);
        // The increment is named on the first month of the year it applies to; the 14th row has
        // the raised amount but a plain label.
        QCOMPARE(rows.at(12).yearLabel, QStringLiteral("13th (5.0%)"));
        QCOMPARE(rows.at(12).dateRange, QStringLiteral("28 Jan 26 - 28 Feb 26"));
        // 120000 raised by 5 % is 126000, and a twelfth of it 10500. The tax is 18 % of 10500,
        // which is 1890.
        QCOMPARE(rows.at(12).amount, 10500.0);
        QCOMPARE(formatINR(rows.at(12).gst), QStringLiteral("₹ 1,890"));
        QCOMPARE(rows.at(13).yearLabel, QStringLiteral("14th"));
        QCOMPARE(rows.at(23).dateRange, QStringLiteral("28 Dec 26 - 28 Jan 27"));
        // 120000 for the first year and 126000 for the second.
        QCOMPARE(formatINR(leaseTotalValue(s)), QStringLiteral("₹ 246,000"));
        QCOMPARE(leaseTotalText(s), QStringLiteral("246000"));
        // 18 % of 246000. This text keeps one decimal while the total above has none, and both
        // forms are fixed here.
        QCOMPARE(leaseGstTotalText(s), QStringLiteral("44280.0"));
        QCOMPARE(leaseBannerText(s), QStringLiteral("5% Increment - 2nd year (Monthly)"));

        const QString json = leasePaymentTermJson(s);
        QVERIFY(json.startsWith(QStringLiteral(
            R"([{"amount":"10000","start_date":"2025-01-31","end_date":"2025-02-28","date_range":"31 Jan 25 - 28 Feb 25","gst_amount":"1800","increment_percentage":"0","year_or_month":"1","grand_total":"11800"},)")));
        QVERIFY(json.contains(QStringLiteral(
            R"({"amount":"10500","start_date":"2026-01-28","end_date":"2026-02-28","date_range":"28 Jan 26 - 28 Feb 26","gst_amount":"1890","increment_percentage":"5","year_or_month":"13","grand_total":"12390"})")));
        // No blank may stand before a quote, so the JSON must be written compactly.
        QVERIFY(!json.contains(QLatin1Char(' ') + QLatin1Char('"')));
        // The end is counted in years from the start date, so it is 31 January 2027, although the
        // last monthly row ends on the 28th. Monthly is sent as lease_duration_type 1 and Yearly
        // as 2.
        QCOMPARE(leaseTenureDetails(s), QStringLiteral(
            R"({"tenure_selected":"2 Years","lease_duration_type":"1","start_date":"2025-01-31","end_date":"2027-01-31","increments":[{"year":"2","percentage":"5"}]})"));
    }

    void yearlyWorkedExample()
    {
        const LeaseState s = workedLease(QStringLiteral("Yearly"));
        const QList<LeaseRow> rows = generateLeaseSchedule(s);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).yearLabel, QStringLiteral("1st"));
        // On screen a yearly range breaks after the dash; the JSON further down has the same kind
        // of range on one line.
        QCOMPARE(rows.at(0).dateRange, QStringLiteral("31 Jan 25 -\n31 Jan 26"));
        QCOMPARE(rows.at(0).grandTotal, 141600.0);
        QCOMPARE(rows.at(1).yearLabel, QStringLiteral("2nd (5.0%)"));
        QCOMPARE(rows.at(1).amount, 126000.0);
        // 126000 plus 18 % of it, 22680.
        QCOMPARE(rows.at(1).grandTotal, 148680.0);
        const QString json = leasePaymentTermJson(s);
        QVERIFY(json.contains(QStringLiteral(R"("date_range":"31 Jan 26 - 31 Jan 27","gst_amount":"22680","increment_percentage":"5","year_or_month":"2")")));
        QVERIFY(leaseTenureDetails(s).contains(QStringLiteral(R"("lease_duration_type":"2")")));
    }

    void fractionalIncrement()
    {
        LeaseState s = workedLease(QStringLiteral("Monthly"));
        // Saving again without choosing a tenure keeps the two years and replaces the increments.
        // The start date is taken from the state itself.
        s.saveTenure(*s.startDate, {{2, QStringLiteral("7.5")}}, QStringLiteral("Monthly"));
        QCOMPARE(generateLeaseSchedule(s).at(12).yearLabel, QStringLiteral("13th (7.5%)"));
        // 129000 / 12 = 10750, so the amount uses the full 7.5 %.
        QCOMPARE(generateLeaseSchedule(s).at(12).amount, 120000 * 1.075 / 12);
        // The JSON rounds the percentage to a whole number, 7.5 to 8, while the label and the
        // amount keep the fraction.
        QVERIFY(leasePaymentTermJson(s).contains(QStringLiteral(R"("increment_percentage":"8","year_or_month":"13")")));
        // An empty increment counts 0 and is labelled 0.0; the details keep it as typed.
        s.saveTenure(*s.startDate, {{2, QString()}}, QStringLiteral("Monthly"));
        QCOMPARE(generateLeaseSchedule(s).at(12).yearLabel, QStringLiteral("13th (0.0%)"));
        QVERIFY(leaseTenureDetails(s).contains(QStringLiteral(R"({"year":"2","percentage":""})")));
        QCOMPARE(leaseBannerText(s), QStringLiteral("0% Increment - 2nd year (Monthly)"));
    }

    void dates_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("how"); // 0 one month, 1 one year
        QTest::addColumn<QDate>("to");
        // One month on, a day that does not exist becomes the last day of that month: 28 February,
        // or 29 in a leap year.
        QTest::newRow("31 January") << QDate(2025, 1, 31) << 0 << QDate(2025, 2, 28);
        QTest::newRow("leap January") << QDate(2024, 1, 31) << 0 << QDate(2024, 2, 29);
        QTest::newRow("December") << QDate(2025, 12, 15) << 0 << QDate(2026, 1, 15);
        // Years behave differently from months: a missing 29 February moves on to 1 March.
        // QDate::addYears() would give 28 February, so it cannot stand in for addLeaseYears().
        QTest::newRow("29 February rolls over") << QDate(2024, 2, 29) << 1 << QDate(2025, 3, 1);
        QTest::newRow("an ordinary day") << QDate(2025, 3, 5) << 1 << QDate(2026, 3, 5);
    }
    void dates()
    {
        QFETCH(QDate, from);
        QFETCH(int, how);
        QFETCH(QDate, to);
        QCOMPARE(how == 0 ? addOneMonth(from) : addLeaseYears(from, 1), to);
    }

    void leapYearly()
    {
        LeaseState s;
        s.yearlyLeaseValue = QStringLiteral("100000");
        // Text that is no number falls back to 5 %, which gives the 5000 on 100000 checked at the
        // end.
        s.gstPercentage = QStringLiteral("abc"); // counts as 5
        s.chooseTenure(QStringLiteral("2"));
        s.saveTenure(QDate(2024, 2, 29), {{2, QStringLiteral("0")}}, QStringLiteral("Yearly"));
        const auto rows = generateLeaseSchedule(s);
        QCOMPARE(rows.at(0).dateRange, QStringLiteral("29 Feb 24 -\n01 Mar 25"));
        // The second year starts on the 1 March reached by the first and does not go back to the
        // end of February.
        QCOMPARE(rows.at(1).dateRange, QStringLiteral("01 Mar 25 -\n01 Mar 26"));
        QCOMPARE(rows.at(0).gst, 5000.0);
    }

    void banner_data()
    {
        QTest::addColumn<QString>("tenure");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("text");
        // The "-" is not used: with a tenure of 1 the loop in banner() does not run and no
        // increment is saved.
        QTest::newRow("one year: none") << "1" << "-" << "";
        QTest::newRow("two years") << "2" << "5" << "5% Increment - 2nd year (Monthly)";
        // The ending "& more" comes with the third year even though its increment is left empty.
        QTest::newRow("three years and more") << "3" << "5" << "5% Increment - 2nd year (Monthly) & more";
    }
    void banner()
    {
        QFETCH(QString, tenure);
        QFETCH(QString, second);
        QFETCH(QString, text);
        LeaseState s;
        s.chooseTenure(tenure);
        QMap<int, QString> incs;
        // Year 2 gets the value from the table and later years an empty text.
        for (int y = 2; y <= tenure.toInt(); ++y)
            incs.insert(y, y == 2 ? second : QString());
        s.saveTenure(QDate(2025, 1, 1), incs, QStringLiteral("Monthly"));
        QCOMPARE(leaseBannerText(s), text);
    }

    void withoutSchedule()
    {
        LeaseState s;
        s.yearlyLeaseValue = QStringLiteral("120000.0");
        // Before a schedule is set, the value falls back to the yearly lease value, while the two
        // total texts below stay at zero.
        QCOMPARE(formatINR(leaseTotalValue(s)), QStringLiteral("₹ 120,000"));
        QCOMPARE(leasePaymentTermJson(s), QStringLiteral("[]"));
        QCOMPARE(leaseTenureDetails(s), QString());
        QCOMPARE(leaseTotalText(s), QStringLiteral("0"));
        QCOMPARE(leaseGstTotalText(s), QStringLiteral("0.0"));
        // A one-year tenure: twelve rows, no increments.
        s.chooseTenure(QStringLiteral("1"));
        s.saveTenure(QDate(2025, 4, 5), {}, QStringLiteral("Monthly"));
        QCOMPARE(generateLeaseSchedule(s).size(), 12);
        QVERIFY(leaseTenureDetails(s).endsWith(QStringLiteral(R"("increments":[]})")));
        // A new tenure forgets the start and the increments, keeps the unit.
        s.saveTenure(QDate(2025, 4, 5), {}, QStringLiteral("Yearly"));
        s.chooseTenure(QStringLiteral("3"));
        // A schedule saved for the old tenure must not survive: its increments belong to years the
        // new tenure may not have. The unit does not depend on the tenure, so it is kept.
        QVERIFY(!s.startDate);
        QVERIFY(s.increments.isEmpty());
        QVERIFY(!s.scheduleSet);
        QCOMPARE(s.unit, QStringLiteral("Yearly"));
    }

    void tenureOrdinals()
    {
        QStringList labels;
        for (int y = 2; y <= 25; ++y)
            labels << tenureOrdinal(y);
        QCOMPARE(labels.mid(0, 3), (QStringList{"2nd", "3rd", "4th"}));
        // Index 0 holds year 2, so index 19 is year 21. From there on the ending is "th" for each
        // of the five labels.
        QCOMPARE(labels.mid(19), (QStringList{"21th", "22th", "23th", "24th", "25th"}));
    }

    // What is kept is the longest start of the text that reads as a decimal number, so a wrong
    // first character leaves nothing.
    void incrementInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters cut") << "12a" << "12";
        QTest::newRow("second point cut") << "1.2.3" << "1.2";
        // The bare point has to stay, or nobody could type 5.5 one key at a time.
        QTest::newRow("bare point kept") << "5." << "5.";
        QTest::newRow("nothing") << "x5" << "";
    }
    void incrementInput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(leadingDecimal(typed), kept);
    }
};

// The class with Q_OBJECT is in this .cpp file, so the moc output is included after it.
ORVANE_TEST_MAIN(TstLeaseSchedule)
#include "tst_leaseschedule.moc"
