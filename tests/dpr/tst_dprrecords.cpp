// The report records as the server sends and takes them, the form's rules on
// them (contractor and activity ticks, restoring a stored report, copying
// yesterday's work into today's plan) and the fields of the save, preview and
// generation in their order.

#include "TestMain.h"
#include "modules/dpr/DprPayload.h"
#include "modules/dpr/DprRecords.h"
#include "modules/dpr/DprReport.h"
#include "modules/dpr/DprVariant.h"

#include <QtTest>

using namespace orvane;
using namespace orvane::dpr;

namespace {

// Wraps one report row in a complete list answer. The row must be the text of a JSON object, and
// the fixed offset "20" is read back by the test.
QByteArray listAnswer(const QByteArray &row)
{
    return QByteArray(R"({"Response":{"error_code":"0","msg":"ok","active_contractor":"2","skilled_labour":"12",)"
                      R"("unskilled_labour":"8","projct_dpr_list":[)")
        + row + R"(],"offset":"20"}})";
}

// The members follow directly after "msg", so a non-empty text must begin with its own comma.
QByteArray contractorAnswer(const QByteArray &members)
{
    return QByteArray(R"({"Response":{"error_code":"0","msg":"ok")") + members + "}}";
}

// Leaves isSelected at its default, which is false, so a skill starts out unticked.
Skill skill(const QString &name, const QString &id)
{
    Skill s;
    s.mst_work_name = name;
    s.mst_work_id = id;
    return s;
}

// Sets neither the tick nor the head count. Tests that need them fill them in afterwards.
ContrctorList contractor(const QString &id, const QString &name, QList<Skill> skills)
{
    ContrctorList c;
    c.company_id = id;
    c.company_name = name;
    c.skill = std::move(skills);
    return c;
}

// Alpha (Shuttering, Bar Bending), Beta (Shuttering, Concreting), Gamma (Deshuttering).
DprReport threeContractors()
{
    // Shuttering is there under 31 and 41, which the tests on shared names rely on. The activity
    // list is not set and so stays absent, a state that differs from empty.
    DprReport r;
    r.contrctorList = {contractor("701", "Alpha Builders", {skill("Shuttering", "31"), skill("Bar Bending", "32")}),
                       contractor("702", "Beta Works", {skill("Shuttering", "41"), skill("Concreting", "42")}),
                       contractor("703", "Gamma Formwork", {skill("Deshuttering", "51")})};
    // One empty staff row and one untouched plan row, the starting point that the tests on
    // restoring and copying build on.
    r.dprStaffList = {DprStaffList{}};
    r.todayPlanActivityList = {DprReport::newPlanRow("1")};
    return r;
}

// Only name and value are given. The id, flag and description stay empty and are still written
// when the labour is sent.
CustomType labour(const QString &name, const QString &value)
{
    CustomType c;
    c.name = name;
    c.value = value;
    return c;
}

// The flag "1" marks a row as ticked for copying and "0" as not ticked. planText is left alone,
// since it is not part of what is sent.
DprYesterdayActivity planned(const QString &id, const QString &date, const QString &text, const QString &flag)
{
    DprYesterdayActivity a;
    a.id = id;
    a.targetdate = date;
    a.description = text;
    a.dpr_flag = flag;
    return a;
}

} // namespace

// Each test builds its own records, so the order of the tests does not matter. Slots ending in
// _data supply the rows for the slot of the same name without that ending.
class TstDprRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listAnswer_data();
    void listAnswer();
    void contractorAnswerReadsAbsentAsEmpty();
    void contractorAnswerRefusesNumbers_data();
    void contractorAnswerRefusesNumbers();
    void storedReportKeepsRawValues();
    void contractorWritesItsKeysInOrder();
    void typedPlanRowSendsFourKeys();
    void labourCountTable_data();
    void labourCountTable();
    void totalManPowerSums();
    void contractorTicksBuildActivities();
    void contractorSummaryText();
    void restoreMatchesContractorsAndActivities();
    void restoreWithoutStaffKeepsOneEmptyRow();
    void yesterdayIntoTodaysPlan();
    void untouchedFormSendsEmptyListAndNull();
    void saveFieldsInOrder();
    void previewAndGenerationOrders();
    void filePartNames_data();
    void filePartNames();
};

void TstDprRecords::listAnswer_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("parses");

    // Its id 5001 is what the test goes by to tell this row from the other one that parses, so the
    // two must change together.
    const QByteArray good = R"({"mst_project_dpr_id":"5001","drp_sr_no":"1","drp_status":"1","drp_file_name":"a.pdf",)"
                            R"("drp_created_at":"2024-03-05 10:15:00","drp_issue_date":null,"user_name":"Asha Patil",)"
                            R"("upload_image":["x.jpg","y.pdf"]})";
    QTest::newRow("a generated report") << good << true;
    QTest::newRow("no list of documents") << QByteArray(R"({"mst_project_dpr_id":"5002"})") << true;
    // Numbers are not converted to text. One wrong type in one row makes the whole answer fail.
    QTest::newRow("a number where text goes") << QByteArray(R"({"drp_sr_no":3})") << false;
    QTest::newRow("a stored section as an array") << QByteArray(R"({"consultant_json":[]})") << false;
    // A date that is present but unreadable is an error, whereas the null drp_issue_date in the
    // good row simply counts as no date.
    QTest::newRow("a date that cannot be read") << QByteArray(R"({"drp_created_at":"yesterday"})") << false;
    QTest::newRow("a document name that is a number") << QByteArray(R"({"upload_image":["a.jpg",4]})") << false;
}

void TstDprRecords::listAnswer()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, parses);
    // The leading :: is needed, because inside this member function the plain name would find the
    // test slot listAnswer() and not the helper.
    const auto parsed = getProjectDprListFromJson(::listAnswer(row));
    QCOMPARE(bool(parsed), parses);
    // A refused answer has no records to look at, so the dereference below must not be reached.
    if (!parses)
        return;
    const GetProjectDprListResponse &r = *parsed->Response;
    QCOMPARE(r.offset.value_or(QString()), QStringLiteral("20"));
    QCOMPARE(r.skilled_labour.value_or(QString()), QStringLiteral("12"));
    QCOMPARE(r.projct_dpr_list.size(), 1);
    const ProjctDprList &d = r.projct_dpr_list.first();
    if (d.mst_project_dpr_id == QStringLiteral("5001")) {
        QVERIFY(d.isGenerated());
        QCOMPARE(d.upload_image, (QList<QString>{"x.jpg", "y.pdf"}));
        QVERIFY(!d.drp_issue_date);
        QCOMPARE(d.drp_created_at->date(), QDate(2024, 3, 5));
        QCOMPARE(d.drp_created_at->time(), QTime(10, 15));
    } else {
        // The row with nothing but an id: missing documents become an empty list, and without a
        // status the report does not count as generated.
        QVERIFY(d.upload_image.isEmpty());
        QVERIFY(!d.isGenerated());
    }
}

void TstDprRecords::contractorAnswerReadsAbsentAsEmpty()
{
    // Covers both ways a value can be lacking. "skill" and "work_progress" are null, while
    // "count", "value" and the stock list have no key at all. All of them must read as empty, so
    // that the form can use them without further checks.
    const auto parsed = getProjectDprContractorFromJson(contractorAnswer(
        R"(,"contrctor_list":[{"company_id":"701","company_name":"Alpha","skill":null}],)"
        R"("custom_type":[{"name":"Mason","id":"11"}],"work_progress":null)"));
    QVERIFY2(bool(parsed), qPrintable(parsed ? QString() : parsed.error()));
    const ResponseGetProjectDprContractor &a = *parsed->Response;
    QCOMPARE(a.contrctor_list.size(), 1);
    QCOMPARE(a.contrctor_list.first().count, QString());
    QVERIFY(a.contrctor_list.first().skill.isEmpty());
    QVERIFY(!a.contrctor_list.first().isSelected);
    QCOMPARE(a.custom_type.first().value, QString());
    QCOMPARE(a.custom_type.first().flag, QString());
    QVERIFY(a.work_progress.isEmpty());
    QVERIFY(a.dpr_yesterday_activity.isEmpty());
    QVERIFY(a.dpr_stock_list.isEmpty());
}

void TstDprRecords::contractorAnswerRefusesNumbers_data()
{
    QTest::addColumn<QByteArray>("members");
    // Each row breaks one rule: a number in a contractor, a number in a labour type, and text in
    // place of a whole list. Each text starts with the comma that contractorAnswer() needs.
    QTest::newRow("a count as a number") << QByteArray(R"(,"contrctor_list":[{"company_id":"1","count":4}])");
    QTest::newRow("an id as a number") << QByteArray(R"(,"custom_type":[{"name":"Mason","id":11}])");
    QTest::newRow("a list as text") << QByteArray(R"(,"work_progress":"none")");
}

void TstDprRecords::contractorAnswerRefusesNumbers()
{
    QFETCH(QByteArray, members);
    QVERIFY(!getProjectDprContractorFromJson(contractorAnswer(members)));
}

void TstDprRecords::storedReportKeepsRawValues()
{
    // Two members hold values of unexpected types on purpose: a list mixing an object with a text,
    // and a file name that is the number 17. These are kept as raw JSON, unlike the strictly typed
    // ones.
    const QByteArray body = R"({"Response":{"error_code":"0","msg":"ok","project_dpr_details":{)"
                            R"("mst_project_dpr_id":"5022","dpr_order_delivered":[{"name":"M25","qty":3},"x"],)"
                            R"("drp_issue_date":"2024-03-05 10:15:00","drp_file_name":17,)"
                            R"("upload_image":["a.jpg"],"dpr_visitors":"Consultant"}}})";
    const auto parsed = getEditDprResponseFromJson(body);
    QVERIFY2(bool(parsed), qPrintable(parsed ? QString() : parsed.error()));
    const ProjectDprDetails &d = *parsed->Response->project_dpr_details;
    QCOMPARE(d.dpr_order_delivered.size(), 2);
    QCOMPARE(d.drp_file_name, QJsonValue(17));
    QCOMPARE(d.drp_issue_date->date(), QDate(2024, 3, 5));
    // The raw values must come out as they went in: 3 and 17 stay numbers and "x" stays a text.
    const QByteArray written = toJsonText(d);
    QVERIFY2(written.contains(R"("dpr_order_delivered":[{"name":"M25","qty":3},"x"])"), written.constData());
    QVERIFY(written.contains(R"("drp_file_name":17)"));

    // Being lenient with raw members does not extend to the documents, where a number still fails
    // the answer. The line after it refuses an array at the top level.
    QVERIFY(!getEditDprResponseFromJson(R"({"Response":{"error_code":"0","project_dpr_details":{"upload_image":[1]}}})"));
    QVERIFY(!getEditDprResponseFromJson("[]"));
}

void TstDprRecords::contractorWritesItsKeysInOrder()
{
    ContrctorList c = contractor("701", "Alpha Builders", {skill("Shuttering", "31")});
    c.isSelected = true;
    c.count = QStringLiteral("4");
    // The text is compared as a whole because the order of the keys counts. It is not
    // alphabetical, while QJsonObject sorts its keys, so writing through one would break this.
    QCOMPARE(toJsonText(c), QByteArray(R"({"company_id":"701","company_name":"Alpha Builders","skill":[)"
                                       R"({"mst_work_name":"Shuttering","mst_work_id":"31","isSelected":false}],)"
                                       R"("isSelected":true,"count":"4"})"));
}

void TstDprRecords::typedPlanRowSendsFourKeys()
{
    // planText is filled here to prove that it stays out of the output: only the four keys of the
    // record are written.
    DprYesterdayActivity a = planned("2", "2024-03-06", "Deshuttering", "1");
    a.planText = QStringLiteral("Deshuttering");
    QCOMPARE(toJsonText(a), QByteArray(R"({"id":"2","targetdate":"2024-03-06","description":"Deshuttering","dpr_flag":"1"})"));
    // An untouched staff row already carries the id "1", and its empty members are written as
    // empty texts, not as null.
    QCOMPARE(toJsonText(DprStaffList{}), QByteArray(R"({"id":"1","in_time":"","out_time":"","staff_name":""})"));
}

void TstDprRecords::labourCountTable_data()
{
    // The rule the rows describe: blanks around the value are ignored, a sign and a 0x prefix are
    // accepted, and whatever is not a whole number counts as 0. So 0x1A is 16 + 10 = 26, and 2.5
    // gives 0 rather than 2.
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("count");
    QTest::newRow("digits") << "12" << qint64(12);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("letters") << "abc" << qint64(0);
    QTest::newRow("blanks around") << " 7 " << qint64(7);
    QTest::newRow("a sign") << "-3" << qint64(-3);
    QTest::newRow("plus sign") << "+4" << qint64(4);
    QTest::newRow("hexadecimal") << "0x1A" << qint64(26);
    QTest::newRow("a point") << "2.5" << qint64(0);
    QTest::newRow("two signs") << "--2" << qint64(0);
    QTest::newRow("a blank inside") << "1 2" << qint64(0);
    // Beyond the largest 64-bit value, about 9.2 * 10^18. The result is 0, not the nearest number
    // that fits.
    QTest::newRow("too large") << "99999999999999999999" << qint64(0);
}

void TstDprRecords::labourCountTable()
{
    QFETCH(QString, value);
    QFETCH(qint64, count);
    QCOMPARE(labourCount(value), count);
}

void TstDprRecords::totalManPowerSums()
{
    // 3 + 0 + 0 + 2 = 5: empty and unreadable values add nothing and do not spoil the total. The
    // result is text because it is sent as a form field.
    QCOMPARE(totalManPower({labour("Mason", "3"), labour("Helper", ""), labour("Bar Bender", "abc"), labour("X", "2")}),
             QStringLiteral("5"));
    QCOMPARE(totalManPower({}), QStringLiteral("0"));
}

void TstDprRecords::contractorTicksBuildActivities()
{
    DprReport r = threeContractors();
    // The activity list is absent until a contractor is ticked for the first time.
    QVERIFY(!r.activityList);
    r.toggleContractor(0);
    r.toggleContractor(1);
    // Alpha and Beta bring two skills each, but the shared name counts once: 2 + 2 - 1 = 3. The
    // contractor ticked first supplies the record.
    QCOMPARE(r.activityCount(), 3); // Shuttering once: Alpha's
    QStringList names;
    for (int i = 0; i < r.activityCount(); ++i)
        names << r.activity(i).mst_work_name.value_or(QString());
    QCOMPARE(names, (QStringList{"Shuttering", "Bar Bending", "Concreting"}));
    // activity() gives access to the contractor's own skill record, not to a copy, so the tick
    // shows up in the contractor list as well.
    r.activity(0).isSelected = true;
    // Choosing the shared name marks the first contractor's record only.
    QVERIFY(r.contrctorList.at(0).skill.at(0).isSelected);
    QVERIFY(!r.contrctorList.at(1).skill.at(0).isSelected);
    QCOMPARE(r.activitySummary(), QStringLiteral("Shuttering"));
    r.activity(2).isSelected = true;
    QCOMPARE(r.activitySummary(), QStringLiteral("Shuttering, Concreting"));

    // A typed activity goes when the contractors change.
    r.addTypedActivity(QStringLiteral("Cleaning"));
    // The typed activity is added behind the three offered ones, at index 3, and is selected from
    // the start.
    QCOMPARE(r.activityCount(), 4);
    QVERIFY(r.activity(3).isSelected);
    // The search ignores case and accepts part of a name. It returns positions in the activity
    // list, here 2 for Concreting.
    QCOMPARE(r.matchingActivities(QStringLiteral("CONCR")), (QList<int>{2}));
    r.toggleContractor(0); // Alpha unticked: Beta's Shuttering now offered
    // The list is rebuilt from Beta alone, so its own Shuttering and Concreting remain and the
    // typed activity is lost.
    QCOMPARE(r.activityCount(), 2);
    QCOMPARE(r.activity(0).mst_work_id.value_or(QString()), QStringLiteral("41"));
    QCOMPARE(r.contrctorList.at(0).count, QString());
    r.toggleContractor(1);
    // Present but empty is not the same as absent: the two are sent as [] and null.
    QVERIFY(r.activityList);
    QCOMPARE(r.activityCount(), 0); // emptied, no longer absent
}

void TstDprRecords::contractorSummaryText()
{
    DprReport r = threeContractors();
    r.toggleContractor(0);
    r.contrctorList[0].count = QStringLiteral("12");
    r.toggleContractor(1);
    // A count of blanks alone is treated like no count, so Beta appears without brackets.
    r.contrctorList[1].count = QStringLiteral("  ");
    QCOMPARE(r.contractorSummary(), QStringLiteral("Alpha Builders (12), Beta Works"));
    r.toggleContractor(0);
    r.toggleContractor(1);
    // Unticked contractors leave the summary even if a count was entered for them before.
    QCOMPARE(r.contractorSummary(), QString());
}

void TstDprRecords::restoreMatchesContractorsAndActivities()
{
    DprReport r = threeContractors();
    ProjectDprDetails d;
    // This contractor gets a skill of its own, so that the three activities counted below also
    // prove that nothing is taken from a contractor no longer offered.
    ContrctorList gone = contractor("799", "Delta Scaffolds", {skill("Scaffolding", "91")});
    gone.count = QStringLiteral("4");
    ContrctorList beta = contractor("702", "Beta Works", {});
    beta.count = QStringLiteral("6");
    ContrctorList alpha = contractor("701", "Alpha Builders", {});
    alpha.count = QStringLiteral("12");
    // Beta stands before Alpha here, the reverse of the offered list, to show which of the two
    // orders decides. Their stored skill lists are empty, so the activities have to come from the
    // offered records.
    d.consultant_json = {gone, beta, alpha};
    // The stored activities have empty ids, so they can be matched by name only. The typed one
    // matches nothing that is offered.
    d.dpr_activity_json = {skill("Concreting", ""), skill("Typed by hand", ""), skill("Shuttering", "")};
    d.drp_work_type = QStringLiteral("Slab pour");
    d.dpr_staff_json = {DprStaffList{}};
    d.dpr_staff_json[0].staff_name = QStringLiteral("R. Iyer");
    d.upload_image = {QStringLiteral("a.jpg")};
    r.restore(d);
    // The stored order is kept and Delta is left out. The parts are joined by a bare comma,
    // whereas contractorSummary() puts a blank after it.
    QCOMPARE(r.contractorText, QStringLiteral("Beta Works (6),Alpha Builders (12)"));
    QVERIFY(r.contrctorList.at(0).isSelected && r.contrctorList.at(1).isSelected);
    QVERIFY(!r.contrctorList.at(2).isSelected);
    QCOMPARE(r.contrctorList.at(0).count, QStringLiteral("12"));
    // Beta's skills came first, so Beta's Shuttering is the one offered.
    QCOMPARE(r.activityCount(), 3);
    QCOMPARE(r.activity(0).mst_work_id.value_or(QString()), QStringLiteral("41"));
    // Follows the stored order, not that of the offered activities, and skips the name that was
    // not matched.
    QCOMPARE(r.activityText, QStringLiteral("Concreting,Shuttering"));
    QCOMPARE(r.workType, QStringLiteral("Slab pour"));
    QCOMPARE(r.uploadedImageList, (QList<QString>{"a.jpg"}));
    // The stored staff replaces the empty starting row. Appending to it would give 2.
    QCOMPARE(r.dprStaffList.size(), 1);
    QCOMPARE(r.dprStaffList.first().staff_name.value_or(QString()), QStringLiteral("R. Iyer"));
}

void TstDprRecords::restoreWithoutStaffKeepsOneEmptyRow()
{
    DprReport r = threeContractors();
    // Starts with two rows, so that a result of one proves the old rows were replaced and not just
    // left alone.
    r.dprStaffList.append(DprStaffList{});
    r.restore(ProjectDprDetails{});
    QCOMPARE(r.dprStaffList.size(), 1);
    // The fallback "x" tells an absent name from an empty one: the row must have a name that is
    // present and empty.
    QCOMPARE(r.dprStaffList.first().staff_name.value_or(QString("x")), QString());
    QCOMPARE(r.contractorText, QString());
    // Even a stored report without contractors turns the absent activity list into an empty one.
    QVERIFY(r.activityList && r.activityList->isEmpty());
}

void TstDprRecords::yesterdayIntoTodaysPlan()
{
    DprReport r = threeContractors();
    // Rows 1 and 3 are ticked and row 2 is not. Row 3 has no date, which must not keep it from
    // being copied.
    r.dprYesterdayActivityList = {planned("1", "2024-03-23", "Shuttering of beams", "1"),
                                  planned("2", "2024-03-24", "Bar bending", "0"),
                                  planned("3", "", "Curing", "1")};
    // The untouched first row is replaced by the first copy.
    r.copyYesterdayIntoToday();
    // Two copies and no leftover: keeping the untouched starting row would give 3.
    QCOMPARE(r.todayPlanActivityList.size(), 2);
    QCOMPARE(r.todayPlanActivityList.at(0).id.value_or(QString()), QStringLiteral("1"));
    QCOMPARE(r.todayPlanActivityList.at(0).description.value_or(QString()), QStringLiteral("Shuttering of beams"));
    // The copy starts with the flag at "0", although its source row had "1".
    QCOMPARE(r.todayPlanActivityList.at(0).dpr_flag.value_or(QString()), QStringLiteral("0"));
    QCOMPARE(r.todayPlanActivityList.at(1).id.value_or(QString()), QStringLiteral("3"));
    // A second press appends the same rows again, with yesterday's positions.
    r.copyYesterdayIntoToday();
    // The ticks in yesterday's list survive a copy, and the first row is now filled and no longer
    // replaced, so 2 + 2 = 4 rows.
    QCOMPARE(r.todayPlanActivityList.size(), 4);
    QCOMPARE(r.todayPlanActivityList.at(2).id.value_or(QString()), QStringLiteral("1"));
    QCOMPARE(r.todayPlanActivityList.at(3).id.value_or(QString()), QStringLiteral("3"));
    // Up to here the ids run 1, 3, 1, 3. Renumbering sets them by position, which makes the last
    // one 4.
    r.renumberTodayPlan();
    QCOMPARE(r.todayPlanActivityList.at(3).id.value_or(QString()), QStringLiteral("4"));

    // A first row with a date is kept; the copies follow it.
    DprReport t = threeContractors();
    t.dprYesterdayActivityList = r.dprYesterdayActivityList;
    // A date alone is enough for the row to count as touched, even with an empty description. One
    // kept row and two copies make 3.
    t.todayPlanActivityList[0].targetdate = QStringLiteral("2024-03-25");
    t.copyYesterdayIntoToday();
    QCOMPARE(t.todayPlanActivityList.size(), 3);
    QCOMPARE(t.todayPlanActivityList.at(1).id.value_or(QString()), QStringLiteral("1"));
}

void TstDprRecords::untouchedFormSendsEmptyListAndNull()
{
    DprReport r = threeContractors();
    DprTexts t;
    // The staff comes from the texts and not from the report, so the caller has to fill it in
    // before asking for the fields. The only row has no name, so nothing is left to send.
    t.staff = r.namedStaff();
    QCOMPARE(dprValue("consultant_json", r, t), QStringLiteral("[]"));
    // null because no contractor has been ticked yet, while the contractors beside it are sent as
    // an empty list.
    QCOMPARE(dprValue("drp_activity_json", r, t), QStringLiteral("null"));
    QCOMPARE(dprValue("dpr_staff", r, t), QStringLiteral("[]"));
    QCOMPARE(dprValue("total_man_power", r, t), QStringLiteral("0"));
    // Ticking and unticking ends with the same choice as before but leaves the list existing.
    r.toggleContractor(0);
    r.toggleContractor(0);
    QCOMPARE(dprValue("drp_activity_json", r, t), QStringLiteral("[]")); // filled once: a list from now on
}

void TstDprRecords::saveFieldsInOrder()
{
    DprReport r = threeContractors();
    r.projectId = "101";
    r.towarId = "201";
    r.projectDprId = "5022";
    r.slabId = "208";
    r.slabNo = "Slab 8";
    // With Gamma alone ticked, activity 0 is Deshuttering. Selecting it below also shows as
    // isSelected inside the contractor's skill in consultant_json.
    r.toggleContractor(2);
    r.contrctorList[2].count = "4";
    r.activity(0).isSelected = true;
    r.customTypeList = {labour("Mason", "3"), labour("Helper", "")};
    r.workProgressList = {WorkProgress{QStringLiteral("1"), QStringLiteral("Rebar tied")}};
    r.dprStaffList = {DprStaffList{}, DprStaffList{}};
    // The named row is the second one and keeps its id "2" when the unnamed first row is dropped.
    // The rows are not numbered again.
    r.dprStaffList[1].id = "2";
    r.dprStaffList[1].staff_name = "R. Iyer";
    DprTexts t;
    t.userId = "9876543210";
    // Only the date part is sent. The 9:30 is there to show that the time is cut off.
    t.dprDate = dprDateText(QDateTime(QDate(2024, 3, 7), QTime(9, 30)));
    t.workType = "Slab pour";
    t.difficulties = "Crane";
    t.visitors = "Consultant";
    t.staff = r.namedStaff();
    const FormFields f = dprFields(DprFieldOrders::rcc().save, r, t);
    // Compares the sequence as well as the names, so adding or moving a field in the save order
    // has to be repeated here.
    QCOMPARE(f.keys(), (QStringList{"user_id", "project_id", "towar_id", "project_dpr_id", "remark", "dpr_status",
                                    "consultant_json", "total_man_power", "drp_work_json", "drp_labour_json", "slab_id",
                                    "slab_no", "dpr_date", "drp_activity_json", "work_type", "drp_order_delivered_json",
                                    "dpr_difficulti_requirement", "visitors", "dpr_today_activity",
                                    "dpr_yesterday_activity", "dpr_staff", "dpr_stock_list"}));
    QCOMPARE(f.value("dpr_status"), QStringLiteral("0"));
    QCOMPARE(f.value("remark"), QString());
    QCOMPARE(f.value("dpr_date"), QStringLiteral("2024-03-07"));
    // Mason's 3 and Helper's empty value, which counts as 0.
    QCOMPARE(f.value("total_man_power"), QStringLiteral("3"));
    // Contractors that are not ticked are not sent. Alpha and Beta are in the report but must be
    // missing here.
    QCOMPARE(f.value("consultant_json"),
             QStringLiteral(R"([{"company_id":"703","company_name":"Gamma Formwork","skill":[{"mst_work_name":"Deshuttering",)"
                            R"("mst_work_id":"51","isSelected":true}],"isSelected":true,"count":"4"}])"));
    QCOMPARE(f.value("drp_activity_json"),
             QStringLiteral(R"([{"mst_work_name":"Deshuttering","mst_work_id":"51","isSelected":true}])"));
    QCOMPARE(f.value("drp_work_json"), QStringLiteral(R"([{"id":"1","title":"Rebar tied"}])"));
    QCOMPARE(f.value("dpr_staff"), QStringLiteral(R"([{"id":"2","in_time":"","out_time":"","staff_name":"R. Iyer"}])"));
    // Unlike an unnamed staff row, an untouched plan row is sent. It carries the flag "1" that
    // newPlanRow() gives it.
    QCOMPARE(f.value("dpr_today_activity"),
             QStringLiteral(R"([{"id":"1","targetdate":"","description":"","dpr_flag":"1"}])"));
    // Helper is listed although no number was entered: labour rows are not filtered.
    QCOMPARE(f.value("drp_labour_json"),
             QStringLiteral(R"([{"name":"Mason","id":"","value":"3","flag":"","description":""},)"
                            R"({"name":"Helper","id":"","value":"","flag":"","description":""}])"));
}

void TstDprRecords::previewAndGenerationOrders()
{
    DprReport r = threeContractors();
    ContractProgress p;
    // Only two members are set, so the expected text further down can show how the others are
    // written.
    p.mst_company_name = "Alpha Builders";
    p.quantification = "62";
    r.contractProgressList = {p};
    DprTexts t;
    t.difficulties = "Crane";
    const DprFieldOrders o = DprFieldOrders::rcc();
    const FormFields preview = dprFields(o.preview, r, t);
    // The names differ from the save in small ways that must be kept: the activities go out as
    // dpr_activity_json here and as drp_activity_json there, and one key ends in a blank and is a
    // separate field from the one without it.
    QCOMPARE(preview.keys(), (QStringList{"user_id", "project_id", "towar_id", "remark", "consultant_json",
                                          "total_man_power", "drp_work_json", "drp_labour_json", "slab_id", "slab_no",
                                          "dpr_date", "dpr_activity_json", "work_type", "drp_order_delivered_json",
                                          "dpr_difficulti_requirement", "dpr_today_activity", "dpr_yesterday_activity",
                                          "dpr_difficulti_requirement ", "fluter", "drp_contract_progress_json",
                                          "visitors", "dpr_staff", "dpr_stock_list"}));
    QCOMPARE(preview.value("dpr_difficulti_requirement "), QStringLiteral("Crane"));
    QCOMPARE(preview.value("fluter"), QStringLiteral("1"));
    // Members that were not set are written as null and not left out.
    QCOMPARE(preview.value("drp_contract_progress_json"),
             QStringLiteral(R"([{"trans_work_id":null,"mst_company_name":"Alpha Builders","total_percentage":null,)"
                            R"("quantification":"62","wo_total_percentage":null,"wo_total_quantification":null,)"
                            R"("skill_name":null}])"));
    // Set between the two calls, as the file name is part of the generation's fields only.
    t.temporaryFileName = "dpr-preview-slab8.pdf";
    const FormFields generate = dprFields(o.generate, r, t);
    // The report's id leads here, where the preview has no such field, and the activities are back
    // under the name that the save uses.
    QCOMPARE(generate.keys(), (QStringList{"project_dpr_id", "user_id", "project_id", "towar_id", "remark",
                                           "consultant_json", "total_man_power", "drp_work_json", "drp_labour_json",
                                           "slab_id", "slab_no", "dpr_date", "drp_activity_json", "work_type",
                                           "drp_order_delivered_json", "dpr_difficulti_requirement",
                                           "dpr_today_activity", "dpr_yesterday_activity", "temporary_file_name",
                                           "drp_contract_progress_json", "dpr_staff", "dpr_stock_list", "visitors"}));
    QCOMPARE(generate.value("temporary_file_name"), QStringLiteral("dpr-preview-slab8.pdf"));
}

void TstDprRecords::filePartNames_data()
{
    // The part name follows from the ending of the file name, whatever its case. The last row
    // shows that "mp4" elsewhere in the name does not make a file a video, and the PDF row that
    // documents go with the pictures.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("part");
    QTest::newRow("walk.mp4") << "/tmp/walk.mp4" << "drpuploadvedio[]";
    QTest::newRow("site.MP4") << "/tmp/site.MP4" << "drpuploadvedio[]";
    QTest::newRow("PHOTO.JPG") << "/tmp/PHOTO.JPG" << "drpuploadimg[]";
    QTest::newRow("card.pdf") << "/tmp/card.pdf" << "drpuploadimg[]";
    QTest::newRow("mp4.png") << "/tmp/mp4.png" << "drpuploadimg[]";
}

void TstDprRecords::filePartNames()
{
    QFETCH(QString, path);
    QFETCH(QString, part);
    QCOMPARE(dprFilePartName(path), part);
}

ORVANE_TEST_MAIN(TstDprRecords)
#include "tst_dprrecords.moc"
