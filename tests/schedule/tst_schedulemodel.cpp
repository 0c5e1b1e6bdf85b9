// The schedule's records and rules without widgets: the date rules of the
// answers, the drawer rows' JSON, the tree node, the drawer's Days field and
// date pickers, the checks of "Submit", the Gantt calendar and bar texts.

#include "TestMain.h"
#include "ScheduleTestData.h"

#include "modules/schedule/DrawerRules.h"
#include "modules/schedule/GanttCalendar.h"
#include "modules/schedule/Node.h"
#include "modules/schedule/ScheduleRecords.h"

#include <QtTest>

using namespace orvane;
using namespace orvane::schedule;

namespace {

// Wraps one activity with id 5 in a schedule answer. The members are appended straight after the
// id, so each needs a leading comma, and a test makes a field missing simply by leaving it out.
QByteArray oneActivity(const QByteArray &members)
{
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"pms_structure\":[{\"mst_pms_id\":\"5\"" + members + "}]}}";
}

// The same idea for the answer of a drawer update, where the item sits in added_pms_list next to
// an empty change_data.
QByteArray oneAdded(const QByteArray &members)
{
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"change_data\":[],\"added_pms_list\":[{\"mst_pms_id\":\"5\"" +
           members + "}]}}";
}

// Makes a drawer row the way the rules expect it after loading. An absent date is nullopt here,
// which is not the same as a sentinel date: several rules below tell the two apart.
DupliacateDataPms drawerRow(const QString &id, const QString &parent, std::optional<QDate> start, std::optional<QDate> end,
                      const QString &days)
{
    DupliacateDataPms r;
    r.mstPmsId = id;
    r.parentIdFk = parent;
    r.pmsCategoryName = QStringLiteral("Row ") + id;
    r.pmsStartDate = start;
    r.pmsEndDate = end;
    // The sentinels are swapped on purpose: an unset minimum holds the last possible date and an
    // unset maximum the first, which is how empty bounds are read from an answer. A start picker
    // capped by such a minimum is therefore not limited at all.
    r.minDate = noEndDate();
    r.maxDate = noStartDate();
    r.totalDays = days;
    // Current and loaded length begin equal. The rows in daysField show shifts measured from the
    // length given here, for example 4 days to 6 moves later rows by 2.
    r.loadedTotalDays = days;
    return r;
}

// Dates are kept as answer text here and read through startDate() and endDate(), so an empty text
// stands for a sentinel and not for a null date.
PmsStructure sibling(const QString &id, const QString &start, const QString &end)
{
    PmsStructure p;
    p.mst_pms_id = id;
    p.pms_category_name = QStringLiteral("Sibling ") + id;
    p.pms_start_date = start;
    p.pms_end_date = end;
    return p;
}

} // namespace

// Tests with a matching _data slot run once for each row that slot adds, and QFETCH and QTEST look
// the columns up by name. A column renamed in one place must be renamed in the other.
class TstScheduleModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void activityDates_data();
    void activityDates();
    void addedItemDates_data();
    void addedItemDates();
    void optionalListsAndUnreadableDates();
    void drawerRowJsonExact();
    void drawerRowsFromATree();
    void nodeMoves();
    void daysField_data();
    void daysField();
    void longestDaysOfARow_data();
    void longestDaysOfARow();
    void startPickerMovesAncestorsEarlier();
    void startAndEndPickerBounds();
    void submitChecksAndFrames_data();
    void submitChecksAndFrames();
    void requestDateTexts();
    void calendarOfFourRanges();
    void barGeometryAndSelection();
    void barTextsAndColours_data();
    void barTextsAndColours();
    void tooltipExact();
    void remarkRule();
};

// Start and end must be present and not null, though they may be empty text; the bounds are more
// lenient. The null dates in the failing rows are fillers, since the test returns before comparing
// them.
void TstScheduleModel::activityDates_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("minDate");
    QTest::addColumn<QDate>("maxDate");
    const QDate none;
    QTest::newRow("empty dates are the two sentinels")
        << QByteArray(",\"pms_start_date\":\"\",\"pms_end_date\":\"\"") << true << noStartDate() << noEndDate() << noEndDate()
        << noStartDate();
    // The time of day after the end date is dropped. The minimum, 7 March, lies after the maximum,
    // 6 March, and is still accepted: reading does not put the bounds in order.
    QTest::newRow("dates and bounds read")
        << QByteArray(",\"pms_start_date\":\"2024-03-05\",\"pms_end_date\":\"2024-03-09 10:30:00\",\"min_date\":\"2024-03-07\","
                      "\"max_date\":\"2024-03-06\"")
        << true << QDate(2024, 3, 5) << QDate(2024, 3, 9) << QDate(2024, 3, 7) << QDate(2024, 3, 6);
    // For a bound, null and empty text mean the same. For an end date they do not: empty reads as
    // the sentinel, while null fails the answer in a row below.
    QTest::newRow("empty bounds are the reversed sentinels")
        << QByteArray(",\"pms_start_date\":\"2024-03-05\",\"pms_end_date\":\"\",\"min_date\":\"\",\"max_date\":null") << true
        << QDate(2024, 3, 5) << noEndDate() << noEndDate() << noStartDate();
    QTest::newRow("missing start fails the answer") << QByteArray(",\"pms_end_date\":\"\"") << false << none << none << none << none;
    QTest::newRow("null end fails the answer")
        << QByteArray(",\"pms_start_date\":\"\",\"pms_end_date\":null") << false << none << none << none << none;
    QTest::newRow("a start that is not a date fails")
        << QByteArray(",\"pms_start_date\":\"soon\",\"pms_end_date\":\"\"") << false << none << none << none << none;
}

void TstScheduleModel::activityDates()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, parses);
    const auto r = parseScheduleAnswer<ResponseProjectSchedule>(oneActivity(members));
    QCOMPARE(r.ok(), parses);
    // A failed answer has no activity to look at, so the rows that must not parse end here.
    if (!parses)
        return;
    const PmsStructure &p = r->pms_structure.first();
    QTEST(p.startDate(), "start");
    QTEST(p.endDate(), "end");
    QTEST(p.minDate(), "minDate");
    QTEST(p.maxDate(), "maxDate");
}

// Added items follow the opposite rule to activities: a missing start or end reads as a sentinel,
// but min_date and max_date must be there and not null.
void TstScheduleModel::addedItemDates_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("minDate");
    QTest::addColumn<bool>("originalEnd");
    QTest::newRow("missing start and end read as sentinels, empty bounds too")
        << QByteArray(",\"min_date\":\"\",\"max_date\":\"\",\"cms_original_end_date\":\"\"") << true << noStartDate() << noEndDate()
        << noEndDate() << false;
    QTest::newRow("missing min_date fails") << QByteArray(",\"max_date\":\"\"") << false << QDate() << QDate() << QDate() << false;
    QTest::newRow("null max_date fails") << QByteArray(",\"min_date\":\"\",\"max_date\":null") << false << QDate() << QDate() << QDate()
                                         << false;
    // The text in parent_start_date is no date, yet the answer parses, because that field is not
    // read as a date for added items.
    QTest::newRow("dates read")
        << QByteArray(",\"pms_start_date\":\"2026-01-05\",\"pms_end_date\":\"\",\"min_date\":\"2026-01-06\",\"max_date\":\"\","
                      "\"cms_original_end_date\":\"2026-01-10\",\"parent_start_date\":\"not kept as a date\"")
        << true << QDate(2026, 1, 5) << noEndDate() << QDate(2026, 1, 6) << true;
}

void TstScheduleModel::addedItemDates()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, parses);
    const auto r = parseScheduleAnswer<UpdateExistingDrawerResponse>(oneAdded(members));
    QCOMPARE(r.ok(), parses);
    if (!parses)
        return;
    const AddedPmsList &a = r->added_pms_list.first();
    QTEST(a.startDate(), "start");
    QTEST(a.endDate(), "end");
    QTEST(a.minDate(), "minDate");
    // Only the presence of the original end is compared. An empty text counts as absent here and
    // gives no sentinel, unlike the ordinary end date.
    QTEST(a.cmsOriginalEndDate().has_value(), "originalEnd");
}

// Separates three states that are easy to mix up: a list left out or null, an empty list, and a
// value that cannot be read and so fails the answer.
void TstScheduleModel::optionalListsAndUnreadableDates()
{
    const auto r = parseScheduleAnswer<ResponseProjectSchedule>(
        oneActivity(",\"pms_start_date\":\"\",\"pms_end_date\":\"\",\"work_order_details\":null"));
    QVERIFY(r.ok());
    const PmsStructure &p = r->pms_structure.first();
    QVERIFY(!p.work_order_details.has_value()); // absent, not empty
    // Unlike the work orders, these two lists have no absent state: members missing from the
    // answer become empty lists.
    QVERIFY(p.details.isEmpty());
    QVERIFY(p.remark_list.isEmpty());
    QVERIFY(!p.parentStartDate());
    QVERIFY(!p.cmsOriginalEndDate());
    // A remark without its date, a schedule span that is empty text, a nested bad date: unreadable.
    QVERIFY(!parseScheduleAnswer<ResponseProjectSchedule>(
                 oneActivity(",\"pms_start_date\":\"\",\"pms_end_date\":\"\",\"remark_list\":[{\"trans_pms_remark\":\"x\"}]"))
                 .ok());
    // Empty text is a sentinel for an activity's start but unreadable for the schedule's own
    // start. The schedule's dates may be missing altogether, as the answers built by oneActivity
    // show.
    QVERIFY(!parseScheduleAnswer<ResponseProjectSchedule>(
                 "{\"Response\":{\"error_code\":\"0\",\"pms_start_date\":\"\",\"pms_structure\":[]}}")
                 .ok());
    // Nested activities are held to the same date rules as top-level ones. The child's empty start
    // is fine, so it is its end, 31 February in day-first form, that fails the whole answer.
    QVERIFY(!parseScheduleAnswer<ResponseProjectSchedule>(
                 oneActivity(",\"pms_start_date\":\"\",\"pms_end_date\":\"\",\"details\":[{\"mst_pms_id\":\"6\","
                             "\"pms_start_date\":\"\",\"pms_end_date\":\"31/02/2026\"}]"))
                 .ok());
    // An empty work-order list stays an empty list.
    const auto withEmpty = parseScheduleAnswer<ResponseProjectSchedule>(
        oneActivity(",\"pms_start_date\":\"\",\"pms_end_date\":\"\",\"work_order_details\":[]"));
    QVERIFY(withEmpty->pms_structure.first().work_order_details.has_value());
    // An empty list is present but has no current order, so a caller must check for both.
    QVERIFY(!withEmpty->pms_structure.first().currentWorkOrder());
}

// Compares whole byte strings, so the order of the keys, the escaping and both spellings of the
// colour key are part of what is fixed here.
void TstScheduleModel::drawerRowJsonExact()
{
    DupliacateDataPms d;
    d.mstPmsId = QStringLiteral("101");
    d.pmsCategoryName = QStringLiteral("Slab \"1\"");
    d.parentIdFk = QStringLiteral("12");
    d.pmsOrderNo = QStringLiteral("3");
    d.pmsColorCode = QStringLiteral("#FF5733");
    d.pms_color_code = QStringLiteral("#FF5733");
    d.pmsStartDate = QDate(2024, 3, 5);
    // Sentinels are internal values and go out as empty text, so neither this end nor the minimum
    // below reaches the JSON as a date.
    d.pmsEndDate = noEndDate();
    d.minDate = noEndDate();
    d.maxDate = QDate(2024, 3, 1);
    d.projectPmsIdFk = QStringLiteral("77");
    d.totalDays = QStringLiteral("4"); // never written
    QCOMPARE(d.toJsonText(),
             QByteArray("{\"pms_color_code\":\"#FF5733\",\"mstPmsId\":\"101\",\"pmsCategoryName\":\"Slab \\\"1\\\"\",\"parentIdFk\":\"12\","
                        "\"pmsOrderNo\":\"3\",\"pmsColorCode\":\"#FF5733\",\"pmsStartDate\":\"2024-03-05\",\"pmsEndDate\":\"\","
                        "\"maxDate\":\"2024-03-01\",\"minDate\":\"\",\"projectPmsIdFk\":\"77\",\"parentStartDate\":null}"));
    // Shows what unset fields become: texts are written as null, and the four dates of the row as
    // empty text. The parent's start is the exception among the dates, written as null when unset,
    // as in the first row above.
    DupliacateDataPms empty;
    empty.pmsStartDate = noStartDate();
    empty.parentStartDate = QDate(2024, 3, 5);
    QCOMPARE(empty.toJsonText(),
             QByteArray("{\"pms_color_code\":null,\"mstPmsId\":null,\"pmsCategoryName\":null,\"parentIdFk\":null,\"pmsOrderNo\":null,"
                        "\"pmsColorCode\":null,\"pmsStartDate\":\"\",\"pmsEndDate\":\"\",\"maxDate\":\"\",\"minDate\":\"\","
                        "\"projectPmsIdFk\":null,\"parentStartDate\":\"2024-03-05\"}"));
    QCOMPARE(DupliacateDataPms::listJsonText({}), QByteArray("[]"));
}

void TstScheduleModel::drawerRowsFromATree()
{
    // The opened activity keeps its sentinels; its descendants lose them.
    const auto r = parseScheduleAnswer<ResponseProjectSchedule>(
        oneActivity(",\"pms_start_date\":\"\",\"pms_end_date\":\"\",\"pms_total_days\":\"4\",\"parent_start_date\":\"2024-02-01\""));
    QVERIFY(r.ok());
    // The second argument says whether the row is a descendant. With false the sentinels stay as
    // dates; with true they become nullopt, so the drawer treats the row as having no dates.
    const DupliacateDataPms top = DupliacateDataPms::fromActivity(r->pms_structure.first(), false);
    QCOMPARE(top.pmsStartDate, std::optional<QDate>(noStartDate()));
    QCOMPARE(top.pmsEndDate, std::optional<QDate>(noEndDate()));
    // The loaded length is the answer's pms_total_days, not a count from the dates, which are both
    // sentinels here.
    QCOMPARE(top.loadedTotalDays, std::optional<QString>(QStringLiteral("4")));
    QCOMPARE(top.parentStartDate, std::optional<QDate>(QDate(2024, 2, 1)));
    const DupliacateDataPms below = DupliacateDataPms::fromActivity(r->pms_structure.first(), true);
    QVERIFY(!below.pmsStartDate && !below.pmsEndDate);
}

void TstScheduleModel::nodeMoves()
{
    // The arena makes the nodes and records their parent, but does not add them to the parent's
    // children; the loop does that itself.
    NodeArena arena;
    Node *root = arena.make(-1, nullptr, nullptr);
    QList<Node *> kids;
    for (int i = 0; i < 4; ++i) {
        kids << arena.make(i, std::make_shared<PmsStructure>(), root);
        root->children << kids.last();
    }
    // Within one parent the node is taken out first and the target index drops by one. From 0, 1,
    // 2, 3, removing 1 leaves 0, 2, 3, and index 3 becomes 2, giving 0, 2, 1, 3.
    root->insertChild(3, kids.at(1)); // 1 -> 3 lands before the former last child
    QCOMPARE(root->children, (QList<Node *>{kids[0], kids[2], kids[1], kids[3]}));
    QCOMPARE(kids[1]->index(), 2);
    // This node knows root as its parent but is not in root's children. That is why root is left
    // with 3 children after the move and not 4.
    Node *other = arena.make(9, std::make_shared<PmsStructure>(), root);
    other->insertChild(0, kids[3]); // from another parent: the index stands
    QCOMPARE(kids[3]->parent, other);
    // The move also took the node out of its old parent, so it is listed once only.
    QCOMPARE(root->children.size(), 3);
    // A node without a parent has no place in a list and reports -1.
    QCOMPARE(root->index(), -1);
    // Ancestry is followed beyond the direct parent: kids[3] now reaches root through other.
    QVERIFY(kids[3]->hasAncestor(root));
    QVERIFY(!kids[0]->hasAncestor(other));
    QCOMPARE(nodeIdOf(QStringLiteral("42")), std::optional<qint64>(42));
    // The whole text must be a number: trailing letters or a leading space give no id, instead of
    // being trimmed or read in part.
    QVERIFY(!nodeIdOf(QStringLiteral("4a")));
    QVERIFY(!nodeIdOf(QStringLiteral(" 4")));
    QVERIFY(!nodeIdOf(std::nullopt));
}

// Each row types one text into a row's Days field and names the dates expected afterwards. A null
// date in the last column means that no sibling is expected to move; a null end means that the row
// has no end.
void TstScheduleModel::daysField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("laterEnd");
    QTest::addColumn<int>("moved");
    QTest::addColumn<QDate>("siblingEnd");
    // Rows: 0 the parent, 1 a child from 1 March (4 days as loaded), 2 a child without
    // a start, 3 a later child ending 20 March.
    QTest::newRow("5 days from 1 March end on 5 March, one day longer moves the later rows by 1")
        << "5" << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 5) << QDate(2026, 3, 21) << 1 << QDate(2026, 3, 10);
    // The shift is the new length less the loaded one: 6 - 4 = 2, so the later row's end goes from
    // 20 to 22 March and the sibling's from 9 to 11 March.
    QTest::newRow("4 to 6 shifts later rows by 2") << "6" << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 6) << QDate(2026, 3, 22) << 1 << QDate(2026, 3, 11);
    // Shortening changes the row's own end, here to 3 March, but pulls nothing earlier.
    QTest::newRow("shorter moves nothing") << "3" << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 3) << QDate(2026, 3, 20) << 0 << QDate();
    // The row above ends on 10 March, so this one starts on the 11th and 4 days end on the 14th.
    // Its loaded length was 0, so later rows move by the full 4: 20 to 24 March, and the sibling
    // from 9 to 13 March.
    QTest::newRow("a row without a start inherits the day after the row above")
        << "4" << 2 << QDate(2026, 3, 11) << QDate(2026, 3, 14) << QDate(2026, 3, 24) << 1 << QDate(2026, 3, 13);
    QTest::newRow("empty text changes nothing") << "" << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 4) << QDate(2026, 3, 20) << 0 << QDate();
    QTest::newRow("zero changes nothing") << "0" << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 4) << QDate(2026, 3, 20) << 0 << QDate();
    // No activity ends after the schedule's last day, 1 January 2101: from 1 March 2026 that is 27,335 days.
    const qint64 toLast = QDate(2026, 3, 1).daysTo(noEndDate()) + 1;
    // The row was loaded with 4 days, so the others move by toLast - 4. Only the edited row is
    // stopped at the last day; the later row and the sibling go past it.
    QTest::newRow("to the schedule's last day") << QString::number(toLast) << 1 << QDate(2026, 3, 1) << noEndDate()
                                                 << QDate(2026, 3, 20).addDays(toLast - 4) << 1 << QDate(2026, 3, 9).addDays(toLast - 4);
    // One day too many is refused as a whole: the end is not cut back to the last day, and the
    // later rows stay where they were.
    QTest::newRow("a day past it changes nothing") << QString::number(toLast + 1) << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 4)
                                                   << QDate(2026, 3, 20) << 0 << QDate();
    // This number still fits a 32-bit int, so it tests the date limit itself. The next row's
    // number does not fit 64 bits and tests the reading of the text.
    QTest::newRow("two thousand million days change nothing") << "2000000000" << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 4)
                                                              << QDate(2026, 3, 20) << 0 << QDate();
    QTest::newRow("past any whole number changes nothing") << "99999999999999999999999" << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 4)
                                                           << QDate(2026, 3, 20) << 0 << QDate();
    const qint64 inheritedToLast = QDate(2026, 3, 11).daysTo(noEndDate()) + 1;
    // With a loaded length of 0 the whole typed number is the shift, so nothing is subtracted
    // here, unlike the row above that starts on 1 March.
    QTest::newRow("an inherited start counts from the day after the row above")
        << QString::number(inheritedToLast) << 2 << QDate(2026, 3, 11) << noEndDate() << QDate(2026, 3, 20).addDays(inheritedToLast) << 1
        << QDate(2026, 3, 9).addDays(inheritedToLast);
    // The start has already been inherited when the length is refused, so the row keeps 11 March
    // as its start and still has no end. Nothing after it moves.
    QTest::newRow("past it, only the start is taken") << QString::number(inheritedToLast + 1) << 2 << QDate(2026, 3, 11) << QDate()
                                                      << QDate(2026, 3, 20) << 0 << QDate();
}

// The longest length counts both its first and last day, hence the + 1 on each distance. The value
// -1 means that there is nothing to count from, either because no start can be found or because
// the row does not exist.
void TstScheduleModel::longestDaysOfARow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("longest");
    QTest::newRow("from its own start") << 1 << QDate(2026, 3, 1).daysTo(noEndDate()) + 1;
    QTest::newRow("from the day after the row above") << 2 << QDate(2026, 3, 11).daysTo(noEndDate()) + 1;
    QTest::newRow("no start to count from") << 3 << qint64(-1);
    QTest::newRow("no such row") << 7 << qint64(-1);
}

void TstScheduleModel::longestDaysOfARow()
{
    QFETCH(int, row);
    QFETCH(qint64, longest);
    // Row 2 has no start and takes 11 March from row 1's end on the 10th. Row 3 has no start
    // either, and the row above it has no end to offer. Index 7 lies past these four rows.
    QList<DupliacateDataPms> rows{drawerRow(QStringLiteral("1"), QStringLiteral("0"), QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("30")),
                                  drawerRow(QStringLiteral("2"), QStringLiteral("1"), QDate(2026, 3, 1), QDate(2026, 3, 10), QStringLiteral("9")),
                                  drawerRow(QStringLiteral("3"), QStringLiteral("1"), std::nullopt, std::nullopt, QStringLiteral("0")),
                                  drawerRow(QStringLiteral("4"), QStringLiteral("2"), std::nullopt, std::nullopt, QStringLiteral("0"))};
    QCOMPARE(longestDays(rows, row), longest);
}

void TstScheduleModel::daysField()
{
    QFETCH(QString, typed);
    QFETCH(int, row);
    QList<DupliacateDataPms> rows{drawerRow(QStringLiteral("1"), QStringLiteral("0"), QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("30")),
                                  drawerRow(QStringLiteral("2"), QStringLiteral("1"), QDate(2026, 3, 1), QDate(2026, 3, 4), QStringLiteral("4")),
                                  drawerRow(QStringLiteral("3"), QStringLiteral("1"), std::nullopt, std::nullopt, QStringLiteral("0")),
                                  drawerRow(QStringLiteral("4"), QStringLiteral("1"), QDate(2026, 3, 15), QDate(2026, 3, 20), QStringLiteral("5"))};
    // Row 2 ("3") follows row 1 directly: give row 1 a known end for the inherit case.
    rows[1].pmsEndDate = QDate(2026, 3, 10);
    // In the cases that edit row 1 itself its end goes back to 4 March, which fits its 4 loaded
    // days. The cases that edit row 2 keep 10 March, so the start inherited there is 11 March.
    if (row == 1)
        rows[1].pmsEndDate = QDate(2026, 3, 4);
    // The activities beside the opened one. The second has a real end but an empty start, which
    // reads as a sentinel, and that is enough to keep it out of the moved list.
    const QList<PmsStructure> siblings{sibling(QStringLiteral("8"), QStringLiteral("2026-03-05"), QStringLiteral("2026-03-09")),
                                       sibling(QStringLiteral("9"), QStringLiteral(""), QStringLiteral("2026-03-12"))};
    // Changes the drawer rows in place, while the siblings are const and come back as a separate
    // list of moves.
    const QList<MovedSibling> moved = applyDays(rows, row, typed, siblings, QDate(2026, 2, 1));
    // An absent date is turned into a null QDate so that it can be compared with a plain date
    // column.
    QTEST(rows.at(row).pmsStartDate.value_or(QDate()), "start");
    QTEST(rows.at(row).pmsEndDate.value_or(QDate()), "end");
    QTEST(rows.at(3).pmsEndDate.value_or(QDate()), "laterEnd");
    QTEST(int(moved.size()), "moved"); // the sibling without real dates is never listed
    if (!moved.isEmpty()) {
        QFETCH(QDate, siblingEnd);
        // Only the sibling's end is moved: start_date is still 5 March in each case. Dates go out
        // day first with dashes, unlike the year-first dates of the drawer rows.
        QCOMPARE(QString::fromUtf8(movedSiblingsJson(moved)),
                 QStringLiteral("[{\"pmsId\":\"8\",\"pmsCategoryName\":\"Sibling 8\",\"start_date\":\"05-03-2026\",\"end_date\":\"") +
                     dashDate(siblingEnd) + QStringLiteral("\"}]"));
        // A shifted row's total is the distance between its dates, without the first day: 15 to 21
        // March gives 6. A length typed into the field counts both ends, so 5 days from 1 March
        // end on the 5th.
        QCOMPARE(rows.at(3).totalDays.value_or(QString()), QString::number(QDate(2026, 3, 15).daysTo(*rows.at(3).pmsEndDate)));
    }
}

// The steps build on each other: the rows are not reset between the calls, so the order matters
// and later numbers come from earlier ones.
void TstScheduleModel::startPickerMovesAncestorsEarlier()
{
    QList<DupliacateDataPms> rows{drawerRow(QStringLiteral("1"), QStringLiteral("0"), QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("30")),
                                  drawerRow(QStringLiteral("2"), QStringLiteral("1"), QDate(2026, 3, 10), QDate(2026, 3, 20), QStringLiteral("10")),
                                  drawerRow(QStringLiteral("3"), QStringLiteral("2"), QDate(2026, 3, 12), QDate(2026, 3, 14), QStringLiteral("2"))};
    // Three days before its parent's start: the parent starts there too, the grandparent keeps its dates.
    applyStartDate(rows, 2, QDate(2026, 3, 7), QDate(2026, 3, 14));
    QCOMPARE(*rows[2].pmsStartDate, QDate(2026, 3, 7));
    QCOMPARE(*rows[2].pmsEndDate, QDate(2026, 3, 9)); // keeps its length of 2
    QCOMPARE(*rows[1].pmsStartDate, QDate(2026, 3, 7));
    // The parent's minimum follows the child's new start, so that the parent cannot later be made
    // to start after it.
    QCOMPARE(*rows[1].minDate, QDate(2026, 3, 7));
    // The parent now runs from 7 to 20 March, a distance of 13 days where it was 10.
    QCOMPARE(*rows[1].totalDays, QStringLiteral("13"));
    // The change stops where it fits: 1 March is already before the 7th, so the grandparent is
    // left alone.
    QCOMPARE(*rows[0].pmsStartDate, QDate(2026, 3, 1));
    // A start after the end, with the drawer opened without an end: the end is cleared and stays so.
    applyStartDate(rows, 1, QDate(2026, 4, 5), noEndDate());
    QVERIFY(!rows[1].pmsEndDate);
    // With an end as opened, the end follows the new start by the row's length.
    applyStartDate(rows, 1, QDate(2026, 4, 5), QDate(2026, 3, 20));
    QCOMPARE(*rows[1].pmsEndDate, QDate(2026, 4, 18));
}

void TstScheduleModel::startAndEndPickerBounds()
{
    DupliacateDataPms r = drawerRow(QStringLiteral("2"), QStringLiteral("1"), std::nullopt, std::nullopt, QStringLiteral("0"));
    const QDate today(2026, 5, 1);
    // With no dates and no bounds the picker spans the whole range between the sentinels and opens
    // on the given today.
    PickerBounds b = startPickerBounds(r, noStartDate(), today);
    QCOMPARE(b.first, noStartDate());
    QCOMPARE(b.last, noEndDate());
    QCOMPARE(b.initial, today);
    r.minDate = QDate(2026, 4, 1);
    // The minimum is the latest start allowed, so it becomes the picker's last date. Today, 1 May,
    // lies after it, and the initial date is pulled back to 1 April: a picker must not open
    // outside its own range.
    b = startPickerBounds(r, QDate(2026, 3, 1), today);
    QCOMPARE(b.last, QDate(2026, 4, 1));
    QCOMPARE(b.initial, QDate(2026, 4, 1));
    // End picker: a max date of 2000 starts at the row's start; 10 to 20 March is 10 days.
    DupliacateDataPms e = drawerRow(QStringLiteral("2"), QStringLiteral("1"), QDate(2026, 3, 10), std::nullopt, QStringLiteral("0"));
    // The date in the last argument, 1 March, comes before the first date allowed, so here the
    // initial date is moved forward to 10 March.
    b = endPickerBounds(e, QDate(2026, 3, 10), noEndDate(), QDate(2026, 3, 1));
    QCOMPARE(b.first, QDate(2026, 3, 10));
    QCOMPARE(b.initial, QDate(2026, 3, 10));
    QList<DupliacateDataPms> rows{e};
    // The length is the distance from the start passed in to the new end, so 10 to 20 March gives
    // 10, not 11.
    applyEndDate(rows, 0, QDate(2026, 3, 20), QDate(2026, 3, 10));
    QCOMPARE(*rows[0].pmsEndDate, QDate(2026, 3, 20));
    QCOMPARE(*rows[0].totalDays, QStringLiteral("10"));
    applyEndDate(rows, 0, QDate(2026, 3, 25), noStartDate()); // no start given: the length stays
    QCOMPARE(*rows[0].totalDays, QStringLiteral("10"));
}

// A row is complete with both dates or with neither. A sentinel counts as no date, so a real start
// with a sentinel end fails just like one with no end, and the frame turns red on the side that is
// missing.
void TstScheduleModel::submitChecksAndFrames_data()
{
    QTest::addColumn<std::optional<QDate>>("start");
    QTest::addColumn<std::optional<QDate>>("end");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("startRed");
    QTest::addColumn<bool>("endRed");
    const std::optional<QDate> none;
    const std::optional<QDate> d1 = QDate(2026, 3, 1), d2 = QDate(2026, 3, 9);
    // A row without dates passes and neither box is marked, so activities that are not planned yet
    // do not block the submit.
    QTest::newRow("no dates") << none << none << true << false << false;
    QTest::newRow("start without end") << d1 << none << false << false << true;
    QTest::newRow("end without start") << none << d2 << false << true << false;
    QTest::newRow("both set") << d1 << d2 << true << false << false;
    QTest::newRow("sentinel start passes") << std::optional<QDate>(noStartDate()) << std::optional<QDate>(noEndDate()) << true << false
                                          << false;
    QTest::newRow("real start, sentinel end fails") << d1 << std::optional<QDate>(noEndDate()) << false << false << true;
}

void TstScheduleModel::submitChecksAndFrames()
{
    QFETCH(std::optional<QDate>, start);
    QFETCH(std::optional<QDate>, end);
    QFETCH(bool, passes);
    const DupliacateDataPms r = drawerRow(QStringLiteral("1"), QStringLiteral("0"), start, end, QStringLiteral("0"));
    // The function answers with an index, negative when the rows are all complete, so the sign is
    // the pass or fail.
    QCOMPARE(firstIncompleteRow({r}) < 0, passes);
    QTEST(startBoxRed(r), "startRed");
    QTEST(endBoxRed(r), "endRed");
    // A failing row later in the list is found after passing ones.
    const DupliacateDataPms ok = drawerRow(QStringLiteral("0"), QStringLiteral("0"), std::nullopt, std::nullopt, QStringLiteral("0"));
    // With a complete row in front, the failing one is reported at its own index, 1, which shows
    // that the search does not stop at the first row.
    QCOMPARE(firstIncompleteRow({ok, r}), passes ? -1 : 1);
}

// The date forms differ by use, and the sentinels become empty text in formatDate, so they do not
// leave the program as real dates.
void TstScheduleModel::requestDateTexts()
{
    QCOMPARE(formatDate(noStartDate()), QString());
    QCOMPARE(formatDate(noEndDate()), QString());
    QCOMPARE(formatDate(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
    QCOMPARE(formatDate(QDate(999, 3, 5)), QStringLiteral("999-03-05")); // the year unpadded
    QCOMPARE(isoDate(QDate(999, 3, 5)), QStringLiteral("0999-03-05"));
    QCOMPARE(shownDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    QCOMPARE(dashDate(QDate(2024, 3, 5)), QStringLiteral("05-03-2024"));
    // Two decimals are kept even when they are zeros. The field's own text below instead shows as
    // many decimals as needed, but at least one: 45 becomes 45.0.
    QCOMPARE(twoDecimals(0.455 * 100), QStringLiteral("45.50"));
    QCOMPARE(twoDecimals(0.5 * 100), QStringLiteral("50.00"));
    QCOMPARE(percentFieldText(45), QStringLiteral("45.0"));
    QCOMPARE(percentFieldText(45.5), QStringLiteral("45.5"));
}

// Both ends of a range belong to it, so 1 to 12 January are 12 days. Weeks, months and years are
// cut at the range's edges, and each width is the days in the part times the day width of the
// zoom.
void TstScheduleModel::calendarOfFourRanges()
{
    // Wednesday 1 to Sunday 12 January 2025.
    GanttCalendar jan(QDate(2025, 1, 1), QDate(2025, 1, 12));
    QCOMPARE(jan.dayCount(), 12);
    // Weeks begin on Monday. The 1st is a Wednesday, so the first week is cut to the five days
    // from Wednesday to Sunday, and the second runs in full from the 6th to the 12th.
    QCOMPARE(jan.weeks().size(), 2);
    QCOMPARE(jan.weeks().at(0).start, QDate(2025, 1, 1));
    QCOMPARE(jan.weeks().at(0).days, 5);
    QCOMPARE(jan.weeks().at(1).start, QDate(2025, 1, 6));
    QCOMPARE(jan.weeks().at(1).days, 7);
    // Five days of 40 pixels each.
    QCOMPARE(jan.weeks().at(0).days * dayWidthOf(zoomDays), 200.0);
    QCOMPARE(dayOfWeekName(jan.day(0)), QStringLiteral("Wed"));
    // Days are counted from 0, so day 6 is 7 January, a Tuesday.
    QCOMPARE(dayOfWeekName(jan.day(6)), QStringLiteral("Tue"));
    QCOMPARE(jan.months().size(), 1);
    QCOMPARE(jan.months().first().days, 12);
    QCOMPARE(jan.months().first().name, QStringLiteral("January"));
    // 15 January to 10 March 2025 by month.
    GanttCalendar months(QDate(2025, 1, 15), QDate(2025, 3, 10));
    QCOMPARE(months.monthSpans().size(), 3);
    // From 15 to 31 January, both counted, are 17 days; at 4 pixels a day the month is 68 wide.
    // February is whole with 28 days, and March is cut after its 10th.
    QCOMPARE(months.monthSpans().at(0).days, 17);
    QCOMPARE(months.monthSpans().at(0).days * dayWidthOf(zoomMonth), 68.0);
    QCOMPARE(months.monthSpans().at(1).days, 28);
    QCOMPARE(months.monthSpans().at(1).end, QDate(2025, 2, 28));
    QCOMPARE(months.monthSpans().at(2).days, 10);
    QCOMPARE(months.monthSpans().at(2).start, QDate(2025, 3, 1));
    // 1 December 2024 to 31 January 2025 by year.
    GanttCalendar years(QDate(2024, 12, 1), QDate(2025, 1, 31));
    // The range touches two years with 31 days each, December and January. At 2 pixels a day the
    // second is 62 wide.
    QCOMPARE(years.years().size(), 2);
    QCOMPARE(years.years().at(0).year, 2024);
    QCOMPARE(years.years().at(0).days, 31);
    QCOMPARE(years.years().at(1).start, QDate(2025, 1, 1));
    QCOMPARE(years.years().at(1).days * dayWidthOf(zoomYear), 62.0);
    // Without both dates, or in the wrong order: nothing.
    QVERIFY(GanttCalendar(QDate(2025, 1, 1), std::nullopt).isEmpty());
    QVERIFY(GanttCalendar(QDate(2025, 2, 1), QDate(2025, 1, 1)).isEmpty());
    // An unknown zoom name gives a width of 0 and no default, so nothing drawn with it would have
    // any width.
    QCOMPARE(dayWidthOf(QStringLiteral("HOURS")), 0.0);
    // A span over a clock change keeps whole calendar days.
    QCOMPARE(GanttCalendar(QDate(2025, 3, 20), QDate(2025, 4, 10)).dayCount(), 22);
}

// The schedule begins on 1 January and a day is 40 pixels wide, so the numbers below can be
// checked by counting days.
void TstScheduleModel::barGeometryAndSelection()
{
    PmsStructure p = sibling(QStringLiteral("1"), QStringLiteral("2025-01-11"), QStringLiteral("2025-01-15"));
    p.pms_total_days = QStringLiteral("4");
    const QDate start(2025, 1, 1);
    const auto g = barGeometry(p, start, dayWidthOf(zoomDays));
    QVERIFY(g);
    // The bar starts 10 days in, at 400. It covers 11 to 15 January with both ends, five days or
    // 200, although pms_total_days says 4, which counts the distance.
    QCOMPARE(g->left, 400.0);
    QCOMPARE(g->width, 200.0);
    QCOMPARE(marginSelected(start, p.startDate(), 40), 400.0);
    // The scroll position stops 160 short of the bar's left edge, so four days stay visible before
    // it. For a start only 2 days in that would be negative, and the result is held at 0.
    QCOMPARE(scrollPositionFor(start.daysTo(p.startDate()), 40), 240.0);
    QCOMPARE(scrollPositionFor(2, 40), 0.0);
    // A date before the schedule's start would lie left of the timeline and is held at 0 as well.
    QCOMPARE(marginSelected(start, QDate(2024, 12, 20), 40), 0.0);
    // Sentinel start: no bar; an extended end adds a red part.
    QVERIFY(!barGeometry(sibling(QStringLiteral("2"), QString(), QStringLiteral("2025-01-15")), start, 40));
    p.cms_original_end_date = QStringLiteral("2025-01-13");
    // The original end was the 13th and the end is now the 15th. The red part counts both of these
    // days, so it is 3 days or 120 wide, not 80.
    QCOMPARE(barGeometry(p, start, 40)->extension, 120.0);
}

// Blank or unreadable text is not an error, it just leaves the bar without a text, and 0.75 does
// the same. Percentages that are shown get two decimals.
void TstScheduleModel::barTextsAndColours_data()
{
    QTest::addColumn<QString>("consume");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << "12.5" << "12.50%";
    QTest::newRow("0.75 shows none") << "0.75" << "";
    QTest::newRow("45") << "45" << "45.00%";
    QTest::newRow("blank") << " " << "";
    QTest::newRow("not a number") << "n/a" << "";
}

void TstScheduleModel::barTextsAndColours()
{
    QFETCH(QString, consume);
    QTEST(barPercentText(consume), "text");
    // The colour checks do not depend on the fetched column and simply run again with each row.
    // Six digits give an opaque colour; with eight, the first two are the alpha. The leading # may
    // be left out.
    QCOMPARE(activityColour(QStringLiteral("#FF5733")), QColor(0xFF, 0x57, 0x33));
    QCOMPARE(activityColour(QStringLiteral("80FF5733")).alpha(), 0x80);
    // Text that is no colour and a missing colour both fall back to the colour passed in.
    QCOMPARE(activityColour(QStringLiteral("grey!"), Qt::red), QColor(Qt::red));
    QCOMPARE(activityColour(std::nullopt, Qt::blue), QColor(Qt::blue));
}

void TstScheduleModel::tooltipExact()
{
    PmsStructure p = sibling(QStringLiteral("1"), QStringLiteral("2025-01-05"), QStringLiteral("2025-01-14"));
    p.pms_category_name = QStringLiteral("Slab 1");
    p.consume_percentage = QStringLiteral("45.5");
    // From 5 to 14 January with both ends counted are 10 days. The percentage appears as it was
    // received, 45.5, without the second decimal of the bar's text. Without an order a dash takes
    // its place, followed by a space.
    QCOMPARE(barTooltip(p), QStringLiteral("Slab 1 (10Days) (45.5%)\nWork Order No.: - \nStart : 05/01/2025\nEnd : 14/01/2025"));
    WorkOrderList wo;
    wo.work_order_number = QStringLiteral("WO/SKY/024");
    p.work_order_details = QList<WorkOrderList>{wo};
    p.cms_original_start_date = QStringLiteral("2025-01-03");
    p.cms_original_end_date = QStringLiteral("2025-01-12");
    // The original dates add their own lines only when they are set. The 3.0 days run from the
    // original end on the 12th to the present end on the 14th, both counted, the same way as the
    // red part of the bar.
    QCOMPARE(barTooltip(p), QStringLiteral("Slab 1 (10Days) (45.5%)\nWork Order No.: WO/SKY/024\nStart : 05/01/2025\nEnd : 14/01/2025"
                                           "\nExtended Start Date :  03/01/2025"
                                           "\nExtended End Date :  12/01/2025 Days :(3.0)"));
}

// A remark is demanded only when an existing order is exchanged for a different one. Linking the
// first order, choosing none, or choosing the same order again needs no remark.
void TstScheduleModel::remarkRule()
{
    PmsStructure p;
    WorkOrderList own;
    own.work_order_number = QStringLiteral("WO/SKY/024");
    WorkOrderList other;
    // The two orders differ in nothing but their number, so it is the number that makes the last
    // check see a change.
    other.work_order_number = QStringLiteral("WO/SKY/031");
    QVERIFY(!remarkRequired(other, &p)); // the activity had none
    p.work_order_details = QList<WorkOrderList>{own};
    QVERIFY(!remarkRequired(std::nullopt, &p));
    QVERIFY(!remarkRequired(own, &p));
    QVERIFY(remarkRequired(other, &p));
}

ORVANE_TEST_MAIN(TstScheduleModel)
#include "tst_schedulemodel.moc"
