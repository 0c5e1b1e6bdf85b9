// The number and text rules of a work-order request and the records of its
// answers, as tables.

#include "TestMain.h"

#include "core/Format.h"
#include "modules/workorders/CustomUnitDialog.h"
#include "modules/workorders/WoDefaults.h"
#include "modules/workorders/WoListRecords.h"
#include "modules/workorders/WoListRules.h"
#include "modules/workorders/WoPicker.h"
#include "modules/workorders/WoRequestRecords.h"
#include "modules/workorders/WoRules.h"

#include <QTest>

using namespace orvane;
using namespace orvane::workorders;

namespace {

// Builds a list of exactly one heading with a row per percentage, all rows under the same name.
// The heading's title and the rows' slab and block ids keep their defaults, so tests that depend
// on those must set them.
QList<WoArrHeading> oneHeading(const QStringList &percentages, double valueOne, double valueTwo, const QString &name = QStringLiteral("Row"))
{
    WoArrHeading h;
    for (const QString &p : percentages) {
        WoArrRow r;
        r.wo_name = name;
        r.wo_percentage = p;
        // The amount comes from the rule under test, not from the table: 1000, 100 and "40" give
        // "40000.00". Tests that use this helper for other purposes therefore depend on rowAmount
        // too.
        r.wo_amount = rowAmount(valueOne, valueTwo, p);
        h.inner_wo_data.append(r);
    }
    return {h};
}

// Puts the same text in the first two fields of an entry, so a search result does not depend on
// which of the two is matched.
QList<PickEntry> entriesOf(const QStringList &names)
{
    QList<PickEntry> out;
    for (const QString &n : names)
        out.append(PickEntry{n, n, -1});
    return out;
}

// Reduces entries to their names so that QCOMPARE checks both content and order on a plain string
// list.
QStringList namesOfEntries(const QList<PickEntry> &entries)
{
    QStringList out;
    for (const PickEntry &e : entries)
        out.append(e.name);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and uses a slot ending in _data to fill the table of
// its namesake, which then runs once per row. A helper added under private slots would be run as a
// test too. The class has no fields, so no slot depends on another having run first.
class TstWoRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Values are streamed into a row in the order of the addColumn calls, and each type must match
    // the QFETCH in the test slot. Plain string literals are stored as QString, which is why those
    // columns are declared so.
    void rowAmountsAndTotals_data()
    {
        QTest::addColumn<double>("valueOne");
        QTest::addColumn<double>("valueTwo");
        QTest::addColumn<QStringList>("percentages");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("totalPercentage");
        QTest::addColumn<QString>("amountSum");
        QTest::addColumn<int>("check");
        // The enum travels as int, so the table needs no metatype for PreviewCheck. The test slot
        // casts its result the same way.
        const int ok = int(PreviewCheck::Ok), refused = int(PreviewCheck::NotHundred);
        QTest::newRow("40 35 25 of 100000") << 1000.0 << 100.0 << QStringList{"40", "35", "25"}
                                            << QStringList{"40000.00", "35000.00", "25000.00"} << "100.00" << "100000.00" << ok;
        // Three times 33.33 is 99.99, and the amounts reach 99990.00 of 100000. The missing
        // hundredth is not rounded away: the preview is refused.
        QTest::newRow("three thirds at 33.33") << 1000.0 << 100.0 << QStringList{"33.33", "33.33", "33.33"}
                                               << QStringList{"33330.00", "33330.00", "33330.00"} << "99.99" << "99990.00"
                                               << refused;
        // The last row takes the odd hundredth, 33.34 or 33340.00, and both sums then meet their
        // targets.
        QTest::newRow("33.33 33.33 33.34") << 1000.0 << 100.0 << QStringList{"33.33", "33.33", "33.34"}
                                           << QStringList{"33330.00", "33330.00", "33340.00"} << "100.00" << "100000.00" << ok;
        // 0.1 x 3 is not exactly 0.3 in binary: compared at two decimals it passes.
        QTest::newRow("0.1 x 3 at 100") << 0.1 << 3.0 << QStringList{"100"} << QStringList{"0.30"} << "100.00" << "0.30" << ok;
        // An empty percentage counts as zero: the amount is the text "0.00", not an empty one, and
        // a total of 0.00 is refused.
        QTest::newRow("an empty percentage") << 1000.0 << 100.0 << QStringList{""} << QStringList{"0.00"} << "0.00" << "0.00"
                                             << refused;
        // Going over is refused like falling short: 60 + 41 is 101.00, and the amounts come to
        // 101000.00 against a product of 100000.
        QTest::newRow("above 101") << 1000.0 << 100.0 << QStringList{"60", "41"} << QStringList{"60000.00", "41000.00"}
                                   << "101.00" << "101000.00" << refused;
        QTest::newRow("99.98 is out") << 100.0 << 1.0 << QStringList{"99.98"} << QStringList{"99.98"} << "99.98" << "99.98"
                                      << refused;
    }
    void rowAmountsAndTotals()
    {
        QFETCH(double, valueOne);
        QFETCH(double, valueTwo);
        QFETCH(QStringList, percentages);
        QFETCH(QStringList, amounts);
        QFETCH(QString, totalPercentage);
        QFETCH(QString, amountSum);
        QFETCH(int, check);
        // Title and names play no part in this table. The rows have a non-empty name, so the
        // subtitle check cannot hide the result of the percentage check.
        const QList<WoArrHeading> headings = oneHeading(percentages, valueOne, valueTwo);
        QStringList got;
        for (const WoArrRow &r : headings.first().inner_wo_data)
            got << r.wo_amount;
        QCOMPARE(got, amounts);
        // The totals are doubles, so they are compared as two-decimal text. The same object then
        // goes to previewCheck, which judges the unrounded sums.
        const PercentageTotals t = totalsOf(headings);
        QCOMPARE(fixedText(t.percentage, 2), totalPercentage);
        QCOMPARE(fixedText(t.amount, 2), amountSum);
        // The third argument is the full value the rows must add up to. For 0.1 and 3.0 it is
        // 0.30000000000000004 as a double, while the row amount was already cut to "0.30".
        QCOMPARE(int(previewCheck(headings, t, valueOne * valueTwo)), check);
    }

    // The subtitle is a row's wo_name, not the heading's title: the second heading has the title
    // "Extra" and is still refused. The first heading alone brings the total to 100, so the name
    // is all that changes between the two checks.
    void subtitlesAreCheckedOnEveryHeading()
    {
        QList<WoArrHeading> headings = oneHeading({"100"}, 1000, 100);
        // A heading without percentages is not sent, but its empty subtitle still stops the preview.
        headings.append(WoArrHeading{{WoArrRow{}}, QStringLiteral("Extra")});
        QCOMPARE(keptHeadings(headings).size(), 1);
        // previewCheck gets the full list here. Passing the result of keptHeadings instead would
        // drop the unnamed row and let the preview through.
        QCOMPARE(previewCheck(headings, totalsOf(headings), 100000), PreviewCheck::NoSubtitle);
        // Only the name is filled in. The percentage stays empty, which is accepted because the
        // other heading already supplies the whole 100.
        headings.last().inner_wo_data.first().wo_name = QStringLiteral("Later");
        QCOMPARE(previewCheck(headings, totalsOf(headings), 100000), PreviewCheck::Ok);
    }

    // With no percentage in the draft, the headings are replaced by one unnamed row of 100 percent
    // whose amount is the second argument, 100000 written as "100000.00". The title handed in is
    // not carried over: the text sent has an empty one.
    void draftWithoutPercentagesSendsOneWholeRow()
    {
        const QList<WoArrHeading> sent = draftHeadings({WoArrHeading{{WoArrRow{}}, QStringLiteral("Kept title")}}, 100000);
        QCOMPARE(woArrDataText(sent), QStringLiteral("[{\"inner_wo_data\":[{\"wo_name\":\"\",\"wo_percentage\":\"100\","
                                                     "\"wo_amount\":\"100000.00\",\"slab_id\":\"0\",\"block_id\":\"0\"}],"
                                                     "\"title\":\"\"}]"));
    }

    void woArrDataByteForByte()
    {
        WoArrHeading h;
        h.title = QStringLiteral("Sch\u00e9ma \"A\"");
        // The rows are filled by position: name, percentage, amount, slab id, block id. Reordering
        // the fields of WoArrRow would silently shift these values, since all five are texts.
        h.inner_wo_data = {WoArrRow{QStringLiteral("Slab 1 \u2013 \u0938\u094d\u0932\u0948\u092c"), QStringLiteral("40"),
                                    QStringLiteral("40000.00"), QStringLiteral("501"), QStringLiteral("0")},
                           WoArrRow{QStringLiteral("Block A"), QString(), QString(), QStringLiteral("0"), QStringLiteral("801")}};
        // A hex escape in C++ takes in all hex digits that follow it, so the UTF-8 bytes stand in
        // literals of their own. Joining them to text that starts with a digit or a letter from a
        // to f would change the last byte.
        const QByteArray expected = QByteArray("[{\"inner_wo_data\":[{\"wo_name\":\"Slab 1 ") + QByteArray("\xe2\x80\x93 ") +
                                    QByteArray("\xe0\xa4\xb8\xe0\xa5\x8d\xe0\xa4\xb2\xe0\xa5\x88\xe0\xa4\xac") +
                                    QByteArray("\",\"wo_percentage\":\"40\",\"wo_amount\":\"40000.00\",\"slab_id\":\"501\","
                                               "\"block_id\":\"0\"},{\"wo_name\":\"Block A\",\"wo_percentage\":\"\","
                                               "\"wo_amount\":\"\",\"slab_id\":\"0\",\"block_id\":\"801\"}],\"title\":\"Sch") +
                                    QByteArray("\xc3\xa9") + QByteArray("ma \\\"A\\\"\"}]");
        QCOMPARE(woArrDataText({h}).toUtf8(), expected);
    }

    // Totals are two-decimal texts, and a missing factor gives an empty total rather than "0.00".
    void itemTotals_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        // The product is 8.375, which rounds up to 8.38.
        QTest::newRow("2.5 x 3.35") << "2.5" << "3.35" << "8.38";
        // 1.005 has no exact double and is stored slightly below, so it rounds to 1.00. The
        // rounding works on the binary value, not on the digits typed.
        QTest::newRow("1 x 1.005") << "1" << "1.005" << "1.00";
        QTest::newRow("12.5 x 3") << "12.5" << "3" << "37.50";
        // A number still being typed, with its point but no decimals yet, counts as 12.
        QTest::newRow("12. x 3") << "12." << "3" << "36.00";
        QTest::newRow("no price") << "4" << "" << "";
        QTest::newRow("no quantity") << "" << "3" << "";
    }
    void itemTotals()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, total);
        QCOMPARE(itemTotal(quantity, price), total);
    }

    // The sum goes out as the shortest text that reads back to the same double, without rounding
    // to two decimals. 10.10 + 20.20 therefore gives 30.299999999999997, and whole numbers keep a
    // ".0".
    void itemsTotalText_data()
    {
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("sent");
        QTest::newRow("10.10 + 20.20") << QStringList{"10.10", "20.20"} << "30.299999999999997";
        QTest::newRow("1500") << QStringList{"1500.00"} << "1500.0";
        QTest::newRow("an empty row adds nothing") << QStringList{"", "37.50"} << "37.5";
        QTest::newRow("no totals") << QStringList{"", ""} << "0.0";
    }
    void itemsTotalText()
    {
        QFETCH(QStringList, totals);
        QFETCH(QString, sent);
        QList<QtyWoItems> items;
        for (const QString &t : totals) {
            QtyWoItems i;
            i.total_amount = t;
            items.append(i);
        }
        // doubleText, not fixedText, is the form expected here; fixedText with two decimals would
        // give "30.30" for the first row.
        QCOMPARE(doubleText(itemsTotal(items)), sent);
    }

    // casting_unit and id are not set, yet both keys are sent, as "" and "0". Two keys use a
    // different naming style from the rest, and the order must stay as written.
    void qtyItemsKeepTheirKeyOrder()
    {
        QtyWoItems i;
        i.wo_unit = QStringLiteral("Sq.Ft");
        i.wo_quantity = QStringLiteral("12.5");
        i.wo_unit_price = QStringLiteral("3");
        i.total_amount = QStringLiteral("37.50");
        i.wo_casting_for = QStringLiteral("Block wall");
        i.selectedUnitId = QStringLiteral("1");
        QCOMPARE(qtyWoItemsText({i}),
                 QStringLiteral("[{\"wo_unit\":\"Sq.Ft\",\"casting_unit\":\"\",\"wo_quantity\":\"12.5\",\"wo_unit_price\":\"3\","
                                "\"total_amount\":\"37.50\",\"wo_casting_for\":\"Block wall\",\"id\":\"0\",\"selectedUnitId\":\"1\"}]"));
    }

    void estimationDates()
    {
        // Written with the C locale's month names: en-IN would say "Sept".
        QCOMPARE(shortDateText(QDate(2025, 9, 5)), QStringLiteral("05 Sep 2025"));
        // The date is read back from its display text and rewritten with a numeric month, so
        // shortDateText and estimationDateWire must agree on the month names.
        QCOMPARE(estimationDateWire(QStringLiteral("05 Sep 2025")), QStringLiteral("05-09-2025"));
        QCOMPARE(estimationDateWire(QStringLiteral("05 Mar 2025")), QStringLiteral("05-03-2025"));
        // Unreadable text gives an empty string. This input differs in two ways, a one-digit day
        // and a four-letter month, so it does not show which of them is refused.
        QCOMPARE(estimationDateWire(QStringLiteral("5 Sept 2025")), QString());
    }

    // A number text needs at least one digit: "12." passes, a lone point and an empty text do not.
    // numberOf still returns 0 for the lone point, so callers that must tell it from a real zero
    // have to ask isNumberText first.
    void numbers()
    {
        QVERIFY(isNumberText(QStringLiteral("12.")));
        QVERIFY(isNumberText(QStringLiteral("0.125")));
        QVERIFY(!isNumberText(QStringLiteral(".")));
        QVERIFY(!isNumberText(QString()));
        QCOMPARE(numberOf(QStringLiteral(".")), 0.0);
        QVERIFY(isConsultant(QStringLiteral("Consultant")));
        // The role is matched with exact case.
        QVERIFY(!isConsultant(QStringLiteral("consultant")));
    }

    // Three outcomes by length: empty text gives the whole base, text shorter than minChars leaves
    // the current list as it is, and longer text filters the base.
    void pickerSearchRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minChars");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty: the whole base") << "" << 3 << QStringList{"Structural", "MEP Consultant", "Civil Works"};
        // "Kept" occurs only in the current list, not in the base, so seeing it proves that the
        // list was returned untouched. "st" would otherwise have matched "Structural".
        QTest::newRow("two characters: unchanged") << "st" << 3 << QStringList{"Kept"};
        QTest::newRow("three characters") << "str" << 3 << QStringList{"Structural"};
        QTest::newRow("capitals match small letters") << "CONS" << 3 << QStringList{"MEP Consultant"};
        // A search without hits gives an empty list and does not fall back to the entries shown
        // before.
        QTest::newRow("nothing matches") << "zzz" << 3 << QStringList{};
        // With a minimum of one, "c" already filters. It matches anywhere in the name, as in
        // "Structural", and the base order is kept.
        QTest::newRow("units from one character") << "c" << 1 << QStringList{"Structural", "MEP Consultant", "Civil Works"};
    }
    void pickerSearchRule()
    {
        QFETCH(QString, text);
        QFETCH(int, minChars);
        QFETCH(QStringList, shown);
        const QList<PickEntry> base = entriesOf({"Structural", "MEP Consultant", "Civil Works"});
        QCOMPARE(namesOfEntries(searchEntries(base, entriesOf({"Kept"}), text, minChars)), shown);
    }

    // An empty result means the name is accepted. The duplicate check ignores case, so "kg"
    // collides with "KG". errorFor is static, so no dialog has to be created.
    void customUnitNames()
    {
        const QStringList units{QStringLiteral("Sq.Ft"), QStringLiteral("KG")};
        QCOMPARE(CustomUnitDialog::errorFor(QString(), units), QStringLiteral("(Custom Unit Cannot Be Empty)"));
        QCOMPARE(CustomUnitDialog::errorFor(QStringLiteral("kg"), units), QStringLiteral("(Unit Already Exist)"));
        QCOMPARE(CustomUnitDialog::errorFor(QStringLiteral(" kg"), units), QString()); // not trimmed
        QCOMPARE(CustomUnitDialog::errorFor(QStringLiteral("Bags"), units), QString());
    }

    // One answer is read by two models that differ in what they require, so each shortened body
    // below shows which keys a model insists on.
    void defaultsAnswers()
    {
        // company_id_fk is null on purpose, to show that both models accept it. The outer
        // grade_unit mixes a number, a text and an object, unlike the typed list inside each
        // grade.
        const QByteArray good = R"({"Response":{"error_code":"0","msg":"ok","project_list":[],"grade_list":[
            {"grade_id":"21","grader_name":"Shuttering Work","company_id_fk":null,"company_list":[{"company_id":"61","company_name":"Acme"}],
             "grade_unit":[{"unit_id":"1","unit_name":"Sq.Ft"}]}],"company_list":[],"grade_unit":[1,"x",{"a":null}]}})";
        auto q = quantity::getDefaultWorkorderQuantityCreateFromJson(good);
        // QVERIFY2 leaves the slot on failure, so the lines below dereference the result only
        // after a successful parse.
        QVERIFY2(q, qPrintable(q.error()));
        QCOMPARE(q->Response->grade_list.first().grade_unit.first().unit_name, QStringLiteral("Sq.Ft"));
        // The untyped unit list comes back as it came.
        QCOMPARE(QString::fromUtf8(toJsonText(q->Response->grade_unit)), QStringLiteral("[1,\"x\",{\"a\":null}]"));
        auto c = create::getDefaultWorkorderCreateFromJson(good);
        QVERIFY2(c, qPrintable(c.error()));
        QCOMPARE(c->Response->grade_list.first().company_list.first().company_name, QStringLiteral("Acme"));

        // A grade without its units, a list missing, a number for a text: unreadable.
        QByteArray noUnits = good;
        // The search text includes the whole unit entry, so only the list inside the grade is
        // renamed and the outer grade_unit stays. If the sample above is edited without this text,
        // nothing is replaced and the next check fails.
        noUnits.replace(R"("grade_unit":[{"unit_id":"1","unit_name":"Sq.Ft"}])", R"("units":[])");
        QVERIFY(!quantity::getDefaultWorkorderQuantityCreateFromJson(noUnits));
        QVERIFY(create::getDefaultWorkorderCreateFromJson(noUnits)); // the other model has no units per grade
        QVERIFY(!create::getDefaultWorkorderCreateFromJson(R"({"Response":{"error_code":"1","msg":"No data"}})"));
        // Here error_code is the number 0. The body after it differs only in having the text "0"
        // and is accepted, so the type alone causes the refusal, not the absent msg or the empty
        // lists.
        QVERIFY(!quantity::getDefaultWorkorderQuantityCreateFromJson(
            R"({"Response":{"error_code":0,"project_list":[],"grade_list":[],"company_list":[],"grade_unit":[]}})"));
        auto empty = quantity::getDefaultWorkorderQuantityCreateFromJson(
            R"({"Response":{"error_code":"0","project_list":[],"grade_list":[],"company_list":[],"grade_unit":[]}})");
        QVERIFY(empty && empty->Response->grade_list.isEmpty());
        // A code and a message are not enough for this answer, even when they report success.
        QVERIFY(!addCustomUnitFromJson(R"({"Response":{"error_code":"0","msg":"ok"}})"));
    }

    // A non-empty reason switches codes 0 and 1 to their "Re-" form, while code 3 ignores it. The
    // trailing spaces in "Assigned " and "Issued " are part of the result and are compared
    // exactly.
    void checkStatusTexts_data()
    {
        QTest::addColumn<QString>("issued");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("badge");
        QTest::newRow("assigned") << "0" << "" << "Assigned ";
        QTest::newRow("re-assigned") << "0" << "Rates revised" << "Re-Assigned";
        QTest::newRow("issued") << "1" << "" << "Issued ";
        QTest::newRow("re-issued") << "1" << "Scope" << "Re-Issued";
        QTest::newRow("requested") << "3" << "" << "Requested";
        QTest::newRow("requested again") << "3" << "x" << "Requested";
        QTest::newRow("unknown") << "2" << "" << "";
        // Without a known code the badge stays empty, even when a reason is given.
        QTest::newRow("missing") << "" << "x" << "";
    }
    void checkStatusTexts()
    {
        QFETCH(QString, issued);
        QFETCH(QString, reason);
        QFETCH(QString, badge);
        QCOMPARE(checkStatus(issued, reason), badge);
    }

    // Covers the display texts of the list. The first argument of totalAmountText masks the amount
    // when it is "1", and the masked form has no space after the currency sign.
    void listTexts()
    {
        QCOMPARE(totalAmountText(QStringLiteral("1"), QStringLiteral("495600")), QStringLiteral("\u20B9**"));
        // An empty or absent total shows as a bare 0, while amountExclText below shows an absent
        // amount as 0.00. The two must not be merged into one helper without keeping that
        // difference.
        QCOMPARE(totalAmountText(QStringLiteral("0"), QString()), QStringLiteral("\u20B9 0"));
        QCOMPARE(totalAmountText(QString(), std::nullopt), QStringLiteral("\u20B9 0"));
        // Digits are grouped the Indian way, the last three together and then in twos: 3800000
        // becomes 38,00,000.00.
        QCOMPARE(totalAmountText(QString(), QStringLiteral("3800000")), QStringLiteral("\u20B9 38,00,000.00"));
        QCOMPARE(amountExclText(std::nullopt), QStringLiteral("\u20B9 0.00"));
        QCOMPARE(reApprovedDateText(QStringLiteral("14-02-2025")), QStringLiteral("14 Feb 2025"));
        // Text that is not in day-month-year form is shown unchanged rather than blanked.
        QCOMPARE(reApprovedDateText(QStringLiteral("2025/2/14")), QStringLiteral("2025/2/14"));
        // The ends are trimmed, but inner runs are not collapsed to one space: three become two
        // here and four become two below, as when each pair is replaced once by a single space.
        QCOMPARE(searchTermOf(QStringLiteral("  Acme   Ltd ")), QStringLiteral("Acme  Ltd"));
        QCOMPARE(searchTermOf(QStringLiteral("abc")), QStringLiteral("abc"));
        QCOMPARE(searchTermOf(QStringLiteral("a    b")), QStringLiteral("a  b"));
    }

    // parseEnvelope returns the content of "Response" directly, so fields are read without that
    // step. An absent invoice_filter_list or arr_wo_doc reads as an empty list and an absent flag
    // as no value, but wo_order_list and each order's upload_note_image must be present.
    void listAnswers()
    {
        const QByteArray good = R"({"Response":{"error_code":"0","offset":"20","wo_order_list":[
            {"wo_order_no":"WO/1","upload_note_image":[{"image_name":"boq.pdf"}],"authorize_flag":"1"}]}})";
        auto r = parseEnvelope<ResponseGetProjectWoRequest>(good);
        QVERIFY2(r, qPrintable(r.error()));
        QVERIFY(r->invoice_filter_list.isEmpty());
        QVERIFY(r->wo_order_list.first().arr_wo_doc.isEmpty());
        QVERIFY(!r->wo_mask_flag.has_value());
        // Written back with every key, missing ones as null, in the record's order.
        const QByteArray back = toJsonText(r->wo_order_list.first());
        // The start and two inner runs are compared as text, so moving or adding a key inside them
        // fails here. An absent arr_wo_doc comes back as [], unlike the absent texts.
        QVERIFY(back.startsWith("{\"value_total_with_out_gst\":null,\"po_hand_sign_img\":null,\"draft_flag\":null,\"arr_wo_doc\":[]"));
        QVERIFY(back.contains("\"wo_assign_date\":null,\"wo_sign_date\":null,\"company_name\":null,\"re_approved_reson\":null"));
        QVERIFY(back.contains("\"wo_checked_by\":null,\"upload_note_image\":[{\"image_name\":\"boq.pdf\"}],\"wo_assing_to\":null"));
        // A work order without its attachment list, or a number for a text: unreadable.
        QVERIFY(!parseEnvelope<ResponseGetProjectWoRequest>(R"({"Response":{"error_code":"0","wo_order_list":[{"wo_order_no":"WO/1"}]}})"));
        QVERIFY(!parseEnvelope<ResponseGetProjectWoRequest>(
            R"({"Response":{"error_code":"0","wo_order_list":[{"wo_order_no":7,"upload_note_image":[]}]}})"));
        QVERIFY(!parseEnvelope<ResponseGetProjectWoRequest>(R"({"Response":{"error_code":"0"}})"));

        // The preview is more lenient: its recipient list may be absent. A missing wo_pdf reads as
        // an empty text, whereas a missing fileName stays distinguishable as no value.
        auto p = parseEnvelope<ResponseGetWoPreviewHtml>(R"({"Response":{"error_code":"0","wo_order_html":"<p/>"}})");
        QVERIFY2(p, qPrintable(p.error()));
        QVERIFY(p->assing_to_list.isEmpty());
        QCOMPARE(p->wo_pdf, QString());
        QVERIFY(!p->fileName.has_value());
        // Leaving the list out is accepted, but an entry that cannot be read makes the whole
        // answer fail.
        QVERIFY(!parseEnvelope<ResponseGetWoPreviewHtml>(R"({"Response":{"error_code":"0","assing_to_list":[{"trans_emp_id":5}]}})"));
    }

    // The two kinds of entry carry different lists, so slablist and masonrylist are optional and
    // an absent one stays apart from an empty one. The outer list itself is required.
    void structureAnswers()
    {
        auto s = parseEnvelope<slabmasonry::ResponseWsslabmasonrystructure>(
            R"({"Response":{"error_code":"0","list":[{"name":"Slab","id":"1","slablist":[{"slab_id":"5","slab_name":"Slab 1"}]},
                {"name":"Masonry","id":"2","selected":"1","masonrylist":[{"masonry_id":"7","masonry_name":"GF","block":[]}]}]}})");
        QVERIFY2(s, qPrintable(s.error()));
        QVERIFY(!s->list.at(0).selected.has_value());
        QVERIFY(!s->list.at(0).masonrylist.has_value());
        // An absent list is written back as null.
        QVERIFY(toJsonText(s->list.at(0)).contains("\"masonrylist\":null"));
        QVERIFY(!parseEnvelope<slabmasonry::ResponseWsslabmasonrystructure>(R"({"Response":{"error_code":"0"}})"));
        // The masonry entry lacks its name and its block list. The accepted sample above has an
        // empty block list, so presence matters, not content.
        QVERIFY(!parseEnvelope<slabmasonry::ResponseWsslabmasonrystructure>(
            R"({"Response":{"error_code":"0","list":[{"name":"Masonry","masonrylist":[{"masonry_id":"7"}]}]}})"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// below the class definition.
ORVANE_TEST_MAIN(TstWoRules)
#include "tst_worules.moc"
