// The module's answers as the server sends them, and the rules that need no
// widgets: the permission lists (grouping into tabs, search, the expiry chip,
// the status table, the expiry dialog's dates), the legal list (status table,
// notify chip, flagged first, the category sent) and the plans grid (tile
// kinds, columns) and the vault (payment texts, category documents).

#include "TestMain.h"
#include "LegalTestData.h"

#include "core/OrderShort.h"
#include "modules/legal/LegalRecords.h"
#include "modules/legal/LegalRules.h"
#include "modules/legal/PermissionRecords.h"
#include "modules/legal/PermissionRules.h"
#include "modules/legal/VaultRecords.h"
#include "modules/legal/VaultRules.h"

#include <QTest>

using namespace orvane;
using namespace orvane::legal;
using namespace legaltest;

namespace {
// Builds the server's JSON with permissionAnswer and reads it through the real parser, so the
// grouping tests work on records with the parser's own defaults filled in. An unreadable answer or
// an absent Response gives an empty list instead of failing here; the caller then fails when it
// compares names.
QList<PermissionDetail> permissionsOf(const QList<Perm> &perms)
{
    auto r = projectPermissionFromJson(permissionAnswer(perms));
    if (!r || !r->Response)
        return {};
    return r->Response->permission_details;
}

// "a b* c" -> names in order; "*" marks a flagged permission.
QList<Perm> namedPerms(const QString &spec, const QString &selectType)
{
    // Empty parts are skipped, so an empty spec gives an empty list. The grouping rows rely on
    // this for a category without permissions.
    QList<Perm> out;
    for (QString n : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Perm p;
        // The flag has to be read before the star is cut off: "b*" becomes a flagged permission
        // whose id and name are both "b". Cutting first would lose the mark. n is a copy of the
        // part, so changing it leaves the split list alone.
        p.flagged = n.endsWith(QLatin1Char('*'));
        if (p.flagged)
            n.chop(1);
        p.id = n;
        p.name = n;
        p.selectType = selectType;
        out << p;
    }
    return out;
}

// Turns positions back into names so that a failed comparison can be read. The positions are
// indexes into items and must come from a grouping or search over that same list.
QStringList namesAt(const QList<PermissionDetail> &items, const std::optional<QList<int>> &positions)
{
    QStringList out;
    if (!positions)
        return {QStringLiteral("<none>")};
    for (int i : *positions)
        out << items.at(i).name();
    return out;
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A slot with a partner named with "_data" is called once per row of that partner, and the
// partner is not run as a test itself. The class has no fields, so the tests share no state and
// each can be run alone.
class TstRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void orderShortRoundTrip();
    void filterOptions();
    void permissionAnswerRules_data();
    void permissionAnswerRules();
    void permissionWritesBackInOrder();
    void smallAnswers();
    void statusTable_data();
    void statusTable();
    void registerGrouping_data();
    void registerGrouping();
    void assigneeGroupingKeepsOrder();
    void searchOnATab();
    void expiryChip_data();
    void expiryChip();
    void dateTexts();
    void legalAnswers_data();
    void legalAnswers();
    void legalRules();
    void notifyChip_data();
    void notifyChip();
    void planKinds_data();
    void planKinds();
    void planAnswers();
    void vaultAnswers_data();
    void vaultAnswers();
    void paymentTexts();
    void vaultDocuments_data();
    void vaultDocuments();
};

void TstRecords::orderShortRoundTrip()
{
    auto r = OrderShort::fromJson(QJsonObject{{"id", "3"}, {"name", "Issued"}});
    QVERIFY(r);
    QCOMPARE(r->id, std::optional<QString>(QStringLiteral("3")));
    QCOMPARE(r->toJson(), QByteArray(R"({"id":"3","name":"Issued"})"));
    // A null id and an absent name both read as nullopt, and both are written back as null with
    // the key kept. Reading and writing again therefore turns an absent key into an explicit null.
    auto empty = OrderShort::fromJson(QJsonObject{{"id", QJsonValue::Null}});
    QVERIFY(empty && !empty->id && !empty->name);
    QCOMPARE(empty->toJson(), QByteArray(R"({"id":null,"name":null})"));
    // A number is not converted to text: one value of the wrong type refuses the whole record.
    QVERIFY(!OrderShort::fromJson(QJsonObject{{"id", 3}}));
}

void TstRecords::filterOptions()
{
    const QList<OrderShort> options = permissionFilterOptions();
    // Positions and codes are not the same thing in this list. "All" comes first with an empty id,
    // then position 4 holds code "3", position 7 holds "6" and position 10, the last, holds "9".
    QCOMPARE(options.size(), 11);
    QCOMPARE(options.first(), (OrderShort{QString(), QStringLiteral("All")}));
    QCOMPARE(options.at(4), (OrderShort{QStringLiteral("3"), QStringLiteral("Issued")}));
    // The wording differs from the status table, which shows "Doc Missing" for the same code 6.
    // The filter also offers 9 as "Expired", a code that table does not know.
    QCOMPARE(options.at(7), (OrderShort{QStringLiteral("6"), QStringLiteral("Document Missing")}));
    QCOMPARE(options.last(), (OrderShort{QStringLiteral("9"), QStringLiteral("Expired")}));
}

void TstRecords::permissionAnswerRules_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("hasResponse");
    QTest::addColumn<QString>("firstStatus");

    // Wraps one permission in a complete answer, so a row spells out just the fields it is about.
    // The explicit return type makes the result a real QByteArray even where Qt is set to build
    // joined strings lazily from references to temporaries.
    auto with = [](const QByteArray &p) -> QByteArray {
        return QByteArray(R"({"Response":{"error_code":"0","permission_details":[)") + p + "]}}";
    };
    QTest::newRow("lists missing") << QByteArray(R"({"Response":{"error_code":"0"}})") << true << true << QString();
    // Status is the strict field here: empty text is accepted and read as "0", but an absent key,
    // a null or a number in the rows below refuses the whole answer, not just that permission.
    QTest::newRow("empty status reads 0") << with(R"({"status":""})") << true << true << "0";
    QTest::newRow("status kept") << with(R"({"status":"3"})") << true << true << "3";
    QTest::newRow("status missing") << with(R"({"permission_name":"Fire NOC"})") << false << false << QString();
    QTest::newRow("status null") << with(R"({"status":null})") << false << false << QString();
    QTest::newRow("status a number") << with(R"({"status":3})") << false << false << QString();
    QTest::newRow("name a number") << with(R"({"status":"1","permission_name":7})") << false << false << QString();
    // A null Response is a readable answer without content, so callers need two checks: one for
    // the parse result and one for Response.
    QTest::newRow("Response null") << QByteArray(R"({"Response":null})") << true << false << QString();
    QTest::newRow("not an object") << QByteArray("[1]") << false << false << QString();
    QTest::newRow("list not a list") << QByteArray(R"({"Response":{"select_details":"x"}})") << false << false << QString();
}

void TstRecords::permissionAnswerRules()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    QFETCH(bool, hasResponse);
    QFETCH(QString, firstStatus);
    auto r = projectPermissionFromJson(body);
    QCOMPARE(bool(r), readable);
    // An answer that was meant to be refused has no value to look into, so the row ends here once
    // readable has been confirmed.
    if (!r)
        return;
    QCOMPARE(bool(r->Response), hasResponse);
    if (!r->Response)
        return;
    const auto &res = *r->Response;
    // An empty firstStatus marks the rows that carry no permission at all. The absent lists must
    // then read as empty lists; calling first() on them would be invalid.
    if (firstStatus.isEmpty()) {
        QVERIFY(res.permission_details.isEmpty() && res.select_details.isEmpty() && res.assing_to_list.isEmpty());
        return;
    }
    QCOMPARE(res.permission_details.first().status, firstStatus);
    // The rows that reach this point leave out both inner lists, which must come back empty
    // without making the permission unreadable.
    QVERIFY(res.permission_details.first().sub_permission.isEmpty());
    QVERIFY(res.permission_details.first().lod_list.isEmpty());
}

void TstRecords::permissionWritesBackInOrder()
{
    Perm p;
    p.id = QStringLiteral("41");
    p.name = QStringLiteral("Fire NOC");
    p.subs = QJsonArray{subPermission(QStringLiteral("7"), QStringLiteral("Application"), {QStringLiteral("a.pdf")})};
    auto r = projectPermissionFromJson(permissionAnswer({p}, QStringLiteral("1"), QStringLiteral("1")));
    QVERIFY(r && r->Response);
    const auto &res = *r->Response;
    QCOMPARE(res.permission_lod_flag, std::optional<QString>(QStringLiteral("1")));
    QCOMPARE(res.assing_to_list.size(), 2);
    QCOMPARE(res.assing_to_list.first().trans_emp_id, std::optional<QString>(QStringLiteral("12")));
    QCOMPARE(res.select_details.at(1).name, std::optional<QString>(QStringLiteral("Pre Construction")));

    // The text is compared literally, so the order of keys counts. QJsonObject keeps its keys
    // sorted and would put "id" ahead of "sub_permission_name"; the expected text below has "id"
    // last, so the writer has to follow the record's own order.
    const QByteArray text = toJsonText(res);
    QVERIFY(text.startsWith(R"({"error_code":"0","msg":"ok","permission_details":[{"assign_to_name":"","permission_remark":"")"));
    QVERIFY(text.contains(R"("sub_permission":[{"sub_permission_name":"Application","sub_permission_pdf":["a.pdf"],"sub_permission_dwg":[],"last_update_date":"","id":"7"}])"));
    // The JSON key is spelled with a hyphen, "permission-lod_flag", while the C++ member is
    // permission_lod_flag, since a hyphen cannot stand in a C++ name. Both reading and writing
    // have to use the hyphenated key.
    QVERIFY(text.endsWith(R"("permission-lod_flag":"1","permission_user_track":"1"})"));
    // Written back and read again: the same record.
    auto again = fromJsonText<ProjectPermissionResponse>(text);
    QVERIFY(again);
    // Comparing the two texts covers every field that is written, without needing an equality
    // operator on the record.
    QCOMPARE(toJsonText(again.value()), text);
}

void TstRecords::smallAnswers()
{
    auto up = uploadPermissionDiagraMResponseFromJson(R"({"Response":{"error_code":"0","msg":"Uploaded","document_name":"abc.pdf"}})");
    QVERIFY(up && up->Response);
    QCOMPARE(up->Response->document_name, std::optional<QString>(QStringLiteral("abc.pdf")));

    auto remark = permissionPersionResponseFromJson(R"({"Response":{"error_code":"0","remark_data":{"exp_date":"05-03-2026","remark":"Filed"}}})");
    QVERIFY(remark && remark->Response && remark->Response->remark_data);
    QCOMPARE(remark->Response->remark_data->remark, std::optional<QString>(QStringLiteral("Filed")));
    // A null remark_data is a valid answer without a remark, but text in its place, as in the
    // check below, refuses the answer.
    auto noData = permissionPersionResponseFromJson(R"({"Response":{"error_code":"0","remark_data":null}})");
    QVERIFY(noData && noData->Response && !noData->Response->remark_data);
    QVERIFY(!permissionPersionResponseFromJson(R"({"Response":{"remark_data":"x"}})"));

    auto track = tracklPermissionFromJson(R"({"Response":{"error_code":"0"}})");
    QVERIFY(track && track->Response && track->Response->permission_tracking_list.isEmpty());
    auto rows = tracklPermissionFromJson(
        R"({"Response":{"error_code":"0","permission_tracking_list":[{"trans_emp_name":"Ravi","pending_count":"2","total_count":"5"}]}})");
    QVERIFY(rows && rows->Response);
    // The row above has no trans_emp_id. It stays nullopt after reading and is written as null,
    // not left out and not turned into empty text.
    QCOMPARE(rows->Response->permission_tracking_list.first().trans_emp_id, std::optional<QString>());
    QCOMPARE(toJsonText(rows->Response->permission_tracking_list.first()),
             QByteArray(R"({"trans_emp_name":"Ravi","trans_emp_id":null,"pending_count":"2","total_count":"5"})"));
    // Counts travel as text. A plain number in one row of the list refuses the whole answer.
    QVERIFY(!tracklPermissionFromJson(R"({"Response":{"permission_tracking_list":[{"pending_count":2}]}})"));
}

void TstRecords::statusTable_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("colour");
    QTest::newRow("0") << "0" << "Pending" << "#9e9e9e";
    QTest::newRow("1") << "1" << "Applied" << "#e09f1d";
    QTest::newRow("2") << "2" << "In Process" << "#e09f1d";
    QTest::newRow("3") << "3" << "Issued" << "#368019";
    QTest::newRow("4") << "4" << "Payment Due" << "#bd0909";
    QTest::newRow("5") << "5" << "Rejected" << "#bd0909";
    QTest::newRow("6") << "6" << "Doc Missing" << "#bd0909";
    QTest::newRow("7") << "7" << "Not Applied" << "#bd0909";
    QTest::newRow("8") << "8" << "Paid" << "#368019";
    // An unknown code is shown as it came, in the same grey as Pending, so a new server status
    // stays visible instead of turning blank.
    QTest::newRow("9 is outside the table") << "9" << "9" << "#9e9e9e";
}

void TstRecords::statusTable()
{
    QFETCH(QString, code);
    QFETCH(QString, label);
    QFETCH(QString, colour);
    QCOMPARE(permissionStatusLabel(code), label);
    QCOMPARE(permissionStatusColour(code).name(), colour);
    // Nine choices match the codes 0 to 8 above. The count does not depend on the row; it is
    // simply checked again with each one.
    QCOMPARE(permissionStatusChoices().size(), 9);
}

void TstRecords::registerGrouping_data()
{
    // Permissions by category ("*" flagged), then the expected lists.
    QTest::addColumn<QString>("cat1");
    QTest::addColumn<QString>("cat2");
    QTest::addColumn<QString>("cat3");
    QTest::addColumn<QStringList>("full");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("third");

    // With two permissions in category 1 the full list is left in the answer's order, so c stays
    // ahead of the flagged d there. Tab 2 still puts its flagged permission first and reads d, c.
    QTest::newRow("category 1 of two keeps the answer's order")
        << "a b*" << "c d*" << "e"
        << QStringList{"a", "b", "c", "d", "e"} << QStringList{"a", "b"} << QStringList{"d", "c"} << QStringList{"e"};
    // Here category 1 is longer than two. Its first two, a and b, stay in front; then come the
    // flagged ones of all categories, d f h i, and then the rest, c e g j. Tab 1 follows the same
    // pattern within its own category: a b, d f, c e.
    QTest::newRow("category 1 of three moves the flagged behind the first two")
        << "a b c d* e f*" << "g h*" << "i* j"
        << QStringList{"a", "b", "d", "f", "h", "i", "c", "e", "g", "j"}
        << QStringList{"a", "b", "d", "f", "c", "e"} << QStringList{"h", "g"} << QStringList{"i", "j"};
    // The first two places are held whether flagged or not: a keeps its place with a flag and b
    // without one. Only d, which stands behind them, moves ahead of c.
    QTest::newRow("flagged among the first two stay where they are")
        << "a* b c d*" << "" << ""
        << QStringList{"a", "b", "d", "c"} << QStringList{"a", "b", "d", "c"} << QStringList{} << QStringList{};
    // Stable means that flagged and unflagged permissions each keep their relative order: a b* c
    // d* e becomes b d, then a c e. With category 1 empty the full list is not rearranged and
    // reads a to h.
    QTest::newRow("categories 2 and 3 are stable")
        << "" << "a b* c d* e" << "f g* h*"
        << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"} << QStringList{}
        << QStringList{"b", "d", "a", "c", "e"} << QStringList{"g", "h", "f"};
}

void TstRecords::registerGrouping()
{
    QFETCH(QString, cat1);
    QFETCH(QString, cat2);
    QFETCH(QString, cat3);
    QFETCH(QStringList, full);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, third);
    // The answer interleaves the categories: the grouping must not depend on it.
    QList<Perm> perms = namedPerms(cat1, "1") + namedPerms(cat2, "2") + namedPerms(cat3, "3");
    const QList<PermissionDetail> items = permissionsOf(perms);
    const PermissionGroups g = registerGroups(items);
    QCOMPARE(namesAt(items, g.full), full);
    // Tab "0" stands for the full list, so it must give the same positions as g.full.
    QCOMPARE(namesAt(items, g.forTab("0")), full);
    QCOMPARE(namesAt(items, g.forTab("1")), first);
    QCOMPARE(namesAt(items, g.forTab("2")), second);
    QCOMPARE(namesAt(items, g.forTab("3")), third);
    // A tab code outside 0 to 3 falls back to the third group and does not give an empty or absent
    // result.
    QCOMPARE(namesAt(items, g.forTab("7")), third);
}

// The assignee's view groups by category but leaves flagged permissions where they are. The tab
// with e and f* shows the difference: it stays e, f, where the register would put f first.
void TstRecords::assigneeGroupingKeepsOrder()
{
    const QList<PermissionDetail> items = permissionsOf(namedPerms("a b c* d*", "1") + namedPerms("e f*", "3"));
    const PermissionGroups g = assigneeGroups(items);
    QCOMPARE(namesAt(items, g.full), (QStringList{"a", "b", "c", "d", "e", "f"}));
    QCOMPARE(namesAt(items, g.forTab("1")), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(namesAt(items, g.forTab("2")), QStringList{"<none>"});
    QCOMPARE(namesAt(items, g.forTab("3")), (QStringList{"e", "f"}));
}

void TstRecords::searchOnATab()
{
    QList<Perm> perms = namedPerms("x y z", "1");
    perms[0].name = QStringLiteral("Fire NOC");
    perms[1].name = QStringLiteral("Tree Authority noc");
    perms[2].name = QStringLiteral("Commencement Certificate");
    Perm other;
    other.id = QStringLiteral("w");
    other.name = QStringLiteral("Lift NOC");
    other.selectType = QStringLiteral("2");
    // No name and no category are set on this one. It still lands in tab 1 and is listed there
    // with an empty name.
    Perm nameless;
    nameless.id = QStringLiteral("v");
    perms << other << nameless;
    const QList<PermissionDetail> items = permissionsOf(perms);
    const PermissionGroups g = registerGroups(items);
    // Search takes positions and returns positions into the same items, so it can be applied to a
    // single tab or to the full list. Matching ignores case and finds the text anywhere in the
    // name: "NoC" finds both "Fire NOC" and "Tree Authority noc".
    QCOMPARE(namesAt(items, searchPermissions(items, *g.forTab("1"), "NoC")), (QStringList{"Fire NOC", "Tree Authority noc"}));
    // An empty search text filters nothing out, not even the permission without a name.
    QCOMPARE(namesAt(items, searchPermissions(items, *g.forTab("1"), "")),
             (QStringList{"Fire NOC", "Tree Authority noc", "Commencement Certificate", ""}));
    // The full list also reaches category 2, so "Lift NOC" appears here although the same search
    // on tab 1 leaves it out.
    QCOMPARE(namesAt(items, searchPermissions(items, g.full, "noc")), (QStringList{"Fire NOC", "Tree Authority noc", "Lift NOC"}));
    QCOMPARE(namesAt(items, searchPermissions(items, g.full, "zzz")), QStringList{});
}

void TstRecords::expiryChip_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expiring");
    QTest::addColumn<QString>("registerText");
    QTest::addColumn<bool>("registerRed");
    QTest::addColumn<QString>("assigneeText");
    QTest::addColumn<bool>("assigneeRedText");
    QTest::addColumn<bool>("assigneeRedBorder");
    QTest::newRow("expired") << "12-01-2025" << "1" << "Expired - 12-01-2025" << true << "Expired - 12-01-2025" << true << true;
    QTest::newRow("future") << "30-06-2027" << "0" << "Expiry - 30-06-2027" << false << "Expiry - 30-06-2027" << false << false;
    QTest::newRow("no date") << "" << "0" << "Set Expiry Date" << false << "Set Expiry Date" << false << false;
    // The two chips part ways in this row. The register goes by the flag and writes "Expired - "
    // with nothing after it, all in red. The assignee's chip goes by the absent date for its text
    // and text colour, yet its border still turns red from the flag.
    QTest::newRow("expiring without a date") << "" << "1" << "Expired - " << true << "Set Expiry Date" << false << true;
}

void TstRecords::expiryChip()
{
    QFETCH(QString, date);
    QFETCH(QString, expiring);
    PermissionDetail p;
    p.exp_date = date;
    p.is_expring = expiring;
    const ExpiryChip r = registerExpiryChip(p);
    QTEST(r.text, "registerText");
    QTEST(r.redText, "registerRed");
    // The register uses one column for both colours because its text and border agree in every
    // row; the assignee's chip needs a column for each.
    QTEST(r.redBorder, "registerRed");
    const ExpiryChip a = assigneeExpiryChip(p);
    QTEST(a.text, "assigneeText");
    QTEST(a.redText, "assigneeRedText");
    QTEST(a.redBorder, "assigneeRedBorder");
}

void TstRecords::dateTexts()
{
    // The field shows month and day without leading zeros, while the request below pads them: 5
    // March 2026 is "2026/3/5" on screen and "2026-03-05" when sent. The two formats must not be
    // swapped.
    QCOMPARE(expiryFieldText(QDate(2026, 3, 5)), QStringLiteral("2026/3/5"));
    QCOMPARE(expiryFieldText(QDate(2025, 12, 25)), QStringLiteral("2025/12/25"));
    QCOMPARE(expiryRequestText(QDate(2026, 3, 5)), QStringLiteral("2026-03-05"));
    // With no date chosen the request carries empty text, not a placeholder date.
    QCOMPARE(expiryRequestText(std::nullopt), QString());
    // The server's date puts the day first, so "07-08-2025" is 7 August and not 8 July. Text with
    // the year first is refused below instead of being misread.
    QCOMPARE(dateFromActual(QStringLiteral("07-08-2025")), std::optional<QDate>(QDate(2025, 8, 7)));
    QCOMPARE(dateFromActual(QStringLiteral("")), std::optional<QDate>());
    QCOMPARE(dateFromActual(QStringLiteral("2025-08-07")), std::optional<QDate>());
    QCOMPARE(lastUpdatedText(QDate(2026, 3, 5)), QStringLiteral("5 Mar 2026"));
}

void TstRecords::legalAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("items");
    QTest::newRow("page") << legalPage(legalItems(1, 3), "3") << true << 3;
    QTest::newRow("lists missing") << QByteArray(R"({"Response":{"error_code":"0"}})") << true << 0;
    // A legal document holds a list of files under document_pdf, so a single name there refuses
    // the answer. Sub-documents use the same key for one plain name, as legalAnswers checks.
    QTest::newRow("documents not a list") << QByteArray(R"({"Response":{"legal_details":[{"document_pdf":"a.pdf"}]}})") << false << 0;
    QTest::newRow("a number for text") << QByteArray(R"({"Response":{"offset":20}})") << false << 0;
    QTest::newRow("status list of numbers") << QByteArray(R"({"Response":{"legal_status":[1]}})") << false << 0;
}

void TstRecords::legalAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    QFETCH(int, items);
    auto r = getAllLegalFromJson(body);
    QCOMPARE(bool(r), readable);
    if (!r)
        return;
    QVERIFY(r->Response);
    QCOMPARE(r->Response->legal_details.size(), items);
    // Only the page row has items. The row with absent lists is readable too, but it has no
    // category or document to look at.
    if (items) {
        QCOMPARE(r->Response->main_category_list.at(1).new_name, std::optional<QString>(QStringLiteral("Approvals")));
        QCOMPARE(r->Response->offset, std::optional<QString>(QStringLiteral("3")));
        QCOMPARE(r->Response->legal_details.first().project_legal_id, std::optional<QString>(QStringLiteral("l1")));
    }

    // Sub-documents: one file name each; bottom_bar kept as it came.
    auto sub = getAllSubLegalFromJson(R"({"Response":{"error_code":"0","sub_legal_details":[{"sub_legal_name":"Index II",
        "document_pdf":"index-2.pdf","legal_status":"3"}],"bottom_bar":[{"x":1},"y"]}})");
    QVERIFY(sub && sub->Response);
    QCOMPARE(sub->Response->sub_legal_details.first().document_pdf, std::optional<QString>(QStringLiteral("index-2.pdf")));
    // An object and a plain string sit side by side in this list and both are kept, so its
    // elements are not held to one type.
    QCOMPARE(sub->Response->bottom_bar.size(), 2);
    auto none = getAllSubLegalFromJson(R"({"Response":{"error_code":"0"}})");
    QVERIFY(none && none->Response && none->Response->sub_legal_details.isEmpty());
}

void TstRecords::legalRules()
{
    // The position in this list is the code: 0 Pending, 1 In Process, 2 Applied, 3 Issued. Codes 1
    // and 2 mean the reverse in the permission table, where 1 is Applied and 2 In Process, so the
    // two tables cannot be shared.
    QCOMPARE(legalStatusChoices(), (QStringList{"Pending", "In Process", "Applied", "Issued"}));
    QCOMPARE(legalStatusLabel("1"), QStringLiteral("In Process"));
    QCOMPARE(legalStatusLabel("2"), QStringLiteral("Applied"));
    QCOMPARE(legalStatusColour("3").name(), QStringLiteral("#368019"));
    QCOMPARE(legalStatusColour("4").name(), QStringLiteral("#368019"));
    // Code 4 is a special case: it has the colour of Issued but an empty label. Other unknown
    // codes, such as 7 below, show the code itself.
    QCOMPARE(legalStatusLabel("4"), QString());
    QCOMPARE(legalStatusLabel("7"), QStringLiteral("7"));
    // An absent status counts as 0, which is Pending, while text that is not a number gives -1. A
    // caller that uses the code as an index has to handle -1 first.
    QCOMPARE(legalStatusCode(std::nullopt), 0);
    QCOMPARE(legalStatusCode(QStringLiteral("x")), -1);

    // No chosen category sends "0", but a chosen category without an id sends empty text. The two
    // cases must stay distinct in the request.
    QCOMPARE(selectTypeField(std::nullopt), QStringLiteral("0"));
    QCOMPARE(selectTypeField(MainCategoryList{QStringLiteral("2"), {}, {}, {}}), QStringLiteral("2"));
    QCOMPARE(selectTypeField(MainCategoryList{}), QString());

    // Flagged first over the whole list, each group in order.
    QList<LegalDetail> items;
    for (const auto &[name, flag] : QList<std::pair<QString, QString>>{{"a", "0"}, {"b", "1"}, {"c", "0"}, {"d", "1"}, {"e", "0"}}) {
        LegalDetail d;
        d.legal_name = name;
        d.legal_flag = flag;
        items << d;
    }
    QStringList order;
    for (const LegalDetail &d : flaggedLegalFirst(items))
        order << d.name();
    // Flagged documents move to the very front, even past the first two, unlike category 1 of the
    // permission register. From a b* c d* e the result is b d, then a c e.
    QCOMPARE(order, (QStringList{"b", "d", "a", "c", "e"}));
}

void TstRecords::notifyChip_data()
{
    QTest::addColumn<QString>("date");
    // A QVariant column can be left invalid, which lets a row say that the flag is absent, as
    // opposed to being present with some text.
    QTest::addColumn<QVariant>("expiring");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    // The absent date decides first: the chip asks for a date and stays plain although the flag is
    // set.
    QTest::newRow("no date, expiring") << "" << QVariant("1") << "Set Notify Date" << false;
    QTest::newRow("date, expiring") << "15-03-2026" << QVariant("1") << "Notify On - 15-03-2026" << true;
    QTest::newRow("date, not expiring") << "15-03-2026" << QVariant("0") << "Notify On - 15-03-2026" << false;
    // An absent flag counts as expiring, so the chip is red; of the dated rows, the one with "0"
    // is the one that stays plain.
    QTest::newRow("date, flag absent") << "15-03-2026" << QVariant() << "Notify On - 15-03-2026" << true;
}

void TstRecords::notifyChip()
{
    QFETCH(QString, date);
    QFETCH(QVariant, expiring);
    LegalDetail d;
    d.exp_date = date;
    // The field is left at nullopt for an invalid variant. Assigning toString() regardless would
    // store empty text and test a different case.
    if (expiring.isValid())
        d.is_expring = expiring.toString();
    const NotifyChip chip = notifyChipOf(d);
    QTEST(chip.text, "text");
    QTEST(chip.red, "red");
}

void TstRecords::planKinds_data()
{
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<int>("kind");
    QTest::newRow("x.pdf") << QVariant("x.pdf") << int(PlanKind::Pdf);
    QTest::newRow("X.PDF") << QVariant("X.PDF") << int(PlanKind::Pdf);
    // The end of the name decides, not the first extension found in it: a name that merely
    // contains ".pdf" is still a video when it ends in ".mp4".
    QTest::newRow("a.pdf.mp4") << QVariant("a.pdf.mp4") << int(PlanKind::Video);
    QTest::newRow("CLIP.MP4") << QVariant("CLIP.MP4") << int(PlanKind::Video);
    QTest::newRow("c.png") << QVariant("c.png") << int(PlanKind::Picture);
    // Picture is the fallback for whatever is neither PDF nor video, including a plan without a
    // file name and the bare word "pdf", which lacks the dot.
    QTest::newRow("no image_name") << QVariant() << int(PlanKind::Picture);
    QTest::newRow("pdf without a dot") << QVariant("pdf") << int(PlanKind::Picture);
}

void TstRecords::planKinds()
{
    QFETCH(QVariant, name);
    QFETCH(int, kind);
    const std::optional<QString> n = name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
    QCOMPARE(int(planKindOf(n)), kind);
    QCOMPARE(planColumns(1100), 6);
    QCOMPARE(planColumns(1440), 8);
    // A width too small for the usual tile still gives one column, so the grid is never asked to
    // lay out zero columns at this width.
    QCOMPARE(planColumns(100), 1);
}

void TstRecords::planAnswers()
{
    QVERIFY(getPlansElevationFromJson(R"({"Response":{"error_code":"0","plans_elevation":[{"image_name":"a.png","name":"A"}]}})"));
    // Plans are read more strictly than permissions: an absent or null list and a null Response
    // are all refused here, where the permission answer accepts an absent list and a null
    // Response.
    QVERIFY(!getPlansElevationFromJson(R"({"Response":{"error_code":"0"}})"));
    QVERIFY(!getPlansElevationFromJson(R"({"Response":{"error_code":"0","plans_elevation":null}})"));
    QVERIFY(!getPlansElevationFromJson(R"({"Response":null})"));
    QVERIFY(!getPlansElevationFromJson(R"({"error_code":"0"})"));
    QVERIFY(!getPlansElevationFromJson(R"({"Response":{"plans_elevation":[{"image_name":3}]}})"));
    // The parser does not judge error_code. An answer with "1" and an empty list is readable, so
    // the caller has to look at the code itself.
    auto empty = getPlansElevationFromJson(R"({"Response":{"error_code":"1","plans_elevation":[]}})");
    QVERIFY(empty && empty->Response->plans_elevation.isEmpty());
}

void TstRecords::vaultAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    const QByteArray head = R"({"Response":{"error_code":"0","payment_flag":{"Pending":"2"},"plotPayemntList":[)";
    auto with = [head](const QByteArray &p) -> QByteArray { return head + p + "]}}"; };
    // Both date forms must be accepted: a day alone and a day with a time after a space.
    QTest::newRow("dates") << with(R"({"id":"1","plot_payment_date":"2026-03-05","created_at":"2026-03-01 10:15:00"})") << true;
    QTest::newRow("dates absent") << with(R"({"id":"1","created_at":null})") << true;
    // Null and absent dates are fine, but empty text is not treated as no date: it refuses the
    // whole answer, just like text that is no date at all.
    QTest::newRow("empty date") << with(R"({"id":"1","plot_payment_date":""})") << false;
    QTest::newRow("bad date") << with(R"({"id":"1","updated_at":"yesterday"})") << false;
    QTest::newRow("amount a number") << with(R"({"id":"1","plot_payment_amount":150000})") << false;
    QTest::newRow("no list") << QByteArray(R"({"Response":{"error_code":"0"}})") << true;
}

void TstRecords::vaultAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    auto r = getAcquisitionListFromJson(body);
    QCOMPARE(bool(r), readable);
    // Stopping here also protects the payment_flag access below, because the row without a list
    // has no payment_flag either. The fixed answers further down are therefore checked only in the
    // rows that hold a payment.
    if (!r || r->Response->plotPayemntList.isEmpty())
        return;
    const PlotPayemntList &p = r->Response->plotPayemntList.first();
    QCOMPARE(p.id, std::optional<QString>(QStringLiteral("1")));
    QCOMPARE(r->Response->payment_flag->Pending, std::optional<QString>(QStringLiteral("2")));
    if (p.plot_payment_date)
        QCOMPARE(p.plot_payment_date->date(), QDate(2026, 3, 5));

    // Two answers use the key acquisitionList for different records: here a plot with its id and
    // name, below a document category with its files. Separate namespaces keep the two sets of
    // types apart.
    auto list = acquisitionlist::acquisitionListFromJson(
        R"({"Response":{"error_code":"0","acquisitionList":[{"acquisition_id":"7","acquisition":"Plot 7 Wakad"}]}})");
    QVERIFY(list && list->Response);
    QCOMPARE(list->Response->acquisitionList.first().acquisition, std::optional<QString>(QStringLiteral("Plot 7 Wakad")));
    auto files = aquisitionfilelist::aquisitionFileListFromJson(
        R"({"Response":{"error_code":"0","acquisitionList":[{"plot_category_id":"3","plot_category":"Sale Deed",
            "document_list":[{"id":"9","file_name":"deed.pdf","status":"1"}]},{"plot_category":"NA Order"}]}})");
    QVERIFY(files && files->Response);
    QCOMPARE(files->Response->acquisitionList.size(), 2);
    QCOMPARE(files->Response->acquisitionList.first().document_list.first().file_name, std::optional<QString>(QStringLiteral("deed.pdf")));
    // A category without a document_list stays in the result with no files, so it can still be
    // shown.
    QVERIFY(files->Response->acquisitionList.at(1).document_list.isEmpty());
    // The wrong type sits two lists deep, and it still refuses the answer as a whole.
    QVERIFY(!aquisitionfilelist::aquisitionFileListFromJson(R"({"Response":{"acquisitionList":[{"document_list":[{"status":0}]}]}})"));
}

void TstRecords::paymentTexts()
{
    PlotPayemntList p;
    p.plot_payment_title = QStringLiteral("Advance to land owner");
    p.plot_payment_amount = QStringLiteral("150000");
    // Amounts use Indian digit grouping: the last three digits form one group and those before it
    // go in pairs, so 150000 becomes 1,50,000 with two decimals added.
    QCOMPARE(paymentAmountText(p), QStringLiteral("₹ 1,50,000.00"));
    QCOMPARE(approvalSentence(p), QStringLiteral("You are paying ₹ 1,50,000.00 for Advance to land owner"));
    p.plot_payment_amount.reset();
    // An absent amount is shown as zero, not as a dash the way an absent date is.
    QCOMPARE(paymentAmountText(p), QStringLiteral("₹ 0.00"));
    // The day is padded to two digits here, "05 Mar 2026", unlike lastUpdatedText, which gives "5
    // Mar 2026" for the same day.
    QCOMPARE(paymentDateText(QDateTime(QDate(2026, 3, 5), QTime(10, 0))), QStringLiteral("05 Mar 2026"));
    QCOMPARE(paymentDateText(std::nullopt), QStringLiteral("-"));
    QCOMPARE(paymentStatusWord(QStringLiteral("0"))->text, QStringLiteral("Pending"));
    QCOMPARE(paymentStatusWord(QStringLiteral("1"))->colour.name(), QStringLiteral("#368019"));
    QCOMPARE(paymentStatusWord(QStringLiteral("2"))->text, QStringLiteral("Hold"));
    QCOMPARE(paymentStatusWord(QStringLiteral("3"))->text, QStringLiteral("Rejected"));
    // An unknown or absent status has no word at all, so the result must be checked before it is
    // dereferenced. An absent legal status, by contrast, counts as Pending.
    QVERIFY(!paymentStatusWord(QStringLiteral("4")));
    QVERIFY(!paymentStatusWord(std::nullopt));
    // The approval codes match the status codes above: 1 approves, 2 holds and 3 rejects. The
    // strings are compared exactly, wording included.
    QCOMPARE(approvalResultText("1"), QStringLiteral("Payment approved successfully."));
    QCOMPARE(approvalResultText("2"), QStringLiteral("Payment has been hold."));
    QCOMPARE(approvalResultText("3"), QStringLiteral("Payment has been declined."));
}

void TstRecords::vaultDocuments_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::newRow("pdf") << "extract.pdf" << "1" << int(VaultDocumentKind::Pdf) << "unknown";
    QTest::newRow("PDF in capitals") << "y.PDF" << "1" << int(VaultDocumentKind::Pdf) << "unknown";
    // The ending wins over the address form: a link to a ".pdf" file is a PDF even though its
    // status is "0", the value used by the rows that give Link.
    QTest::newRow("pdf link") << "https://docs.example/deed.pdf" << "0" << int(VaultDocumentKind::Pdf) << "unknown";
    // The last part of the link gives the label: 0 is Initial, 1 is Revised and anything else,
    // such as 2, is "unknown". Plain file names get "unknown" too.
    QTest::newRow("initial link") << "https://docs.example/sale-deed/0" << "0" << int(VaultDocumentKind::Link) << "Initial";
    QTest::newRow("revised link") << "https://docs.example/sale-deed/1" << "0" << int(VaultDocumentKind::Link) << "Revised";
    QTest::newRow("other link") << "https://docs.example/sale-deed/2" << "0" << int(VaultDocumentKind::Link) << "unknown";
    QTest::newRow("picture") << "site.jpg" << "1" << int(VaultDocumentKind::Picture) << "unknown";
}

void TstRecords::vaultDocuments()
{
    QFETCH(QString, file);
    QFETCH(QString, status);
    QFETCH(int, kind);
    QFETCH(QString, label);
    aquisitionfilelist::DocumentList d;
    d.file_name = file;
    d.status = status;
    QCOMPARE(int(vaultDocumentKind(d)), kind);
    // The label comes from the text of the name alone, while the kind above is worked out from the
    // whole record.
    QCOMPARE(getTypeFromUrl(file), label);
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included after
// it. Without that include the build would not link.
ORVANE_TEST_MAIN(TstRecords)
#include "tst_records.moc"
