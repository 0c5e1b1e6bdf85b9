// The records and rules of the supply screens: the supply list and its
// order cards' texts and sorts, the challan answers, the challan entry's
// checks and quantity cap, supplier_details_json per operation, the
// uploaded challan list and the inventory answer.

#include "TestMain.h"

#include "modules/purchase/ChallanRules.h"
#include "modules/purchase/InventoryRecords.h"
#include "modules/purchase/SupplyRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace orvane;
using namespace orvane::purchase;

namespace {
// The extra members go in last and without a leading comma, since the helper adds one. A member
// repeated there, such as "po_no":9, therefore stands after the fixed "po_no":"PO/9", and the row
// "a number for a text" needs that later value to be the one read.
QByteArray orderJson(const QByteArray &extra = {}, const QByteArray &lines = "[]", const QByteArray &phones = "[]")
{
    return "{\"order_id\":\"5001\",\"po_no\":\"PO/9\",\"vender_phone\":" + phones + ",\"order_details\":" + lines
           + (extra.isEmpty() ? QByteArray() : "," + extra) + "}";
}

// Both parts land inside Response: orders is pasted between the list's brackets, so it may be one
// object, several joined by commas, or the word null. The extra members follow the list and must
// come without a leading comma.
QByteArray pageJson(const QByteArray &orders, const QByteArray &extra = {})
{
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"offset\":\"20\",\"rcc_booking_history\":[" + orders + "]"
           + (extra.isEmpty() ? QByteArray() : "," + extra) + "}}";
}

// Fills only what the quantity texts and the cap read. A delivered quantity is set even when the
// caller gives none ("0"), so a test of a line without one has to reset the field itself.
OrderDetail detailLine(const char *gradeId, const char *ordered, const char *unit = "Bags", const char *delivered = "0")
{
    OrderDetail d;
    d.grade_type_id = QString::fromLatin1(gradeId);
    d.grade_type_name = QStringLiteral("Grade ") + QString::fromLatin1(gradeId);
    d.order_quantity = QString::fromLatin1(ordered);
    d.delivery_quantity = QString::fromLatin1(delivered);
    d.casting_unit_name = QString::fromLatin1(unit);
    return d;
}

ChalanDetail challanOf(const char *gradeId, const char *quantity, const char *number = "")
{
    ChalanDetail c;
    c.grad_id = QString::fromLatin1(gradeId);
    c.chalan_quantity = QString::fromLatin1(quantity);
    c.challan_no = QString::fromLatin1(number);
    return c;
}

// An entry that gets past the grade and delivery mode checks and has no challan number, so that
// the quantity alone decides the outcome. Its grade id A must match the one given to detailLine
// and challanOf, or the cap would be worked out from no lines at all.
ChallanEntry filledEntry(const QString &quantity)
{
    ChallanEntry e;
    e.gradeId = QStringLiteral("A");
    e.gradeName = QStringLiteral("OPC 53 Grade");
    e.quantity = quantity;
    e.vehicle = QStringLiteral("MH 12 QW 7741");
    return e;
}

// Text that does not parse, or an array without exactly one element, gives an empty object. Its
// values all read as empty strings, so a test needs at least one non-empty expectation to tell the
// two apart.
QJsonObject onlyObject(const QString &json)
{
    const QJsonArray a = QJsonDocument::fromJson(json.toUtf8()).array();
    return a.size() == 1 ? a.at(0).toObject() : QJsonObject();
}

// Finds each closing quote followed by a colon and walks back to the quote that opened the key. In
// [{"quantity":"" the closing quote is at 11 and the opening one at 2, so mid(3, 8) gives
// quantity. This holds for flat objects whose values do not themselves contain a quote followed by
// a colon.
QStringList keysInOrder(const QString &json)
{
    // The keys as written (QJsonObject would sort them).
    QStringList keys;
    int at = 0;
    while ((at = json.indexOf(QLatin1String("\":"), at)) > 0) {
        const int start = json.lastIndexOf(QLatin1Char('"'), at - 1);
        keys << json.mid(start + 1, at - start - 1);
        at += 2;
    }
    return keys;
}
} // namespace

// QtTest calls each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The class has no fields, so no slot depends on what
// an earlier one left behind.
class TstSupplyRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows one answer from JSON to the typed record, to the card's text, and through the
    // record's own JSON and back. What is optional at page level is checked on the way.
    void supplyListReads()
    {
        // The first line's casting date carries a time and the second line has no date, so both
        // the shortening and the absent case show up in one answer.
        const QByteArray lines = "[{\"grade_type_id\":\"1851\",\"order_quantity\":\"5\",\"casting_unit_name\":\"Bags\",\"casting_date\":\"2026-12-18T00:00:00\"},"
                                 "{\"grade_type_id\":\"1852\",\"order_quantity\":\"2.5\",\"casting_unit_name\":\"MT\"}]";
        const auto r = getPoStatusOfSupplyFromJson(pageJson(orderJson("\"is_star_marked\":\"1\"", lines,
                                                                        "[{\"vender_name\":\"Desk\",\"vender_phone_number\":\"9822012345\"}]"),
                                                             "\"po_raw_material_flag\":\"1\""));
        QVERIFY2(r, qPrintable(r.error()));
        const ResponseGetPoStatusOfSupply &p = *r->Response;
        QCOMPARE(p.offset, std::optional<QString>(QStringLiteral("20")));
        // The answer has no towar_list, which reads as an empty list. A missing
        // rcc_booking_history is refused instead, as brokenSupplyLists shows.
        QVERIFY(p.towar_list.isEmpty());
        QCOMPARE(p.po_raw_material_flag, std::optional<QString>(QStringLiteral("1")));
        const RccBookingHistory &o = p.rcc_booking_history.at(0);
        QCOMPARE(o.vender_phone.at(0).vender_phone_number, std::optional<QString>(QStringLiteral("9822012345")));
        QCOMPARE(o.order_details.at(0).castingDate(), std::optional<QDate>(QDate(2026, 12, 18)));
        // The stored text is cut to the day: 2026-12-18T00:00:00 was sent. Reading the record back
        // below proves that the short form is accepted as input too.
        QCOMPARE(o.order_details.at(0).casting_date, std::optional<QString>(QStringLiteral("2026-12-18")));
        QVERIFY(!o.order_details.at(1).castingDate());
        QCOMPARE(quantityLinesText(o.order_details, LineQuantity::Ordered), QStringLiteral("5.000 Bags, 2.500 MT"));
        // The record travels between screens as its JSON text.
        const auto back = rccBookingHistoryFromJson(toJsonText(o));
        QVERIFY(back);
        QCOMPARE(back->order_details.size(), 2);
        QCOMPARE(back->order_details.at(0).casting_date, std::optional<QString>(QStringLiteral("2026-12-18")));

        const auto tower = getPoStatusOfSupplyFromJson(pageJson(orderJson(), "\"towar_list\":[{\"towar_id\":\"201\"}]"));
        QVERIFY(tower);
        // A tower without a name is kept and its name reads as empty; the answer is not refused
        // for it.
        QCOMPARE(tower->Response->towar_list.at(0).towar_name, QString());
    }

    // Each row breaks a single rule and must fail the whole answer. The order list, the contacts
    // and the order lines are required, and for the order list both a missing member and a null
    // are tried.
    void brokenSupplyLists_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no order list") << QByteArray("{\"Response\":{\"error_code\":\"0\"}}");
        QTest::newRow("null order list") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"rcc_booking_history\":null}}");
        QTest::newRow("no contacts") << pageJson("{\"order_details\":[]}");
        QTest::newRow("null lines") << pageJson("{\"vender_phone\":[],\"order_details\":null}");
        // A single unreadable casting date refuses the complete list rather than just its line.
        // The delivery date is treated differently, see orderRules_data.
        QTest::newRow("a date that is none") << pageJson(orderJson({}, "[{\"casting_date\":\"18/12/2026\"}]"));
        QTest::newRow("a number for a text") << pageJson(orderJson("\"po_no\":9"));
    }

    void brokenSupplyLists()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!getPoStatusOfSupplyFromJson(body));
    }

    // The order record is shared with the accounts' list and the order history,
    // which read it differently; the supply list and the record handed between
    // screens keep their own rules.
    void orderRules_data()
    {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<bool>("readable");
        QTest::newRow("all given") << orderJson() << true;
        QTest::newRow("no line list") << QByteArray("{\"order_id\":\"5001\",\"vender_phone\":[]}") << false;
        QTest::newRow("null contacts") << QByteArray("{\"order_id\":\"5001\",\"vender_phone\":null,\"order_details\":[]}") << false;
        // The delivery date is checked for its JSON type only: the text "soon" passes although it
        // is no date, while an object or a number in the same place refuses the order.
        QTest::newRow("a text delivery date") << orderJson("\"order_delivery_date\":\"soon\"") << true;
        QTest::newRow("an object for the delivery date") << orderJson("\"order_delivery_date\":{\"d\":1}") << false;
        QTest::newRow("a number for the delivery date") << orderJson("\"order_delivery_date\":5") << false;
    }

    // Reads the same order along both paths, inside a page and as a lone record, and expects the
    // same verdict. A rule changed in one reader but not the other fails here.
    void orderRules()
    {
        QFETCH(QByteArray, order);
        QFETCH(bool, readable);
        QCOMPARE(getPoStatusOfSupplyFromJson(pageJson(order)).ok(), readable);
        QCOMPARE(rccBookingHistoryFromJson(order).ok(), readable);
        // A null order in the list reads as an empty one.
        QVERIFY(getPoStatusOfSupplyFromJson(pageJson("null," + orderJson())));
    }

    // One status value is shown by two boxes with different wordings: "2" is Issued for the order
    // but Order Delivered for the delivery.
    void stateBoxes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("delivery");
        QTest::newRow("0") << "0" << "Pending" << "Order Pending";
        QTest::newRow("1") << "1" << "Assigned" << "Order Processed";
        QTest::newRow("2") << "2" << "Issued" << "Order Delivered";
        QTest::newRow("3") << "3" << "Dispute" << "Order Cancelled";
        // Only the delivery box knows "4"; the order box falls back to "---". For an empty value
        // the delivery box falls back to the text it also gives "3", Order Cancelled.
        QTest::newRow("4") << "4" << "---" << "Partially Delivered";
        QTest::newRow("empty") << "" << "---" << "Order Cancelled";
    }

    void stateBoxes()
    {
        QFETCH(QString, value);
        QFETCH(QString, order);
        QFETCH(QString, delivery);
        QCOMPARE(orderStateBox(value).text, order);
        QCOMPARE(deliveryStateBox(value).text, delivery);
        // These two checks do not use the row. The second takes "9", a value outside the table, to
        // show that the delivery fallback has the cancelled tone as well as its text.
        QCOMPARE(orderStateBox(QStringLiteral("2")).tone, StatusTone::Done);
        QCOMPARE(deliveryStateBox(QStringLiteral("9")).tone, StatusTone::Cancelled);
    }

    void cardTexts()
    {
        // Lines are listed one by one and not added up, even when unit and quantity are the same.
        // A quantity that is no number is shown as sent, in front of its unit.
        QCOMPARE(quantityLinesText({detailLine("A", "5"), detailLine("B", "5")}, LineQuantity::Ordered), QStringLiteral("5.000 Bags, 5.000 Bags"));
        QCOMPARE(quantityLinesText({detailLine("A", "lots")}, LineQuantity::Ordered), QStringLiteral("lots Bags"));
        QCOMPARE(quantityLinesText({detailLine("A", "10", "U", "4.5")}, LineQuantity::Delivered), QStringLiteral("4.500 U"));
        // Nothing delivered yet: the server leaves the quantity out.
        OrderDetail undelivered = detailLine("A", "10", "MT");
        undelivered.delivery_quantity.reset();
        QCOMPARE(quantityLinesText({detailLine("A", "10", "U", "4.5"), undelivered}, LineQuantity::Delivered), QStringLiteral("4.500 U, 0.000 MT"));
        // The day comes first in the server's text, so 05-01-2024 is 5 January and not 1 May. Text
        // that is no such date passes through unchanged.
        QCOMPARE(requirementDateText(QStringLiteral("05-01-2024")), QStringLiteral("05 Jan 2024"));
        QCOMPARE(requirementDateText(QStringLiteral("tomorrow")), QStringLiteral("tomorrow"));
        // 10 - 4.5 gives 5.5. A missing quantity counts as 0 on either side, and whole results
        // keep one decimal, hence 12.0 and 0.0 where quantityLinesText would write three.
        QCOMPARE(remainingText(QStringLiteral("10"), QStringLiteral("4.5")), QStringLiteral("5.5"));
        QCOMPARE(remainingText(QStringLiteral("12"), std::nullopt), QStringLiteral("12.0"));
        QCOMPARE(remainingText(std::nullopt, std::nullopt), QStringLiteral("0.0"));
    }

    void sorts()
    {
        RccBookingHistory nine, ten, feb, jan;
        nine.po_no = QStringLiteral("PO/9");
        ten.po_no = QStringLiteral("PO/10");
        QList<RccBookingHistory> orders{nine, ten};
        // PO/10 ahead of PO/9 fits an order by text, where '1' comes before '9', and rules out
        // ascending numbers. The list starts the other way round, so a sort that did nothing would
        // fail.
        sortByPoNumber(orders);
        QCOMPARE(orders.at(0).po_no, std::optional<QString>(QStringLiteral("PO/10")));
        feb.casting_date = QStringLiteral("01-02-2024");
        feb.po_no = QStringLiteral("feb");
        jan.casting_date = QStringLiteral("15-01-2024");
        jan.po_no = QStringLiteral("jan");
        orders = {jan, feb};
        // 01-02-2024 comes ahead of 15-01-2024, although January is the earlier month, so the
        // result is not in ascending date order. Here too the input starts in the opposite order.
        sortByRequirementDate(orders);
        QCOMPARE(orders.at(0).po_no, std::optional<QString>(QStringLiteral("feb")));
    }

    void challanAnswers()
    {
        // A bare envelope is a valid answer: the lists come out empty and the two flags unset,
        // which keeps "not sent" apart from an empty text.
        const auto empty = getPoChallanByOrderFromJson("{\"Response\":{\"error_code\":\"0\"}}");
        QVERIFY(empty && empty->Response);
        QVERIFY(empty->Response->contractor_list.isEmpty());
        QVERIFY(empty->Response->chalan_details.isEmpty());
        QVERIFY(!empty->Response->order_complet_flag);
        QVERIFY(!empty->Response->sop_challan_flag);
        // The quantity must be a JSON text; the number 12 in its place refuses the answer.
        QVERIFY(!getPoChallanByOrderFromJson("{\"Response\":{\"error_code\":\"0\",\"chalan_details\":[{\"chalan_quantity\":12}]}}"));
        // An empty object reads without error but leaves Response unset, so callers have to test
        // both the result and Response before they use the lists.
        const auto none = getPoChallanByOrderFromJson("{}");
        QVERIFY(none && !none->Response);
        // A null work order list reads as empty, unlike the null rcc_booking_history that refuses
        // a supply list.
        const auto wo = getContractorNoFromJson("{\"Response\":{\"error_code\":\"0\",\"wo_list\":null}}");
        QVERIFY(wo && wo->Response->wo_list.isEmpty());

        // The two stamps use different forms: one has a blank and no zone, the other a T, a
        // fraction and an offset. Both must parse or the answer is refused.
        const auto reports = getPoChallanListFromJson(
            "{\"Response\":{\"error_code\":\"0\",\"challan_report_list\":[{\"po_challan_report\":\"a.pdf\",\"po_challan_updated_at\":\"2024-01-05 10:00:00\","
            "\"po_challan_cretated_at\":\"2024-01-05T10:00:00.5+05:30\"}]}}");
        QVERIFY2(reports, qPrintable(reports.error()));
        QCOMPARE(reports->Response->challan_report_list.at(0).po_challan_cretated_at.date(), QDate(2024, 1, 5));
        // An empty report list is an answer, a missing one is a failure. Within a report both
        // stamps are required and must be dates, as the two refusals after this show: one leaves a
        // stamp out, the other sends "soon".
        QVERIFY(getPoChallanListFromJson("{\"Response\":{\"error_code\":\"0\",\"challan_report_list\":[]}}"));
        QVERIFY(!getPoChallanListFromJson("{\"Response\":{\"error_code\":\"0\"}}"));
        QVERIFY(!getPoChallanListFromJson("{\"Response\":{\"error_code\":\"0\",\"challan_report_list\":[{\"po_challan_updated_at\":\"2024-01-05\"}]}}"));
        QVERIFY(!getPoChallanListFromJson("{\"Response\":{\"error_code\":\"0\",\"challan_report_list\":[{\"po_challan_updated_at\":\"soon\",\"po_challan_cretated_at\":\"2024-01-05\"}]}}"));
    }

    // The operation decides how many members are written: Partial stops after casting_unit_name,
    // Complete goes on to challan_no, and Add appends delivery_date and contractor_name_handover.
    // The consume type decides which contractor member gets the company's name.
    void supplierDetailsPerOperation()
    {
        ChallanEntry e;
        e.quantity = QStringLiteral("12.5");
        e.gradeId = QStringLiteral("1851");
        e.gradeName = QStringLiteral("OPC 53 Grade");
        e.vehicle = QStringLiteral(" MH 12 ");
        e.challanNo = QStringLiteral("SBC-1");
        e.deliveryDate = QStringLiteral("10-12-2026");
        e.remark = QStringLiteral("north gate");
        e.consumeType = QStringLiteral("1");
        e.companyId = QStringLiteral("21");
        e.companyName = QStringLiteral("Acme Builders");
        e.workOrderId = QStringLiteral("7017");
        e.workOrderNumber = QStringLiteral("WO/17");

        const QString add = supplierDetailsJson(e, ChallanOperation::Add);
        // The order of the keys is part of what is checked, so the raw text is compared and not a
        // parsed object.
        QCOMPARE(keysInOrder(add), (QStringList{"quantity", "grade_id", "grad_name", "chalan_type", "chalan_id", "casting_unit_name",
                                                "company_id", "work_order_id", "contractor_name", "workorderno", "remark", "challan_no",
                                                "delivery_date", "contractor_name_handover"}));
        // With consume type "1" the company name goes to contractor_name and the handover name is
        // written empty. With "0", set below, the two change places.
        QJsonObject o = onlyObject(add);
        QCOMPARE(o.value(QStringLiteral("chalan_type")).toString(), QStringLiteral(" MH 12 ")); // as typed
        QCOMPARE(o.value(QStringLiteral("contractor_name")).toString(), QStringLiteral("Acme Builders"));
        QCOMPARE(o.value(QStringLiteral("contractor_name_handover")).toString(), QString());
        e.consumeType = QStringLiteral("0"); // the same contractor, handed over
        o = onlyObject(supplierDetailsJson(e, ChallanOperation::Add));
        QCOMPARE(o.value(QStringLiteral("contractor_name")).toString(), QString());
        QCOMPARE(o.value(QStringLiteral("contractor_name_handover")).toString(), QStringLiteral("Acme Builders"));

        const QString complete = supplierDetailsJson(e, ChallanOperation::Complete);
        QCOMPARE(keysInOrder(complete), (QStringList{"quantity", "grade_id", "grad_name", "chalan_type", "chalan_id", "casting_unit_name",
                                                     "company_id", "work_order_id", "contractor_name", "workorderno", "remark", "challan_no"}));
        // The entry still has consume type "0", yet Complete puts the company in contractor_name:
        // this form has no handover member to take it.
        QCOMPARE(onlyObject(complete).value(QStringLiteral("contractor_name")).toString(), QStringLiteral("Acme Builders"));

        // An entry with nothing filled in still writes its six members, as empty texts, instead of
        // leaving them out.
        QCOMPARE(supplierDetailsJson(ChallanEntry{}, ChallanOperation::Partial),
                 QStringLiteral("[{\"quantity\":\"\",\"grade_id\":\"\",\"grad_name\":\"\",\"chalan_type\":\"\",\"chalan_id\":\"\",\"casting_unit_name\":\"\"}]"));
    }

    // The expected limits follow from 120 % of the ordered quantity less what is already recorded
    // for the grade: 100 * 1.2 - 90 = 30. Exactly 30 passes and 30.001 is refused, so the limit
    // itself is allowed.
    void quantityCap_data()
    {
        QTest::addColumn<QStringList>("ordered");  // order_quantity per line of grade A (then one of grade B)
        QTest::addColumn<QStringList>("recorded"); // chalan_quantity of grade A
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("addMessage");
        QTest::addColumn<QString>("completeMessage");
        const QString refused = QStringLiteral("You can't enter more than %1 quantity.");
        QTest::newRow("at the limit") << QStringList{"100"} << QStringList{"90"} << "30" << "" << "";
        QTest::newRow("over the limit") << QStringList{"100"} << QStringList{"90"} << "30.001" << refused.arg("30.000") << refused.arg("30.0");
        // In doubles 10.1 * 1.2 - 5 comes out just under 7.12, so the typed 7.12 counts as over
        // the limit. The three-decimal message rounds this back to 7.120 while the shortest form
        // shows the raw digits.
        QTest::newRow("binary noise") << QStringList{"10.1"} << QStringList{"5"} << "7.12" << refused.arg("7.120") << refused.arg("7.119999999999999");
        QTest::newRow("no line of the grade") << QStringList{} << QStringList{} << "1" << refused.arg("0.000") << refused.arg("0.0");
        // The empty quantity is skipped, the 10 is used and the 50 ignored: 10 * 1.2 = 12, so 12
        // passes and 12.5 does not. The lines are not added up.
        QTest::newRow("first line with a quantity counts") << QStringList{"", "10", "50"} << QStringList{} << "12" << "" << "";
        QTest::newRow("first line with a quantity counts, over") << QStringList{"", "10", "50"} << QStringList{} << "12.5" << refused.arg("12.000") << refused.arg("12.0");
        // The empty text and abc take nothing off, the 2 does: 12 - 2 = 10, which is just the
        // quantity entered.
        QTest::newRow("recorded text counts 0") << QStringList{"10"} << QStringList{"", "abc", "2"} << "10" << "" << "";
        QTest::newRow("ordered text counts 0") << QStringList{"ten"} << QStringList{} << "1" << refused.arg("0.000") << refused.arg("0.0");
        // A lone point is no quantity at all, so the entry is turned away before the cap is looked
        // at.
        QTest::newRow("lone point") << QStringList{"100"} << QStringList{} << "." << "Please enter quantity." << "Please enter quantity.";
    }

    void quantityCap()
    {
        QFETCH(QStringList, ordered);
        QFETCH(QStringList, recorded);
        QFETCH(QString, quantity);
        QFETCH(QString, addMessage);
        QFETCH(QString, completeMessage);
        RccBookingHistory order;
        for (const QString &q : ordered)
            order.order_details << detailLine("A", q.toLatin1().constData());
        // Grade B has a large order and a large recorded quantity so that mixing the grades would
        // show. In the row without a line of grade A this is the order's only line, and the limit
        // must still be 0.
        order.order_details << detailLine("B", "1000");
        QList<ChalanDetail> challans;
        for (const QString &q : recorded)
            challans << challanOf("A", q.toLatin1().constData());
        challans << challanOf("B", "999"); // another grade does not count
        const ChallanEntry e = filledEntry(quantity);
        // An empty expected message stands for "no problem", which is why the missing result is
        // mapped to an empty text. The same entry is checked with both limit texts: the verdict
        // must agree and only the number's form differ, 30.000 against 30.0.
        QCOMPARE(challanProblem(e, order, challans, QString(), LimitText::ThreeDecimals).value_or(QString()), addMessage);
        QCOMPARE(challanProblem(e, order, challans, QString(), LimitText::Shortest).value_or(QString()), completeMessage);
    }

    // Fills one entry step by step, and each step uncovers the next message: grade, quantity,
    // delivery mode, duplicate number, cap. Moving a check changes which message the user gets
    // first.
    void checksInOrder()
    {
        RccBookingHistory order;
        order.order_details << detailLine("A", "100");
        ChallanEntry e;
        QCOMPARE(*challanProblem(e, order, {}, QString(), LimitText::ThreeDecimals), QStringLiteral("Please select grade."));
        e.gradeId = QStringLiteral("A");
        QCOMPARE(*challanProblem(e, order, {}, QString(), LimitText::ThreeDecimals), QStringLiteral("Please enter quantity."));
        // 500 is over the limit of 120 from here on, yet two other messages come before the cap's.
        e.quantity = QStringLiteral("500");
        QCOMPARE(*challanProblem(e, order, {}, QString(), LimitText::ThreeDecimals), QStringLiteral("Please enter delivery mode."));
        e.vehicle = QStringLiteral(" "); // one blank is a vehicle
        e.challanNo = QStringLiteral("sbc-1");
        // The number matches although it differs in case and was recorded for grade B: unlike the
        // cap, the duplicate check does not look at the grade.
        QCOMPARE(*challanProblem(e, order, {challanOf("B", "1", "SBC-1")}, QStringLiteral("2"), LimitText::ThreeDecimals),
                 QStringLiteral("Challan No cannot be duplicated."));
        // Flag "1" permits repeated numbers, so the same entry now reaches the cap: 100 * 1.2 =
        // 120, with nothing taken off for the challan of grade B.
        QCOMPARE(*challanProblem(e, order, {challanOf("B", "1", "SBC-1")}, QStringLiteral("1"), LimitText::ThreeDecimals),
                 QStringLiteral("You can't enter more than 120.000 quantity."));
    }

    // Of the flags tried, only "2" forbids repeats; "1" and an empty flag let the same number
    // through.
    void duplicateChallanNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same") << "SBC-1182" << "2" << true;
        QTest::newRow("case") << "sbc-1182" << "2" << true;
        QTest::newRow("blanks around") << "  SBC-1182 " << "2" << true;
        QTest::newRow("blanks only") << "   " << "2" << false;
        QTest::newRow("another number") << "SBC-1183" << "2" << false;
        QTest::newRow("repeats allowed") << "SBC-1182" << "1" << false;
        QTest::newRow("no flag") << "SBC-1182" << "" << false;
        QTest::newRow("a challan without number") << "" << "2" << false;
    }

    void duplicateChallanNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, flag);
        QFETCH(bool, duplicate);
        ChalanDetail none;
        // The recorded number has a leading blank, so both sides must be trimmed to match. The
        // second challan has no number and must not count as equal to a typed text that is empty
        // or only blanks.
        QCOMPARE(isDuplicateChallanNo(typed, {challanOf("Z", "5", " SBC-1182"), none}, flag), duplicate);
    }

    // Checks which members must be numbers, which are kept as sent, and how each is shown. A value
    // that cannot be shown as a number becomes "-".
    void inventoryAnswer()
    {
        const auto r = customerArchitectCertificateFromJson(
            "{\"Response\":{\"error_code\":\"0\",\"data\":[{\"grade_name\":\"Cement\",\"total_quantity\":1240,\"total_consum\":860.5,"
            "\"total_remaing\":379.5,\"total_po_value\":142880,\"total_stock_in_value\":\"n/a\",\"description\":[{\"grad_type_name\":\"OPC\","
            "\"total_quantity\":800,\"total_consum\":\"560\",\"total_remaing\":240}]}],\"inventry_total_po_value\":\"7,22,430.50\"}}");
        QVERIFY2(r, qPrintable(r.error()));
        const ProjectInventoryListDatum &m = r->Response->data.at(0);
        // The answer does not send this member; the record starts out with "0".
        QCOMPARE(m.expanded, QStringLiteral("0"));
        QCOMPARE(inventoryNumberText(m.total_quantity), QStringLiteral("1240.00"));
        QCOMPARE(inventoryNumberText(m.total_consum), QStringLiteral("860.50"));
        QCOMPARE(inventoryNumberText(m.total_remaing), QStringLiteral("379.50"));
        // Values use the Indian grouping, three digits and then pairs: 142880 becomes 1,42,880.00.
        // Quantities above get two decimals and no grouping.
        QCOMPARE(inventoryValueText(m.total_po_value), QStringLiteral("₹ 1,42,880.00"));
        QCOMPARE(inventoryValueText(m.total_stock_in_value), QStringLiteral("-")); // kept as sent, no number
        // The description line sent "560" in quotes. Even a text made of digits is not taken as a
        // number here.
        QCOMPARE(inventoryNumberText(m.description.at(0).total_consum), QStringLiteral("-"));
        QVERIFY(!r->Response->inventry_total_stock_in_value);
        // At the material level a total_quantity sent as text refuses the whole answer, whereas
        // the text in total_stock_in_value above was accepted and shown as "-".
        QVERIFY(!customerArchitectCertificateFromJson("{\"Response\":{\"error_code\":\"0\",\"data\":[{\"total_quantity\":\"12\"}]}}"));
        const auto none = customerArchitectCertificateFromJson("{}");
        QVERIFY(none && !none->Response);
    }
};

ORVANE_TEST_MAIN(TstSupplyRecords)
#include "tst_supplyrecords.moc"
