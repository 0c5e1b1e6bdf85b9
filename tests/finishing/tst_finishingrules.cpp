// The number rules and records of the finishing hub.

#include "TestMain.h"
#include "modules/finishing/AddFinishing.h"
#include "modules/finishing/FinishingRecords.h"
#include "modules/finishing/FinishingRules.h"
#include "ui/InputFormatters.h"

#include <QtTest>

using namespace orvane;
using namespace orvane::finishing;

// Checks the finishing rules without any window or network: JSON bodies go through the record
// parsers, and plain values go through the functions that round, format, compare and sort them. Qt
// Test runs each private slot as a test, and a slot with a matching _data slot runs once per row,
// fetching its columns by name. Several tables call the rule while the row is being built, so
// their test slot only compares two finished texts. The tests share no members, so each one builds
// its own input and can run alone or in any order.
class TstFinishingRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Row names read BOQ/certified. Green needs equal, non-zero quantities; a certified quantity
    // of 0 gives None even against a BOQ of 100; any other mismatch is Yellow, including
    // certifying more than the BOQ (50/60) or certifying against a BOQ of 0 (0/5).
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
        // The rule takes the certified quantity first, the reverse of the column order. The 100/0
        // and 0/5 rows would swap results if the arguments were exchanged. The enum is compared as
        // int because the column is declared as int.
        QCOMPARE(int(certifyMark(certified, boq)), mark);
    }

    // The filter keeps the leading part of the text that still forms a quantity and drops the
    // rest. The third decimal is cut, not rounded; a second point ends the text; a letter or point
    // in front leaves nothing. "12." must survive, or a user could not type on to "12.5".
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
        // The 2 is the number of decimals kept, and AtLeastOneDigit is what makes ".5" come back
        // empty.
        ui::LeadingDecimalFilter filter(2, ui::LeadingDecimalFilter::Leading::AtLeastOneDigit);
        QCOMPARE(filter.filter(typed), kept);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        // Indian grouping puts the last three digits together and then pairs, unlike the inventory
        // totals further down, which group by thousands.
        QTest::newRow("boq grouped the Indian way") << boqText(1234567) << "12,34,567";
        // BOQ texts are whole numbers, and a half goes up here: 12500.5 becomes 12501 before
        // grouping.
        QTest::newRow("boq rounded") << boqText(12500.5) << "12,501";
        QTest::newRow("boq small") << boqText(640) << "640";
        // The consumed quantity comes before the total: 25 / 100 gives 25.00 %. The percentage is
        // left out when nothing is consumed and also when the total is 0, where the division would
        // have no meaning.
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
        // A missing list is not an error: the reply parses and final_result is empty.
        QTest::newRow("no final_result") << QByteArray(R"({"Response":{"error_code":"0"}})") << true << 0;
        // This parser is strict about types: boq_quantity must be a JSON string, and one bare
        // number makes the whole body fail.
        QTest::newRow("a number fails") << QByteArray(R"({"Response":{"error_code":"0","final_result":[{"boq_quantity":10}]}})") << false << 0;
    }
    void records()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, parses);
        QFETCH(int, rows);
        const auto r = getFinishingExteriorListNewFromJson(body);
        QCOMPARE(bool(r), parses);
        // A failed parse leaves no record to dereference, so the checks below must not run.
        if (!parses)
            return;
        QCOMPARE(int(r->Response->final_result.size()), rows);
        // loadedBoq is filled from boq_quantity and keeps the received text, not a converted
        // number.
        if (rows)
            QCOMPARE(r->Response->final_result.first().loadedBoq, std::optional<QString>(QStringLiteral("10")));
    }

    void interiorQuantitiesAsReceived()
    {
        // finishing_qty arrives as a bare number and consume_qty as a string, and both must end up
        // as text. body_part is a list of lists, hence the two first() calls below.
        const auto r = getFinishingInteriorNewFromJson(
            R"({"Response":{"error_code":"0","final_result":[{"header_part":[{"name":"Floor 1"}],"body_part":[[{"name":"101","finishing_qty":650,"consume_qty":"12.5"}]]}]}})");
        QVERIFY(r);
        const BodyPart &cell = r->Response->final_result.first().body_part.first().first();
        QCOMPARE(cell.finishing_qty, std::optional<QString>(QStringLiteral("650")));
        QCOMPARE(cell.consume_qty, std::optional<QString>(QStringLiteral("12.5")));
        // The leniency covers quantities, not names: a numeric name in header_part still fails the
        // parse.
        QVERIFY(!getFinishingInteriorNewFromJson(R"({"Response":{"final_result":[{"header_part":[{"name":1}]}]}})"));
    }
    void interiorTexts_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        using T = std::optional<QString>;
        // The arguments are the column total, the entry's quantity and the new switch state. On
        // adds the entry (1300 + 650 = 1950) and off subtracts it (1300 - 650 = 650), with no
        // floor at 0.
        QTest::newRow("switched on") << switchedColumnTotal(T("1300"), T("650"), true) << "1950";
        QTest::newRow("switched off") << switchedColumnTotal(T("1300"), T("650"), false) << "650";
        QTest::newRow("off below zero") << switchedColumnTotal(T("0"), T("650"), false) << "-650";
        // Rounding comes after the sum: 10.25 + 2.25 = 12.5, written as 13. Rounding each part
        // first would give 10 + 2 = 12.
        QTest::newRow("decimals written whole") << switchedColumnTotal(T("10.25"), T("2.25"), true) << "13";
        QTest::newRow("a half rounds away from zero") << switchedColumnTotal(T("0"), T("2.5"), false) << "-3";
        QTest::newRow("a missing total counts 0") << switchedColumnTotal(std::nullopt, T("40"), true) << "40";
        QTest::newRow("a blank entry counts 0") << switchedColumnTotal(T("40"), T(""), true) << "40";
        // Entry totals are converted to numbers and written with two decimals, so missing or blank
        // becomes 0.00. Header totals are pasted in as received, so "1300.0" keeps its single
        // decimal and a missing value leaves a gap.
        QTest::newRow("entry totals") << entryTotalsText(T("12.5"), T("650")) << "(12.50 / 650.00)";
        QTest::newRow("entry missing") << entryTotalsText(std::nullopt, T("")) << "(0.00 / 0.00)";
        QTest::newRow("header as received") << headerTotalsText(T("650"), T("1300.0")) << "(650 / 1300.0)";
        QTest::newRow("header missing") << headerTotalsText(std::nullopt, std::nullopt) << "( / )";
        QTest::newRow("floor ids") << joinedFloorIds({"11", "12"}) << "11,12";
        QTest::newRow("one floor id") << joinedFloorIds({"11"}) << "11";
    }
    void interiorTexts()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // The tick compares texts, not values: "650" and "650.0" do not match. Two missing or two
    // empty totals count as equal and are ticked, while "0" with "0" is the exception and stays
    // unticked.
    void headerTick_data()
    {
        QTest::addColumn<QString>("consumed");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("equal") << "650" << "650" << true;
        QTest::newRow("equal in value, written apart") << "650" << "650.0" << false;
        QTest::newRow("both 0") << "0" << "0" << false;
        QTest::newRow("both empty") << "" << "" << true;
        QTest::newRow("both missing") << QString() << QString() << true;
        QTest::newRow("one missing") << "650" << QString() << false;
        QTest::newRow("short") << "300" << "650" << false;
    }
    void headerTick()
    {
        QFETCH(QString, consumed);
        QFETCH(QString, quantity);
        QFETCH(bool, ticked);
        // A null text stands for a total the answer does not carry.
        const auto given = [](const QString &t) { return t.isNull() ? std::nullopt : std::optional<QString>(t); };
        QCOMPARE(headerTotalsDone(given(consumed), given(quantity)), ticked);
    }

    // The limit is total - certified for a new entry. When editing, the entry's old quantity is
    // given back first: 10 - 2.5 + 3 = 10.5. Reaching the limit exactly passes.
    void certifyLimits_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("certified");
        QTest::addColumn<double>("edited"); // < 0: a new certification
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("limitText");
        QTest::newRow("new 8 of 7.5") << 10.0 << 2.5 << -1.0 << 8.0 << false << "7.5";
        QTest::newRow("new exactly 7.5") << 10.0 << 2.5 << -1.0 << 7.5 << true << "7.5";
        QTest::newRow("editing 3: 10.5 passes") << 10.0 << 2.5 << 3.0 << 10.5 << true << "10.50";
        QTest::newRow("editing 3: 11 refused") << 10.0 << 2.5 << 3.0 << 11.0 << false << "10.50";
        QTest::newRow("new 60 of 60") << 100.0 << 40.0 << -1.0 << 60.0 << true << "60.0";
        // Any tolerance in the comparison has to stay below 0.01, since 60.01 against 60 must be
        // refused.
        QTest::newRow("new 60.01 of 60") << 100.0 << 40.0 << -1.0 << 60.01 << false << "60.0";
        // With everything certified, an edit may still keep its own old quantity: 100 - 100 + 10 =
        // 10.
        QTest::newRow("all certified, editing 10") << 100.0 << 100.0 << 10.0 << 10.0 << true << "10.00";
        QTest::newRow("all certified, editing 10: 10.5") << 100.0 << 100.0 << 10.0 << 10.5 << false << "10.00";
        // Neither 40.1 nor 59.9 has an exact binary form, yet typing the full remainder must still
        // pass.
        QTest::newRow("binary fractions") << 100.0 << 40.1 << -1.0 << 59.9 << true << "59.9";
        QTest::newRow("whole limit") << 20.0 << 8.0 << -1.0 << 13.0 << false << "12.0";
    }
    void certifyLimits()
    {
        QFETCH(double, total);
        QFETCH(double, certified);
        QFETCH(double, edited);
        QFETCH(double, quantity);
        QFETCH(bool, passes);
        QFETCH(QString, limitText);
        // A negative value in the table marks a new certification; an edited quantity of 0 would
        // still count as an edit.
        const std::optional<double> old = edited < 0 ? std::nullopt : std::optional<double>(edited);
        const double limit = certifyLimit(total, certified, old);
        QCOMPARE(withinLimit(quantity, limit), passes);
        // The text format depends on the mode: a new entry's limit shows one decimal here (12.0),
        // an edited one two (10.50).
        QCOMPARE(certifyLimitText(limit, old.has_value()), limitText);
    }


    void inventoryTexts_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        using T = std::optional<QString>;
        // The third argument picks the heading: 24 gives the flat count, 1 the per-flat form with
        // name and size. The last flag overrides both and leaves just the name. Spaces and the
        // line break are part of the expected text.
        QTest::newRow("flat count heading") << inventoryHeading(T("1BHK"), T("650 sqft"), T("24"), false) << " Total Qty =  24 Flats";
        QTest::newRow("per-flat heading") << inventoryHeading(T("1BHK"), T("650 sqft"), T("1"), false) << "1BHK (650 sqft) \n(Qty Per Flat)";
        QTest::newRow("last heading") << inventoryHeading(T("Total BOQ"), std::nullopt, T("1"), true) << "Total BOQ";
        // The cell quantity is multiplied by the flat count, 2.5 x 4 = 10; a blank cell or a
        // missing count makes the product 0.
        QTest::newRow("cell 2.5 x 4") << inventoryTotalText(inventoryCellTotal("2.5", T("4"))) << "10";
        QTest::newRow("blank cell") << inventoryCellTotal("  ", T("4")) << "0";
        QTest::newRow("no flat count") << inventoryTotalText(inventoryCellTotal("3", std::nullopt)) << "0";
        QTest::newRow("total grouped by thousands") << inventoryTotalText(T("1234567.6")) << "1,234,568";
        QTest::newRow("null total") << inventoryTotalText(std::nullopt) << "0";
        QTest::newRow("total not a number") << inventoryTotalText(T("n/a")) << "0";
        QTest::newRow("small total") << inventoryTotalText(T("999.4")) << "999";
    }
    void inventoryTexts()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // Active types come first, and names are then ordered by character code, so capitals precede
    // lower case: "Paint" before "grout". A missing name sorts as empty text, ahead of the others.
    // The baseline column is written in sorted order, not input order.
    void workTypeOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<QStringList>("baseline");
        QTest::newRow("on first, then by name") << QStringList{"Tiles", "Paint", "grout", "Doors"} << QStringList{"0", "1", "1", "0"}
                                                << QStringList{"Paint", "grout", "Doors", "Tiles"} << QStringList{"1", "1", "0", "0"};
        QTest::newRow("capitals first") << QStringList{"paint", "Paint"} << QStringList{"1", "1"} << QStringList{"Paint", "paint"}
                                        << QStringList{"1", "1"};
        QTest::newRow("a missing name is empty") << QStringList{"Putty", QString()} << QStringList{"1", "1"}
                                                 << QStringList{QString(), "Putty"} << QStringList{"1", "1"};
    }
    void workTypeOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, active);
        QFETCH(QStringList, sorted);
        QFETCH(QStringList, baseline);
        QList<FinishingProjectList> list;
        for (int i = 0; i < names.size(); ++i) {
            FinishingProjectList w;
            if (!names.at(i).isNull())
                w.mst_work_name = names.at(i);
            w.is_active = active.at(i);
            // The id records the input position, so it shows below whether a row and its baseline
            // entry moved together.
            w.mst_finishing_id = QString::number(i);
            list.append(w);
        }
        // Sorting changes the list in place and returns a baseline of the active states in the
        // same new order. Later code pairs the two by index, so list and baseline must keep the
        // same length and order.
        const QList<FinishingProjectListTemp> base = sortWorkTypes(list);
        QStringList gotNames, gotBase;
        for (int i = 0; i < list.size(); ++i) {
            gotNames << list.at(i).mst_work_name.value_or(QString());
            gotBase << base.at(i).is_active.value_or(QString());
            QCOMPARE(base.at(i).mst_finishing_id, list.at(i).mst_finishing_id);
        }
        for (QString &n : sorted)
            if (n.isNull())
                n = QString();
        QCOMPARE(gotNames, sorted);
        QCOMPARE(gotBase, baseline);
    }

    // Changes are found by comparing current states with the baseline, not by recording clicks, so
    // ticking and unticking leaves nothing to send. After sorting, the order is 71, 73, 72, so
    // index 2 is 72 and index 1 is 73.
    void workTypeChanges()
    {
        QList<FinishingProjectList> list(3);
        list[0].mst_finishing_id = QStringLiteral("71");
        list[0].is_active = QStringLiteral("1");
        list[1].mst_finishing_id = QStringLiteral("72");
        list[1].is_active = QStringLiteral("0");
        list[2].mst_finishing_id = QStringLiteral("73");
        list[2].is_active = QStringLiteral("1");
        const QList<FinishingProjectListTemp> base = sortWorkTypes(list); // 71, 73 on; 72 off
        QCOMPARE(toJsonText(changedWorkTypes(list, base)), QByteArray("[]"));
        list[2].is_active = QStringLiteral("1"); // 72 ticked...
        list[2].is_active = QStringLiteral("0"); // ...and unticked again: no change
        QCOMPARE(toJsonText(changedWorkTypes(list, base)), QByteArray("[]"));
        list[1].is_active = QStringLiteral("0"); // 73 (second after sorting) off
        // Just the changed row is sent, with its id and its new state, not the old one.
        QCOMPARE(toJsonText(changedWorkTypes(list, base)), QByteArray(R"([{"mst_finishing_id":"73","is_active":"0"}])"));
        QVERIFY(workTypeTicked(QStringLiteral("1")));
        // The tick is decided by numeric value, so "1.0" counts as on, unlike the text comparison
        // used for header totals.
        QVERIFY(workTypeTicked(QStringLiteral("1.0")));
        QVERIFY(!workTypeTicked(QStringLiteral("0")));
        QVERIFY(!workTypeTicked(std::nullopt));
    }

    // Missing lists and a null date are accepted, but a date text that cannot be read or a number
    // where text is expected fails the whole reply.
    void certificationReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("parses");
        QTest::newRow("full") << QByteArray(R"({"Response":{"error_code":"0","finishing_consume_details":[{"mst_finishing_consume_id":"5","finishing_consum_qty":"3","finishing_consum_created_at":"2026-11-02 10:15:00","document_list":[{"document_id":"9","document_name":"a.pdf"}]}],"finishing_unit":[{"mst_finishing_unit_id":"1","mst_finishing_unit_name":"Sqft"}],"company_details":[{"company_name":"Apex Painters","company_id":"3"}]}})") << true;
        QTest::newRow("lists missing") << QByteArray(R"({"Response":{"error_code":"0"}})") << true;
        QTest::newRow("a null date stays null") << QByteArray(R"({"Response":{"error_code":"0","finishing_consume_details":[{"finishing_consum_created_at":null}]}})") << true;
        QTest::newRow("a date that does not read") << QByteArray(R"({"Response":{"error_code":"0","finishing_consume_details":[{"finishing_consum_created_at":"soon"}]}})") << false;
        QTest::newRow("a number") << QByteArray(R"({"Response":{"error_code":"0","company_details":[{"company_id":3}]}})") << false;
    }
    void certificationReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, parses);
        const auto r = finishingQtyListFromJson(body);
        QCOMPARE(bool(r), parses);
        // Rows that fail, or that carry no consumption entries, have nothing further to check, and
        // first() must not be called on an empty list.
        if (!parses || !r->Response || r->Response->finishing_consume_details.isEmpty())
            return;
        const FinishingConsumeDetail &e = r->Response->finishing_consume_details.first();
        // The "full" row is the one whose entry has an id, so it gets the date and document
        // checks; the other entry reaching this point has a null date, which must stay unset.
        if (e.mst_finishing_consume_id) {
            QCOMPARE(e.finishing_consum_created_at->date(), QDate(2026, 11, 2));
            QCOMPARE(e.document_list.size(), 1);
        } else {
            QVERIFY(!e.finishing_consum_created_at);
        }
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code, through which Qt Test finds the slots, would be missing
// at link time.
ORVANE_TEST_MAIN(TstFinishingRules)
#include "tst_finishingrules.moc"
