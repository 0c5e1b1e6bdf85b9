/*
 * Checks an ordered list of key and value pairs that reads and writes URL-encoded form bodies. One
 * test edits the pairs in memory, a table of bodies fixes the decoding rules, and the last test
 * sends pairs through writing and reading and expects an equal object back. Order counts, since
 * the results are compared as lists.
 */
#include "TestMain.h"
#include "core/FormFields.h"

#include <QTest>

using namespace orvane;

class TestFormFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setKeepsPlace()
    {
        FormFields f{{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}};
        f.set(QStringLiteral("a"), QStringLiteral("3"));
        // "a" is already there, so its new value stays in first place, while the unknown "c" goes
        // to the end.
        f.set(QStringLiteral("c"), QStringLiteral("4"));
        QCOMPARE(f.keys(), (QStringList{"a", "b", "c"}));
        QCOMPARE(f.value(QStringLiteral("a")), QStringLiteral("3"));
        f.remove(QStringLiteral("b"));
        QCOMPARE(f.keys(), (QStringList{"a", "c"}));
        QCOMPARE(f.value(QStringLiteral("b"), QStringLiteral("none")), QStringLiteral("none"));
    }

    void readingBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("pairs"); // "key=value" in order
        QTest::newRow("empty body") << QByteArray() << QStringList{};
        QTest::newRow("plus is a space, %2B a plus") << QByteArray("q=a+b%2Bc") << QStringList{"q=a b+c"};
        QTest::newRow("UTF-8") << QByteArray("n=%E2%82%B9%205") << QStringList{QString::fromUtf8("n=\xE2\x82\xB9 5")};
        QTest::newRow("key without value") << QByteArray("a&b=") << QStringList{"a=", "b="};
        QTest::newRow("equals inside the value") << QByteArray("a=b=c") << QStringList{"a=b=c"};
        QTest::newRow("empty name and value") << QByteArray("=&x=1") << QStringList{"=", "x=1"};
        // Reading must not merge repeats the way set does, so the pairs are compared as a list and
        // not looked up by key.
        QTest::newRow("a key twice stays twice") << QByteArray("a=1&a=2") << QStringList{"a=1", "a=2"};
    }
    void readingBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, pairs);
        QStringList got;
        const FormFields read = FormFields::fromFormBody(body);
        for (const auto &[k, v] : read.items())
            got << k + QLatin1Char('=') + v;
        QCOMPARE(got, pairs);
    }

    void writesWhatItReads()
    {
        // Plus, space, ampersand and equals sign carry meaning in a form body, so they come back
        // only if they are escaped.
        const FormFields f{{QStringLiteral("user_id"), QStringLiteral("+91 98&7=6")},
                           {QString::fromUtf8("n\xC3\xA4me"), QString::fromUtf8("\xF0\x9F\x98\x80")},
                           {QString(), QString()}};
        QCOMPARE(FormFields::fromFormBody(f.toFormBody()), f);
    }
};

ORVANE_TEST_MAIN(TestFormFields)
#include "tst_formfields.moc"
