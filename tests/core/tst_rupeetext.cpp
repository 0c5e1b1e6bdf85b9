// The rupee texts of the budget screens: the budget amount format ("Rs ") and
// the reconciliation balances (currencyFormat of a server text, and of the
// difference of two).

#include "TestMain.h"
#include "core/Format.h"

#include <QTest>

using namespace orvane;

using OptText = std::optional<QString>;
// Test columns hold their cells by meta type, so the optional is declared before addColumn and
// QFETCH use it.
Q_DECLARE_METATYPE(OptText)

namespace {
// Wrapping the text gives each cell the column's exact type. An empty text still makes an optional
// that holds a value, which the rows keep apart from kNoAmount.
OptText rupeeArg(const char *t) { return QString::fromUtf8(t); }
const OptText kNoAmount = std::nullopt;
} // namespace

class TstRupeeText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void budgetAmounts_data()
    {
        QTest::addColumn<OptText>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << rupeeArg("0") << QStringLiteral("Rs 0.00");
        QTest::newRow("three digits") << rupeeArg("999") << QStringLiteral("Rs 999.00");
        QTest::newRow("thousand") << rupeeArg("1000") << QStringLiteral("Rs 1,000.00");
        // Two decimals are kept, so .789 becomes .79. The last three digits form one group and
        // those before them go in pairs: 123456 gives 1,23,456.
        QTest::newRow("lakh grouping, rounded") << rupeeArg("123456.789") << QStringLiteral("Rs 1,23,456.79");
        QTest::newRow("crore") << rupeeArg("12345678") << QStringLiteral("Rs 1,23,45,678.00");
        QTest::newRow("negative") << rupeeArg("-1500.5") << QStringLiteral("-Rs 1,500.50");
        // The nearest double to 2.675 lies slightly below it, so rounding the binary value would
        // give 2.67. The expected 2.68 comes from the written digits.
        QTest::newRow("half decided on the decimal digits") << rupeeArg("2.675") << QStringLiteral("Rs 2.68");
        // The sign is decided after rounding: -0.004 becomes 0.00 and loses its minus, while
        // -1500.5 keeps it in front of "Rs".
        QTest::newRow("rounds to zero without a sign") << rupeeArg("-0.004") << QStringLiteral("Rs 0.00");
        QTest::newRow("one decimal") << rupeeArg("12.5") << QStringLiteral("Rs 12.50");
        QTest::newRow("spaces around") << rupeeArg(" 250000.5 ") << QStringLiteral("Rs 2,50,000.50");
        // An absent amount reads as zero, unlike a present but empty one, which gives "-" as
        // unreadable text does.
        QTest::newRow("absent") << kNoAmount << QStringLiteral("Rs 0.00");
        QTest::newRow("not a number") << rupeeArg("abc") << QStringLiteral("-");
        QTest::newRow("empty") << rupeeArg("") << QStringLiteral("-");
    }
    void budgetAmounts()
    {
        QFETCH(OptText, amount);
        QFETCH(QString, shown);
        QCOMPARE(formatToIndianStandardText(amount), shown);
        if (amount && shown != QLatin1String("-"))
            QCOMPARE(formatToIndianStandard(amount->toDouble()), shown);
    }

    void balances_data()
    {
        QTest::addColumn<OptText>("books");
        QTest::addColumn<OptText>("notReflected");
        QTest::addColumn<QString>("books_shown");
        QTest::addColumn<QString>("balance");
        QTest::newRow("500 - 120.5") << rupeeArg("500") << rupeeArg("120.5") << QStringLiteral("₹ 500.00") << QStringLiteral("₹ 379.50");
        QTest::newRow("close decimals") << rupeeArg("1000.10") << rupeeArg("999.90") << QStringLiteral("₹ 1,000.10") << QStringLiteral("₹ 0.20");
        // 0.1 - 0.3 is -0.2, and the minus stands before the rupee sign.
        QTest::newRow("negative result") << rupeeArg("0.1") << rupeeArg("0.3") << QStringLiteral("₹ 0.10") << QStringLiteral("-₹ 0.20");
        QTest::newRow("before any answer") << kNoAmount << kNoAmount << QStringLiteral("₹ 0.00") << QStringLiteral("₹ 0.00");
        // One empty total makes the whole difference "-", whichever side it is on; the next row
        // shows that the books balance alone stays readable.
        QTest::newRow("a total left empty") << rupeeArg("") << rupeeArg("120.5") << QStringLiteral("-") << QStringLiteral("-");
        QTest::newRow("other total empty") << rupeeArg("500") << rupeeArg("") << QStringLiteral("₹ 500.00") << QStringLiteral("-");
        // 13329820.50 - 1014000.00 = 12315820.50, grouped as 1,23,15,820.50.
        QTest::newRow("lakhs") << rupeeArg("13329820.50") << rupeeArg("1014000.00") << QStringLiteral("₹ 1,33,29,820.50")
                               << QStringLiteral("₹ 1,23,15,820.50");
    }
    void balances()
    {
        QFETCH(OptText, books);
        QFETCH(OptText, notReflected);
        QFETCH(QString, books_shown);
        QFETCH(QString, balance);
        QCOMPARE(currencyFormatText(books), books_shown);
        QCOMPARE(currencyDifferenceText(books, notReflected), balance);
    }
};

ORVANE_TEST_MAIN(TstRupeeText)
#include "tst_rupeetext.moc"
