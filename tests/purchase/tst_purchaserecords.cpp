// The purchase-order request's records and rules: the answer formats, the
// material row's JSON, row totals, the checks before the preview, the slab
// choice behind Requirement For, the description suggestions and the
// quantity field's filter.

#include "TestMain.h"

#include "core/CitiesService.h"
#include "core/RequirementRules.h"
#include "modules/purchase/PurchaseRecords.h"
#include "modules/purchase/PurchaseRowCard.h"
#include "modules/purchase/PurchaseRules.h"

#include <QLineEdit>
#include <QTest>

using namespace orvane;
using namespace orvane::purchase;

// Checks the purchase module's plain functions by giving them literal texts, rows and slab lists
// and comparing the exact result, with no server involved. Where a test has a partner ending in
// _data, Qt Test fills the table from it and runs the test once per table row. The JSON tests
// cover both directions, reading answers and writing records back, since key order and nulls are
// part of what is compared. CitiesService keeps its suggestions in static state, so the test that
// uses it resets it before and after. The last test builds a real PurchaseRowCard, because the
// filter belongs to its fields.
class TstPurchaseRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The default list tolerates gaps: lists that are absent read as empty and an absent mark
    // reads as "0". Compare brokenAnswers, where the grade and unit readers refuse similar gaps.
    void defaultListReads()
    {
        // The three slabs carry the three forms of selected: absent, null and "1". The first two
        // must both come out as "0".
        const auto r = purchaseDefaultOrderRequestFromJson(
            "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"slab_details\":[{\"slab_name\":\"S1\",\"slab_id\":\"1\"},{\"slab_name\":\"S2\",\"slab_id\":\"2\",\"selected\":null},{\"slab_name\":\"S3\",\"slab_id\":\"3\",\"selected\":\"1\"}],\n"
            "                \"finishing_type_list\":[{\"finishing_id\":\"185\",\"finishing_name\":\"Cement\",\"count\":\"4\"}],\n"
            "                \"assing_to_list\":[{\"trans_emp_name\":\"Vikram Shah\",\"trans_emp_id\":\"502\"}],\"custome_btn_active\":\"1\"}}");
        // Stops here with the reader's own error text, as the next line dereferences the result.
        QVERIFY2(r, qPrintable(r.error()));
        const ResponsePurchaseDefaultOrderRequest &p = *r->Response;
        QCOMPARE(p.slab_details.size(), 3);
        QCOMPARE(p.slab_details.at(0).selected, std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(p.slab_details.at(1).selected, std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(p.slab_details.at(2).selected, std::optional<QString>(QStringLiteral("1")));
        // Cement came without a finishing_unit list, which gives an empty list and not a failed
        // read.
        QVERIFY(p.finishing_type_list.at(0).finishing_unit.isEmpty());
        QVERIFY(p.order_list.isEmpty());
        QCOMPARE(p.assing_to_list.at(0).trans_emp_name, std::optional<QString>(QStringLiteral("Vikram Shah")));
        QCOMPARE(p.custome_btn_active, std::optional<QString>(QStringLiteral("1")));
        // Written back: every key in order, nulls included.
        QCOMPARE(toJsonText(p.slab_details.at(0)), QByteArray("{\"slab_name\":\"S1\",\"slab_id\":\"1\",\"selected\":\"0\"}"));

        const auto empty = purchaseDefaultOrderRequestFromJson("{\"Response\":{\"error_code\":\"0\"}}");
        QVERIFY(empty && empty->Response);
        QVERIFY(empty->Response->finishing_type_list.isEmpty());
        QVERIFY(empty->Response->slab_details.isEmpty());

        // A body without Response is still a successful read, so a caller has to test Response
        // before using it.
        const auto noResponse = purchaseDefaultOrderRequestFromJson("{\"other\":1}");
        QVERIFY(noResponse);
        QVERIFY(!noResponse->Response);
    }

    // Bodies that must be refused, with the number of the reader that gets them. Three kinds
    // recur: wrong JSON type, a required key left out, and a required key set to null.
    void brokenAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("reader"); // 0 default list, 1 grade description, 2 custom unit, 3 preview
        QTest::newRow("not json") << QByteArray("<html>") << 0;
        QTest::newRow("root is a list") << QByteArray("[]") << 0;
        // An object stands where the array belongs. A missing list would pass with this reader, a
        // wrongly typed one must not.
        QTest::newRow("list that is no list") << QByteArray("{\"Response\":{\"slab_details\":{}}}") << 0;
        QTest::newRow("element that is no object") << QByteArray("{\"Response\":{\"finishing_type_list\":[\"Cement\"]}}") << 0;
        // The grade description needs both of its lists. This row and the next leave out one at a
        // time, so neither can hide the other's check.
        QTest::newRow("description without similar_description") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"finishing_unit\":[]}}") << 1;
        QTest::newRow("description without finishing_unit") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"similar_description\":[]}}") << 1;
        QTest::newRow("description with a null list") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"finishing_unit\":null,\"similar_description\":[]}}") << 1;
        QTest::newRow("description without Response") << QByteArray("{}") << 1;
        QTest::newRow("unit without similar_description") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"finishing_unit\":[]}}") << 2;
        QTest::newRow("unit with a null Response") << QByteArray("{\"Response\":null}") << 2;
        QTest::newRow("preview without po_preview") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"filePath\":\"x\",\"fileName\":\"y\"}}") << 3;
        // A null preview counts as a missing one, though other keys of the same answer may be
        // null.
        QTest::newRow("preview with a null po_preview") << QByteArray("{\"Response\":{\"po_preview\":null,\"error_code\":\"0\"}}") << 3;
    }

    // The readers return different types, so the table holds a number and the switch makes the
    // call. Only the failure is compared, not its wording.
    void brokenAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, reader);
        switch (reader) {
        case 0: QVERIFY(!purchaseDefaultOrderRequestFromJson(body)); break;
        case 1: QVERIFY(!gradeDescriptionFromJson(body)); break;
        case 2: QVERIFY(!getFinishingUnitFromJson(body)); break;
        default: QVERIFY(!getPurchaseOrderPreviewHtmlFromJson(body)); break;
        }
    }

    // The accepted counterparts of brokenAnswers: both required lists present, and a preview
    // without its optional keys.
    void goodSmallAnswers()
    {
        const auto g = gradeDescriptionFromJson("{\"Response\":{\"error_code\":\"0\",\"finishing_unit\":[{\"unit_id\":\"11\",\"unit_name\":\"Bags\",\"flag\":\"1\"}],\"similar_description\":[{\"trans_grade_type_name\":\"OPC 53 Grade\"},{\"trans_grade_type_name\":null}]}}");
        QVERIFY2(g, qPrintable(g.error()));
        QVERIFY(g->Response->finishing_unit.at(0).isDefault());
        // The second entry has a null text and still counts. Dropping such entries is left to
        // descriptionTexts, as the suggestions test shows.
        QCOMPARE(g->Response->similar_description.size(), 2);
        const auto p = getPurchaseOrderPreviewHtmlFromJson("{\"Response\":{\"po_preview\":{\"content\":\"<p>x</p>\"},\"error_code\":\"0\",\"filePath\":\"http://h/t\",\"fileName\":\"a.pdf\"}}");
        QVERIFY2(p, qPrintable(p.error()));
        // The input had neither subject nor msg; both are written as null, in their fixed places.
        QCOMPARE(toJsonText(*p->Response), QByteArray("{\"po_preview\":{\"content\":\"<p>x</p>\",\"subject\":null},\"error_code\":\"0\",\"msg\":null,\"filePath\":\"http://h/t\",\"fileName\":\"a.pdf\"}"));
    }

    // Compares whole texts, so a renamed, moved or missing key fails here.
    void rowJsonCarriesTwelveKeys()
    {
        // A row with just its id set: unset texts are written as empty strings, not null, and the
        // total starts as "0".
        POformDataArrayList first;
        first.id = QStringLiteral("0");
        QCOMPARE(toJsonText(first),
                 QByteArray("{\"grade_id\":\"\",\"grade_type_name\":\"\",\"casting_date\":\"\",\"casting_for\":\"\",\"casting_unit_name\":\"\",\"casting_unit\":\"\",\"quantity\":\"\",\"unit_price\":\"\",\"total_amount\":\"0\",\"description\":\"\",\"brand_supplier_name\":\"\",\"id\":\"0\"}"));
        POformDataArrayList r;
        r.grade_id = QStringLiteral("185");
        r.grade_type_name = QStringLiteral("Cement");
        r.casting_date = QStringLiteral("20-12-2026");
        r.casting_for = QStringLiteral("S1, S2");
        r.casting_unit_name = QStringLiteral("Bags");
        r.casting_unit = QStringLiteral("11");
        r.quantity = QStringLiteral("2.5");
        r.unit_price = QStringLiteral("100.125");
        // 2.5 x 100.125 = 250.3125, stored as "250.313".
        r.total_amount = rowTotalText(r.quantity, r.unit_price);
        // The quotes have to arrive escaped inside the JSON string.
        r.description = QStringLiteral("OPC \"53\" Grade");
        r.id = QStringLiteral("3");
        QCOMPARE(materialListJson({r}),
                 QStringLiteral("[{\"grade_id\":\"185\",\"grade_type_name\":\"Cement\",\"casting_date\":\"20-12-2026\",\"casting_for\":\"S1, S2\",\"casting_unit_name\":\"Bags\",\"casting_unit\":\"11\",\"quantity\":\"2.5\",\"unit_price\":\"100.125\",\"total_amount\":\"250.313\",\"description\":\"OPC \\\"53\\\" Grade\",\"brand_supplier_name\":\"\",\"id\":\"3\"}]"));
    }

    // A computed total has three decimals. When either side is no number the result is the bare
    // "0", not "0.000".
    void rowTotals_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        // The product is exactly 250.3125, and both factors are exact in binary too, so this is a
        // true tie: rounding half to even would give 250.312.
        QTest::newRow("half at the fourth decimal goes up") << "2.5" << "100.125" << "250.313";
        // In doubles 0.1 x 0.2 is slightly more than 0.02; three decimals cut that off.
        QTest::newRow("binary noise stays hidden") << "0.1" << "0.2" << "0.020";
        QTest::newRow("whole numbers") << "12" << "385" << "4620.000";
        // The quantity field accepts "12." while a number is being typed, so the total has to read
        // it as 12.
        QTest::newRow("trailing point") << "12." << "2" << "24.000";
        QTest::newRow("empty quantity") << "" << "5" << "0";
        QTest::newRow("empty price") << "3" << "" << "0";
        QTest::newRow("lone point as quantity") << "." << "5" << "0";
        QTest::newRow("lone point as price") << "5" << "." << "0";
    }

    void rowTotals()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, total);
        QCOMPARE(rowTotalText(quantity, price), total);
    }

    // Rows keep three decimals but the request's total shows two, so rounding happens once more
    // after the sum.
    void requestTotals()
    {
        QCOMPARE(requestTotalText(12.5), QStringLiteral("12.50"));
        QCOMPARE(requestTotalText(0), QStringLiteral("0.00"));
        POformDataArrayList a, b, c;
        a.total_amount = QStringLiteral("250.313");
        b.total_amount = QStringLiteral("0");
        // Text that is no number adds nothing: 250.313 + 0 + 0 is shown as "250.31".
        c.total_amount = QStringLiteral("not a number");
        QCOMPARE(requestTotalText(requestTotal({a, b, c})), QStringLiteral("250.31"));
    }

    // The rows pin the order of the checks: type, description, requirement for, date, quantity,
    // unit. With several gaps the first in that order gives the message; an empty message means
    // the row passes.
    void rowChecks_data()
    {
        QTest::addColumn<QStringList>("values"); // type id, description, requirement for, date, quantity, unit id
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{"", "", "", "", "", ""} << "Please select Requirement type.";
        QTest::newRow("type only") << QStringList{"185", "", "S1", "20-12-2026", "1", "11"} << "Please enter description.";
        QTest::newRow("requirement for") << QStringList{"185", "OPC", "", "20-12-2026", "1", "11"} << "Please enter requirement for.";
        QTest::newRow("date") << QStringList{"185", "OPC", "S1", "", "1", "11"} << "Please select requirement date.";
        // Both quantity and unit are missing, and the quantity is the one reported.
        QTest::newRow("quantity before unit") << QStringList{"185", "OPC", "S1", "20-12-2026", "", ""} << "Please enter a quantity.";
        // The field's filter lets a lone point stand, so this check has to catch it.
        QTest::newRow("lone point is no quantity") << QStringList{"185", "OPC", "S1", "20-12-2026", ".", "11"} << "Please enter a quantity.";
        QTest::newRow("unit") << QStringList{"185", "OPC", "S1", "20-12-2026", "2", ""} << "Please select unit.";
        QTest::newRow("complete") << QStringList{"185", "OPC", "S1", "20-12-2026", "2", "11"} << "";
    }

    // The Requirement For text goes in as a separate argument and the row's casting_for stays
    // empty, so the check must rest on the argument.
    void rowChecks()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        POformDataArrayList r;
        r.grade_id = values.at(0);
        r.description = values.at(1);
        r.casting_date = values.at(3);
        r.quantity = values.at(4);
        r.casting_unit = values.at(5);
        QCOMPARE(rowProblem(r, values.at(2)).value_or(QString()), message);
    }

    // Two rows are duplicates when type name and description both match. The ids are left empty,
    // so they cannot decide the result.
    void duplicateDescriptions()
    {
        POformDataArrayList a, b;
        a.grade_type_name = b.grade_type_name = QStringLiteral("Cement");
        a.description = b.description = QStringLiteral("OPC 53 Grade");
        QVERIFY(hasDuplicateDescription(QList{a, b}));
        b.grade_type_name = QStringLiteral("Steel Bars"); // the same description under another type
        QVERIFY(!hasDuplicateDescription(QList{a, b}));
        b.grade_type_name = QStringLiteral("Cement");
        b.description = QStringLiteral("OPC 53 grade"); // exact text: case counts
        QVERIFY(!hasDuplicateDescription(QList{a, b}));
    }

    void requirementForText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("list order") << "S1, S2" << QStringList{"S1", "S2"};
        // S1 stands before S2 in the list, so after S2 has matched, the later S1 is not chosen.
        QTest::newRow("out of order keeps the first") << "S2, S1" << QStringList{"S2"};
        QTest::newRow("blanks around names") << "  S3 ,S4 " << QStringList{"S3", "S4"};
        QTest::newRow("unknown name") << "S9" << QStringList{};
        QTest::newRow("one of three") << "S2" << QStringList{"S2"};
    }

    // Three results must agree for one typed text: the returned indexes, the marks on the slabs
    // and the names joined back from those marks.
    void requirementForText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, chosen);
        QList<SlabDetail> slabs;
        QList<int> shown;
        // Four slabs S1 to S4 start out marked. For "S1, S2" the marks on S3 and S4 therefore have
        // to be cleared, not just left alone.
        for (int i = 1; i <= 4; ++i) {
            SlabDetail s;
            s.slab_name = QStringLiteral("S%1").arg(i);
            s.selected = QStringLiteral("1"); // earlier marks are rebuilt
            slabs << s;
            shown << i - 1;
        }
        const QList<int> picked = chooseSlabsFromText(slabs, shown, typed);
        QStringList names;
        for (int i : picked)
            names << slabs.at(i).name();
        QCOMPARE(names, chosen);
        QStringList marked;
        for (const SlabDetail &s : slabs)
            if (s.isSelected())
                marked << s.name();
        QCOMPARE(marked, chosen);
        // The joined text is normalised: "  S3 ,S4 " comes back as "S3, S4".
        QCOMPARE(slabNamesText(slabs, chosenSlabs(slabs, shown)), chosen.join(QStringLiteral(", ")));
    }

    // No choice gives an empty JSON list, not an empty text.
    void slabSelectedJsonList()
    {
        SlabDetail s;
        s.slab_name = QStringLiteral("S2");
        s.slab_id = QStringLiteral("302");
        s.selected = QStringLiteral("1");
        QCOMPARE(slabSelectedJson({}), QStringLiteral("[]"));
        QCOMPARE(slabSelectedJson({s}), QStringLiteral("[{\"slab_name\":\"S2\",\"slab_id\":\"302\",\"selected\":\"1\"}]"));
    }

    // The first bound is one day back at the same time of day. The last is midnight on 1 January
    // twenty years on: 2026 + 20 = 2046.
    void requirementDateBounds()
    {
        const QDateTime now(QDate(2026, 12, 16), QTime(10, 30));
        QCOMPARE(firstRequirementDate(now), QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        QCOMPARE(lastRequirementDate(now), QDateTime(QDate(2046, 1, 1), QTime(0, 0)));
    }

    void suggestions()
    {
        // The service is static, so suggestions left by earlier code would break the two empty
        // checks below.
        CitiesService::reset();
        QVERIFY(CitiesService::getSuggestions(QString()).isEmpty());
        QVERIFY(CitiesService::getSuggestions(QStringLiteral("opc")).isEmpty());
        SimilarDescription opc, ppc, none;
        opc.trans_grade_type_name = QStringLiteral("OPC 53 Grade");
        ppc.trans_grade_type_name = QStringLiteral("PPC Cement");
        CitiesService::replaceFrom(descriptionTexts({opc, none, ppc})); // an entry without text is skipped
        QCOMPARE(CitiesService::cities(), (QStringList{"OPC 53 Grade", "PPC Cement"}));
        // Case is ignored: "opc" finds "OPC 53 Grade".
        QCOMPARE(CitiesService::getSuggestions(QStringLiteral("opc")), QStringList{"OPC 53 Grade"});
        // A match may lie inside the text: "PPC Cement" does not begin with "c".
        QCOMPARE(CitiesService::getSuggestions(QStringLiteral("c")), (QStringList{"OPC 53 Grade", "PPC Cement"}));
        // An empty query offers the full list, while line by line above it gave nothing because
        // the list was still empty.
        QCOMPARE(CitiesService::getSuggestions(QString()), (QStringList{"OPC 53 Grade", "PPC Cement"}));
        // An answer without descriptions keeps the previous type's suggestions.
        CitiesService::replaceFrom({});
        CitiesService::replaceFrom(descriptionTexts({none}));
        QCOMPARE(CitiesService::cities().size(), 2);
        CitiesService::reset();
    }

    // A kept value of "7" stands for a refusal, since that is what the field holds before the
    // input. Unfinished input such as "12." or "." has to be accepted, or "12.5" and ".5" could
    // not be typed.
    void quantityFieldFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("three decimals") << "12.345" << "12.345";
        QTest::newRow("trailing point") << "12." << "12.";
        QTest::newRow("lone point") << "." << ".";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("four decimals") << "12.3456" << "7";
        QTest::newRow("two points") << "1.2.3" << "7";
        QTest::newRow("minus") << "-1" << "7";
        QTest::newRow("exponent") << "1e5" << "7";
        QTest::newRow("leading blank") << " 1" << "7";
    }

    // Selects the old text and inserts the new one over it, so the filter judges the complete new
    // text in one step.
    void quantityFieldFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The row card's own fields, as a paste replaces their text.
        PurchaseRowCard card(true);
        for (QLineEdit *field : {card.quantityField(), card.unitPriceField()}) {
            field->setText(QStringLiteral("7"));
            field->setCursorPosition(1);
            field->selectAll();
            // The empty case deletes the selection, which is how a user would clear the field.
            if (typed.isEmpty())
                field->del();
            else
                field->insert(typed);
            QCOMPARE(field->text(), kept);
            // After a refusal the cursor must also be back behind the "7", not only the text.
            if (kept == QLatin1String("7"))
                QCOMPARE(field->cursorPosition(), 1);
        }
    }
};

ORVANE_TEST_MAIN(TstPurchaseRecords)
#include "tst_purchaserecords.moc"
