/*
 * Checks the text helpers for money, numbers, dates, ordinals and versions, then how settings are
 * read from the environment and a config file. Most slots come in pairs: the _data slot fills a
 * table and Qt Test runs the slot of the same name once for each row, fetching the columns by
 * name. The settings slots work on the one process-wide Settings object, so they set a variable,
 * reload, look at the result, then unset the variable and reload again for the slots that follow.
 */
#include "TestMain.h"
#include "core/AssingToList.h"
#include "core/Format.h"
#include "core/Settings.h"
#include "core/Version.h"

#include <QTemporaryDir>
#include <QTest>

using namespace orvane;

namespace {
// Wraps the list under its key, so the test reads assignees as part of an answer and not as a bare
// array.
struct AssigneeAnswer {
    QList<AssingToList> assing_to_list;
    static constexpr auto fields() { return std::tuple{field("assing_to_list", &AssigneeAnswer::assing_to_list)}; }
};
} // namespace

// Keeps no members: what a slot changes outside itself is the default locale, the message handler,
// the environment or Settings, and it puts these back before it ends.
class TestFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void currency_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("withSymbol");
        QTest::addColumn<QString>("without");
        QTest::newRow("zero") << 0.0 << QStringLiteral("₹ 0.00") << "0.00";
        // Indian grouping: the last three digits form one group and the rest go in pairs, so
        // 100000 becomes 1,00,000.
        QTest::newRow("lakh") << 100000.0 << QStringLiteral("₹ 1,00,000.00") << "1,00,000.00";
        QTest::newRow("twelve lakh") << 1200000.0 << QStringLiteral("₹ 12,00,000.00") << "12,00,000.00";
        QTest::newRow("crore") << 123456789.5 << QStringLiteral("₹ 12,34,56,789.50") << "12,34,56,789.50";
        QTest::newRow("thousand") << 1000.0 << QStringLiteral("₹ 1,000.00") << "1,000.00";
        QTest::newRow("two and a half") << 2.5 << QStringLiteral("₹ 2.50") << "2.50";
        // The minus goes before the symbol, not between the symbol and the digits.
        QTest::newRow("negative") << -5.0 << QStringLiteral("-₹ 5.00") << "-5.00";
        QTest::newRow("negative lakh") << -150000.25 << QStringLiteral("-₹ 1,50,000.25") << "-1,50,000.25";
        // As a double 1.005 lies just below the tie, yet money rounds it up as the decimal reads.
        // fixedText gives 1.00 for the same value, so the two helpers are not interchangeable.
        QTest::newRow("half paisa up") << 1.005 << QStringLiteral("₹ 1.01") << "1.01";
        // An amount that rounds to zero loses its minus; fixedText keeps it and gives -0.00.
        QTest::newRow("rounds to zero") << -0.001 << QStringLiteral("₹ 0.00") << "0.00";
        // 1e17 rupees are 1e19 paise, more than the 9.2e18 or so that a signed 64-bit integer
        // holds, so a plain conversion to whole paise would overflow.
        QTest::newRow("beyond 64-bit paise") << 1e17 << QStringLiteral("₹ 1,00,00,00,00,00,00,00,000.00") << "1,00,00,00,00,00,00,00,000.00";
        // Values that are not finite show as a zero amount, and negative infinity shows no minus
        // either.
        QTest::newRow("not a number") << qQNaN() << QStringLiteral("₹ 0.00") << "0.00";
        QTest::newRow("infinite") << -qInf() << QStringLiteral("₹ 0.00") << "0.00";
    }
    void currency()
    {
        QFETCH(double, amount);
        QFETCH(QString, withSymbol);
        QFETCH(QString, without);
        QCOMPARE(currencyFormat(amount), withSymbol);
        QCOMPARE(currencyFormatWothoutSymbol(amount), without);
    }

    void capitalize_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Only the first character of the whole text is raised and the rest is lowered, so the
        // second word starts small.
        QTest::newRow("mixed") << "hELLO wORLD" << "Hello world";
        QTest::newRow("single") << "a" << "A";
        QTest::newRow("upper") << "ABC" << "Abc";
        // There is no first character to raise here; the result must simply be empty.
        QTest::newRow("empty") << "" << "";
    }
    void capitalize()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(StringExtension::capitalize(in), out);
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // A whole value keeps its .0, unlike the plain number formats of Qt.
        QTest::newRow("whole") << 6.0 << "6.0";
        // The sum is not exactly 30.3 in binary, and the text shows the digits needed to read the
        // same double back instead of hiding the difference.
        QTest::newRow("sum") << (10.1 + 20.2) << "30.299999999999997";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("negative whole") << -3.0 << "-3.0";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(doubleText(value), text);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.345") << 2.345 << 2 << 2.35;
        // The double for 2.675 is slightly below the tie, so rounding its exact value would give
        // 2.67; this helper rounds as the decimal is written.
        QTest::newRow("2.675") << 2.675 << 2 << 2.68;
        // Halves move away from zero on the negative side too: -2.5 becomes -3, not -2.
        QTest::newRow("-2.5") << -2.5 << 0 << -3.0;
        QTest::newRow("66.666") << 66.666 << 0 << 67.0;
        QTest::newRow("12.5") << 12.5 << 0 << 13.0;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, rounded);
        // QCOMPARE on doubles allows a tiny relative difference, far less than the gap between
        // 2.67 and 2.68, so a wrong rounding still fails.
        QCOMPARE(roundHalfUp(value, places), rounded);
    }

    void fixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // An exact tie goes up; a value just below a tie goes down, whatever its short text says.
        QTest::newRow("0.125 exact tie") << 0.125 << 2 << "0.13";
        // The stored double is about 1.00499999999999989, so the exact value is below the tie and
        // goes down.
        QTest::newRow("1.005 just below") << 1.005 << 2 << "1.00";
        QTest::newRow("2.675 just below") << 2.675 << 2 << "2.67";
        QTest::newRow("0.375 tie") << 0.375 << 2 << "0.38";
        // The product comes out as exactly 8.375 in binary, a true tie, and so goes up to 8.38.
        QTest::newRow("2.5 x 3.35") << 2.5 * 3.35 << 2 << "8.38";
        QTest::newRow("1 x 1.005") << 1 * 1.005 << 2 << "1.00";
        QTest::newRow("12.5 x 3") << 12.5 * 3 << 2 << "37.50";
        QTest::newRow("12. x 3") << 12.0 * 3 << 2 << "36.00";
        // Both factors are exact in binary: the product is 250.3125, a tie at the third decimal,
        // which goes up.
        QTest::newRow("2.5 x 100.125 three places") << 2.5 * 100.125 << 3 << "250.313";
        // Trailing zeros are kept to fill the requested places.
        QTest::newRow("0.1 x 0.2 three places") << 0.1 * 0.2 << 3 << "0.020";
        QTest::newRow("percentage amount") << ((1000.0 * 100.0) * 40) / 100 << 2 << "40000.00";
        QTest::newRow("one third") << 100.0 / 3 << 2 << "33.33";
        QTest::newRow("9.995 just below") << 9.995 << 2 << "9.99";
        // Rounding up the second decimal carries through both nines and the 9 before the point:
        // 9.9951 becomes 10.00.
        QTest::newRow("carry through nines") << 9.9951 << 2 << "10.00";
        QTest::newRow("carry into a new digit") << 99.9999 << 2 << "100.00";
        QTest::newRow("half to whole") << 0.5 << 0 << "1";
        QTest::newRow("2.5 to whole") << 2.5 << 0 << "3";
        QTest::newRow("zero") << 0.0 << 2 << "0.00";
        QTest::newRow("negative tie away from zero") << -0.125 << 2 << "-0.13";
        // Negative zero prints without a sign, while the next row, a true negative that rounds to
        // zero, keeps it.
        QTest::newRow("negative zero") << -0.0 << 2 << "0.00";
        QTest::newRow("tiny negative keeps its sign") << -0.001 << 2 << "-0.00";
        // Large values are written out in full, with no exponent and no grouping.
        QTest::newRow("large") << 1e17 << 2 << "100000000000000000.00";
        QTest::newRow("smallest subnormal") << 4.9406564584124654e-324 << 2 << "0.00";
        // Values that are not finite are given as words, and the number of decimals plays no part.
        QTest::newRow("not a number") << qQNaN() << 2 << "NaN";
        QTest::newRow("infinite") << -qInf() << 2 << "-Infinity";
    }
    void fixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(fixedText(value, decimals), text);
    }

    // Each row checks two helpers on one value. Both round halves away from zero; they differ in
    // grouping, in the symbol and in what they do with NaN.
    void wholeAndRupees_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("rupees");
        QTest::newRow("lease total") << 246000.0 << "246000" << QStringLiteral("₹ 246,000");
        QTest::newRow("base") << 126000.0 << "126000" << QStringLiteral("₹ 126,000");
        QTest::newRow("half up") << 7.5 << "8" << QStringLiteral("₹ 8");
        QTest::newRow("below half") << 10499.49 << "10499" << QStringLiteral("₹ 10,499");
        QTest::newRow("hundreds") << 999.0 << "999" << QStringLiteral("₹ 999");
        // formatINR groups by threes, whereas currencyFormat would group the same digits as
        // 1,23,45,678.
        QTest::newRow("millions, not lakhs") << 12345678.0 << "12345678" << QStringLiteral("₹ 12,345,678");
        QTest::newRow("negative half") << -1500.5 << "-1501" << QStringLiteral("-₹ 1,501");
        // -0.4 rounds to zero and neither text keeps the minus.
        QTest::newRow("small negative") << -0.4 << "0" << QStringLiteral("₹ 0");
        // The plain text says NaN, but the rupee text falls back to zero.
        QTest::newRow("not a number") << qQNaN() << "NaN" << QStringLiteral("₹ 0");
    }
    void wholeAndRupees()
    {
        QFETCH(double, value);
        QFETCH(QString, whole);
        QFETCH(QString, rupees);
        QCOMPARE(wholeNumberText(value), whole);
        QCOMPARE(formatINR(value), rupees);
    }

    void shortAmounts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // From 1000 the value is counted in thousands and from 100000 in lakhs, then rounded to a
        // whole: 1499 is 1.499, so 1K, and 1500 is 1.5, so 2K. The unit is chosen before rounding,
        // which is why 99999 gives 100K and not 1L, and 999.5 gives 1000 and not 1K. Negative
        // amounts are never shortened, only rounded.
        const QList<QPair<double, const char *>> table{
            {999, "999"},      {1000, "1K"},     {1499, "1K"},       {1500, "2K"},  {99999, "100K"},
            {100000, "1L"},    {150000, "2L"},   {250000, "3L"},     {12345678, "123L"},
            {0, "0"},          {-1500, "-1500"}, {-250000.5, "-250001"}, {999.5, "1000"}};
        // Rows are named with one decimal, which keeps 999.0 and 999.5 apart.
        for (const auto &[v, t] : table)
            QTest::newRow(qPrintable(QString::number(v, 'f', 1))) << v << QString::fromLatin1(t);
    }
    void shortAmounts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(shortAmountText(value), text);
    }

    void between_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("between");
        // Both bounds are excluded: 99.98 and 101 themselves do not count as between.
        QTest::newRow("99.98 is the bound") << 99.98 << false;
        QTest::newRow("99.99") << 99.99 << true;
        QTest::newRow("100") << 100.0 << true;
        // Three shares of 33.33 add up to about 99.99, which is above the lower bound.
        QTest::newRow("33.33 x 3") << 33.33 * 3 << true;
        QTest::newRow("99.97") << 99.97 << false;
        QTest::newRow("100.99") << 100.99 << true;
        QTest::newRow("101 is the bound") << 101.0 << false;
        // Comparisons with NaN are false, so it lies between no bounds.
        QTest::newRow("not a number") << qQNaN() << false;
    }
    void between()
    {
        QFETCH(double, value);
        QFETCH(bool, between);
        QCOMPARE(isBetween(value, 99.98, 101), between);
    }

    void ordinals_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        // The last digit picks the ending, except that last two digits of 11, 12 or 13 take th. So
        // 101 gives 101st but 111 gives 111th, and 1011 shows that the last two digits count, not
        // the whole number.
        const QList<QPair<int, const char *>> table{{1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
                                                    {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},
                                                    {22, "22nd"},   {23, "23rd"},   {101, "101st"}, {111, "111th"},
                                                    {112, "112th"}, {113, "113th"}, {0, "0th"},     {1011, "1011th"}};
        for (const auto &[n, text] : table)
            QTest::newRow(text) << n << QString::fromLatin1(text);
    }
    void ordinals()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(getOrdinal(n), text);
    }

    void englishDates_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("long") << kLongDate << "05 September 2025";
        // The month name must not follow the default locale, which the test slot switches to one
        // that writes Sept.
        QTest::newRow("short month, not Sept") << kShortMonthDate << "05 Sep 2025";
        QTest::newRow("slash, unpadded") << kSlashDate << "2025/9/5";
        QTest::newRow("wire") << kWireDate << "2025-09-05";
        QTest::newRow("dash") << kDashDate << "05-09-2025";
        QTest::newRow("two-digit year") << "dd MMM yy" << "05 Sep 25";
    }
    void englishDates()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        // The application runs in en-IN, whose short September is "Sept".
        const QLocale before;
        // The previous default is copied before this switch and put back at the end, since the
        // default locale is shared by the whole process.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
        const QDate d(2025, 9, 5);
        QCOMPARE(englishDate(d, pattern), text);
        // At 23:30 any shift of the day by a time conversion would show up as the 6th.
        QCOMPARE(englishDate(QDateTime(d, QTime(23, 30)), pattern), text);
        if (pattern != QLatin1String("dd MMM yy")) // two-digit years do not read back
            QCOMPARE(parseEnglishDate(text, pattern), std::optional<QDate>(d));
        QLocale::setDefault(before);
    }
    void englishDateEdges()
    {
        // An invalid date or date-time gives an empty text, not a pattern filled with zeros.
        QCOMPARE(englishDate(QDate(), kLongDate), QString());
        QCOMPARE(englishDate(QDateTime(), kLongDate), QString());
        // Unpadded fields still take two digits when they need them: the day is 31, the month just
        // 1.
        QCOMPARE(englishDate(QDate(2025, 1, 31), kSlashDate), QStringLiteral("2025/1/31"));
        // Reading is as strict as writing: Sept is not accepted for Sep. The next line fits the
        // pattern but names a day that does not exist, and an empty text is no date either.
        QVERIFY(!parseEnglishDate(QStringLiteral("31 Sept 2025"), kShortMonthDate));
        QVERIFY(!parseEnglishDate(QStringLiteral("31 Feb 2025"), kShortMonthDate));
        QVERIFY(!parseEnglishDate(QString(), kWireDate));
    }

    void assignees()
    {
        // Six texts in this order; a missing one is null and written as null.
        const auto r = fromJsonText<AssigneeAnswer>(
            R"({"assing_to_list":[{"trans_emp_name":"Ravi Kumar","trans_emp_id":"17","trans_emp_project_id_fk":"4"}]})");
        QVERIFY(r.ok());
        QCOMPARE(r.value().assing_to_list.size(), 1);
        const AssingToList &a = r.value().assing_to_list.first();
        QCOMPARE(a.trans_emp_name, std::optional<QString>(QStringLiteral("Ravi Kumar")));
        // A key that the answer leaves out arrives as nullopt, not as an empty text.
        QCOMPARE(a.trans_emp_developer_id, std::nullopt);
        // The keys come out in a fixed order, not in that of the input: the name was sent first
        // and is written fifth.
        QCOMPARE(toJsonText(a), QByteArray(R"({"trans_emp_project_id_fk":"4","trans_emp_developer_id":null,)"
                                           R"("trans_emp_project_status":null,"trans_emp_project_number":null,)"
                                           R"("trans_emp_name":"Ravi Kumar","trans_emp_id":"17"})"));
        // A number where a text is expected fails the whole reading; 17 is not turned into "17".
        QVERIFY(!fromJsonText<AssingToList>(R"({"trans_emp_id":17})").ok());
    }

    void versions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("cmp");
        QTest::newRow("newer minor") << "2.6.0" << "2.5.4" << 1;
        QTest::newRow("newer major") << "3.0.0" << "2.5.4" << 1;
        QTest::newRow("same") << "2.5.4" << "2.5.4" << 0;
        QTest::newRow("older") << "2.5.3" << "2.5.4" << -1;
        // Parts are compared as numbers: 10 is above 9, although as text it would sort before it.
        QTest::newRow("two digit part") << "2.10.0" << "2.9.9" << 1;
        // Missing parts count as zero, so 2.5 equals 2.5.0.
        QTest::newRow("short") << "2.5" << "2.5.0" << 0;
        QTest::newRow("build tail") << "2.5.4+7" << "2.5.4" << 0;
        // A tail is dropped, not ranked, so a release candidate equals its release.
        QTest::newRow("pre-release tail") << "2.6.0-rc1" << "2.6.0" << 0;
        // The result comes from the last number, 1 against 0; the word after the blank has no
        // effect.
        QTest::newRow("blank tail") << "2.6.1 beta" << "2.6.0" << 1;
        QTest::newRow("tab tail") << "2.6.0\tx" << "2.6" << 0;
        // A part without leading digits counts as zero.
        QTest::newRow("garbage") << "abc" << "0.0.0" << 0;
        // The first part does not fit a 32-bit integer and must still compare as larger, not wrap
        // round.
        QTest::newRow("huge part does not overflow") << "99999999999999999.0.0" << "2.5.4" << 1;
    }
    void versions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, cmp);
        QCOMPARE(compareVersions(a, b), cmp);
        // Swapping the sides must flip the sign, which also covers the opposite case of each row.
        QCOMPARE(compareVersions(b, a), -cmp);
        // versionNumber must order versions just as compareVersions does; comparing cmp with 0
        // turns the integer into an ordering of the same kind.
        QCOMPARE(versionNumber(a) <=> versionNumber(b), cmp <=> 0);
    }

    // A value that cannot be used is said once at load, naming the setting and
    // where it came from (never the value), and is ignored: the default stands.
    void unusableSettings_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("warning"); // "" = none
        const QString ignored = QStringLiteral("; it is ignored");
        QTest::newRow("URL as probe address") << QByteArray("ORVANE_PROBE_ADDRESSES") << QByteArray("http://127.0.0.1:8090/probe")
                                              << "setting probe_addresses from ORVANE_PROBE_ADDRESSES has an entry (number 1) that is not host:port" + ignored;
        // Entries are split at the comma and counted from 1, so the bad one is number 2. The good
        // one stays in use, as the test checks.
        QTest::newRow("one good, one bad probe address") << QByteArray("ORVANE_PROBE_ADDRESSES") << QByteArray("127.0.0.1:9, localhost")
                                                         << "setting probe_addresses from ORVANE_PROBE_ADDRESSES has an entry (number 2) that is not host:port" + ignored;
        QTest::newRow("abc as time-out") << QByteArray("ORVANE_HTTP_TIMEOUT") << QByteArray("abc")
                                         << "setting http_timeout from ORVANE_HTTP_TIMEOUT is not a positive whole number of seconds" + ignored;
        // Zero is a number but not a positive one, so it is refused like a word.
        QTest::newRow("zero time-out") << QByteArray("ORVANE_HTTP_TIMEOUT") << QByteArray("0")
                                       << "setting http_timeout from ORVANE_HTTP_TIMEOUT is not a positive whole number of seconds" + ignored;
        QTest::newRow("ftp backend") << QByteArray("ORVANE_BACKEND_URL") << QByteArray("ftp://x")
                                     << "setting backend_url from ORVANE_BACKEND_URL is not a valid http(s) address" + ignored;
        // Without a scheme the text is refused, even though host and port are well formed.
        QTest::newRow("backend without scheme") << QByteArray("ORVANE_BACKEND_URL") << QByteArray("127.0.0.1:8090")
                                                << "setting backend_url from ORVANE_BACKEND_URL is not a valid http(s) address" + ignored;
        QTest::newRow("http socket") << QByteArray("ORVANE_SOCKET_URL") << QByteArray("http://127.0.0.1:8091")
                                     << "setting socket_url from ORVANE_SOCKET_URL is not a valid ws(s) address" + ignored;
        QTest::newRow("port out of range") << QByteArray("ORVANE_HANDOFF_PORT") << QByteArray("70000")
                                           << "setting handoff_port from ORVANE_HANDOFF_PORT is not a port number (1 to 65535)" + ignored;
        // This is valid base64, so only the decoded length, 31 instead of 32 bytes, makes it
        // unusable.
        QTest::newRow("release key of 31 bytes") << QByteArray("ORVANE_RELEASE_KEY") << QByteArray(31, 'k').toBase64()
                                                 << "setting release_key from ORVANE_RELEASE_KEY is not an Ed25519 public key (base64 of 32 bytes)" + ignored;
        QTest::newRow("release key as a PEM file name") << QByteArray("ORVANE_RELEASE_KEY") << QByteArray("/home/me/release.pub.pem")
                                                        << "setting release_key from ORVANE_RELEASE_KEY is not an Ed25519 public key (base64 of 32 bytes)" + ignored;
        // Thirty-two equal bytes are enough to pass: loading looks at the encoding and the length.
        QTest::newRow("good release key") << QByteArray("ORVANE_RELEASE_KEY") << QByteArray(32, 'k').toBase64() << "";
        QTest::newRow("size bound in words") << QByteArray("ORVANE_MAX_ANSWER_MIB") << QByteArray("lots")
                                             << "setting max_answer_mib from ORVANE_MAX_ANSWER_MIB is not a whole number from 1 to 1048576" + ignored;
        // The number is too large for a 32-bit integer as well as for the bound, and must be
        // reported instead of being cut down to something in range.
        QTest::newRow("size bound that overflows") << QByteArray("ORVANE_MAX_SOCKET_MESSAGE_KIB") << QByteArray("99999999999")
                                                   << "setting max_socket_message_kib from ORVANE_MAX_SOCKET_MESSAGE_KIB is not a whole number from 1 to 1048576" + ignored;
        QTest::newRow("good size bound") << QByteArray("ORVANE_MAX_DOCUMENT_MIB") << QByteArray("80") << "";
        QTest::newRow("good backend") << QByteArray("ORVANE_BACKEND_URL") << QByteArray("http://127.0.0.1:8090") << "";
        QTest::newRow("good socket") << QByteArray("ORVANE_SOCKET_URL") << QByteArray("wss://socket.example.test") << "";
        // The token looks like a bad address on purpose: its content is not checked, so no warning
        // may appear.
        QTest::newRow("a token is never judged") << QByteArray("ORVANE_UPLOAD_TOKEN") << QByteArray("ftp://not-a-url") << "";
    }
    void unusableSettings()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QString, warning);
        Settings::instance(); // made (and read once) before the log is watched
        QStringList log;
        // The message handler is a plain function pointer, so its lambda cannot capture the log.
        // It reaches the log through this static pointer, which is set to null again before the
        // local list goes away.
        static QStringList *sink = nullptr;
        sink = &log;
        // Only messages of the settings category are kept, so a warning from elsewhere cannot
        // upset the exact comparison below.
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &ctx, const QString &m) {
            if (sink && QLatin1String(ctx.category) == QLatin1String("orvane.settings"))
                sink->append(m);
        });
        qputenv(variable.constData(), value);
        Settings::instance().reload();
        // The variable is needed only while reload reads it; removing it at once keeps it from the
        // second reload.
        qunsetenv(variable.constData());
        // The former handler goes back before the first check, so failures are reported in the
        // usual way.
        qInstallMessageHandler(previous);
        sink = nullptr;
        // A copy, so the values read with the bad variable outlive the second reload below.
        const SettingsValues v = Settings::instance().values();
        const SettingsValues defaults;
        // Settings are restored before the checks, because the branch for good values and any
        // failed check return early.
        Settings::instance().reload();
        if (warning.isEmpty()) {
            QVERIFY2(log.isEmpty(), qPrintable(log.join('\n')));
            return;
        }
        // Exactly one message: a second warning for the same value would fail here too.
        QCOMPARE(log, QStringList{warning});
        // The list of problems belongs to the latest reload, which ran without the variable, so it
        // is empty again.
        QCOMPARE(Settings::instance().problems(), QStringList());
        for (const QString &line : log)
            QVERIFY(!line.contains(QString::fromUtf8(value)));
        // The entry is ignored: what stands is the default (or the good entries).
        if (variable == "ORVANE_PROBE_ADDRESSES")
            QCOMPARE(v.probeAddresses, value.contains("127.0.0.1:9") ? QStringList{QStringLiteral("127.0.0.1:9")} : QStringList());
        // Each remaining check applies just to the rows of its own variable and compares with a
        // freshly made SettingsValues, which holds the defaults.
        if (variable == "ORVANE_HTTP_TIMEOUT")
            QCOMPARE(v.httpTimeoutSeconds, defaults.httpTimeoutSeconds);
        if (variable == "ORVANE_BACKEND_URL")
            QCOMPARE(v.backendUrl, defaults.backendUrl);
        if (variable == "ORVANE_SOCKET_URL")
            QCOMPARE(v.socketUrl, defaults.socketUrl);
        if (variable == "ORVANE_HANDOFF_PORT")
            QCOMPARE(v.handoffPort, defaults.handoffPort);
        if (variable == "ORVANE_RELEASE_KEY")
            QCOMPARE(v.releaseKey, defaults.releaseKey);
        if (variable == "ORVANE_MAX_ANSWER_MIB")
            QCOMPARE(v.maxAnswerMiB, defaults.maxAnswerMiB);
        if (variable == "ORVANE_MAX_SOCKET_MESSAGE_KIB")
            QCOMPARE(v.maxSocketMessageKiB, defaults.maxSocketMessageKiB);
    }

    void unusableSettingInTheConfigFile()
    {
        QTemporaryDir dir;
        const QString conf = dir.filePath(QStringLiteral("orvane.conf"));
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One unusable line and one good line: the first falls back to the default of 60 seconds,
        // the second must still be taken.
        f.write("http_timeout=-5\nbackend_url=http://127.0.0.1:1\n");
        // Closing writes the buffered text to disk; reload would otherwise find an empty file.
        f.close();
        qputenv("ORVANE_CONFIG", conf.toUtf8());
        // This has to be announced before the reload that causes it, and Qt Test fails the slot if
        // the message never comes.
        QTest::ignoreMessage(QtWarningMsg, "setting http_timeout from the config file is not a positive whole number of seconds; it is ignored");
        Settings::instance().reload();
        QCOMPARE(Settings::instance().values().httpTimeoutSeconds, 60);
        QCOMPARE(Settings::instance().values().backendUrl, QStringLiteral("http://127.0.0.1:1"));
        QCOMPARE(Settings::instance().problems().size(), 1);
        qunsetenv("ORVANE_CONFIG");
        // With the variable gone, this reload drops the file's values before the temporary folder
        // is deleted.
        Settings::instance().reload();
    }

    // The file sets the address, the time-out and a port; the environment sets the port again and
    // adds the probe addresses. Each value is then checked against the layer it should come from.
    void settingsLayers()
    {
        QTemporaryDir dir;
        const QString conf = dir.filePath(QStringLiteral("orvane.conf"));
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The address is given with a closing slash and expected back without it, so the joined
        // addresses below have a single slash after the port.
        f.write("backend_url=http://127.0.0.1:1/\nhttp_timeout=7\nhandoff_port=5000\n");
        f.close();
        qputenv("ORVANE_CONFIG", conf.toUtf8());
        qputenv("ORVANE_HANDOFF_PORT", "41000");
        qputenv("ORVANE_PROBE_ADDRESSES", "127.0.0.1:9, 127.0.0.1:10");
        Settings::instance().reload();
        const auto &v = Settings::instance().values();
        QCOMPARE(v.backendUrl, QStringLiteral("http://127.0.0.1:1"));
        QCOMPARE(v.httpTimeoutSeconds, 7);
        QCOMPARE(v.handoffPort, quint16(41000)); // the environment wins over the file
        // The blank after the comma is trimmed from the second entry.
        QCOMPARE(v.probeAddresses, QStringList({QStringLiteral("127.0.0.1:9"), QStringLiteral("127.0.0.1:10")}));
        QCOMPARE(Settings::instance().endpoint(QStringLiteral("ws-force-update-popup")).toString(),
                 QStringLiteral("http://127.0.0.1:1/orvane-new/ws-force-update-popup"));
        // The blank and the question mark are encoded; a bare question mark would end the path and
        // start a query.
        QCOMPARE(Settings::instance().mediaUrl(QStringLiteral("images/drawing"), QStringLiteral("a b?.pdf")).toString(QUrl::FullyEncoded),
                 QStringLiteral("http://127.0.0.1:1/orvane-new/media/backend/images/drawing/a%20b%3F.pdf"));
        // Neither layer sets a token, so it stays empty.
        QVERIFY(v.uploadToken.isEmpty());
        // A file name from the server stays inside its folder.
        QVERIFY(Settings::instance().mediaUrl(QStringLiteral("userfiles"), QStringLiteral("..")).isEmpty());
        // A folder that climbs upwards is refused with an empty address, just as a file name of
        // two dots is.
        QVERIFY(Settings::instance().mediaUrl(QStringLiteral("images/../.."), QStringLiteral("a.png")).isEmpty());
        // Slashes in a file name are encoded, so the name remains one path segment below the
        // folder and is not refused.
        QCOMPARE(Settings::instance().mediaUrl(QStringLiteral("images/drawing"), QStringLiteral("../../b.png")).path(QUrl::FullyEncoded),
                 QStringLiteral("/orvane-new/media/backend/images/drawing/..%2F..%2Fb.png"));
        qunsetenv("ORVANE_CONFIG");
        qunsetenv("ORVANE_HANDOFF_PORT");
        qunsetenv("ORVANE_PROBE_ADDRESSES");
        // Reloading after all three variables are gone returns the shared settings to what they
        // were without them.
        Settings::instance().reload();
    }
};

ORVANE_TEST_MAIN(TestFormat)
#include "tst_format.moc"
