// The tenant records and rules: the list answer (empty pages, the one known
// obtain_name, a number where a text belongs), colours from hexadecimal text,
// the residence label, the detail rows, and the dashboard's consent shares.

#include "TestMain.h"

#include "modules/tenants/AllotmentArithmetic.h"
#include "modules/tenants/TenantRecords.h"
#include "modules/tenants/TenantRules.h"

#include <QJsonDocument>
#include <QTest>

using namespace orvane;
using namespace orvane::tenants;
using OptText = std::optional<QString>;
// QTest stores data cells by type, so a column type must be known to Qt's meta-type system. With
// the optional declared here, a row can hold an absent text, OptText(), apart from an empty one,
// OptText(QString()).
Q_DECLARE_METATYPE(OptText)

class TstTenants : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("hasResponse");
        // The lists and the total are missing from this answer altogether, and it still has to
        // count as readable.
        QTest::newRow("empty page") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\"}}") << true << true;
        // A null Response and a missing one mean the same: the text is readable, but there is no
        // response in it.
        QTest::newRow("Response null") << QByteArray("{\"Response\":null}") << true << false;
        QTest::newRow("empty object") << QByteArray("{}") << true << false;
        // One value of the wrong JSON type makes the whole answer unreadable; it is not skipped
        // field by field. The exception, obtain_name, is covered by tenantFields.
        QTest::newRow("a number for total_tenants") << QByteArray("{\"Response\":{\"total_tenants\":3}}") << false << false;
        QTest::newRow("a text in tenant_list") << QByteArray("{\"Response\":{\"tenant_list\":[\"x\"]}}") << false << false;
        QTest::newRow("details not a list") << QByteArray("{\"Response\":{\"tenant_list\":[{\"details\":{}}]}}") << false << false;
    }
    void listAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        QFETCH(bool, hasResponse);
        auto parsed = tenantListFromJson(body);
        QCOMPARE(bool(parsed), readable);
        // An unreadable answer leaves no value behind, so parsed must not be dereferenced. The
        // hasResponse cell of those rows is a filler and is never compared.
        if (!readable)
            return;
        QCOMPARE(parsed->Response.has_value(), hasResponse);
        if (hasResponse) {
            // Missing lists become empty lists, while a missing text stays absent. Screens can
            // loop over the lists without asking first, but have to test total_tenants.
            QVERIFY(parsed->Response->tenant_list.isEmpty());
            QVERIFY(parsed->Response->filter_arr.isEmpty());
            QVERIFY(!parsed->Response->total_tenants);
        }
    }

    void tenantFields()
    {
        // Three tenants differ in obtain_name: the exact text, the same word in lower case, and a
        // number. Only the first carries rent years.
        auto parsed = tenantListFromJson("{\"Response\":{\"error_code\":\"0\",\"tenant_list\":[\n            {\"tenant_id\":\"7001\",\"obtain_name\":\"Rent\",\"details\":[{\"year_name\":\"2024-25\",\"amount_per_year\":\"216000\",\"paid\":\"1\"}]},\n            {\"tenant_id\":\"7002\",\"obtain_name\":\"rent\"},{\"tenant_id\":\"7003\",\"obtain_name\":5}]}}");
        QVERIFY(parsed);
        // This is a reference into parsed, so parsed has to stay alive and unassigned for the rest
        // of the test. The second reading therefore goes into a variable of its own.
        const QList<TenantListElement> &list = parsed->Response->tenant_list;
        QCOMPARE(list.at(0).obtainName(), std::optional<ObtainName>(ObtainName::RENT));
        QVERIFY(!list.at(1).obtainName()); // exactly "Rent" only
        QVERIFY(!list.at(2).obtainName()); // not a text: none, and the answer still reads
        QCOMPARE(list.at(0).details.size(), 1);
        QVERIFY(list.at(1).details.isEmpty());
        // The kept rent years come back unchanged.
        auto again = tenantListFromJson(toJsonText(parsed.value()));
        QVERIFY(again);
        // Only the rent years of the first tenant are compared after the round trip; the other
        // fields are not covered by this check.
        QCOMPARE(again->Response->tenant_list.at(0).details, list.at(0).details);
    }

    void hexColours_data()
    {
        QTest::addColumn<OptText>("text");
        QTest::addColumn<quint32>("argb");
        // Absent, empty and unreadable text all fall back to opaque black, not to a transparent or
        // invalid colour.
        QTest::newRow("absent") << OptText() << 0xFF000000u;
        QTest::newRow("empty") << OptText(QString()) << 0xFF000000u;
        // Six digits carry no alpha, so FF is put in front: 3678E9 becomes FF3678E9. The leading #
        // is optional, as the next row shows.
        QTest::newRow("#3678E9") << OptText(QStringLiteral("#3678E9")) << 0xFF3678E9u;
        // With eight digits the first pair is the alpha: 80 is about half opaque, followed by
        // FF0000 for red.
        QTest::newRow("80FF0000 half red") << OptText(QStringLiteral("80FF0000")) << 0x80FF0000u;
        // Three digits are not widened the way CSS does it. The text is read as the plain number
        // 0xFFF, which leaves the alpha byte at 00 and gives 00000FFF.
        QTest::newRow("#fff transparent") << OptText(QStringLiteral("#fff")) << 0x00000FFFu;
        QTest::newRow("zz") << OptText(QStringLiteral("zz")) << 0xFF000000u;
    }
    void hexColours()
    {
        QFETCH(OptText, text);
        QFETCH(quint32, argb);
        QCOMPARE(hexToColorSafe(text).rgba(), argb);
    }

    void residenceLabels_data()
    {
        QTest::addColumn<OptText>("name");
        QTest::addColumn<OptText>("colour");
        QTest::addColumn<quint32>("box");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("outline");
        // For a known name the box colour is fixed: the row passes #8BC34A and still expects
        // 3678E9.
        QTest::newRow("Resident") << OptText("Resident") << OptText("#8BC34A") << 0xFF3678E9u << QColor(Qt::white) << false;
        // The box is again fixed by the name. The outline is expected in this row alone, the one
        // whose label_color is white.
        QTest::newRow("Non-Resident on white") << OptText("Non-Resident") << OptText("#ffffff") << 0xFFD7AA42u
                                               << QColor(Qt::black) << true;
        // A name other than the two known ones takes its box from label_color, and without one it
        // gets the same black as hexToColorSafe gives for absent text.
        QTest::newRow("other, no colour") << OptText("Transit Camp") << OptText() << 0xFF000000u << QColor(Qt::black) << false;
        QTest::newRow("other, its colour") << OptText("Transit Camp") << OptText("#8BC34A") << 0xFF8BC34Au
                                           << QColor(Qt::black) << false;
    }
    void residenceLabels()
    {
        QFETCH(OptText, name);
        QFETCH(OptText, colour);
        QFETCH(quint32, box);
        QFETCH(QColor, text);
        QFETCH(bool, outline);
        // A default tenant is enough, since the label is worked out from the name and the label
        // colour set here.
        TenantListElement t;
        t.user_residnt_name = name;
        t.label_color = colour;
        const ResidenceLabel l = residenceLabel(t);
        QCOMPARE(l.box.rgba(), box);
        QCOMPARE(l.textColor, text);
        QCOMPARE(l.outline, outline);
    }

    void detailRows_data()
    {
        QTest::addColumn<OptText>("brokerage");
        QTest::addColumn<OptText>("shifting");
        QTest::addColumn<QStringList>("titles");
        // These six rows come first in all three cases, in this order. The checks by index in
        // detailRows depend on that.
        const QStringList base{"Demolition Date", "Existing Area", "Proposed Area", "Alloted Flat", "Category", "Monthly Rent"};
        // Charges of exactly "0" drop their rows, so Corpus follows directly on Monthly Rent.
        QTest::newRow("both 0: left out") << OptText("0") << OptText("0") << base + QStringList{"Corpus", "2024-25"};
        // An absent charge is not the text "0", so its row stays and shows a zero amount.
        QTest::newRow("absent: shown") << OptText() << OptText("1500")
                                       << base + QStringList{"Brokerage", "Shifting Chrg.", "Corpus", "2024-25"};
        // The comparison is on the text, not on the number: "0.00" keeps the Brokerage row
        // although its value is zero, while "0" removes the shifting row.
        QTest::newRow("0.00 is not 0") << OptText("0.00") << OptText("0")
                                       << base + QStringList{"Brokerage", "Corpus", "2024-25"};
    }
    void detailRows()
    {
        QFETCH(OptText, brokerage);
        QFETCH(OptText, shifting);
        QFETCH(QStringList, titles);
        TenantListElement t;
        t.area_in_sqft = QStringLiteral("500");
        t.month_rent = QStringLiteral("18000");
        t.brokerage = brokerage;
        t.shifting_charges = shifting;
        // One rent year adds one row at the end, titled with its year_name. That is why the checks
        // below can use rows.last().
        t.details = QJsonDocument::fromJson("[{\"year_name\":\"2024-25\",\"amount_per_year\":\"216000\",\"paid\":\"1\"}]").array();
        const QList<TenantRow> rows = tenantRows(t);
        QStringList shown;
        for (const TenantRow &r : rows)
            shown << r.title;
        QCOMPARE(shown, titles);
        // Indexes 1 to 5 lie within the fixed rows, so they hold whichever charges are left out.
        QCOMPARE(rows.at(1).value, QStringLiteral("500 Sq.Ft."));
        QCOMPARE(rows.at(4).value, QStringLiteral("0")); // no category
        QCOMPARE(rows.at(5).value, QStringLiteral("₹ 18,000.00"));
        // Amounts are grouped the Indian way, three digits and then pairs: 216000 becomes
        // 2,16,000.00.
        QCOMPARE(rows.last().value, QStringLiteral("₹ 2,16,000.00"));
        QCOMPARE(rows.last().sub, QStringLiteral(" (Paid)"));
        // Index 6 is the Brokerage row only if that row is shown. This block runs for the absent
        // case, where a missing amount is formatted as zero.
        if (!brokerage) {
            QCOMPARE(rows.at(6).value, QStringLiteral("₹ 0.00"));
        }
    }

    void searchAndReceipt()
    {
        // A search of fewer than three characters is sent as an empty text, so two letters ask for
        // the unfiltered list.
        QCOMPARE(tenantSearchSent(QStringLiteral("la")), QString());
        QCOMPARE(tenantSearchSent(QStringLiteral("lat")), QStringLiteral("lat"));
        TenantListElement t;
        // The flag is raised by the text "1"; an absent field and "0" both leave it down.
        QVERIFY(!receiptFlag(t));
        t.doc_name_5 = QStringLiteral("0");
        QVERIFY(!receiptFlag(t));
        t.doc_name_5 = QStringLiteral("1");
        QVERIFY(receiptFlag(t));
    }

    void consentShares_data()
    {
        QTest::addColumn<OptText>("paaa");
        QTest::addColumn<OptText>("consents");
        QTest::addColumn<OptText>("total");
        QTest::addColumn<double>("paaaShare");
        QTest::addColumn<double>("consentShare");
        // The shares are percentages of the total: 25 / 200 * 100 = 12.5 and 50 / 200 * 100 = 25.
        QTest::newRow("25 50 of 200") << OptText("25") << OptText("50") << OptText("200") << 12.5 << 25.0;
        QTest::newRow("thirds, unrounded") << OptText("1") << OptText("2") << OptText("3") << 100.0 / 3 << 200.0 / 3;
        // A total of zero, a missing one and one that is no number all give shares of 0, so no
        // division by zero reaches the chart.
        QTest::newRow("total 0") << OptText("25") << OptText("50") << OptText("0") << 0.0 << 0.0;
        QTest::newRow("no total") << OptText("25") << OptText("50") << OptText() << 0.0 << 0.0;
        QTest::newRow("total not a number") << OptText("25") << OptText("50") << OptText("many") << 0.0 << 0.0;
    }
    void consentShares()
    {
        QFETCH(OptText, paaa);
        QFETCH(OptText, consents);
        QFETCH(OptText, total);
        QFETCH(double, paaaShare);
        QFETCH(double, consentShare);
        // The members are filled by position. The third is left absent because the shares are
        // taken from the fourth, the total.
        TenantPie pie{paaa, consents, std::nullopt, total};
        // The namespace has to be written out: inside this class the plain name finds the test
        // method, which hides the function.
        const ConsentShares s = tenants::consentShares(pie);
        QCOMPARE(s.paaa, paaaShare);
        QCOMPARE(s.consents, consentShare);
        QCOMPARE(tenants::consentShares(std::nullopt).paaa, 0.0);
    }

    // Field texts in, texts out: which field the user edits, what the others
    // held before, and what they hold after the operation of that edit.
    void allotmentArithmetic_data()
    {
        QTest::addColumn<double>("existing");
        QTest::addColumn<QString>("edit");   // F P A R C J B
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("before"); // "X=text;..." (unset fields hold "keep")
        QTest::addColumn<QString>("after");
        // 10 % of 500 is 50.00, and the total is 500 + 50 + 150 = 700.00. With an empty rate the
        // cost is not written, yet the balance still is.
        QTest::newRow("P = 10") << 500.0 << "P" << "10" << "A=150;R=;J=" << "F=50.00;T=700.00;C=keep;B=0.00";
        // 1 of 3 is 33.33 % after rounding to two places, and the total is 3 + 1 with an empty
        // purchased area counting as 0.
        QTest::newRow("F = 1 of 3") << 3.0 << "F" << "1" << "A=" << "P=33.33;T=4.00";
        // Without an existing area there is nothing to take a percentage of, so the old 7 stays
        // while the total is still updated.
        QTest::newRow("F = 1, no existing area") << 0.0 << "F" << "1" << "P=7" << "P=7;T=1.00";
        // Area times rate gives the cost, 10 * 25 = 250.00; less the adjusted 50 the balance is
        // 200.00.
        QTest::newRow("R = 25") << 500.0 << "R" << "25" << "A=10;J=50" << "C=250.00;B=200.00";
        // The old cost stays in its field but does not enter the balance, which is reckoned from a
        // product of 0: 0 - 50 = -50.00.
        QTest::newRow("R cleared") << 500.0 << "R" << "" << "A=10;J=50;C=900" << "C=900;B=-50.00";
        // A comma makes the rate unreadable, so it counts as 0 and the cost field is left as it
        // was.
        QTest::newRow("R with a comma") << 500.0 << "R" << "1,25" << "A=10;J=50" << "C=keep;B=-50.00";
        // The sum runs backwards here: 200 + 50 = 250.00 for the cost, then 250 / 10 = 25.00 for
        // the rate.
        QTest::newRow("B = 200") << 500.0 << "B" << "200" << "J=50;A=10" << "C=250.00;R=25.00";
        // Without an area the cost can still be found, but the rate would need a division by
        // nothing, so it is kept.
        QTest::newRow("B = 200, no area") << 500.0 << "B" << "200" << "J=50;A=" << "C=250.00;R=keep";
        QTest::newRow("C = 900, no area") << 500.0 << "C" << "900" << "A=;J=50" << "R=keep;B=850.00";
        // 0.25 - 0.125 is exactly 0.125 in binary, a true tie, and must round away from zero to
        // 0.13. The next row asks the same below zero.
        QTest::newRow("J = 0.125: ties away") << 500.0 << "J" << "0.125" << "C=0.25" << "B=0.13";
        QTest::newRow("J = 0.375: negative tie") << 500.0 << "J" << "0.375" << "C=0.25" << "B=-0.13";
    }
    void allotmentArithmetic()
    {
        QFETCH(double, existing);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The word "keep" marks a field the operation did not write. It is no number either, so an
        // operation that reads it takes it as 0.
        AllotmentFields f{"keep", "keep", "keep", "keep", "keep", "keep", "keep", "keep"};
        // The lambda returns a reference, so the same letters serve to fill the fields before the
        // operation and to read them after it. T falls through to the last return.
        const auto slot = [&f](const QString &key) -> QString & {
            if (key == QLatin1String("F")) return f.focArea;
            if (key == QLatin1String("P")) return f.focPercent;
            if (key == QLatin1String("A")) return f.purchasedArea;
            if (key == QLatin1String("R")) return f.rate;
            if (key == QLatin1String("C")) return f.cost;
            if (key == QLatin1String("J")) return f.adjusted;
            if (key == QLatin1String("B")) return f.balance;
            return f.totalProposed;
        };
        // A pair such as "A=" sets the field to an empty text, which differs from leaving it at
        // "keep".
        for (const QString &pair : before.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            slot(pair.section(QLatin1Char('='), 0, 0)) = pair.section(QLatin1Char('='), 1);
        // The typed text goes in last and before the operation, because the operations read the
        // edited field from f itself.
        slot(edit) = typed;
        // Purchased area and rate share one operation. The operations for cost, adjusted amount
        // and balance need no existing area.
        if (edit == QLatin1String("F"))
            allotment::updateFromFocArea(existing, f);
        else if (edit == QLatin1String("P"))
            allotment::updateFromFocPercentage(existing, f);
        else if (edit == QLatin1String("A") || edit == QLatin1String("R"))
            allotment::recalculateFromPurchaseAreaAndRate(existing, f);
        else if (edit == QLatin1String("C"))
            allotment::updateFromPurchaseCost(f);
        else if (edit == QLatin1String("J"))
            allotment::updateFromAdjustedAmount(f);
        else
            allotment::updateFromTotalConsideration(f);
        // Only the fields named in the row are compared; what happens to the others is left open.
        for (const QString &pair : after.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            QCOMPARE(slot(pair.section(QLatin1Char('='), 0, 0)), pair.section(QLatin1Char('='), 1));
    }

    void derivedAmounts()
    {
        // 6 % of 200 is 12.00, always with two decimals, while text that is no number gives no
        // amount at all.
        QCOMPARE(allotment::stampDuty(QStringLiteral("200"), 6), std::optional<QString>(QStringLiteral("12.00")));
        QVERIFY(!allotment::stampDuty(QStringLiteral("abc"), 6));
        // The currency sign and the grouping commas are accepted here: 1,200.00 at 10 % is 120.
        // The result has one decimal, not two as for the stamp duty.
        QCOMPARE(allotment::tdsValue(QStringLiteral("₹ 1,200.00"), 10), std::optional<QString>(QStringLiteral("120.0")));
        QCOMPARE(allotment::tdsValue(QStringLiteral("125"), 10), std::optional<QString>(QStringLiteral("12.5")));
        QVERIFY(!allotment::tdsValue(QStringLiteral("n/a"), 10));
        // Spaces around the percentage are allowed; a word is not, and gives no value.
        QCOMPARE(allotment::gstValue(QStringLiteral("1000"), QStringLiteral(" 5 ")), std::optional<double>(50));
        QVERIFY(!allotment::gstValue(QStringLiteral("1000"), QStringLiteral("five")));
        QCOMPARE(allotment::gstAmount(QStringLiteral("1000"), 18), std::optional<QString>(QStringLiteral("180.00")));
        // The lenient reading turns unreadable text into 0, while the strict one answers with
        // nothing, even for an empty text.
        QCOMPARE(lenientNumber(QStringLiteral("1,25")), 0.0);
        QCOMPARE(lenientNumber(QStringLiteral(" 2.5 ")), 2.5);
        QVERIFY(!strictNumber(QString()));
    }

    void paymentAndDashboardAnswers()
    {
        auto pay = tenantPaymentListFromJson("{\"Response\":{\"error_code\":\"0\",\"tenant_payment_list\":[{\"paid_amount\":\"216000\",\n            \"payment_receipt\":\"http://h/x.pdf\"}],\"invoice_path\":\"http://h/\"}}");
        QVERIFY(pay);
        QCOMPARE(pay->Response->tenant_payment_list.at(0).paid_amount, OptText(QStringLiteral("216000")));
        QVERIFY(!pay->Response->tenant_payment_list.at(0).remark);
        // As in the tenant list, a number in place of a text makes the whole answer unreadable.
        QVERIFY(!tenantPaymentListFromJson("{\"Response\":{\"tenant_payment_list\":[{\"paid_amount\":216000}]}}"));
        // The pie carries both tot and tototal, with different values, so the two keys must be
        // read as separate fields.
        auto dash = resTenantDashbordFromJson("{\"Response\":{\"error_code\":\"0\",\"tenant_module\":\"1\",\n            \"tenant_pie\":{\"paaa\":\"25\",\"consents\":\"50\",\"tot\":\"9\",\"tototal\":\"200\"}}}");
        QVERIFY(dash && dash->Response->tenant_pie);
        // Absence is treated by kind: a missing list is empty, a missing object is no value.
        QVERIFY(dash->Response->tenant_rent.isEmpty());
        QVERIFY(!dash->Response->tenant_tab);
        QVERIFY(!resTenantDashbordFromJson("{\"Response\":{\"tenant_tab\":{\"total_tenant\":48}}}"));
    }
};

ORVANE_TEST_MAIN(TstTenants)
#include "tst_tenants.moc"
