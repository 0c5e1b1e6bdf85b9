// Reading a typed count against its screen's range, and the last day a
// written date may fall on.

#include "TestMain.h"
#include "core/TypedCount.h"

#include <QTest>
#include <limits>

using namespace orvane;
using Reading = TypedCount::Reading;

Q_DECLARE_METATYPE(TypedCount::Reading)

class TestTypedCount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Cells must match the column types exactly. qint64 is long long, hence the ll suffixes; a
    // plain 1 would be an int. Rows with a reading other than Within expect the value 0.
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("lowest");
        QTest::addColumn<qint64>("highest");
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<qint64>("value");
        // The years from 2020 to 9999, the same figure the first row of yearsLeft_data expects.
        const qint64 years = 7979;
        QTest::newRow("one") << "1" << 1ll << years << Reading::Within << 1ll;
        QTest::newRow("leading zeros") << "005" << 1ll << years << Reading::Within << 5ll;
        QTest::newRow("blanks around") << "  25 " << 1ll << years << Reading::Within << 25ll;
        QTest::newRow("at the bound") << "7979" << 1ll << years << Reading::Within << 7979ll;
        QTest::newRow("one above") << "7980" << 1ll << years << Reading::AboveRange << 0ll;
        QTest::newRow("two thousand million") << "2000000000" << 1ll << years << Reading::AboveRange << 0ll;
        // Too many digits for 64 bits is still a count, so it reads as above the range and not as
        // malformed.
        QTest::newRow("past 64 bits") << "99999999999999999999999999" << 1ll << years << Reading::AboveRange << 0ll;
        // Leading zeros don't count towards the size, however many there are.
        QTest::newRow("zeros then the bound") << "0000000000000000000000007979" << 1ll << years << Reading::Within << 7979ll;
        QTest::newRow("the largest count") << "9223372036854775807" << 0ll << std::numeric_limits<qint64>::max()
                                           << Reading::Within << std::numeric_limits<qint64>::max();
        // 9223372036854775808 is one more than qint64 can hold, so it must be refused without
        // wrapping round to a negative number.
        QTest::newRow("one past the largest") << "9223372036854775808" << 0ll << std::numeric_limits<qint64>::max()
                                              << Reading::AboveRange << 0ll;
        QTest::newRow("a range below ten") << "5" << 1ll << 3ll << Reading::AboveRange << 0ll;
        // Zero is a well-formed count that falls under the lowest value 1, which sets it apart
        // from the malformed texts below.
        QTest::newRow("zero") << "0" << 1ll << years << Reading::BelowRange << 0ll;
        QTest::newRow("empty") << "" << 1ll << years << Reading::NotACount << 0ll;
        QTest::newRow("blanks") << "   " << 1ll << years << Reading::NotACount << 0ll;
        QTest::newRow("sign") << "+5" << 1ll << years << Reading::NotACount << 0ll;
        QTest::newRow("minus") << "-5" << 1ll << years << Reading::NotACount << 0ll;
        QTest::newRow("point") << "5.0" << 1ll << years << Reading::NotACount << 0ll;
        // Blanks are dropped at the ends only; one between digits spoils the count.
        QTest::newRow("blank inside") << "1 0" << 1ll << years << Reading::NotACount << 0ll;
        // The form is judged over the whole text: the final letter wins even though the digits
        // before it already exceed the range.
        QTest::newRow("letters after many digits") << "99999999999999999999x" << 1ll << years << Reading::NotACount << 0ll;
        // U+0665 is a decimal digit in Unicode, yet only 0 to 9 are accepted, so a general digit
        // test would let it through.
        QTest::newRow("another script's digit") << QString::fromUtf8("\u0665") << 1ll << years << Reading::NotACount << 0ll;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(qint64, lowest);
        QFETCH(qint64, highest);
        QFETCH(Reading, reading);
        QFETCH(qint64, value);
        const TypedCount c = readTypedCount(text, lowest, highest);
        QCOMPARE(c.reading, reading);
        QCOMPARE(c.value, value);
        QCOMPARE(c.within(), reading == Reading::Within);
    }

    void yearsLeft_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("years");
        QTest::newRow("the start picker's first day") << QDate(2020, 1, 1) << 7979;
        QTest::newRow("its last day") << QDate(2100, 1, 1) << 7899;
        QTest::newRow("the last day") << QDate(9999, 12, 31) << 0;
        // 9999 - 2024 = 7975. The year 9999 has no 29 February, so addYears lands on the 28th,
        // still in the last written year.
        QTest::newRow("29 February") << QDate(2024, 2, 29) << 7975;
        QTest::newRow("invalid") << QDate() << 0;
        // The plain subtraction would give -1; the result stops at 0.
        QTest::newRow("past the last day") << QDate(10000, 1, 1) << 0;
    }
    void yearsLeft()
    {
        QFETCH(QDate, from);
        QFETCH(int, years);
        QCOMPARE(yearsLeftFrom(from), years);
        // Rows expecting 0 are skipped, since an invalid date or one in year 10000 can't land on
        // the last written year.
        if (from.isValid() && years > 0) // moving by that many years stays on the last written year
            QCOMPARE(from.addYears(years).year(), lastWrittenDay().year());
    }
};

ORVANE_TEST_MAIN(TestTypedCount)
#include "tst_typedcount.moc"
