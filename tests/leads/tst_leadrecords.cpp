// The lead records as the server sends them, the masking of contacts and the
// shared lead state (emptied on sign-out and for another project).

#include "TestMain.h"
#include "core/SessionSignals.h"
#include "modules/leads/LeadSession.h"
#include "modules/leads/SalesLeadRecords.h"

#include <QtTest>

using namespace orvane;
using namespace orvane::leads;

namespace {

QByteArray leadListBody(const QByteArray &lead)
{
    return QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"mask_contact\":\"2\",\"sales_lead\":[") + lead
        + "],\"offset\":\"20\",\"generated_lead\":\"40\",\"cancel_lead\":\"6\",\"converted_lead\":\"10\"}}";
}

} // namespace

class TstLeadRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leadAnswer_data();
    void leadAnswer();
    void leadWritesItsKeysInOrder();
    void masking_data();
    void masking();
    void referenceLists();
    void sessionFollowsUserAndProject();
};

void TstLeadRecords::leadAnswer_data()
{
    QTest::addColumn<QByteArray>("lead");
    QTest::addColumn<bool>("parses");
    QTest::newRow("a lead without lists") << QByteArray("{\"mst_sales_lead_id\":\"9001\"}") << true;
    QTest::newRow("follow-ups of texts and nulls")
        << QByteArray("{\"details\":[{\"assignto_name\":\"Asha\",\"revisit_date\":null},{\"assignto_name\":\"Vikram\"}],"
                      "\"alternate_phone\":[{\"mobilenumber\":\"9822000000\"}],\"lead_buyer_created_at\":\"2024-03-05 10:15:00\"}")
        << true;
    QTest::newRow("a number where text goes") << QByteArray("{\"lead_buyer_phone\":9876543210}") << false;
    QTest::newRow("a follow-up value that is a number") << QByteArray("{\"details\":[{\"total\":3}]}") << false;
    QTest::newRow("a follow-up that is text") << QByteArray("{\"details\":[\"x\"]}") << false;
    QTest::newRow("a creation time that cannot be read") << QByteArray("{\"lead_buyer_created_at\":\"someday\"}") << false;
}

void TstLeadRecords::leadAnswer()
{
    QFETCH(QByteArray, lead);
    QFETCH(bool, parses);
    const auto parsed = getAllSalesLeadFromJson(leadListBody(lead));
    QCOMPARE(bool(parsed), parses);
    if (!parses)
        return;
    const ResponseGetAllSalesLead &r = *parsed->Response;
    QVERIFY(r.masksContacts());
    QCOMPARE(r.generated_lead.value_or(QString()), QStringLiteral("40"));
    const SalesLead &l = r.sales_lead.first();
    if (l.details.isEmpty()) {
        QVERIFY(l.alternate_phone.isEmpty());
        QVERIFY(!l.lead_buyer_created_at);
        QCOMPARE(l.latestDetail(QStringLiteral("assignto_name")), QString());
    } else {
        QCOMPARE(l.latestDetail(QStringLiteral("assignto_name")), QStringLiteral("Vikram"));
        QCOMPARE(l.detailValue(0, QStringLiteral("revisit_date")), QString());
        QCOMPARE(l.alternate_phone.first().mobilenumber.value_or(QString()), QStringLiteral("9822000000"));
        QCOMPARE(l.lead_buyer_created_at->date(), QDate(2024, 3, 5));
    }
}

void TstLeadRecords::leadWritesItsKeysInOrder()
{
    const auto parsed = getAllSalesLeadFromJson(leadListBody("{\"mst_sales_lead_id\":\"9001\",\"closing_manager_name\":\"Asha\"}"));
    QVERIFY(parsed);
    const QJsonObject o = QJsonDocument::fromJson(toJsonText(parsed->Response->sales_lead.first())).object();
    QCOMPARE(o.size(), 65);
    const QByteArray text = toJsonText(parsed->Response->sales_lead.first());
    QVERIFY(text.startsWith("{\"mst_sales_lead_id\":\"9001\",\"project_id_fk\":null"));
    QVERIFY(text.contains("\"details\":[]"));
    QVERIFY(text.contains("\"alternate_phone\":[]"));
    QVERIFY(text.endsWith("\"lead_closing_manager_id\":null,\"closing_manager_name\":\"Asha\"}"));
}

void TstLeadRecords::masking_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ten digits") << "9876543210" << "******3210";
    QTest::newRow("three characters") << "abc" << "abc";
    QTest::newRow("four characters") << "abcd" << "abcd";
    QTest::newRow("e-mail") << "priya@x.in" << "******x.in";
    QTest::newRow("empty") << "" << "";
}

void TstLeadRecords::masking()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(maskedContact(text), shown);
}

void TstLeadRecords::referenceLists()
{
    const auto parsed = salesLeadDefaultFilterFromJson(
        "{\"Response\":{\"error_code\":\"0\",\"flat_details\":[{\"flat_name\":\"A-101\",\"inventry_flat_type\":\"2 BHK\"},"
        "{\"flat_name\":\"A-102\",\"inventry_flat_type\":\"4 BHK\"}],\"requirement\":[\"2 BHK\",\"3 BHK\"],"
        "\"invenster\":[{\"id\":\"1\",\"name\":\"Lucrative\"}]}}");
    QVERIFY(parsed);
    const ResponseSalesLeadDefaultFilter &a = *parsed->Response;
    QCOMPARE(a.flat_details.at(0).flatType(), std::optional<InventryFlatType>(InventryFlatType::THE_2_BHK));
    QVERIFY(!a.flat_details.at(1).flatType());
    QCOMPARE(inventryFlatTypeText(a.flat_details.at(1).flatType()), std::optional<QString>());
    QVERIFY(a.source_list.isEmpty());
    QCOMPARE(a.requirement, (QList<QString>{"2 BHK", "3 BHK"}));
    QVERIFY(!salesLeadDefaultFilterFromJson("{\"Response\":{\"requirement\":[1]}}"));
}

void TstLeadRecords::sessionFollowsUserAndProject()
{
    LeadSession &s = LeadSession::instance();
    s.useProject(QStringLiteral("101"), QStringLiteral("201"));
    ResponseSalesLeadDefaultFilter a;
    a.requirement = {QStringLiteral("2 BHK")};
    s.lists.take(a);
    s.leadOffset = QStringLiteral("40");
    s.salesLeadList.append(SalesLead{});
    s.useProject(QStringLiteral("101"), QStringLiteral("201")); // the same project keeps its values
    QCOMPARE(s.lists.requirementFilter.size(), 1);
    s.useProject(QStringLiteral("102"), QString()); // another project starts empty
    QVERIFY(s.lists.requirementFilter.isEmpty());
    QVERIFY(s.salesLeadList.isEmpty());
    QCOMPARE(s.leadOffset, QStringLiteral("0"));
    s.salesLeadList.append(SalesLead{});
    s.leadAssignToId = QStringLiteral("77");
    Q_EMIT SessionSignals::instance().signedOut();
    QVERIFY(s.salesLeadList.isEmpty());
    QVERIFY(s.leadAssignToId.isEmpty());
    QVERIFY(s.projectId().isEmpty());
}

ORVANE_TEST_MAIN(TstLeadRecords)
#include "tst_leadrecords.moc"
