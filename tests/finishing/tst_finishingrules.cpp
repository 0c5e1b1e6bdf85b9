// The number rules and records of the finishing hub.

#include "TestMain.h"
#include "modules/finishing/FinishingRecords.h"
#include "modules/finishing/FinishingRules.h"
#include "ui/InputFormatters.h"

#include <QtTest>

using namespace orvane;
using namespace orvane::finishing;

class TstFinishingRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marks_data()
    {
        QTest::addColumn<double>("boq");
        QTest::addColumn<double>("certified");
        QTest::addColumn<int>("mark");
        QTest::newRow("50/50 green") << 50.0 << 50.0 << int(CertifyMark::Green);
        QTest::newRow("50/20 yellow") << 50.0 << 20.0 << int(CertifyMark::Yellow);
        QTest::newRow("0/0 none") << 0.0 << 0.0 << int(CertifyMark::None);
        QTest::newRow("50/60 yellow") << 50.0 << 60.0 << int(CertifyMark::Yellow);
        QTest::newRow("100/0 none") << 100.0 << 0.0 << int(CertifyMark::None);
        QTest::newRow("0/5 yellow") << 0.0 << 5.0 << int(CertifyMark::Yellow);
    }
    void marks()
    {
        QFETCH(double, boq);
        QFETCH(double, certified);
        QFETCH(int, mark);
        QCOMPARE(int(certifyMark(certified, boq)), mark);
    }

    void quantityFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("three decimals") << "12.345" << "12.34";
        QTest::newRow("a letter in front") << "a12" << "";
        QTest::newRow("a trailing point") << "12." << "12.";
        QTest::newRow("two points") << "1.2.3" << "1.2";
        QTest::newRow("a leading point") << ".5" << "";
    }
    void quantityFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        ui::LeadingDecimalFilter filter(2, ui::LeadingDecimalFilter::Leading::AtLeastOneDigit);
        QCOMPARE(filter.filter(typed), kept);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("boq grouped the Indian way") << boqText(1234567) << "12,34,567";
        QTest::newRow("boq rounded") << boqText(12500.5) << "12,501";
        QTest::newRow("boq small") << boqText(640) << "640";
        QTest::newRow("floor 25 of 100") << floorTitle("Floor 1", 25, 100) << "Floor 1 (25.00 %)";
        QTest::newRow("floor nothing consumed") << floorTitle("Floor 2", 0, 100) << "Floor 2";
        QTest::newRow("floor total 0") << floorTitle("Floor 3", 5, 0) << "Floor 3";
        QTest::newRow("not a number counts 0") << QString::number(quantityOf(QStringLiteral("abc"))) << "0";
        QTest::newRow("missing counts 0") << QString::number(quantityOf(std::nullopt)) << "0";
    }
    void texts()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void records_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<int>("rows");
        QTest::newRow("rows") << QByteArray(R"({"Response":{"error_code":"0","final_result":[{"finishing_name":"Paint","boq_quantity":"10"}]}})") << true << 1;
        QTest::newRow("no final_result") << QByteArray(R"({"Response":{"error_code":"0"}})") << true << 0;
        QTest::newRow("a number fails") << QByteArray(R"({"Response":{"error_code":"0","final_result":[{"boq_quantity":10}]}})") << false << 0;
    }
    void records()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, parses);
        QFETCH(int, rows);
        const auto r = getFinishingExteriorListNewFromJson(body);
        QCOMPARE(bool(r), parses);
        if (!parses)
            return;
        QCOMPARE(int(r->Response->final_result.size()), rows);
        if (rows)
            QCOMPARE(r->Response->final_result.first().loadedBoq, std::optional<QString>(QStringLiteral("10")));
    }

    void interiorQuantitiesAsReceived()
    {
        const auto r = getFinishingInteriorNewFromJson(
            R"({"Response":{"error_code":"0","final_result":[{"header_part":[{"name":"Floor 1"}],"body_part":[[{"name":"101","finishing_qty":650,"consume_qty":"12.5"}]]}]}})");
        QVERIFY(r);
        const BodyPart &cell = r->Response->final_result.first().body_part.first().first();
        QCOMPARE(cell.finishing_qty, std::optional<QString>(QStringLiteral("650")));
        QCOMPARE(cell.consume_qty, std::optional<QString>(QStringLiteral("12.5")));
        QVERIFY(!getFinishingInteriorNewFromJson(R"({"Response":{"final_result":[{"header_part":[{"name":1}]}]}})"));
    }
};

ORVANE_TEST_MAIN(TstFinishingRules)
#include "tst_finishingrules.moc"
