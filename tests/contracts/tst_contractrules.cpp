// The contract screens' rules apart from the widgets: certification limits,
// line groups, the detail's figures, rings, titles, search texts, PDF tests
// and what the answers' records accept.

#include "TestMain.h"

#include "modules/contracts/ContractRecords.h"
#include "modules/contracts/ContractRules.h"
#include "ui/DocumentOpener.h"

#include <QTest>

using namespace orvane;
using namespace orvane::contracts;

namespace {

// The key has three states that groupLines() must tell apart: a text, an empty text (QString())
// and absent (std::nullopt). The percentages are plain valid numbers with no part in the grouping.
details::ContractorDetail keyed(const char *name, std::optional<QString> key)
{
    details::ContractorDetail d;
    d.name = QString::fromLatin1(name);
    d.key = std::move(key);
    d.percentage = QStringLiteral("10");
    d.percentage_completed = QStringLiteral("5");
    return d;
}

// Builds a whole work-order answer around the part a test wants to vary. The default totals matter
// to the expected figures: 1180 ordered less 300 paid leaves 880 to complete before any debit.
QByteArray detailAnswer(const QByteArray &header, const QByteArray &lines = "[]", const QByteArray &debits = "[]",
                        const QByteArray &totals = R"({"total_amount":"1180","work_done":"0","total_paid":"300","payables":"0"})")
{
    // The parts are pasted in as they stand, so each argument has to be valid JSON by itself.
    return R"({"Response":{"error_code":"0","msg":"ok","discount_arr":)" + debits + R"(,"header_part":)" + header +
           R"(,"contractor_details":)" + lines + R"(,"total_bar":)" + totals + "}}";
}

} // namespace

// A slot ending in _data fills the rows for the slot of the same name, which then runs once per
// row. The column names must match those in QFETCH and QTEST.
class TstContractRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void certificationLimits_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("line");
        QTest::addColumn<double>("certified");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("upload");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("Certify work field should not be greater than ");
        const QString zero = QStringLiteral("Certify work field should be greater than 0 quantity.");
        const QString enter = QStringLiteral("Please enter certify work field.");
        // With 20 of 40 certified, 20 remain, yet 23 still passes: the limit lies above what
        // remains.
        QTest::newRow("percentage at the limit") << "0" << 40.0 << 20.0 << "23" << true << "";
        // The refusal names the remaining 20.000, not the 23 that would be accepted, and uses
        // three decimals.
        QTest::newRow("percentage over it names what remains") << "0" << 40.0 << 20.0 << "23.001" << false
                                                               << refused + "20.000 percentage.";
        // For a quantity 80 of 100 remain and 95 still passes. Here the refusal names that limit
        // itself, with two decimals.
        QTest::newRow("quantity at the limit") << "1" << 100.0 << 20.0 << "95" << true << "";
        QTest::newRow("quantity over it names the limit") << "1" << 100.0 << 20.0 << "95.5" << false << refused + "95.00 quantity.";
        QTest::newRow("percentage zero") << "0" << 40.0 << 20.0 << "0" << false << zero;
        // Zero is judged by value, not by text, so "0.000" gets the same message as "0".
        QTest::newRow("quantity zero") << "1" << 100.0 << 20.0 << "0.000" << false << zero;
        // With 50 certified on a line of 40, what remains is 40 - 50 = -10. Even 1 is too much,
        // and the message shows the negative figure as it is.
        QTest::newRow("over-certified refuses everything") << "0" << 40.0 << 50.0 << "1" << false
                                                          << refused + "-10.000 percentage.";
        // A field that cannot be read as a number asks for input instead of being taken as zero.
        QTest::newRow("a lone point is no number") << "0" << 40.0 << 0.0 << "." << false << enter;
        QTest::newRow("empty field") << "1" << 40.0 << 0.0 << "" << false << enter;
        // Refused without any message, so a caller cannot tell from an empty message that the
        // upload may go ahead. That is why both parts of the verdict are compared.
        QTest::newRow("no type: nothing happens") << "" << 40.0 << 0.0 << "5" << false << "";
    }
    void certificationLimits()
    {
        QFETCH(QString, type);
        QFETCH(double, line);
        QFETCH(double, certified);
        QFETCH(QString, typed);
        QFETCH(bool, upload);
        QFETCH(QString, message);
        const CertifyVerdict v = checkCertifyWork(type, typed, line, certified);
        QCOMPARE(v.upload, upload);
        QCOMPARE(v.message, message);
    }

    void groups_data()
    {
        QTest::addColumn<QList<details::ContractorDetail>>("lines");
        QTest::addColumn<QList<int>>("sizes");
        // Groups are runs of neighbouring lines with the same key. The fourth line has key A again
        // but comes after B, so it opens a new group: 2, 1, 1 and not 3, 1.
        QTest::newRow("A, A, B, A") << QList<details::ContractorDetail>{keyed("1", "A"), keyed("2", "A"), keyed("3", "B"),
                                                                        keyed("4", "A")}
                                    << QList<int>{2, 1, 1};
        // An empty key matches nothing, not even another empty one, while two absent keys count as
        // equal in the next row.
        QTest::newRow("two empty keys stay apart") << QList<details::ContractorDetail>{keyed("1", QString()), keyed("2", QString())}
                                                   << QList<int>{1, 1};
        QTest::newRow("two absent keys go together")
            << QList<details::ContractorDetail>{keyed("1", std::nullopt), keyed("2", std::nullopt)} << QList<int>{2};
        QTest::newRow("none") << QList<details::ContractorDetail>{} << QList<int>{};
    }
    void groups()
    {
        QFETCH(QList<details::ContractorDetail>, lines);
        QFETCH(QList<int>, sizes);
        QList<int> got;
        // Comparing sizes in order also checks that the groups follow the order of the lines.
        for (const auto &g : groupLines(lines))
            got.append(int(g.size()));
        QCOMPARE(got, sizes);
    }

    void detailFiguresAndReading_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("contract");
        // The contract total adds up percentage alone: 40 + 60.5 = 100.5. What is completed plays
        // no part in it.
        const QByteArray two = R"([{"percentage":"40","percentage_completed":"20"},{"percentage":"60.5","percentage_completed":"0"}])";
        // The debit of 25 lowers both figures: gross is 1000 + 180 - 25 = 1155, and cost to
        // complete is 1180 - 300 - 25 = 855.
        QTest::newRow("debit taken off") << QByteArray(R"({"sub_total":"1000","gst_amount":"180","discount_amount":"25"})") << two
                                         << true << 1155.0 << 855.0 << 100.5;
        QTest::newRow("empty debit is none") << QByteArray(R"({"sub_total":"1000","gst_amount":"180","discount_amount":""})")
                                             << two << true << 1180.0 << 880.0 << 100.5;
        // Gross comes from the header and falls to 0, but the cost stays at 880 because it starts
        // from the totals, not from the header or the lines.
        QTest::newRow("no lines") << QByteArray(R"({"sub_total":"0","gst_amount":"0","discount_amount":""})") << QByteArray("[]")
                                  << true << 0.0 << 880.0 << 0.0;
        // In the failing rows the three figures are fillers; the test returns before comparing
        // them.
        QTest::newRow("a line that is no number") << QByteArray(R"({"sub_total":"1000","gst_amount":"180","discount_amount":""})")
                                                  << QByteArray(R"([{"percentage":"abc","percentage_completed":"0"}])") << false
                                                  << 0.0 << 0.0 << 0.0;
        QTest::newRow("no sub-total") << QByteArray(R"({"gst_amount":"180","discount_amount":""})") << two << false << 0.0 << 0.0
                                      << 0.0;
        // An absent debit is an error, unlike the empty one above, which counts as 0.
        QTest::newRow("no debit at all") << QByteArray(R"({"sub_total":"1000","gst_amount":"180"})") << two << false << 0.0 << 0.0
                                         << 0.0;
    }
    void detailFiguresAndReading()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, lines);
        QFETCH(bool, reads);
        auto answer = readWorkOrderDetails(detailAnswer(header, lines));
        // Reading has to succeed in the failing rows too: the amounts are kept as texts, and a bad
        // or missing one shows up when detailFigures() turns them into numbers.
        QVERIFY2(answer.ok(), qPrintable(answer.error()));
        auto f = detailFigures(answer.value());
        QCOMPARE(f.ok(), reads);
        if (!reads) {
            QVERIFY(f.error().startsWith(QStringLiteral("Invalid double")));
            return;
        }
        QTEST(f.value().grossTotal, "gross");
        QTEST(f.value().costToComplete, "cost");
        QTEST(f.value().contractTotal, "contract");
        QCOMPARE(answer.value().header_part.wo_tds_percentage, QStringLiteral("0")); // absent reads "0"
    }

    void debitDates()
    {
        // Here wo_tds_percentage is null rather than absent; both must read as "0".
        const QByteArray header = R"({"sub_total":"1","gst_amount":"0","discount_amount":"","wo_tds_percentage":null})";
        auto a = readWorkOrderDetails(detailAnswer(
            header, "[]", R"([{"discount_amount":"5","discount_image":"x.pdf","discount_description":"d","discount_add_date":"2025-03-04 10:15:00"}])"));
        QVERIFY(a.ok());
        // The time of day is dropped on reading, so writing the record back gives the date alone.
        QCOMPARE(a.value().discount_arr.first().discount_add_date, QStringLiteral("2025-03-04"));
        QCOMPARE(a.value().header_part.wo_tds_percentage, QStringLiteral("0"));
        QVERIFY(toJsonText(a.value().discount_arr.first()).endsWith(R"("discount_add_date":"2025-03-04"})"));
        // One bad date fails the whole answer; the debit is not skipped. The next line asks the
        // same of a missing date.
        QVERIFY(!readWorkOrderDetails(detailAnswer(header, "[]", R"([{"discount_amount":"5","discount_add_date":"soon"}])")).ok());
        QVERIFY(!readWorkOrderDetails(detailAnswer(header, "[]", R"([{"discount_amount":"5"}])")).ok());
        // Here discount_arr is missing altogether, and the header and totals are empty. The answer
        // is refused, not read as one without debits.
        QVERIFY(!readWorkOrderDetails(R"({"Response":{"error_code":"0","header_part":{},"contractor_details":[],"total_bar":{}}})").ok());
    }

    void lineShares()
    {
        // The same line is carried through the checks with one field changed at a time, so their
        // order matters.
        details::ContractorDetail l;
        l.percentage = QStringLiteral("0");
        l.percentage_completed = QStringLiteral("0");
        l.partial_flag = QStringLiteral("1");
        QCOMPARE(progressShare(l.percentage_completed, l.percentage), 0.0); // never NaN
        QVERIFY(!partiallyCertified(l));                                     // 0 / 0
        l.percentage = QStringLiteral("40");
        QVERIFY(!partiallyCertified(l)); // nothing certified
        l.percentage_completed = QStringLiteral("10");
        // Needs the flag "1" and something certified: 10 of 40 passes, while 0 of 40 above and the
        // flag "0" below do not.
        QVERIFY(partiallyCertified(l));
        // The completed part comes first and the whole second: 10 / 40 = 0.25. Swapped, it would
        // give 4.
        QCOMPARE(progressShare(l.percentage_completed, l.percentage), 0.25);
        l.partial_flag = QStringLiteral("0");
        QVERIFY(!partiallyCertified(l));
        // The flag chooses the percent sign, set without a blank; otherwise the unit follows after
        // one.
        QCOMPARE(figureText(12.5, true, QString()), QStringLiteral("12.50%"));
        QCOMPARE(figureText(12.5, false, QStringLiteral("cum")), QStringLiteral("12.50 cum"));
    }

    void cardFigures_data()
    {
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("companyRing");
        // A share that is no number, "--" or empty, shows as zero instead of failing.
        QTest::newRow("--") << "--" << "0%" << "0.0%";
        // The company ring rounds to a whole number first and then adds the decimal, so 45.6 gives
        // 46.0% and not 45.6%.
        QTest::newRow("45.6") << "45.6" << "46%" << "46.0%";
        QTest::newRow("44.6") << "44.6" << "45%" << "45.0%";
        // Rounding to the even neighbour would give 44 here.
        QTest::newRow("44.5 half up") << "44.5" << "45%" << "45.0%";
        QTest::newRow("empty") << "" << "0%" << "0.0%";
    }
    void cardFigures()
    {
        QFETCH(QString, share);
        QTEST(ringText(share), "ring");
        QTEST(companyRingText(share), "companyRing");
    }

    void textsAndAmounts()
    {
        QCOMPARE(projectTowerTitle(QStringLiteral("Alpha"), QStringLiteral("T1")), QStringLiteral("ALPHA - T1"));
        // An empty tower name takes the dash with it.
        QCOMPARE(projectTowerTitle(QStringLiteral("Alpha"), QString()), QStringLiteral("ALPHA"));
        // The ends are trimmed and each pair of blanks becomes one, in a single pass: three blanks
        // leave two, two leave one and four leave two. Runs are not reduced to a single blank.
        QCOMPARE(searchData(QStringLiteral("  Acme   Ltd ")), QStringLiteral("Acme  Ltd"));
        QCOMPARE(searchData(QStringLiteral("two  words ")), QStringLiteral("two words"));
        QCOMPARE(searchData(QStringLiteral("a    b")), QStringLiteral("a  b"));
        // Total less paid less debit: 1000 - 400 - 100 = 500. An empty or absent amount counts as
        // 0, as the next two lines show.
        QCOMPARE(costToComplete(QStringLiteral("1000"), QStringLiteral("400"), QStringLiteral("100")), 500.0);
        QCOMPARE(costToComplete(QStringLiteral("1000"), QStringLiteral("400"), QString()), 600.0);
        QCOMPARE(costToComplete(QStringLiteral("1000"), std::nullopt, std::nullopt), 1000.0);
    }

    void pdfTests_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<int>("viewer");
        QTest::newRow("pdf") << "invoice.pdf" << true << int(ui::DocumentKind::Pdf);
        QTest::newRow("PDF") << "INVOICE.PDF" << true << int(ui::DocumentKind::Pdf);
        // The ending decides, so a .pdf in the middle of the name does not count. The thumbnail
        // and the viewer must agree, or a card would show one kind and open another.
        QTest::newRow("a.pdf.jpg") << "scan.pdf.jpg" << false << int(ui::DocumentKind::Image);
        QTest::newRow("jpg") << "photo.jpg" << false << int(ui::DocumentKind::Image);
    }
    void pdfTests()
    {
        QFETCH(QString, name);
        QTEST(invoiceThumbnailIsPdf(name), "thumbnail");
        QTEST(int(ui::DocumentOpener::kindOf(name)), "viewer");
    }

    void invoiceStates()
    {
        QCOMPARE(invoiceStatus(QStringLiteral("0")).text, QStringLiteral("Unpaid"));
        QCOMPARE(invoiceStatus(QStringLiteral("1")).text, QStringLiteral("Paid"));
        QCOMPARE(invoiceStatus(QStringLiteral("2")).text, QStringLiteral("Partially Paid"));
        QCOMPARE(invoiceStatus(QStringLiteral("2")).colour, InvoiceStatus::Red);
        // A missing status reads like "2", so an invoice without one is shown as neither paid nor
        // unpaid.
        QCOMPARE(invoiceStatus(std::nullopt).text, QStringLiteral("Partially Paid"));
    }

    void answersTheRecordsRead()
    {
        // The category totals: two amounts come as numbers, a text there fails.
        QVERIFY(parseEnvelope<category::GroupContractorCategoryListResponse>(
                    R"({"Response":{"error_code":"0","total_btm_bar":{"total_payment":42,"due_amount":1.5,"over_due_amount":null},"count":3}})")
                    .ok());
        QVERIFY(!parseEnvelope<category::GroupContractorCategoryListResponse>(
                     R"({"Response":{"error_code":"0","total_btm_bar":{"due_amount":"1.5"}}})")
                     .ok());
        // count and total_payment arrive as numbers but are kept as texts, the large one in plain
        // digits without an exponent. The list's key is spelt fianl_result in the answer and the
        // record alike; changing one side alone would lose the list.
        auto c = parseEnvelope<category::GroupContractorCategoryListResponse>(
            R"({"Response":{"error_code":"0","fianl_result":[{"id":"1","name":"RCC","count":8}],"total_btm_bar":{"total_payment":4250000}}})");
        QVERIFY(c.ok());
        QCOMPARE(c.value().fianl_result.first().count, QStringLiteral("8"));
        QCOMPARE(c.value().total_btm_bar->total_payment, QStringLiteral("4250000"));
        // The contractor list needs its three lists; the totals are texts.
        QVERIFY(!parseEnvelope<contractor::ResponseGetProjectMyContracts>(
                     R"({"Response":{"error_code":"0","contract_lists":[],"total_bar":{}}})")
                     .ok());
        QVERIFY(!parseEnvelope<contractor::ResponseGetProjectMyContracts>(
                     R"({"Response":{"error_code":"0","contract_lists":[],"order_list":[],"total_bar":{"total_amount":5}}})")
                     .ok());
        // A company work order needs its bill-of-quantities list.
        QVERIFY(!parseEnvelope<company::ResponseGetProjectMyContractsSubListing>(
                     R"({"Response":{"error_code":"0","contract_lists":[{"wo_order_no":"1"}],"total_bar":{},"order_list":[]}})")
                     .ok());
        // History dates: a blank may stand for the T; a missing one fails.
        auto h = parseEnvelope<certify::ResponseGetCompletedPercentageList>(
            R"({"Response":{"error_code":"0","quatification_list":[{"wo_quatification_value":"2","wo_quatification_update_at":"2025-02-10 09:30:00","wo_quatification_created_at":"2025-02-10T09:30:00","lab_report":["a.pdf",7]}]}})");
        // value() is read below, so a failed reading has to stop the test here.
        QVERIFY(h.ok());
        QCOMPARE(h.value().quatification_list.first().wo_quatification_created_at.date(), QDate(2025, 2, 10));
        // The reports may mix texts and numbers; labReports() gives them all as texts, in order.
        QCOMPARE(h.value().quatification_list.first().labReports(), (QStringList{"a.pdf", "7"}));
        QVERIFY(!parseEnvelope<certify::ResponseGetCompletedPercentageList>(
                     R"({"Response":{"error_code":"0","quatification_list":[{"wo_quatification_created_at":"2025-02-10","lab_report":[]}]}})")
                     .ok());
    }
};

ORVANE_TEST_MAIN(TstContractRules)
#include "tst_contractrules.moc"
