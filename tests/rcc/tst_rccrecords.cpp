#include "modules/rcc/SlabRecords.h"

#include <QtTest>

using namespace orvane;
using namespace orvane::rcc;

namespace {

QByteArray drawingJson(const QByteArray &extra = {})
{
    return QByteArray("{\"drawing_title\":\"Column layout\",\"drawing_id\":\"31\",\"pdf\":[\"a.pdf\"],\"dwg\":[],"
                      "\"drawing_version\":[{\"name\":\"R1\",\"pdf\":[{\"slab_drawing_img_name\":\"a.pdf\","
                      "\"drawing_date\":\"2 Mar 2024\"}]}],\"slab_check_id\":\"7\",\"submit_report\":\"0\","
                      "\"issuse\":\"1\",\"verify\":\"1\"")
        + extra + "}";
}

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

QByteArray answer(const QByteArray &members)
{
    return QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\"") + members + "}}";
}

} // namespace

class TstRccRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slabListAnswer_data();
    void slabListAnswer();
    void drawingWritesItsNineKeys();
    void revisionAnswer_data();
    void revisionAnswer();
    void sharedRecordsWriteInOrder();
};

void TstRccRecords::slabListAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("towers");

    const QByteArray page = ",\"slab_details\":[" + slabJson() + "],\"averagedata\":\"12\",\"offset\":\"10\"";
    QTest::newRow("no towar_list") << answer(page) << true << 0;
    QTest::newRow("towar_list null") << answer(page + ",\"towar_list\":null") << true << 0;
    QTest::newRow("two towers")
        << answer(page + ",\"towar_list\":[{\"towar_id\":\"1\",\"towar_name\":\"A\"},{\"towar_id\":\"2\"}]") << true << 2;
    QTest::newRow("only code and msg") << answer("") << false << 0;
    QTest::newRow("no averagedata") << answer(",\"slab_details\":[]") << false << 0;
    QTest::newRow("no slab_details") << answer(",\"averagedata\":\"\"") << false << 0;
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
    QTest::newRow("no Response") << QByteArray("{}") << false << 0;
    QTest::newRow("not an object") << QByteArray("[]") << false << 0;
}

void TstRccRecords::slabListAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, parses);
    QFETCH(int, towers);
    const auto r = rccStructureDataFromJson(body);
    QCOMPARE(r.ok(), parses);
    if (!parses)
        return;
    const RccStructureDataResponse &resp = *r->Response;
    QCOMPARE(resp.towar_list.size(), towers);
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
    d.value().selected = true;
    const QJsonObject o = toJsonValue(d.value()).toObject();
    QCOMPARE(o.keys().size(), 9);
    QVERIFY(!toJsonText(d.value()).contains("selected"));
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
    QVERIFY(r.ok());
    QCOMPARE(bool(r->Response), hasResponse);
    if (hasResponse) {
        QCOMPARE(r->Response->drawings.size(), revisions);
        for (const DrawingVersion &v : r->Response->drawings)
            QVERIFY(v.pdf.isEmpty() && v.dwg.isEmpty());
    }
    QVERIFY(!drawingDetailsFromJson("{\"Response\":{\"drawing_flag\":0}}").ok());
}

void TstRccRecords::sharedRecordsWriteInOrder()
{
    DrawingVersion v;
    v.name = QStringLiteral("R2");
    v.dwg.append(PdfElement{QStringLiteral("x.dwg"), std::nullopt});
    QCOMPARE(toJsonText(v), QByteArray("{\"name\":\"R2\",\"pdf_remark\":null,\"dwg_remark\":null,\"pdf\":[],"
                                       "\"dwg\":[{\"slab_drawing_img_name\":\"x.dwg\",\"drawing_date\":null}]}"));
    QCOMPARE(toJsonText(TowarList{QStringLiteral("3"), QStringLiteral("T3")}),
             QByteArray("{\"towar_id\":\"3\",\"towar_name\":\"T3\"}"));
}

QTEST_GUILESS_MAIN(TstRccRecords)
#include "tst_rccrecords.moc"
