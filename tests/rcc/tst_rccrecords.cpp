/*
 * Feeds hand-written JSON to the slab list, drawing revision and issue readers, then compares the
 * records they give, or the text written back from records, with fixed expectations. The JSON is
 * nested: a drawing goes inside a slab, and slabs or other members go inside the Response
 * envelope. Where a slot has a table, its data function builds the bodies and expected results,
 * and the slot fetches them by column name once per row. Slots share no state, so they can run
 * alone or in any order.
 */
#include "TestMain.h"
#include "net/UploadContentType.h"
#include "modules/rcc/IssueRecords.h"
#include "modules/rcc/SlabRecords.h"

#include <QtTest>

using namespace orvane;
using namespace orvane::rcc;

namespace {

// Gives one drawing with exactly nine keys, the number the writing test expects back. Text in
// extra lands just before the closing brace, so it must start with a comma.
QByteArray drawingJson(const QByteArray &extra = {})
{
    return QByteArray("{\"drawing_title\":\"Column layout\",\"drawing_id\":\"31\",\"pdf\":[\"a.pdf\"],\"dwg\":[],"
                      "\"drawing_version\":[{\"name\":\"R1\",\"pdf\":[{\"slab_drawing_img_name\":\"a.pdf\","
                      "\"drawing_date\":\"2 Mar 2024\"}]}],\"slab_check_id\":\"7\",\"submit_report\":\"0\","
                      "\"issuse\":\"1\",\"verify\":\"1\"")
        + extra + "}";
}

// Some table rows swap "slab_id":"11" or "slab_no":"Slab 1" for a bad value by exact byte match.
// If that text changes here, the replace does nothing and those rows parse when they should be
// refused.
QByteArray slabJson(const QByteArray &extra = {})
{
    return QByteArray("{\"slab_id\":\"11\",\"slab_no\":\"Slab 1\",\"est_complet_date\":\"5th Mar 2024\","
                      "\"completed_date\":\"\",\"complet_titile\":null,\"error_title\":\"\",\"complet_status\":\"0\","
                      "\"issue_report\":\"0\",\"issue_slab_report\":\"0\",\"order_supplies\":\"0\",\"drawings\":[")
        + drawingJson()
        + "],\"slab_check\":[{\"slab_check_title\":\"Shuttering\",\"slab_check_id\":\"4\",\"is_setup_done\":\"1\","
          "\"slab_check_status_ok\":\"1\",\"slab_check_status_issue\":\"0\",\"click_active\":\"1\"}]"
        + extra + "}";
}

// Members must be empty or begin with a comma, because they follow msg directly. The two closing
// braces end Response and the outer object.
QByteArray answer(const QByteArray &members)
{
    return QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\"") + members + "}}";
}

} // namespace

// Qt Test pairs a slot with its table by the _data suffix, so both names must change together.
// Because Q_OBJECT is used in a source file, the moc include at the end is needed for linking.
class TstRccRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slabListAnswer_data();
    void slabListAnswer();
    void drawingWritesItsNineKeys();
    void revisionAnswer_data();
    void revisionAnswer();
    void sharedRecordsWriteInOrder();
    void issueAnswers_data();
    void issueAnswers();
    void recipientTexts();
    void filePartNames_data();
    void filePartNames();
};

// The towers column counts only where parses is true; refused rows carry 0 as filler.
void TstRccRecords::slabListAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("towers");

    const QByteArray page = ",\"slab_details\":[" + slabJson() + "],\"averagedata\":\"12\",\"offset\":\"10\"";
    QTest::newRow("no towar_list") << answer(page) << true << 0;
    QTest::newRow("towar_list null") << answer(page + ",\"towar_list\":null") << true << 0;
    // The second tower has no towar_name and must still be read, so the count is 2, not 1.
    QTest::newRow("two towers")
        << answer(page + ",\"towar_list\":[{\"towar_id\":\"1\",\"towar_name\":\"A\"},{\"towar_id\":\"2\"}]") << true << 2;
    QTest::newRow("only code and msg") << answer("") << false << 0;
    QTest::newRow("no averagedata") << answer(",\"slab_details\":[]") << false << 0;
    QTest::newRow("no slab_details") << answer(",\"averagedata\":\"\"") << false << 0;
    // Leaves out offset as well and still parses, which shows that the refusals above come from
    // the missing required members and not from offset.
    QTest::newRow("check_list_flag null")
        << answer(",\"slab_details\":[" + slabJson(",\"check_list_flag\":null") + "],\"averagedata\":\"\"") << true << 0;
    QTest::newRow("slab without drawings")
        << answer(",\"slab_details\":[{\"slab_id\":\"1\",\"slab_no\":\"S\",\"est_complet_date\":\"\",\"completed_date\":\"\","
                  "\"error_title\":\"\",\"complet_status\":\"0\",\"issue_report\":\"0\",\"issue_slab_report\":\"0\","
                  "\"order_supplies\":\"0\",\"slab_check\":[]}],\"averagedata\":\"\"")
        << false << 0;
    QTest::newRow("numeric slab_id")
        << answer(",\"slab_details\":[" + slabJson().replace("\"slab_id\":\"11\"", "\"slab_id\":11") + "],\"averagedata\":\"\"")
        << false << 0;
    // Null is refused for slab_no, while the same fixture's null complet_titile is accepted.
    QTest::newRow("null slab_no")
        << answer(",\"slab_details\":[" + slabJson().replace("\"slab_no\":\"Slab 1\"", "\"slab_no\":null") + "],\"averagedata\":\"\"")
        << false << 0;
    QTest::newRow("no Response") << QByteArray("{}") << false << 0;
    QTest::newRow("Response null") << QByteArray("{\"Response\":null}") << false << 0;
    QTest::newRow("not an object") << QByteArray("[]") << false << 0;
}

void TstRccRecords::slabListAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, parses);
    QFETCH(int, towers);
    const auto r = rccStructureDataFromJson(body);
    QCOMPARE(r.ok(), parses);
    // A refused body has no record to look at, so the dereferences below must not be reached.
    if (!parses)
        return;
    // This reference points into r, which has to stay alive for the remaining checks.
    const RccStructureDataResponse &resp = *r->Response;
    QCOMPARE(resp.towar_list.size(), towers);
    // Every row that parses must therefore hold exactly one slab built by slabJson, since the
    // values below are that fixture's.
    QCOMPARE(resp.slab_details.size(), 1);
    const SlabDetail &s = resp.slab_details.first();
    QVERIFY(!s.complet_titile);
    QCOMPARE(s.drawings.first().drawing_version.first().pdf.first().slab_drawing_img_name, QStringLiteral("a.pdf"));
    QCOMPARE(s.slab_check.first().slab_check_title, QStringLiteral("Shuttering"));
    QVERIFY(!s.drawings.first().selected);
}

void TstRccRecords::drawingWritesItsNineKeys()
{
    auto d = fromJsonText<Drawing>(drawingJson());
    QVERIFY(d.ok());
    // Set to true so that a writer which let this field through would be caught by the key count
    // and the text search below.
    d.value().selected = true;
    const QJsonObject o = toJsonValue(d.value()).toObject();
    QCOMPARE(o.keys().size(), 9);
    QVERIFY(!toJsonText(d.value()).contains("selected"));
    // Order is checked on the text because QJsonObject sorts its keys and cannot show the order
    // written.
    QVERIFY(toJsonText(d.value()).startsWith("{\"drawing_title\":\"Column layout\",\"drawing_id\":\"31\",\"pdf\":"));
}

void TstRccRecords::revisionAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("hasResponse");
    QTest::addColumn<int>("revisions");
    QTest::newRow("no Response") << QByteArray("{}") << false << 0;
    QTest::newRow("Response null") << QByteArray("{\"Response\":null}") << false << 0;
    QTest::newRow("no drawings") << QByteArray("{\"Response\":{\"error_code\":\"0\"}}") << true << 0;
    // R0 leaves out both file lists and R1 has a null pdf and no dwg; all must come back as empty
    // lists.
    QTest::newRow("revision without files")
        << QByteArray("{\"Response\":{\"error_code\":\"0\",\"drawings\":[{\"name\":\"R0\"},{\"name\":\"R1\",\"pdf\":null}]}}")
        << true << 2;
}

void TstRccRecords::revisionAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, hasResponse);
    QFETCH(int, revisions);
    const auto r = drawingDetailsFromJson(body);
    // Unlike the slab list reader, this one accepts a missing or null Response, so success alone
    // does not mean there is one to dereference.
    QVERIFY(r.ok());
    QCOMPARE(bool(r->Response), hasResponse);
    if (hasResponse) {
        QCOMPARE(r->Response->drawings.size(), revisions);
        for (const DrawingVersion &v : r->Response->drawings)
            QVERIFY(v.pdf.isEmpty() && v.dwg.isEmpty());
    }
    // A number where drawing_flag is read fails the whole answer. The check does not depend on the
    // row.
    QVERIFY(!drawingDetailsFromJson("{\"Response\":{\"drawing_flag\":0}}").ok());
}

void TstRccRecords::sharedRecordsWriteInOrder()
{
    DrawingVersion v;
    v.name = QStringLiteral("R2");
    v.dwg.append(PdfElement{QStringLiteral("x.dwg"), std::nullopt});
    // Comparing the whole text fixes key order and how gaps are written: an unset remark or date
    // becomes null, and an empty list stays as [].
    QCOMPARE(toJsonText(v), QByteArray("{\"name\":\"R2\",\"pdf_remark\":null,\"dwg_remark\":null,\"pdf\":[],"
                                       "\"dwg\":[{\"slab_drawing_img_name\":\"x.dwg\",\"drawing_date\":null}]}"));
    QCOMPARE(toJsonText(TowarList{QStringLiteral("3"), QStringLiteral("T3")}),
             QByteArray("{\"towar_id\":\"3\",\"towar_name\":\"T3\"}"));
}

void TstRccRecords::issueAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("dropdown"); // which reader
    QTest::addColumn<int>("count");     // -1: unreadable
    const QByteArray two = "[{\"report_to_id\":\"1\",\"report_to_name\":\"A\"},{\"report_to_id\":\"2\",\"report_to_name\":\"B\"}]";
    QTest::newRow("two recipients") << answer(",\"issue_in\":[],\"report_to\":" + two) << true << 2;
    QTest::newRow("no issue_in") << answer(",\"report_to\":" + two) << true << -1;
    QTest::newRow("numeric id")
        << answer(",\"issue_in\":[],\"report_to\":[{\"report_to_id\":1,\"report_to_name\":\"A\"}]") << true << -1;
    QTest::newRow("null name")
        << answer(",\"issue_in\":[],\"report_to\":[{\"report_to_id\":\"1\",\"report_to_name\":null}]") << true << -1;
    // An answer with a non-zero error_code but no lists is unreadable to this reader, so its code
    // and msg do not reach the caller as a record.
    QTest::newRow("refusal without lists") << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"x\"}}") << true << -1;
    QTest::newRow("empty issue list") << answer(",\"slab_issue_report\":[]") << false << 0;
    QTest::newRow("issue without image") << answer(",\"slab_issue_report\":[{\"issue_resolve\":\"0\"}]") << false << -1;
    // Differs from the row above only by an empty image list, so image is required and the video
    // list is not.
    QTest::newRow("issue without video list")
        << answer(",\"slab_issue_report\":[{\"issue_resolve\":\"0\",\"image\":[]}]") << false << 1;
}

void TstRccRecords::issueAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, dropdown);
    QFETCH(int, count);
    if (dropdown) {
        const auto r = rccIssueReportDropdownDataFromJson(body);
        QCOMPARE(r.ok(), count >= 0);
        if (r.ok()) {
            QCOMPARE(r->Response->report_to.size(), count);
            for (const ReportTo &t : r->Response->report_to)
                QVERIFY(!t.isSelected);
        }
    } else {
        const auto r = rccIssueReportsDataFromJson(body);
        // A count of -1 expects failure and 0 or more expects success, so an empty list still has
        // to parse.
        QCOMPARE(r.ok(), count >= 0);
        if (r.ok())
            QCOMPARE(r->Response->slab_issue_report.size(), count);
    }
}

void TstRccRecords::recipientTexts()
{
    QList<ReportTo> list{{"1", "A", true}, {"2", "B", false}, {"3", "C", true}};
    const RecipientText t = recipientText(list);
    // Only selected entries are joined, in list order: 1 and 3 are kept, 2 is skipped. Names are
    // separated by a comma and a space, ids by a comma alone.
    QCOMPARE(t.names, QStringLiteral("A, C"));
    QCOMPARE(t.ids, QStringLiteral("1,3"));
    list[0].isSelected = list[2].isSelected = false;
    QVERIFY(recipientText(list).names.isEmpty());
}

void TstRccRecords::filePartNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("type");
    QTest::newRow("picture") << "site.JPG" << 0 << "issue_image0[]" << "application/pdf/jpg";
    QTest::newRow("video") << "walk.mp4" << 2 << "issue_vedio2[]" << "application/pdf/mp4";
    QTest::newRow("capital video") << "clip.MP4" << 1 << "issue_vedio1[]" << "application/pdf/mp4";
    // Only the last suffix decides: a.mp4.png at row 3 is an image part, issue_image3[], with a
    // type ending in png. The capital-letter rows show that case is ignored and the type's ending
    // is lower case.
    QTest::newRow("two dots") << "a.mp4.png" << 3 << "issue_image3[]" << "application/pdf/png";
}

void TstRccRecords::filePartNames()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(QString, part);
    QFETCH(QString, type);
    QCOMPARE(issueFilePartName(file, row), part);
    QCOMPARE(uploadContentType(file), type);
}

ORVANE_TEST_MAIN(TstRccRecords)
#include "tst_rccrecords.moc"
