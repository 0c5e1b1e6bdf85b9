/*
 * Checks how JSON answers about building projects turn into records, and how those records turn
 * back into JSON. Most tests pass literal text through a reader and look at the result; the label
 * and count tests fill a record by hand and call its helpers. The last test runs stored fixture
 * files through the same readers, so the demo data and the records have to agree. The tests share
 * no state, and each builds its own input.
 */
#include "TestMain.h"
#include "modules/projects/ProjectRecords.h"
#include "modules/projects/ProjectStructure.h"
#include "core/Envelope.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <QTest>

using namespace orvane;
using namespace orvane::projects;

// Qt Test finds the private slots by reflection and runs them in declaration order. A slot named
// like a test plus _data fills that test's table, and the test then runs once per row; it is not
// run as a test itself.
class TestProjectRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void minimalAnswer();
    void answerWithoutResponse_data();
    void answerWithoutResponse();
    void readingRules_data();
    void readingRules();
    void fullItemReads();
    void designationKeepsItsCapital();
    void writerKeyOrder();
    void completeLabel_data();
    void completeLabel();
    void issueCount_data();
    void issueCount();
    void activeItemsKeepOrder();
    void demoFixturesRead_data();
    void demoFixturesRead();
};

void TestProjectRecords::minimalAnswer()
{
    auto r = projectManagementFromJson("{\"Response\":{\"error_code\":\"0\"}}");
    QVERIFY2(r.ok(), qPrintable(r.error()));
    QVERIFY(r->Response.has_value());
    // The reference points into r, so r has to stay alive while resp is used. The has_value check
    // above returns from the test on failure, which keeps this dereference from touching an empty
    // optional.
    const ProjectManagementResponse &resp = *r->Response;
    QCOMPARE(textOf(resp.error_code), QStringLiteral("0"));
    // Lists missing from the answer read as empty lists, while a missing single value stays an
    // unset optional.
    QVERIFY(resp.project_structure.isEmpty());
    QVERIFY(resp.Tema_Details.isEmpty());
    QVERIFY(resp.slab_issue_details.isEmpty());
    QVERIFY(!resp.project_over_view.has_value());
    QVERIFY(!resp.showsOverview());
}

void TestProjectRecords::answerWithoutResponse_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("absent") << QByteArray("{}");
    QTest::newRow("null") << QByteArray("{\"Response\":null}");
}

void TestProjectRecords::answerWithoutResponse()
{
    QFETCH(QByteArray, body);
    auto r = projectManagementFromJson(body);
    // Reading succeeds although there is no Response, so ok() alone does not allow a caller to
    // dereference it. An absent key and an explicit null end the same way.
    QVERIFY(r.ok());
    QVERIFY(!r->Response.has_value());
}

// Each body differs from a good answer in one place; `ok` says whether it still reads.
void TestProjectRecords::readingRules_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<bool>("ok");
    // A readable issue that leaves out slab_vedio; the rows below splice it into an item.
    const QByteArray issue = "{\"mst_slab_issuer_report_id\":\"7\",\"image\":[\"a.png\"]}";
    QTest::newRow("item without issue_details") << QByteArray("{\"title\":\"Masonry\"}") << true;
    QTest::newRow("issue_details null") << QByteArray("{\"title\":\"Masonry\",\"issue_details\":null}") << true;
    QTest::newRow("issue without slab_vedio") << QByteArray("{\"issue_details\":[" + issue + "]}") << true;
    // The two lists in an issue differ: slab_vedio may be missing, but image must be present and
    // must be an array of strings. issue_details on the item is lenient again and may be missing
    // or null.
    QTest::newRow("issue without image") << QByteArray("{\"issue_details\":[{\"reports\":\"x\"}]}") << false;
    QTest::newRow("issue with image null") << QByteArray("{\"issue_details\":[{\"image\":null}]}") << false;
    QTest::newRow("image element a number") << QByteArray("{\"issue_details\":[{\"image\":[3]}]}") << false;
    // Numbers are not converted to text: 1 is refused where "1" would be read.
    QTest::newRow("is_active a number") << QByteArray("{\"title\":\"Masonry\",\"is_active\":1}") << false;
    QTest::newRow("complete a number") << QByteArray("{\"complete\":45.6}") << false;
    QTest::newRow("title null") << QByteArray("{\"title\":null,\"is_active\":\"1\"}") << true;
    QTest::newRow("issue element not an object") << QByteArray("{\"issue_details\":[\"x\"]}") << false;
}

void TestProjectRecords::readingRules()
{
    QFETCH(QByteArray, item);
    QFETCH(bool, ok);
    // The item becomes the sole element of project_structure, so a bad value deep inside an issue
    // has to fail the whole answer and not just drop that item.
    const QByteArray body = "{\"Response\":{\"error_code\":\"0\",\"project_structure\":[" + item + "]}}";
    auto r = projectManagementFromJson(body);
    QCOMPARE(r.ok(), ok);
    // The value may be touched only in rows that read. The inner loop has work in just one of
    // them, the issue without slab_vedio, where the missing list must come out empty.
    if (ok) {
        QCOMPARE(r->Response->project_structure.size(), 1);
        for (const SlabIssueReport &i : r->Response->project_structure.first().issue_details)
            QVERIFY(i.slab_vedio.isEmpty());
    }
}

void TestProjectRecords::fullItemReads()
{
    const QByteArray body =
        "{\"Response\":{\"error_code\":\"0\",\"project_over_view\":\"1\",\"msg\":\"ok\","
        "\"project_structure\":[{\"title\":\"R.C.C Structure\",\"discription\":\"Slabs\",\"complete\":\"45.6\","
        "\"issuse\":\"2\",\"is_active\":\"1\",\"is_setup_done\":\"1\",\"group_flag\":null,"
        "\"issue_details\":[{\"mst_slab_issuer_report_id\":\"11\",\"issus_in_name\":\"Shuttering\","
        "\"reported_by\":\"Asha\",\"image\":[\"p1.png\",\"v1.mp4\"],\"image_path\":\"http://h/m\","
        "\"slab_vedio\":[\"v1.mp4\"],\"issue_resolve\":\"0\"}]}],"
        "\"slab_issue_details\":[{\"slab_number\":\"3\",\"image\":[]}],"
        "\"Tema_Details\":[{\"company_id\":\"5\",\"compay_name\":\"Acme\",\"member_details\":null}]}}";
    auto r = projectManagementFromJson(body);
    QVERIFY2(r.ok(), qPrintable(r.error()));
    const ProjectManagementResponse &resp = *r->Response;
    QVERIFY(resp.showsOverview());
    const ProjectStructure &item = resp.project_structure.first();
    QCOMPARE(item.titleText(), QStringLiteral("R.C.C Structure"));
    QVERIFY(item.isActive() && item.isSetupDone());
    QVERIFY(!item.group_flag.has_value());
    QCOMPARE(item.issue_details.size(), 1);
    const SlabIssueReport &issue = item.issue_details.first();
    // A file named in slab_vedio is not taken out of image: v1.mp4 stays in both, and the order is
    // kept.
    QCOMPARE(issue.image, (QList<QString>{QStringLiteral("p1.png"), QStringLiteral("v1.mp4")}));
    QCOMPARE(issue.fileAddress(issue.image.first()), QStringLiteral("http://h/m/p1.png"));
    QVERIFY(!issue.isResolved());
    QCOMPARE(textOf(resp.slab_issue_details.first().slab_number), QStringLiteral("3"));
    QCOMPARE(textOf(resp.Tema_Details.first().compay_name), QStringLiteral("Acme"));
    QVERIFY(resp.Tema_Details.first().member_details.isEmpty());
}

void TestProjectRecords::designationKeepsItsCapital()
{
    auto r = fromJsonText<MemberDetails>("{\"member_name\":\"A\",\"Designation\":\"Engineer\"}");
    QVERIFY(r.ok());
    QCOMPARE(textOf(r->Designation), QStringLiteral("Engineer"));
    // Keys match by exact case. The lower-case key is no error; it is passed over and the field
    // stays unset.
    auto lower = fromJsonText<MemberDetails>("{\"member_name\":\"A\",\"designation\":\"Engineer\"}");
    QVERIFY(lower.ok());
    QVERIFY(!lower->Designation.has_value());
}

void TestProjectRecords::writerKeyOrder()
{
    ProjectStructure item;
    item.title = QStringLiteral("Budget");
    item.is_active = QStringLiteral("1");
    // Compares exact bytes, so key order counts. Unset values are written as null and an empty
    // list as [], with no key left out; a new or moved field changes this text.
    QCOMPARE(toJsonText(item),
             QByteArray("{\"title\":\"Budget\",\"discription\":null,\"complete\":null,\"issuse\":null,"
                        "\"is_active\":\"1\",\"is_setup_done\":null,\"group_flag\":null,\"issue_details\":[]}"));
    SlabIssueReport issue;
    issue.image = {QStringLiteral("a.png")};
    const QByteArray text = toJsonText(issue);
    // Only the first and last keys are pinned here, so fields between them are not checked by
    // these two lines.
    QVERIFY(text.startsWith("{\"mst_slab_issuer_report_id\":null,\"issue_in\":null,\"reports\":null"));
    QVERIFY(text.endsWith("\"image\":[\"a.png\"],\"image_path\":null,\"empname\":null,\"slab_vedio\":[]}"));
    // What the writer gives reads back the same.
    auto back = fromJsonText<SlabIssueReport>(text);
    QVERIFY(back.ok());
    // Comparing the rewritten text covers every key the writer emits, including the nulls and the
    // empty slab_vedio, which the reader must accept.
    QCOMPARE(toJsonText(back.value()), text);
}

void TestProjectRecords::completeLabel_data()
{
    QTest::addColumn<QVariant>("complete"); // null QVariant: key absent
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("45.6") << QVariant(QStringLiteral("45.6")) << 45.6 << QStringLiteral("46");
    // Halves go up, not to the nearest even number: 12.5 gives 13, where rounding to even would
    // give 12.
    QTest::newRow("half rounds up") << QVariant(QStringLiteral("12.5")) << 12.5 << QStringLiteral("13");
    QTest::newRow("just under half") << QVariant(QStringLiteral("12.49")) << 12.49 << QStringLiteral("12");
    QTest::newRow("whole") << QVariant(QStringLiteral("100")) << 100.0 << QStringLiteral("100");
    QTest::newRow("absent") << QVariant() << 0.0 << QStringLiteral("0");
    // A QVariant holding a null QString is still valid, so this row sets the field to empty text,
    // unlike the absent row, which leaves it unset. Both count as 0.
    QTest::newRow("empty") << QVariant(QString()) << 0.0 << QStringLiteral("0");
    QTest::newRow("not a number") << QVariant(QStringLiteral("n/a")) << 0.0 << QStringLiteral("0");
    QTest::newRow("blanks around") << QVariant(QStringLiteral(" 7.5 ")) << 7.5 << QStringLiteral("8");
}

void TestProjectRecords::completeLabel()
{
    QFETCH(QVariant, complete);
    QFETCH(double, value);
    QFETCH(QString, label);
    ProjectStructure item;
    if (complete.isValid())
        item.complete = complete.toString();
    // QCOMPARE on doubles allows Qt's small relative tolerance, so values such as 45.6 need not
    // match bit for bit.
    QCOMPARE(item.completeValue(), value);
    QCOMPARE(item.completeLabel(), label);
}

void TestProjectRecords::issueCount_data()
{
    QTest::addColumn<QVariant>("issuse");
    QTest::addColumn<int>("count");
    QTest::newRow("2") << QVariant(QStringLiteral("2")) << 2;
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << 0;
    QTest::newRow("empty") << QVariant(QString()) << 0;
    QTest::newRow("absent") << QVariant() << 0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("many")) << 0;
    // The text must be a whole number as it stands: 2.5 gives 0, not 2. A negative count also
    // becomes 0.
    QTest::newRow("not whole") << QVariant(QStringLiteral("2.5")) << 0;
    QTest::newRow("negative") << QVariant(QStringLiteral("-3")) << 0;
}

void TestProjectRecords::issueCount()
{
    QFETCH(QVariant, issuse);
    QFETCH(int, count);
    ProjectStructure item;
    if (issuse.isValid())
        item.issuse = issuse.toString();
    QCOMPARE(item.issueCount(), count);
}

void TestProjectRecords::activeItemsKeepOrder()
{
    // Only the exact text "1" counts as active. B has "0", C lacks the key and E has "true", so A
    // and D remain, in the order of the answer.
    auto r = projectManagementFromJson(
        "{\"Response\":{\"error_code\":\"0\",\"project_structure\":["
        "{\"title\":\"A\",\"is_active\":\"1\"},{\"title\":\"B\",\"is_active\":\"0\"},"
        "{\"title\":\"C\"},{\"title\":\"D\",\"is_active\":\"1\"},{\"title\":\"E\",\"is_active\":\"true\"}]}}");
    QVERIFY(r.ok());
    QStringList titles;
    for (const ProjectStructure &i : r->Response->activeItems())
        titles << i.titleText();
    QCOMPARE(titles, (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
}

void TestProjectRecords::demoFixturesRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("project list") << "ws-get-new-projects-details.json";
    QTest::newRow("tower list") << "ws-get-tower-list-by-projecti-id.json";
    QTest::newRow("hub") << "ws-project-management-web.json";
    QTest::newRow("team") << "ws-project-teamlist.json";
}

// Every answer the demo backend gives for these operations reads with the client's records.
void TestProjectRecords::demoFixturesRead()
{
    QFETCH(QString, file);
    // The fixtures are found through the environment variable; if it is unset the path begins at
    // /tools.
    QFile f(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures/projects/") + file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject rules = QJsonDocument::fromJson(f.readAll()).object();
    QList<QJsonObject> bodies;
    for (const QJsonValue &c : rules.value(QStringLiteral("cases")).toArray())
        bodies << c.toObject().value(QStringLiteral("body")).toObject();
    // The default body is checked along with those of the cases. Missing keys turn into an empty
    // object, which is still added and has to pass the reader.
    bodies << rules.value(QStringLiteral("default")).toObject().value(QStringLiteral("body")).toObject();
    QVERIFY(!bodies.isEmpty());
    for (const QJsonObject &body : bodies) {
        const QByteArray text = QJsonDocument(body).toJson(QJsonDocument::Compact);
        QString error;
        // The start of the file name picks the reader, and the final else takes whatever is left
        // as a team list. A new row for another kind of answer therefore needs its own branch.
        if (file.startsWith(QLatin1String("ws-get-new")))
            error = parseEnvelope<GetProjectListResponse>(text).ok() ? QString() : parseEnvelope<GetProjectListResponse>(text).error();
        else if (file.startsWith(QLatin1String("ws-get-tower")))
            error = parseEnvelope<ProjectTowarListModalResponse>(text).ok() ? QString() : QStringLiteral("tower list unreadable");
        else if (file.startsWith(QLatin1String("ws-project-management")))
            error = projectManagementFromJson(text).ok() && projectManagementFromJson(text)->Response ? QString() : QStringLiteral("hub unreadable");
        else
            error = parseEnvelope<ResponseGetTeamList>(text).ok() ? QString() : QStringLiteral("team unreadable");
        QVERIFY2(error.isEmpty(), qPrintable(file + QStringLiteral(": ") + error));
    }
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
ORVANE_TEST_MAIN(TestProjectRecords)
#include "tst_projectrecords.moc"
