// The masonry list and status answers: what reads, what fails the answer, and
// how a record writes itself back.

#include "TestMain.h"
#include "modules/masonry/MasonryRecords.h"

#include <QtTest>

using namespace orvane;
using namespace orvane::masonry;

// Two table-driven tests feed whole answers to the parsers, one run for each row of the matching
// _data function, and a third compares written JSON byte for byte. A missing or null field is
// accepted and reads as no value or an empty list, while a value of the wrong type rejects the
// whole answer, apart from numbers in dwg, which become text.
class TstMasonryRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listAnswers_data();
    void listAnswers();
    void itemWritesBackInOrder();
    void statusAnswers_data();
    void statusAnswers();
};

void TstMasonryRecords::listAnswers_data()
{
    // The names and types here must match the QFETCH lines of listAnswers, and each row gives its
    // values in this order.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<bool>("hasResponse");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("firstDwg");

    QTest::newRow("only error_code") << QByteArray(R"({"Response":{"error_code":"1"}})") << true << true << 0 << QString();
    QTest::newRow("no Response") << QByteArray(R"({"other":1})") << true << false << 0 << QString();
    // Null counts as absent: the answer parses and Response has no value. The next row shows that
    // text in its place fails.
    QTest::newRow("null Response") << QByteArray(R"({"Response":null})") << true << false << 0 << QString();
    QTest::newRow("Response not an object") << QByteArray(R"({"Response":"x"})") << false << false << 0 << QString();
    QTest::newRow("not an object") << QByteArray("[1]") << false << false << 0 << QString();
    QTest::newRow("not JSON") << QByteArray("<html>") << false << false << 0 << QString();
    // The null drawings and the absent masonry_check both have to read as empty lists.
    QTest::newRow("item without lists")
        << QByteArray(R"({"Response":{"error_code":"0","masonry_details":[{"masonry_id":"1","drawings":null}]}})") << true
        << true << 1 << QString();
    QTest::newRow("a number in dwg is text")
        << QByteArray(R"({"Response":{"error_code":"0","masonry_details":[{"masonry_id":"1","drawings":[{"drawing_title":"W","dwg":[12,"b.dwg"],"pdf":["a.pdf"]}]}]}})")
        << true << true << 1 << QStringLiteral("12");
    // The same kind of number that dwg turns into text is refused in pdf.
    QTest::newRow("a number in pdf fails")
        << QByteArray(R"({"Response":{"error_code":"0","masonry_details":[{"masonry_id":"1","drawings":[{"pdf":[3]}]}]}})")
        << false << false << 0 << QString();
    // One wrong field in one item is enough to lose the complete answer.
    QTest::newRow("a number as masonry_id fails")
        << QByteArray(R"({"Response":{"error_code":"0","masonry_details":[{"masonry_id":5301}]}})") << false << false << 0
        << QString();
    QTest::newRow("a boolean as head_check fails")
        << QByteArray(R"({"Response":{"error_code":"0","masonry_details":[{"masonry_check":[{"head_check":true}]}]}})")
        << false << false << 0 << QString();
    QTest::newRow("an item that is not an object fails")
        << QByteArray(R"({"Response":{"error_code":"0","masonry_details":["MW-1"]}})") << false << false << 0 << QString();
}

void TstMasonryRecords::listAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, parses);
    QFETCH(bool, hasResponse);
    QFETCH(int, items);
    QFETCH(QString, firstDwg);
    const auto r = getProjectMasonryFromJson(body);
    QCOMPARE(bool(r), parses);
    // The early returns guard the lines below: r may be dereferenced only after a successful
    // parse, and Response only when it has a value.
    if (!parses)
        return;
    QCOMPARE(r->Response.has_value(), hasResponse);
    if (!hasResponse)
        return;
    const GetProjectMasonryResponse &p = *r->Response;
    // None of the rows sends towar_list or offset, so this checks what their absence gives: an
    // empty list and no value.
    QVERIFY(p.towar_list.isEmpty());
    QVERIFY(!p.offset.has_value());
    QCOMPARE(int(p.masonry_details.size()), items);
    // An empty firstDwg marks a row whose item has no drawings, where first() would have nothing
    // to return.
    if (items && !firstDwg.isEmpty()) {
        const Drawing &d = p.masonry_details.first().drawings.first();
        QCOMPARE(d.dwg.first(), firstDwg);
        QCOMPARE(d.pdf, QList<QString>{QStringLiteral("a.pdf")});
    }
    if (items) {
        QVERIFY(p.masonry_details.first().masonry_check.isEmpty());
    }
}

// The texts are compared as bytes, so the order of the keys, the nulls and the empty lists are all
// part of what is checked.
void TstMasonryRecords::itemWritesBackInOrder()
{
    const QByteArray body = R"({"Response":{"error_code":"0","offset":"10","masonry_details":[{"masonry_no":"MW-301",
        "masonry_check":[{"head_title":"Blockwork"}],
        "drawings":[{"drawing_title":"Block wall layout","drawing_version":[{"name":"R1"}]}]}]}})";
    const auto r = getProjectMasonryFromJson(body);
    QVERIFY(r);
    QCOMPARE(r->Response->offset, std::optional<QString>(QStringLiteral("10")));
    const MasonryDetail &item = r->Response->masonry_details.first();
    // An absent text is written as null and an absent list as [], so no key is dropped.
    QCOMPARE(toJsonText(item.masonry_check.first()),
             QByteArray(R"({"head_title":"Blockwork","head_id":null,"inner_block":[],"head_check":null})"));
    QCOMPARE(toJsonText(item.drawings.first()),
             QByteArray(R"({"drawing_title":"Block wall layout","drawing_id":null,"pdf":[],"dwg":[],"masonry_check_id":null,)"
                        R"("submit_report":null,"issuse":null,"verify":null,"drawing_version":[{"name":"R1","pdf_remark":null,)"
                        R"("dwg_remark":null,"pdf":[],"dwg":[]}]})"));
    // Checks only the start and the end; the drawings and checks in between are covered above.
    const QByteArray written = toJsonText(item);
    QVERIFY(written.startsWith(R"({"masonry_id":null,"masonry_no":"MW-301","est_complet_date":null,"completed_date":null,)"
                               R"("complet_titile":null,"error_title":null,"complet_status":null,"issue_report":null,)"
                               R"("issue_masnory_report":null,"drawings":[)"));
    QVERIFY(written.endsWith(R"("check_list_flag":null})"));
}

void TstMasonryRecords::statusAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("reports");
    // This row's values are repeated in statusAnswers, so both have to be changed together.
    QTest::newRow("a stored report")
        << QByteArray(R"({"Response":{"error_code":"0","masonry_report":[{"submit_date":"12th Apr 2024","image":["a.png"],"report_vedio":["w.mp4"]}]}})")
        << true << 1;
    QTest::newRow("no list") << QByteArray(R"({"Response":{"error_code":"0","expire":"0"}})") << true << 0;
    QTest::newRow("a number among images fails")
        << QByteArray(R"({"Response":{"error_code":"0","masonry_report":[{"image":[4]}]}})") << false << 0;
    QTest::newRow("a number as review fails")
        << QByteArray(R"({"Response":{"error_code":"0","masonry_report":[{"masonry_report_review":4}]}})") << false << 0;
}

void TstMasonryRecords::statusAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, parses);
    QFETCH(int, reports);
    const auto r = getMasonryStatusFromJson(body);
    QCOMPARE(bool(r), parses);
    if (!parses)
        return;
    // Reads Response without asking whether it is there, so a row that parses must carry one.
    QCOMPARE(int(r->Response->masonry_report.size()), reports);
    // The expected texts are fixed here, so another row with reports would need the same content
    // as the present one.
    if (reports) {
        const MasonryReport &m = r->Response->masonry_report.first();
        QCOMPARE(m.image, QList<QString>{QStringLiteral("a.png")});
        QCOMPARE(toJsonText(m), QByteArray(R"({"masonry_start_date":null,"masonry_report_review":null,"masonry_report_ok_id":null,)"
                                           R"("submit_date":"12th Apr 2024","est_complet_date":null,"image":["a.png"],"report_vedio":["w.mp4"]})"));
    }
}

ORVANE_TEST_MAIN(TstMasonryRecords)
#include "tst_masonryrecords.moc"
