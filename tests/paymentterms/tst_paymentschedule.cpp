// The payment schedule without widgets: template pricing, the row edits, the
// advance, the checks of "PREVIEW BOOKING" (with the paise comparison), the
// rows handed on, and the rehab-tenant variant's differences on one scenario.

#include "TestMain.h"

#include "modules/paymentterms/PaymentSchedule.h"

#include <QJsonDocument>
#include <QTest>

using namespace orvane;
using namespace orvane::paymentterms;

namespace {

// Reads a JSON text into the answer type that PaymentSchedule::load takes. A text that does not
// read is a mistake in the test itself, so qFatal ends the whole program; QVERIFY leaves with a
// plain return and does not suit a function that returns a value.
ResponseWebgetbuyertemplate scheduleAnswer(const QByteArray &json)
{
    auto r = webgetbuyertemplateFromJson(json);
    if (!r || !r->Response)
        qFatal("test answer does not read");
    return *r->Response;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: the data slot declares
// columns and rows, and the test runs once per row, taking the columns by name with QFETCH. A
// renamed column has to change in both. The schedules are locals of their tests, so no edit
// carries over from one case to the next.
class TstPaymentSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fix two things: the amount is rounded to a whole rupee before the two decimals are
    // written, and an input that is empty or no number gives no amount at all, not "0.00".
    void pricing_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("amount"); // "-" no amount
        // 1001 × 50 / 100 is 500.5. Rounding halves to the even neighbour would give 500, so this
        // row tells the two rounding rules apart.
        QTest::newRow("half rupee rounds away from zero") << "1001" << "50" << "501.00";
        // 1000 × 12.34 / 100 is 123.4, which becomes 123 and then "123.00"; a price kept to the
        // paisa would read "123.40".
        QTest::newRow("fraction rounds down") << "1000" << "12.34" << "123.00";
        QTest::newRow("white space around the percentage") << "1000000" << " 10 " << "100000.00";
        QTest::newRow("no percentage") << "1000" << "" << "-";
        QTest::newRow("no total") << "" << "10" << "-";
        QTest::newRow("percentage is no number") << "1000" << "ten" << "-";
    }
    void pricing()
    {
        QFETCH(QString, total);
        QFETCH(QString, percent);
        QFETCH(QString, amount);
        // pricedAmount returns an optional. Turning "no value" into "-" lets one text column hold
        // both outcomes, and "-" can't be mistaken for a priced amount.
        const auto got = pricedAmount(total, percent);
        QCOMPARE(got.value_or(QStringLiteral("-")), amount);
    }

    void loadBuildsTemplates()
    {
        // With a total of 1000 the expected prices are easy to follow: 10 percent gives 100.00 and
        // 80 percent gives 800.00.
        PaymentSchedule s(QStringLiteral("1000"), ScheduleOptions::sale());
        // The answer brings its own payment_amount in the template rows (7, 1, 55, 9), all
        // different from what pricing yields, so the checks below show which received amounts are
        // replaced and which survive.
        QVERIFY(s.load(scheduleAnswer(R"({"Response":{"error_code":"0","masory_list":[
            {"masonry_name":"Booking","masonry_percentage":" 10 ","payment_amount":"7"},
            {"masonry_name":"Open","masonry_percentage":"","payment_amount":"7"}],
          "default_masonry_list":[{"name":"Plan B","details":[
            {"masonry_name":"Down","masonry_percentage":"80","payment_amount":"1"},
            {"masonry_name":"Kept","masonry_percentage":"","payment_amount":"55"},
            {"masonry_name":"NoKey","payment_amount":"9"}]}],
          "sales_type":[{"id":"1","name":"Booking","select_type":"2","date_show":"0","key":1}]}})")));
        QVERIFY(s.isLoaded());
        // This name does not occur in the answer: the schedule gives it to the list received as
        // masory_list and puts it first. The named plans of default_masonry_list follow, hence two
        // templates.
        QCOMPARE(s.chosenTemplate(), QStringLiteral("Default Payment Template"));
        QCOMPARE(s.templates().size(), 2);
        const auto &def = s.templates().at(0).details;
        QCOMPARE(def.at(0)->payment_amount.value(), QStringLiteral("100.00"));
        QCOMPARE(def.at(0)->payment_percentage.value(), QStringLiteral(" 10 ")); // kept as received
        QCOMPARE(def.at(0)->payment_name.value(), QStringLiteral("Booking"));
        QCOMPARE(def.at(0)->advanceFlag.value(), QStringLiteral("0"));
        QCOMPARE(def.at(1)->payment_amount.value(), QString()); // empty percentage: empty amount
        const auto &plan = s.templates().at(1).details;
        QCOMPARE(plan.at(0)->payment_amount.value(), QStringLiteral("800.00"));
        // An empty percentage is treated differently here than in the default template: there the
        // received 7 is cleared, while in a further template the received 55 stays.
        QCOMPARE(plan.at(1)->payment_amount.value(), QStringLiteral("55")); // kept
        QCOMPARE(plan.at(2)->payment_amount.value(), QStringLiteral("0.00")); // no key: "0"
        QCOMPARE(s.allTitles().size(), 1);
        // Still custom with its one blank row until the user switches.
        QCOMPARE(s.mode(), PaymentSchedule::Mode::Custom);
        QCOMPARE(s.rows().size(), 1);
    }

    // Each row says whether load succeeds for an answer, a total and a variant. A row without the
    // percentage key, a percentage that is no number and a total that is no number are the cases
    // that can end the loading.
    void loadStops_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("tenant");
        QTest::addColumn<bool>("loads");
        // One answer serves both the sale and the tenant row, so the differing results can come
        // only from the ScheduleOptions.
        const QByteArray noKeyDefault = R"({"Response":{"error_code":"0","masory_list":[],
            "default_masonry_list":[{"name":"Plan","details":[{"masonry_name":"X"}]}]}})";
        QTest::newRow("sale: a further template's row without percentage counts 0") << noKeyDefault << "1000" << false << true;
        QTest::newRow("tenant: the same row ends the loading") << noKeyDefault << "1000" << true << false;
        QTest::newRow("default row without percentage") << QByteArray(R"({"Response":{"error_code":"0","masory_list":[{"masonry_name":"X"}]}})") << "1000" << false << false;
        QTest::newRow("percentage is no number") << QByteArray(R"({"Response":{"error_code":"0","masory_list":[{"masonry_percentage":"ten"}]}})") << "1000" << false << false;
        QTest::newRow("total is no number") << QByteArray(R"({"Response":{"error_code":"0","masory_list":[{"masonry_percentage":"10"}]}})") << "lots" << false << false;
        // An empty total is not the same as an unreadable one: "lots" above fails the loading,
        // while an empty text only means that no price can be worked out, and the templates still
        // load.
        QTest::newRow("empty total: nothing priced") << QByteArray(R"({"Response":{"error_code":"0","masory_list":[{"masonry_percentage":"10"}]}})") << "" << false << true;
        QTest::newRow("no lists at all") << QByteArray(R"({"Response":{"error_code":"0"}})") << "1000" << false << true;
    }
    void loadStops()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, total);
        QFETCH(bool, tenant);
        QFETCH(bool, loads);
        PaymentSchedule s(total, tenant ? ScheduleOptions::tenant() : ScheduleOptions::sale());
        QCOMPARE(s.load(scheduleAnswer(answer)), loads);
        // isLoaded has to agree with the result of load, so a schedule whose loading failed does
        // not pass for a loaded one.
        QCOMPARE(s.isLoaded(), loads);
    }

    // Percentage and amount drive each other. The edited field keeps the text as typed and the
    // other one is calculated: 250000 of 1000000 gives "25.000", and 12.5 percent gives
    // "125000.00".
    void rowEdits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("amount");
        QTest::newRow("amount gives three decimals") << "amount" << "250000" << "25.000" << "250000";
        QTest::newRow("percentage gives two decimals") << "percentage" << "12.5" << "12.5" << "125000.00";
        QTest::newRow("cleared percentage empties both") << "percentage" << "" << "" << "";
        QTest::newRow("cleared amount empties the percentage") << "amount" << "" << "" << "";
        QTest::newRow("no number changes nothing") << "percentage" << "abc" << "5" << "50000.00";
    }
    void rowEdits()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, percentage);
        QFETCH(QString, amount);
        PaymentSchedule s(QStringLiteral("1000000"), ScheduleOptions::sale());
        // A first edit leaves 5 percent and 50000.00 in the row. Without it, "cleared" and
        // "changes nothing" could not be told from a row that was blank all along.
        s.setPercentage(0, QStringLiteral("5"));
        if (field == QLatin1String("amount"))
            s.setAmount(0, text);
        else
            s.setPercentage(0, text);
        QCOMPARE(s.rows().at(0)->payment_percentage.value_or(QString()), percentage);
        // The percentage is held under two keys of the row, and an edit has to bring both to the
        // same text.
        QCOMPARE(s.rows().at(0)->masonry_percentage.value_or(QString()), percentage);
        QCOMPARE(s.rows().at(0)->payment_amount.value_or(QString()), amount);
    }

    // The sum need not be exactly 100. The rows stand close to both limits: 99.98 is refused and
    // 99.99 accepted, 100.999 is accepted and 101 refused.
    void percentageCheck_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("passes");
        QTest::newRow("99.98 refused") << "50" << "49.98" << false;
        QTest::newRow("101 refused") << "51" << "50" << false;
        QTest::newRow("99.99 passes") << "50" << "49.99" << true;
        QTest::newRow("100.999 passes") << "50" << "50.999" << true;
    }
    void percentageCheck()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, passes);
        PaymentSchedule s(QStringLiteral("1000"), ScheduleOptions::sale());
        s.addAfter(0);
        // Both rows get a title so that the refusal for a percentage without a title can't stand
        // in for the one tested here.
        for (int i = 0; i < 2; ++i)
            s.rows().at(i)->payment_name = QStringLiteral("Stage");
        s.setPercentage(0, a);
        s.setPercentage(1, b);
        const auto c = s.checkPreview();
        // Only the percentage refusal is looked at, not a full pass: 50.999 percent of 1000 is
        // priced at 510.00, so that row's amounts come to 1010 and may still be reported as a
        // difference.
        QCOMPARE(c.kind != PaymentSchedule::PreviewCheck::Percentage, passes);
        if (!passes)
            QCOMPARE(c.message, QStringLiteral("Please match total percentage to 100."));
    }

    void differenceAndAdjustment()
    {
        PaymentSchedule s(QStringLiteral("1000000.5"), ScheduleOptions::sale());
        s.addAfter(0);
        s.rows().at(0)->payment_name = QStringLiteral("Booking");
        s.rows().at(1)->payment_name = QStringLiteral("Possession");
        s.setAmount(0, QStringLiteral("999000"));
        s.setAmount(1, QStringLiteral("1000.00"));
        // 99.900 + 0.100 = 100: the percentages pass, the amounts are 0.50 short.
        auto c = s.checkPreview();
        QCOMPARE(c.kind, PaymentSchedule::PreviewCheck::Difference);
        QCOMPARE(c.message, QStringLiteral("The difference amount of ₹ 0.50 will be \nadjusted in your final payment template"));
        // The caller hands the difference back, and the last row takes it: 1000.00 + 0.50 is
        // written as "1000.5", without padding to two decimals. Of a total of 1000000.5 that is
        // still 0.100 percent at three decimals.
        s.adjustLastRow(c.difference);
        QCOMPARE(s.rows().at(1)->payment_amount.value(), QStringLiteral("1000.5"));
        QCOMPARE(s.rows().at(1)->payment_percentage.value(), QStringLiteral("0.100"));
        QCOMPARE(s.checkPreview().kind, PaymentSchedule::PreviewCheck::Pass);
    }

    void floatNoiseAsksNothing()
    {
        // Three thirds of 100 written with two decimals never add up exactly as doubles.
        PaymentSchedule s(QStringLiteral("0.3"), ScheduleOptions::sale());
        s.addAfter(0);
        s.addAfter(1);
        const QStringList amounts{"0.1", "0.1", "0.1"};
        for (int i = 0; i < 3; ++i) {
            s.rows().at(i)->payment_name = QStringLiteral("Part");
            s.setAmount(i, amounts.at(i));
        }
        QVERIFY(s.totalAmount() != 0.3); // 0.30000000000000004
        // The sum and the total both come to 30 paise, so no difference is reported although the
        // two doubles are unequal. Comparing them directly would ask the user to adjust an amount
        // of 0.00. The percentages are 33.333 each, 99.999 together, and lie within the accepted
        // range.
        QVERIFY(!s.difference());
        QCOMPARE(s.checkPreview().kind, PaymentSchedule::PreviewCheck::Pass);
    }

    void pairingAndHandOn()
    {
        PaymentSchedule s(QStringLiteral("1000"), ScheduleOptions::sale());
        // Rows: full, blank, "0" percentage, "0.0" percentage, full.
        s.addAfter(0);
        s.addAfter(1);
        s.addAfter(2);
        s.addAfter(3);
        // The list is const, yet the rows are written through it, because a MasoryRow refers to
        // its data like a pointer. Texts set this way bypass the setters, so no amount is
        // calculated from them.
        const QList<MasoryRow> &rows = s.rows();
        rows.at(0)->payment_name = QStringLiteral("Booking");
        s.setPercentage(0, QStringLiteral("60"));
        rows.at(2)->payment_name = QStringLiteral("Zero");
        s.setPercentage(2, QStringLiteral("0"));
        rows.at(3)->payment_name = QStringLiteral("Zero point");
        s.setPercentage(3, QStringLiteral("0.0"));
        rows.at(4)->payment_name = QStringLiteral("Possession");
        s.setPercentage(4, QStringLiteral("40"));
        // 60 + 0 + 0 + 40 makes 100. The wholly blank row has neither title nor percentage and is
        // passed over, not refused.
        QCOMPARE(s.checkPreview().kind, PaymentSchedule::PreviewCheck::Pass);
        const auto handed = s.handedOnRows();
        // Blank rows and rows whose percentage is the text "0" are left out. "0.0" is the same
        // number but another text, and its row is handed on.
        QCOMPARE(handed.size(), 3);
        QCOMPARE(handed.at(0)->payment_name.value(), QStringLiteral("Booking"));
        QCOMPARE(handed.at(1)->payment_name.value(), QStringLiteral("Zero point"));
        QCOMPARE(handed.at(2)->payment_name.value(), QStringLiteral("Possession"));

        // A title without a percentage, then a percentage without a title.
        rows.at(1)->payment_name = QStringLiteral("Lonely");
        QCOMPARE(s.checkPreview().message, QStringLiteral("Please enter percentage"));
        rows.at(1)->payment_name = QString();
        // A percentage of "0" still counts as entered, so the check asks for its title even though
        // such a row is not handed on.
        rows.at(1)->payment_percentage = QStringLiteral("0");
        QCOMPARE(s.checkPreview().message, QStringLiteral("Please enter title"));
    }

    // An empty message means that the advance was made. 1000.01 and 1000 stand on the two sides of
    // the limit: an advance may use up the whole total but not exceed it.
    void advance_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("message"); // "" made
        QTest::newRow("no amount") << "" << "cheque" << "Please enter advance payment received.";
        QTest::newRow("above the total") << "1000.01" << "cheque" << "Advance payment should not be greater than total amount.";
        QTest::newRow("no remark") << "100" << "" << "Please enter remark.";
        QTest::newRow("equal to the total") << "1000" << "cheque" << "";
    }
    void advance()
    {
        QFETCH(QString, amount);
        QFETCH(QString, remark);
        QFETCH(QString, message);
        PaymentSchedule s(QStringLiteral("1000"), ScheduleOptions::sale());
        const auto got = s.submitAdvance(amount, remark);
        QCOMPARE(got.value_or(QString()), message);
        if (message.isEmpty()) {
            // The Advance row goes in front of the blank row a new schedule starts with, which
            // makes two.
            QCOMPARE(s.rows().size(), 2);
            const MasoryRow &a = s.rows().first();
            QCOMPARE(a->payment_name.value(), QStringLiteral("Advance"));
            QCOMPARE(a->advanceFlag.value(), QStringLiteral("1"));
            QCOMPARE(a->payment_percentage.value(), QStringLiteral("100.000"));
            QCOMPARE(a->payment_amount.value(), amount);
            QCOMPARE(a->template_remark.value(), remark);
            QVERIFY(!a->masnory_date.has_value());
        }
    }

    // Follows one schedule through its modes. The calls build on each other: the edit made in the
    // slab rows is looked for again after another template has been chosen, so the order matters.
    void advanceReplacesAndModes()
    {
        PaymentSchedule s(QStringLiteral("1000"), ScheduleOptions::sale());
        QVERIFY(s.load(scheduleAnswer(R"({"Response":{"error_code":"0","masory_list":[
            {"masonry_name":"A","masonry_percentage":"40"},{"masonry_name":"B","masonry_percentage":"60"}],
            "default_masonry_list":[{"name":"Plan","details":[{"masonry_name":"C","masonry_percentage":"100"}]}]}})")));
        // submitAdvance returns a message only when it refuses; no value means success.
        QVERIFY(!s.submitAdvance(QStringLiteral("100"), QStringLiteral("first")));
        QVERIFY(!s.submitAdvance(QStringLiteral("200"), QStringLiteral("second")));
        QCOMPARE(s.rows().size(), 2); // one Advance row and the blank row
        QCOMPARE(s.rows().first()->payment_amount.value(), QStringLiteral("200"));

        // The count is 2 before and after, but now the rows are A and B of the default template.
        s.slab();
        QCOMPARE(s.rows().size(), 2); // the Advance row is gone
        // This changes the template's own row from 40 to 45. The edit outlives the switch to
        // "Plan", because slab() shows the template again without reloading it.
        s.setPercentage(0, QStringLiteral("45"));
        s.changeTemplate(1);
        QCOMPARE(s.chosenTemplate(), QStringLiteral("Plan"));
        s.slab(); // again: back to the default, as last edited
        QCOMPARE(s.rows().at(0)->payment_percentage.value(), QStringLiteral("45"));
        // Custom mode starts afresh with one blank row; neither the earlier advance nor the edited
        // template row comes along.
        s.custom();
        QCOMPARE(s.rows().size(), 1);
        QCOMPARE(s.totalPercentage(), 0.0);
        s.remove(0);
        QVERIFY(s.rows().isEmpty());
    }

    void moveRows()
    {
        PaymentSchedule s(QStringLiteral("1000"), ScheduleOptions::sale());
        s.addAfter(0);
        s.addAfter(1);
        for (int i = 0; i < 3; ++i)
            s.rows().at(i)->payment_name = QString::number(i);
        // The row is taken out and put in at its new place: 0, 1, 2 becomes 1, 2, 0. Swapping the
        // two rows would give 2, 1, 0 and fail the next check.
        s.move(0, 2);
        QCOMPARE(s.rows().at(0)->payment_name.value(), QStringLiteral("1"));
        QCOMPARE(s.rows().at(2)->payment_name.value(), QStringLiteral("0"));
    }

    void titles()
    {
        PaymentSchedule s(QStringLiteral("1000"), ScheduleOptions::sale());
        s.setTitles({SalesType{QStringLiteral("1"), QStringLiteral("Booking Amount"), QStringLiteral("2"), {}, QStringLiteral("0"), 1},
                     SalesType{QStringLiteral("2"), QStringLiteral("On Date"), QStringLiteral("3"), {}, QStringLiteral("1"), 2}});
        s.searchTitles(QStringLiteral("date"));
        QCOMPARE(s.shownTitles().size(), 1);
        // The chosen title fills several keys at once: its id goes to both masonry_id and
        // payment_id, its select type to select_type_id, and its date flag to date_show.
        s.setTitle(0, s.shownTitles().first());
        const MasoryRow &r = s.rows().first();
        QCOMPARE(r->payment_name.value(), QStringLiteral("On Date"));
        QCOMPARE(r->masonry_id.value(), QStringLiteral("2"));
        QCOMPARE(r->payment_id.value(), QStringLiteral("2"));
        QCOMPARE(r->select_type_id.value(), QStringLiteral("3"));
        QCOMPARE(r->date_show.value(), QStringLiteral("1"));
        QCOMPARE(s.checkCustomTitle(QString()).value_or(QString()), QStringLiteral("Please enter payment title."));
        // The search for "date" is still on and hides "Booking Amount", yet the title is found as
        // a duplicate: the check goes over all titles, not just the shown ones, and ignores case.
        QVERIFY(s.checkCustomTitle(QStringLiteral("booking AMOUNT")).has_value());
        QVERIFY(!s.checkCustomTitle(QStringLiteral("Club House Fee")).has_value());
    }

    // The tenant's date rows and remarks on one scenario, beside the sale's.
    void tenantDifferences()
    {
        for (bool tenant : {false, true}) {
            PaymentSchedule s(QStringLiteral("2000000.00"), tenant ? ScheduleOptions::tenant() : ScheduleOptions::sale());
            s.rows().first()->date_show = QStringLiteral("1");
            s.rows().first()->template_remark = QStringLiteral("old remark");
            // With date_show "1" the picked date goes to payment_date and masnory_date in both
            // variants. The sale also writes it over the old remark, while the tenant empties the
            // remark; remarkShown gives the date either way.
            s.pickDate(0, QDate(2026, 3, 5));
            const MasoryRow &r = s.rows().first();
            QCOMPARE(r->payment_date.value(), QStringLiteral("05-03-2026"));
            QCOMPARE(r->masnory_date.value(), QStringLiteral("05-03-2026"));
            QCOMPARE(r->template_remark.value(), tenant ? QString() : QStringLiteral("05-03-2026"));
            QCOMPARE(s.remarkShown(0), QStringLiteral("05-03-2026"));
            r->date_show = QStringLiteral("0");
            // Once date_show is "0" the row takes a typed remark, and the date picked before is
            // cleared from payment_date.
            s.setRemark(0, QStringLiteral("cheque"));
            QCOMPARE(r->payment_date.value(), QString());
            QCOMPARE(s.remarkShown(0), QStringLiteral("cheque"));
            s.setPercentage(0, QStringLiteral("10"));
            QCOMPARE(r->payment_amount.value(), QStringLiteral("200000.00"));
        }
    }

    void rowsWriteInKeyOrder()
    {
        const QString json = QString::fromUtf8(toJsonText(QList<MasoryRow>{blankMasoryRow()}));
        // Compared as text, since parsed JSON would hide the order of the keys. It also fixes
        // which unset values are written as null (masonry_name, masnory_date,
        // trans_project_slab_end_date) and which as an empty string.
        QCOMPARE(json, QStringLiteral(R"([{"date_show":"0","flat_id":"","advanceFlag":"0","masonry_id":"","payment_id":"","payment_date":"","masonry_name":null,"payment_name":"","payment_amount":"","masonry_percentage":"","payment_percentage":"","masnory_date":null,"select_type_id":"","template_remark":"","trans_project_slab_end_date":null}])"));
    }

    void previewAddress_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address"); // "-" none
        QTest::newRow("web address") << "http://h.test/P" << "F.pdf" << "http://h.test/P/F.pdf";
        QTest::newRow("no path") << "-" << "F.pdf" << "-";
        QTest::newRow("no name") << "https://h.test/P" << "-" << "-";
        // Both parts are present here, so it is the scheme alone that leaves the preview without
        // an address.
        QTest::newRow("not a web address") << "file:///etc" << "passwd" << "-";
    }
    void previewAddress()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, address);
        // An optional can't be written as a plain text column, so "-" is turned into "no value" on
        // the way in and back on the way out.
        auto opt = [](const QString &v) { return v == QLatin1String("-") ? std::nullopt : std::optional<QString>(v); };
        QCOMPARE(previewDocumentAddress(opt(path), opt(name)).value_or(QStringLiteral("-")), address);
    }
};

ORVANE_TEST_MAIN(TstPaymentSchedule)
#include "tst_paymentschedule.moc"
