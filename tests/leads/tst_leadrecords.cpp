// The lead records as the server sends them, the masking of contacts and the
// shared lead state (emptied on sign-out and for another project).

#include "TestMain.h"
#include "core/SessionSignals.h"
#include "modules/leads/LeadDashboardRecords.h"
#include "modules/leads/LeadRules.h"
#include "modules/leads/LeadSession.h"
#include "modules/leads/SalesLeadRecords.h"

#include <QtTest>
#include <cmath>

using namespace orvane;
using namespace orvane::leads;

namespace {

// Wraps one lead in the full list answer, so a data row supplies only the lead itself. The text
// goes in unescaped, so it has to be a complete JSON object.
QByteArray leadListBody(const QByteArray &lead)
{
    // Counts and offsets travel as JSON strings, "40" and not 40. leadAnswer relies on the
    // mask_contact and generated_lead values given here.
    return QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"mask_contact\":\"2\",\"sales_lead\":[") + lead
        + "],\"offset\":\"20\",\"generated_lead\":\"40\",\"cancel_lead\":\"6\",\"converted_lead\":\"10\"}}";
}

} // namespace

// Qt Test calls each slot once per row of the slot with the same name plus _data, and QFETCH reads
// the columns by name. The slots work on text built in place, without a backend or a window. Only
// sessionFollowsUserAndProject touches state that outlives it, the LeadSession singleton.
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
    void followUpLabels_data();
    void followUpLabels();
    void notifyColour_data();
    void notifyColour();
    void startRules_data();
    void startRules();
    void shares_data();
    void shares();
    void dashboardAnswer_data();
    void dashboardAnswer();
    void pdfAnswer();
};

void TstLeadRecords::leadAnswer_data()
{
    QTest::addColumn<QByteArray>("lead");
    QTest::addColumn<bool>("parses");
    // Lists and the creation time may be missing altogether; the lead still parses.
    QTest::newRow("a lead without lists") << QByteArray("{\"mst_sales_lead_id\":\"9001\"}") << true;
    QTest::newRow("follow-ups of texts and nulls")
        << QByteArray("{\"details\":[{\"assignto_name\":\"Asha\",\"revisit_date\":null},{\"assignto_name\":\"Vikram\"}],"
                      "\"alternate_phone\":[{\"mobilenumber\":\"9822000000\"}],\"lead_buyer_created_at\":\"2024-03-05 10:15:00\"}")
        << true;
    // A bare number is not converted to text: one field of the wrong JSON type makes the whole
    // answer fail.
    QTest::newRow("a number where text goes") << QByteArray("{\"lead_buyer_phone\":9876543210}") << false;
    // Follow-up values may be text or null, as the row above shows, but not a number.
    QTest::newRow("a follow-up value that is a number") << QByteArray("{\"details\":[{\"total\":3}]}") << false;
    QTest::newRow("a follow-up that is text") << QByteArray("{\"details\":[\"x\"]}") << false;
    // An unreadable time is an error, while a missing one, as in the first row, is simply absent.
    QTest::newRow("a creation time that cannot be read") << QByteArray("{\"lead_buyer_created_at\":\"someday\"}") << false;
}

void TstLeadRecords::leadAnswer()
{
    QFETCH(QByteArray, lead);
    QFETCH(bool, parses);
    const auto parsed = getAllSalesLeadFromJson(leadListBody(lead));
    QCOMPARE(bool(parsed), parses);
    // Ends the failing rows here, because everything below dereferences the parsed value.
    if (!parses)
        return;
    const ResponseGetAllSalesLead &r = *parsed->Response;
    // The envelope sends mask_contact "2", which has to read as contacts being masked.
    QVERIFY(r.masksContacts());
    QCOMPARE(r.generated_lead.value_or(QString()), QStringLiteral("40"));
    const SalesLead &l = r.sales_lead.first();
    // Tells the two parsing rows apart by their follow-ups. A new parsing row has to match the
    // values of one of these branches.
    if (l.details.isEmpty()) {
        QVERIFY(l.alternate_phone.isEmpty());
        QVERIFY(!l.lead_buyer_created_at);
        // Without follow-ups the latest value is empty text, not a read past the end of the list.
        QCOMPARE(l.latestDetail(QStringLiteral("assignto_name")), QString());
    } else {
        // Follow-ups are held oldest first, so of Asha and Vikram the last entry wins.
        QCOMPARE(l.latestDetail(QStringLiteral("assignto_name")), QStringLiteral("Vikram"));
        // A JSON null reads as empty text, the same as a key that is not there.
        QCOMPARE(l.detailValue(0, QStringLiteral("revisit_date")), QString());
        QCOMPARE(l.alternate_phone.first().mobilenumber.value_or(QString()), QStringLiteral("9822000000"));
        QCOMPARE(l.lead_buyer_created_at->date(), QDate(2024, 3, 5));
    }
}

// Looks at the written lead in two ways: QJsonObject sorts its keys, so the parsed object can give
// only their number, and the order has to be checked on the raw text.
void TstLeadRecords::leadWritesItsKeysInOrder()
{
    const auto parsed = getAllSalesLeadFromJson(leadListBody("{\"mst_sales_lead_id\":\"9001\",\"closing_manager_name\":\"Asha\"}"));
    QVERIFY(parsed);
    const QJsonObject o = QJsonDocument::fromJson(toJsonText(parsed->Response->sales_lead.first())).object();
    // Two keys were given and 65 come out: the writer also emits the fields that have no value. A
    // field added to or taken from SalesLead changes this number.
    QCOMPARE(o.size(), 65);
    const QByteArray text = toJsonText(parsed->Response->sales_lead.first());
    // A text without a value is written as null, not left out.
    QVERIFY(text.startsWith("{\"mst_sales_lead_id\":\"9001\",\"project_id_fk\":null"));
    // An empty list is written as [], not as null.
    QVERIFY(text.contains("\"details\":[]"));
    QVERIFY(text.contains("\"alternate_phone\":[]"));
    QVERIFY(text.endsWith("\"lead_closing_manager_id\":null,\"closing_manager_name\":\"Asha\"}"));
}

void TstLeadRecords::masking_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The last four characters stay and each one before them becomes a star: ten characters give
    // six stars and 3210.
    QTest::newRow("ten digits") << "9876543210" << "******3210";
    QTest::newRow("three characters") << "abc" << "abc";
    // Exactly four characters leave nothing to hide; a shorter text also comes back unchanged.
    QTest::newRow("four characters") << "abcd" << "abcd";
    // The rule counts characters and knows nothing of e-mail addresses: ten characters again give
    // six stars, which cover the @ too.
    QTest::newRow("e-mail") << "priya@x.in" << "******x.in";
    QTest::newRow("empty") << "" << "";
}

void TstLeadRecords::masking()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(maskedContact(text), shown);
}

// Checks that an unknown flat type is tolerated, while a list entry of the wrong JSON type fails
// the whole answer.
void TstLeadRecords::referenceLists()
{
    const auto parsed = salesLeadDefaultFilterFromJson(
        "{\"Response\":{\"error_code\":\"0\",\"flat_details\":[{\"flat_name\":\"A-101\",\"inventry_flat_type\":\"2 BHK\"},"
        "{\"flat_name\":\"A-102\",\"inventry_flat_type\":\"4 BHK\"}],\"requirement\":[\"2 BHK\",\"3 BHK\"],"
        "\"invenster\":[{\"id\":\"1\",\"name\":\"Lucrative\"}]}}");
    QVERIFY(parsed);
    const ResponseSalesLeadDefaultFilter &a = *parsed->Response;
    QCOMPARE(a.flat_details.at(0).flatType(), std::optional<InventryFlatType>(InventryFlatType::THE_2_BHK));
    // "4 BHK" has no enumerator. The record still parses and only flatType() comes back empty.
    QVERIFY(!a.flat_details.at(1).flatType());
    // An absent type stays absent when turned back into text; it does not become an empty string.
    QCOMPARE(inventryFlatTypeText(a.flat_details.at(1).flatType()), std::optional<QString>());
    QVERIFY(a.source_list.isEmpty());
    QCOMPARE(a.requirement, (QList<QString>{"2 BHK", "3 BHK"}));
    QVERIFY(!salesLeadDefaultFilterFromJson("{\"Response\":{\"requirement\":[1]}}"));
}

// Walks the one shared LeadSession through its resets: same project, other project, sign-out. Each
// step relies on what the step before left behind, so their order matters.
void TstLeadRecords::sessionFollowsUserAndProject()
{
    LeadSession &s = LeadSession::instance();
    // Sets the project first, so that the second call with the same pair is no change, whatever
    // the session held before.
    s.useProject(QStringLiteral("101"), QStringLiteral("201"));
    ResponseSalesLeadDefaultFilter a;
    a.requirement = {QStringLiteral("2 BHK")};
    // take() copies the answer's requirement list into requirementFilter, which the checks below
    // read.
    s.lists.take(a);
    s.leadOffset = QStringLiteral("40");
    s.salesLeadList.append(SalesLead{});
    s.useProject(QStringLiteral("101"), QStringLiteral("201")); // the same project keeps its values
    QCOMPARE(s.lists.requirementFilter.size(), 1);
    s.useProject(QStringLiteral("102"), QString()); // another project starts empty
    QVERIFY(s.lists.requirementFilter.isEmpty());
    QVERIFY(s.salesLeadList.isEmpty());
    // The offset goes back to "0", the value for a first page, and not to empty text.
    QCOMPARE(s.leadOffset, QStringLiteral("0"));
    // Fills the session again. The project change has already emptied it, so without this the
    // checks after sign-out would pass even if sign-out cleared nothing.
    s.salesLeadList.append(SalesLead{});
    s.leadAssignToId = QStringLiteral("77");
    // The checks follow without any waiting, so the session has to be emptied by the time the emit
    // returns.
    Q_EMIT SessionSignals::instance().signedOut();
    QVERIFY(s.salesLeadList.isEmpty());
    QVERIFY(s.leadAssignToId.isEmpty());
    // The project itself is forgotten too, not only the values held for it.
    QVERIFY(s.projectId().isEmpty());
}



void TstLeadRecords::followUpLabels_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    // Covers the exceptions to the last-digit rule: 11, 12 and 13 take "th", 21 goes back to "st",
    // and 112 shows that the last two digits decide, not the whole number.
    const QList<std::pair<int, const char *>> rows{{1, "1st"},  {2, "2nd"},  {3, "3rd"},  {4, "4th"},   {5, "5th"},
                                                   {6, "6th"},  {7, "7th"},  {8, "8th"},  {9, "9th"},   {10, "10th"},
                                                   {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {112, "112th"}};
    // The ordinal serves both as the row's name and as the start of the expected label, so 21
    // expects "21st Update".
    for (const auto &[n, ordinal] : rows)
        QTest::newRow(ordinal) << n << QString::fromLatin1(ordinal) + QStringLiteral(" Update");
}

void TstLeadRecords::followUpLabels()
{
    QFETCH(int, position);
    QFETCH(QString, label);
    QCOMPARE(followUpLabel(position), label);
}

void TstLeadRecords::notifyColour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    // Rows are built around the current day, so the expected colours do not go stale.
    const QDate today = QDate::currentDate();
    const QString f = QStringLiteral("dd-MM-yyyy");
    QTest::newRow("yesterday") << today.addDays(-1).toString(f) << true;
    QTest::newRow("today (its midnight has passed)") << today.toString(f) << true;
    QTest::newRow("tomorrow") << today.addDays(1).toString(f) << false;
    QTest::newRow("empty") << QString() << false;
    // Text in another format, like an empty text or an impossible day, counts as not begun and
    // does not raise an error.
    QTest::newRow("not a day-month-year text") << QStringLiteral("2024/03/05") << false;
    QTest::newRow("no such day") << QStringLiteral("31-02-2024") << false;
}

void TstLeadRecords::notifyColour()
{
    QFETCH(QString, text);
    QFETCH(bool, red);
    // The moment to compare with is passed in as one second past today's midnight. Today's date
    // began a second earlier and is red; tomorrow's midnight is still ahead and is not.
    QCOMPARE(notifyDateHasBegun(text, QDateTime(QDate::currentDate(), QTime(0, 0, 1))), red);
}

// Interest and status are QVariant columns because an invalid QVariant can stand for a value that
// is absent, which a QString column could not tell from empty text.
void TstLeadRecords::startRules_data()
{
    QTest::addColumn<QVariant>("interest");
    QTest::addColumn<QString>("interestId");
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QString>("statusName");
    QTest::newRow("Lucrative, opened") << QVariant(QStringLiteral("Lucrative")) << "0" << QVariant(QStringLiteral("0")) << "Opened";
    QTest::newRow("Enquiry, approved") << QVariant(QStringLiteral("Enquiry")) << "1" << QVariant(QStringLiteral("1")) << "Approved";
    QTest::newRow("Potential, cancelled") << QVariant(QStringLiteral("Potential")) << "2" << QVariant(QStringLiteral("2")) << "Cancelled";
    // The interest is matched by exact case: "enquiry" gets no id where "Enquiry" gets "1". Status
    // 3 lies outside the named 0 to 2 and has no name.
    QTest::newRow("other case, a status of 3") << QVariant(QStringLiteral("enquiry")) << "" << QVariant(QStringLiteral("3")) << "";
    QTest::newRow("none at all") << QVariant() << "" << QVariant() << "";
    QTest::newRow("a status that is no number") << QVariant(QStringLiteral("Hot")) << "" << QVariant(QStringLiteral("x")) << "";
}

void TstLeadRecords::startRules()
{
    QFETCH(QVariant, interest);
    QFETCH(QString, interestId);
    QFETCH(QVariant, status);
    QFETCH(QString, statusName);
    // Turns an invalid variant into nullopt, so the "none at all" row passes an absent value and
    // not an empty string.
    const auto opt = [](const QVariant &v) { return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt; };
    QCOMPARE(leadInterestId(opt(interest)), interestId);
    QCOMPARE(leadStatusName(opt(status)), statusName);
}

void TstLeadRecords::shares_data()
{
    QTest::addColumn<QByteArray>("totals");
    QTest::addColumn<double>("successful");
    QTest::addColumn<double>("cancelled");
    // Shares are percentages of the total: 10 of 40 is 25 and 6 of 40 is 15.
    QTest::newRow("40 / 10 / 6") << QByteArray("{\"total_lead\":\"40\",\"success_lead\":\"10\",\"fail_lead\":\"6\"}") << 25.0 << 15.0;
    // The shares are not rounded: 1 of 3 has to come out as 33.33... and not as 33. QCOMPARE on
    // doubles allows for tiny floating-point differences.
    QTest::newRow("full precision") << QByteArray("{\"total_lead\":\"3\",\"success_lead\":\"1\",\"fail_lead\":\"2\"}")
                                    << 100.0 / 3.0 << 200.0 / 3.0;
    // A total of 0 gives shares of 0 instead of a division by zero.
    QTest::newRow("a total of 0") << QByteArray("{\"total_lead\":\"0\",\"success_lead\":\"0\",\"fail_lead\":\"0\"}") << 0.0 << 0.0;
    QTest::newRow("no total") << QByteArray("{\"success_lead\":\"4\"}") << 0.0 << 0.0;
    QTest::newRow("no totals at all") << QByteArray() << 0.0 << 0.0;
    // Only the unreadable count falls to 0; the other share is still 6 of 40, or 15.
    QTest::newRow("a count that is no number") << QByteArray("{\"total_lead\":\"40\",\"success_lead\":\"ten\",\"fail_lead\":\"6\"}") << 0.0 << 15.0;
}

void TstLeadRecords::shares()
{
    QFETCH(QByteArray, totals);
    QFETCH(double, successful);
    QFETCH(double, cancelled);
    // Stays empty for the "no totals at all" row, a different case from a module that is there but
    // lacks its total.
    std::optional<LeadModule> module;
    if (!totals.isEmpty())
        module = *fromJsonText<LeadModule>(totals);
    const QList<ui::ChartData> points = leadSharePoints(module);
    QCOMPARE(points.size(), 3);
    QCOMPARE(points.at(0).label, QStringLiteral("Total"));
    // The first point is 100 in every row, even when the total is 0 or missing.
    QCOMPARE(points.at(0).value, 100.0);
    QCOMPARE(points.at(1).label, QStringLiteral("Successful"));
    QCOMPARE(points.at(1).value, successful);
    // Spelled with one l here, while leadStatusName gives "Cancelled"; both are compared letter
    // for letter.
    QCOMPARE(points.at(2).label, QStringLiteral("Canceled"));
    QCOMPARE(points.at(2).value, cancelled);
    for (const ui::ChartData &p : points)
        QVERIFY(std::isfinite(p.value));
}

void TstLeadRecords::dashboardAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("hasResponse");
    QTest::addColumn<int>("sources");
    QTest::newRow("lower-case root") << QByteArray("{\"response\":{\"error_code\":\"0\",\"lead_source\":{\"getLeadSource\":[{\"name\":\"Web\",\"percent\":\"30\"}]}}}") << true << 1;
    // The dashboard's root key is "response", unlike the "Response" of the other answers here. The
    // wrong case is no parse error: the record comes back without a response.
    QTest::newRow("capital root counts as none") << QByteArray("{\"Response\":{\"error_code\":\"0\"}}") << false << 0;
    QTest::newRow("lists null or missing") << QByteArray("{\"response\":{\"error_code\":\"0\",\"budget\":null,\"lead_source\":{}}}") << true << 0;
}

void TstLeadRecords::dashboardAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, hasResponse);
    QFETCH(int, sources);
    auto parsed = resSalesLeadDashbordFromJson(body);
    QVERIFY(parsed);
    QCOMPARE(bool(parsed->response), hasResponse);
    if (hasResponse) {
        // lead_source is itself optional. The last row sends it as an empty object, which counts 0
        // sources just as a missing one does.
        QCOMPARE(parsed->response->lead_source ? int(parsed->response->lead_source->getLeadSource.size()) : 0, sources);
        // The null budget of the last row has to read as an empty list; the one-source row is let
        // through by the second condition.
        QVERIFY(parsed->response->budget.isEmpty() || sources == 1);
    }
    QVERIFY(!resSalesLeadDashbordFromJson("{\"response\":{\"error_code\":0}}"));
    // A wrong type deep inside a list fails the whole answer, just as one at the top level does.
    QVERIFY(!resSalesLeadDashbordFromJson("{\"response\":{\"error_code\":\"0\",\"reason\":[{\"percent\":12}]}}"));
}

void TstLeadRecords::pdfAnswer()
{
    auto good = slaseLeadPdfFromJson("{\"Response\":{\"error_code\":\"0\",\"filename\":{\"filePath\":\"http://h/f\",\"fileName\":\"a.pdf\"}}}");
    // Each level is optional, so they are tested from the outside in before the next line
    // dereferences them.
    QVERIFY(good && good->Response && good->Response->filename);
    QCOMPARE(*good->Response->filename->fileName, QStringLiteral("a.pdf"));
    auto without = slaseLeadPdfFromJson("{\"Response\":{\"error_code\":\"0\"}}");
    // A missing filename is accepted and stays absent, whereas a filename of the wrong type,
    // below, fails the parse.
    QVERIFY(without && !without->Response->filename);
    QVERIFY(!slaseLeadPdfFromJson("{\"Response\":{\"error_code\":\"0\",\"filename\":\"a.pdf\"}}"));
}

// The .moc include after this has to stay: a Q_OBJECT class defined in a .cpp file gets its
// meta-object code that way.
ORVANE_TEST_MAIN(TstLeadRecords)
#include "tst_leadrecords.moc"
