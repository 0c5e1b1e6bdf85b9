/*
 * Checks how JSON becomes typed records and is written back, driven by the table of fields that a
 * record declares. Small local records cover the "Response" envelope and the basic rules, then
 * messages, notification arguments and filter groups are tried, and testrecords::Every covers the
 * member rules one at a time. That record is read along two paths, straight from the text and
 * through a decoded document, and both must accept, refuse and yield the same. Qt Test runs a
 * method ending in _data first and then calls its partner once per row, with QFETCH matching
 * columns by name.
 */
#include "TestMain.h"
#include "core/Envelope.h"
#include "core/FilterList.h"
#include "core/NotificationArgs.h"
#include "EveryMember.h"

#include <QTest>

using namespace orvane;

namespace {
// An optional member can tell an absent key from an empty text, while the plain QString cannot:
// there a null ends up as empty text.
struct Item {
    std::optional<QString> id;
    QString name;
    // Pairs a JSON key with the member it fills. The order of the entries is also the order in
    // which the keys are written.
    static constexpr auto fields() { return std::tuple{field("id", &Item::id), field("name", &Item::name)}; }
};
// One record with the main kinds of member: optional text, text that also takes numbers, a list, a
// list that must be present, and a nested optional record. Changing a rule in its table changes
// which rows of readingRules pass.
struct Payload {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QString count;
    QList<Item> items;
    QList<Item> must;
    std::optional<Item> extra;
    static constexpr auto fields()
    {
        // AnyText turns the number 12 into the text "12", while msg without it refuses a number.
        // Required makes a body without "must" fail, although an absent "items" simply gives an
        // empty list.
        return std::tuple{field("error_code", &Payload::error_code), field("msg", &Payload::msg),
                          field("count", &Payload::count, AnyText), field("items", &Payload::items),
                          field("must", &Payload::must, Required), field("extra", &Payload::extra)};
    }
};
} // namespace

class TestRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingRules_data()
    {
        // On rows that expect a failure, count and items are only fillers, because the test
        // compares them just when the parse succeeds.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("items");
        QTest::newRow("full") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"x\",\"count\":\"3\",\"items\":[{\"id\":\"1\",\"name\":\"a\"}],\"must\":[]}}") << true << "3" << 1;
        QTest::newRow("number as text") << QByteArray("{\"Response\":{\"count\":12,\"must\":[]}}") << true << "12" << 0;
        // The digits must survive as they are. Printing with fewer digits would give 30.3, a
        // different text from the one that was sent.
        QTest::newRow("fraction as text") << QByteArray("{\"Response\":{\"count\":30.299999999999997,\"must\":[]}}") << true << "30.299999999999997" << 0;
        QTest::newRow("null list is empty") << QByteArray("{\"Response\":{\"items\":null,\"must\":[]}}") << true << "" << 0;
        QTest::newRow("required list missing") << QByteArray("{\"Response\":{\"items\":[]}}") << false << "" << 0;
        // The counterpart of "number as text": msg has no AnyText rule, so the same kind of value
        // fails the whole parse.
        QTest::newRow("number where text") << QByteArray("{\"Response\":{\"msg\":5,\"must\":[]}}") << false << "" << 0;
        QTest::newRow("object where list") << QByteArray("{\"Response\":{\"items\":{},\"must\":[]}}") << false << "" << 0;
        // A wrong type inside one list element fails the whole body; the element is not skipped.
        QTest::newRow("nested wrong type") << QByteArray("{\"Response\":{\"items\":[{\"id\":1}],\"must\":[]}}") << false << "" << 0;
        QTest::newRow("element not object") << QByteArray("{\"Response\":{\"items\":[\"a\"],\"must\":[]}}") << false << "" << 0;
        // Keys are matched with their case, so "response" does not stand in for "Response".
        QTest::newRow("Response missing") << QByteArray("{\"response\":{}}") << false << "" << 0;
        QTest::newRow("Response not object") << QByteArray("{\"Response\":\"x\"}") << false << "" << 0;
        QTest::newRow("Response null") << QByteArray("{\"Response\":null}") << false << "" << 0;
        QTest::newRow("not json") << QByteArray("<html>502 Bad Gateway</html>") << false << "" << 0;
        QTest::newRow("empty body") << QByteArray() << false << "" << 0;
        QTest::newRow("top level array") << QByteArray("[1,2]") << false << "" << 0;
        // The bytes FF and FE cannot occur in UTF-8, so the body is refused and not repaired with
        // replacement characters.
        QTest::newRow("invalid utf8") << QByteArray("{\"Response\":{\"msg\":\"\xff\xfe\",\"must\":[]}}") << false << "" << 0;
        // The nesting must end in an error and not exhaust the stack. The body would fail anyway
        // for being a list at the top, so the rows with an unknown member test the limit by
        // itself.
        QTest::newRow("deep nesting") << (QByteArray(5000, '[') + QByteArray(5000, ']')) << false << "" << 0;
        QTest::newRow("truncated") << QByteArray("{\"Response\":{\"error_code\":\"0\"") << false << "" << 0;
        QTest::newRow("Response is a list") << QByteArray("{\"Response\":[{\"must\":[]}]}") << false << "" << 0;
        QTest::newRow("garbage after the answer") << QByteArray("{\"Response\":{\"must\":[]}} <!-- cached -->") << false << "" << 0;
        // The three bytes EF BB BF are the UTF-8 byte order mark and are passed over before the
        // object.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"Response\":{\"count\":\"1\",\"must\":[]}}") << true << "1" << 0;
        // A member that no table names is still walked through. Two objects surround the 1100
        // lists, which makes 1102 levels, more than the 1024 that QJsonDocument allows.
        QTest::newRow("deep nesting inside an unknown member")
            << QByteArray("{\"Response\":{\"must\":[],\"x\":" + QByteArray(1100, '[') + QByteArray(1100, ']') + "}}") << false << "" << 0;
        // The same shape with 1000 lists comes to 1002 levels and is accepted, so the unknown
        // member itself is no reason to fail.
        QTest::newRow("nesting within the limit")
            << QByteArray("{\"Response\":{\"must\":[],\"x\":" + QByteArray(1000, '[') + QByteArray(1000, ']') + "}}") << true << "" << 0;
        // The first value has the wrong type, but a later member of the same name replaces it, so
        // its error must not outlive it.
        QTest::newRow("last of two Response members counts")
            << QByteArray("{\"Response\":5,\"Response\":{\"count\":\"2\",\"must\":[]}}") << true << "2" << 0;
        // Only a "Response" directly in the top object counts; one found deeper, inside a member
        // that is passed over, must not be taken for the envelope.
        QTest::newRow("Response of an unknown member only") << QByteArray("{\"data\":{\"Response\":{\"must\":[]}}}") << false << "" << 0;
        // Here a wrong type comes before a syntax error. Both are reasons to refuse, and the
        // reader must not come out with a value after meeting the first.
        QTest::newRow("broken text after a wrong type")
            << QByteArray("{\"Response\":{\"msg\":5,\"must\":[],\"x\":tru}}") << false << "" << 0;
        // C0 80 is an overlong form of the NUL character, which UTF-8 forbids. Keys are held to
        // this even when the member is unknown.
        QTest::newRow("invalid utf8 in a key") << QByteArray("{\"Response\":{\"\xC0\x80\":1,\"must\":[]}}") << false << "" << 0;
    }
    void readingRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, count);
        QFETCH(int, items);
        const auto r = parseEnvelope<Payload>(body);
        QCOMPARE(r.ok(), ok);
        if (ok) {
            QCOMPARE(r->count, count);
            QCOMPARE(int(r->items.size()), items);
        } else {
            // A refused body has to say why; an empty error text counts as a failure here.
            QVERIFY(!r.error().isEmpty());
        }
    }

    void absentAndEmptyAreKeptApart()
    {
        const auto a = fromJsonText<Item>("{\"name\":\"x\"}");
        QVERIFY(a.ok());
        QVERIFY(!a->id.has_value());
        // An empty text sets the optional id, whereas the missing key above left it unset. The
        // null for name becomes empty text, because a plain QString has no state for absent.
        const auto b = fromJsonText<Item>("{\"id\":\"\",\"name\":null}");
        QVERIFY(b.ok());
        // QString treats null and empty as equal in comparisons, so this checks that a value is
        // held and has no characters, not which of the two it is.
        QCOMPARE(b->id, std::optional<QString>(QString()));
        QCOMPARE(b->name, QString());
    }

    void hugeBodyIsAnErrorOrAValueNeverACrash()
    {
        QByteArray big = "{\"Response\":{\"error_code\":\"0\",\"must\":[],\"msg\":\"";
        big += QByteArray(10 * 1024 * 1024, 'a');
        big += "\"}}";
        const auto r = parseEnvelope<Payload>(big);
        QVERIFY(r.ok());
        QCOMPARE(r->msg->size(), 10 * 1024 * 1024);
        // The last three bytes are the closing quote and the two braces, so the text now ends
        // inside a string of 10 MiB and must be reported as an error.
        const auto broken = parseEnvelope<Payload>(big.left(big.size() - 3));
        QVERIFY(!broken.ok());
    }

    void writesKeysInTableOrder()
    {
        Payload p;
        p.error_code = QStringLiteral("0");
        p.count = QStringLiteral("2");
        p.items = {Item{QStringLiteral("z"), QStringLiteral("q\"uote")}};
        // The keys follow the order of Payload::fields() and are not sorted, as a QJsonObject
        // would have them. Unset optionals (msg, extra) are written as null, an empty list as [],
        // and the quote inside the name is escaped.
        const QByteArray expected = "{\"error_code\":\"0\",\"msg\":null,\"count\":\"2\",\"items\":[{\"id\":\"z\",\"name\":\"q\\\"uote\"}],\"must\":[],\"extra\":null}";
        QCOMPARE(toJsonText(p), expected);
    }

    void messageSuccess_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("hasMsg");
        QTest::newRow("code only") << QByteArray("{\"Response\":{\"error_code\":\"0\"}}") << true << false;
        QTest::newRow("both") << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"No\"}}") << true << true;
        // A missing Response is a failure for this reader, unlike salesLeadFilterFromJson, which
        // accepts the same body and leaves Response unset.
        QTest::newRow("no Response") << QByteArray("{}") << false << false;
        // error_code is strict text here, so the number 0 is refused although the text "0" is the
        // usual value in these bodies.
        QTest::newRow("numeric code") << QByteArray("{\"Response\":{\"error_code\":0}}") << false << false;
    }
    void messageSuccess()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(bool, hasMsg);
        const auto r = messageSuccessFromJson(body);
        QCOMPARE(r.ok(), ok);
        if (ok) {
            QCOMPARE(r->Response->msg.has_value(), hasMsg);
            const QByteArray head = "{\"Response\":{\"error_code\":";
            // The expected start is 26 characters long, hence left(26). It shows that the envelope
            // is written around the message again and that error_code comes first in it.
            QCOMPARE(toJsonText(r.value()).left(26), head);
        }
    }

    void notificationArgs()
    {
        // The numbers 12, 7 and 3 stand where the record holds text, and they arrive as "12", "7"
        // and "3".
        const auto a = NotificationArgs::fromJson(
            QJsonDocument::fromJson("{\"project_id\":12,\"towar_name\":7,\"created_at\":\"2024-03-05 10:20:30\",\"response\":{\"towar_id\":3,\"slab_id\":\"9\"}}").object());
        QVERIFY(a.ok());
        QCOMPARE(a->project_id, QStringLiteral("12"));
        QCOMPARE(a->towar_name, QStringLiteral("7"));
        QCOMPARE(a->response.towar_id, QStringLiteral("3"));
        QCOMPARE(a->created_at->date(), QDate(2024, 3, 5));
        const QByteArray out = a->toJson();
        // towar_name is taken in, as checked above, but is left out when the arguments are
        // written.
        QVERIFY(!out.contains("towar_name"));
        // msg, notification_type and the first ids were not in the input, and they are written as
        // empty text and not as null. The number 3 for towar_id goes out as the text "3".
        const QByteArray head = "{\"msg\":\"\",\"notification_type\":\"\",\"response\":{\"project_id\":\"\",\"permission_id\":\"\",\"towar_id\":\"3\"";
        QVERIFY(out.startsWith(head));

        // The text-form members take any JSON value; an object or a list does not
        // spoil the payload, while a text member stays strict.
        const auto anyJson = NotificationArgs::fromJson(QJsonDocument::fromJson(
            "{\"project_id\":{\"id\":1},\"show_status\":[1,2],\"towar_name\":{\"name\":\"A\"},"
            "\"response\":{\"project_id\":[\"7\"],\"permission_id\":true,\"towar_id\":{},\"assign_to_id\":2.5,\"navigation_flag\":null}}").object());
        QVERIFY2(anyJson.ok(), qPrintable(anyJson.error()));
        // An object or list is kept as its compact JSON text, so a later reader of the member gets
        // "{\"id\":1}" and not an empty string.
        QCOMPARE(anyJson->project_id, QStringLiteral("{\"id\":1}"));
        QCOMPARE(anyJson->show_status, QStringLiteral("[1,2]"));
        QCOMPARE(anyJson->towar_name, QStringLiteral("{\"name\":\"A\"}"));
        QCOMPARE(anyJson->response.project_id, QStringLiteral("[\"7\"]"));
        QCOMPARE(anyJson->response.permission_id, QStringLiteral("true"));
        QCOMPARE(anyJson->response.towar_id, QStringLiteral("{}"));
        QCOMPARE(anyJson->response.assign_to_id, QStringLiteral("2.5"));
        // Null is the exception among the JSON values: it gives empty text and not the word
        // "null".
        QCOMPARE(anyJson->response.navigation_flag, QString());
        // The same rules have to hold when the record is read straight from text and not from a
        // decoded object.
        const auto fromText = fromJsonText<NotificationArgs>("{\"project_id\":{\"id\":1},\"response\":{\"towar_id\":[3]}}");
        QVERIFY(fromText.ok());
        QCOMPARE(fromText->project_id, QStringLiteral("{\"id\":1}"));
        QCOMPARE(fromText->response.towar_id, QStringLiteral("[3]"));
        // project_name and slab_id are not among the members that take any JSON, so an object or a
        // list there fails the whole payload, also inside the nested response.
        QVERIFY(!NotificationArgs::fromJson(QJsonDocument::fromJson("{\"project_name\":{\"a\":1}}").object()).ok());
        QVERIFY(!NotificationArgs::fromJson(QJsonDocument::fromJson("{\"response\":{\"slab_id\":[1]}}").object()).ok());

        const QByteArray numericMsg = "{\"msg\":5}";
        QVERIFY(!NotificationArgs::fromJson(QJsonDocument::fromJson(numericMsg).object()).ok());
        // An empty object is a valid payload. The absent created_at then becomes the start of
        // 1970.
        const auto empty = NotificationArgs::fromJson({});
        QVERIFY(empty.ok());
        // The epoch is built in local time, so the seconds are zero only where the offset is zero;
        // at +05:30 both sides are -19800. Comparing with a plain 0 would tie the test to one time
        // zone.
        QCOMPARE(empty->created_at->toSecsSinceEpoch(), QDateTime(QDate(1970, 1, 1), QTime(0, 0)).toSecsSinceEpoch());
        QVERIFY(!empty->response.slab_id.has_value());
        // An unreadable date does not fail the payload; it falls back to the same day as an absent
        // one.
        const auto bad = NotificationArgs::fromJson(QJsonDocument::fromJson("{\"created_at\":\"soon\"}").object());
        QCOMPARE(bad->created_at->date(), QDate(1970, 1, 1));
        // Built directly, created_at is unset and written as null.
        const QByteArray unset = "\"created_at\":null";
        QVERIFY(NotificationArgs{}.toJson().contains(unset));
    }

    void filterGroups()
    {
        // The second group has no "id", so the text written further down must show null for it.
        auto parsed = salesLeadFilterFromJson(
            "{\"Response\":{\"error_code\":\"0\",\"msg\":\"\",\"filter_list\":[{\"name\":\"Status\",\"id\":\"1\",\"details\":[{\"id\":\"a\",\"name\":\"A\"},{\"id\":\"b\",\"name\":\"B\"},{\"id\":\"c\",\"name\":\"C\"}]},{\"name\":\"Vendor\",\"details\":[{\"id\":\"v\",\"name\":\"V\"}]}]}}");
        QVERIFY(parsed.ok());
        // A copy of the list is edited, so the selections do not touch the parsed answer.
        QList<FilterList> groups = parsed->Response->filter_list;
        QCOMPARE(fliterlistText({}), QStringLiteral("[]"));
        groups[0].setSelected(0, true);
        groups[0].setSelected(2, true);
        groups[0].setSelected(2, true); // twice counts once
        // selectedCount is a stored number that setSelected keeps in step. Entries 0 and 2 are on,
        // and the repeated call must not raise it to 3.
        QCOMPARE(groups[0].selectedCount, 2);
        // Only the chosen details remain, a and c in their old order. The Vendor group has nothing
        // chosen, yet it stays in the text with an empty details list.
        const QString expected = QString::fromUtf8("[{\"name\":\"Status\",\"id\":\"1\",\"details\":[{\"id\":\"a\",\"name\":\"A\"},{\"id\":\"c\",\"name\":\"C\"}]},{\"name\":\"Vendor\",\"id\":null,\"details\":[]}]");
        QCOMPARE(fliterlistText(appliedFilters(groups)), expected);
        // An answer that carries only an error has no filter_list, which reads as an empty list
        // and not as a failure.
        const auto noList = salesLeadFilterFromJson("{\"Response\":{\"error_code\":\"1\",\"msg\":\"none\"}}");
        QVERIFY(noList.ok());
        QVERIFY(noList->Response->filter_list.isEmpty());
        const auto noResponse = salesLeadFilterFromJson("{}");
        QVERIFY(noResponse.ok());
        QVERIFY(!noResponse->Response.has_value());
    }

    // Each member rule, read both from the text and from a decoded document:
    // the member's value written back as JSON (objects with sorted keys), or a failed parse.
    void memberRules_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QByteArray>("expected");
        // The closing brace is left off on purpose: row() appends the extra members, which
        // therefore start with a comma, and then the brace. "branch" is required, so without it
        // every such row would fail for the wrong reason.
        const QByteArray base = "{\"branch\":{}";
        auto row = [&](const char *name, const QByteArray &extra, bool ok, const char *member, const QByteArray &expected) {
            QTest::newRow(name) << QByteArray(base + extra + "}") << ok << QString::fromLatin1(member) << expected;
        };
        row("nested optional record absent", "", true, "maybe_branch", "null");
        // Members missing from the input appear with their defaults: the leaf gets an empty name
        // and the branch an empty leaves list.
        row("nested optional record present", ",\"maybe_branch\":{\"title\":\"t\",\"leaf\":{\"id\":\"1\"}}", true, "maybe_branch",
            "{\"leaf\":{\"id\":\"1\",\"name\":\"\"},\"leaves\":[],\"title\":\"t\"}");
        row("optional record inside a record, null", ",\"maybe_branch\":{\"leaf\":null}", true, "maybe_branch",
            "{\"leaf\":null,\"leaves\":[],\"title\":\"\"}");
        row("optional record of the wrong type", ",\"maybe_branch\":{\"leaf\":\"x\"}", false, "", "");
        row("any text on true", ",\"any_text\":true", true, "any_text", "\"true\"");
        row("any text on false", ",\"any_text\":false", true, "any_text", "\"false\"");
        row("any text on a whole number", ",\"any_text\":12", true, "any_text", "\"12\"");
        // The number passes through a double, so the written form is lost: 2.50 becomes "2.5", and
        // 4.0 in the next row becomes "4".
        row("any text on a fraction", ",\"any_text\":2.50", true, "any_text", "\"2.5\"");
        row("any text on an integral fraction", ",\"any_text\":4.0", true, "any_text", "\"4\"");
        // The any-text rule covers numbers and booleans only; an object needs the any-JSON rule
        // tried in the next rows.
        row("any text on an object", ",\"any_text\":{}", false, "", "");
        // The result is one JSON text that itself contains JSON, hence the double escaping. The
        // blanks of the input are gone because the value is written again in compact form.
        row("any JSON on an object", ",\"any_json\":{ \"id\" : 1 }", true, "any_json", "\"{\\\"id\\\":1}\"");
        row("any JSON on a list", ",\"any_json\":[1, \"a\", null]", true, "any_json", "\"[1,\\\"a\\\",null]\"");
        row("any JSON on a number", ",\"any_json\":12", true, "any_json", "\"12\"");
        row("any JSON on null", ",\"any_json\":null", true, "any_json", "\"\"");
        row("plain text on a boolean", ",\"text\":true", false, "", "");
        row("list of text with a number inside", ",\"texts\":[\"a\",1]", false, "", "");
        row("list of any text with a number inside", ",\"any_texts\":[\"a\",1,true]", true, "any_texts", "[\"a\",\"1\",\"true\"]");
        row("missing optional text is written as null", "", true, "maybe_text", "null");
        row("missing plain text is empty", "", true, "text", "\"\"");
        row("null is refused where the rule says so", ",\"strict_text\":null", false, "", "");
        // A null in a plain list of records reads as a record with all defaults. Lists of lists
        // are stricter and refuse it, as the "groups" rows show.
        row("null element of a record list", ",\"branches\":[null]", true, "branches", "[{\"leaf\":null,\"leaves\":[],\"title\":\"\"}]");
        row("wrong type deep inside lists", ",\"branches\":[{},{\"leaves\":[{\"id\":5}]}]", false, "", "");
        row("fraction for a whole number", ",\"count\":2.5", false, "", "");
        // 3000000000 is a whole number but exceeds 2147483647, the largest 32-bit int, and it is
        // refused rather than wrapped or cut.
        row("whole number beyond int", ",\"count\":3000000000", false, "", "");
        // The value decides and not the spelling: 1e2 is exactly 100, so it passes as a whole
        // number while 2.5 does not.
        row("exponent giving a whole number", ",\"count\":1e2", true, "count", "100");
        // This is -2^63, a power of two that a double holds exactly, so it survives a path that
        // goes through a double.
        row("largest 64-bit number that a double keeps", ",\"big\":-9223372036854775808", true, "big", "-9223372036854775808");
        // 2^63 is one more than the largest signed 64-bit number, so it must fail and not turn
        // negative.
        row("64-bit overflow", ",\"big\":9223372036854775808", false, "", "");
        // The raw value keeps its structure, but its keys come out sorted because it is written
        // through a QJsonObject.
        row("number kept as it came", ",\"raw\":{\"b\":[1,null],\"a\":\"x\"}", true, "raw", "{\"a\":\"x\",\"b\":[1,null]}");
        row("object member given a list", ",\"raw_object\":[1]", false, "", "");
        // The blank between date and time is accepted, while writing uses T and three digits of
        // milliseconds. No zone was given, so none is written.
        row("date-time as the server writes it", ",\"when\":\"2024-03-05 10:20:30\"", true, "when", "\"2024-03-05T10:20:30.000\"");
        row("date-time with milliseconds", ",\"when\":\"2024-03-05T10:20:30.125\"", true, "when", "\"2024-03-05T10:20:30.125\"");
        // There is no 30 February. Under the plain rule such a date becomes null without failing
        // the record; the strict member below refuses the same text.
        row("date that does not exist", ",\"when\":\"2024-02-30 10:20:30\"", true, "when", "null");
        row("unreadable date with the epoch rule", ",\"since\":\"soon\"", true, "since", "\"1970-01-01T00:00:00.000\"");
        row("date-time given a number", ",\"when\":5", false, "", "");
        row("date-time with a Z is held and written in UTC", ",\"when\":\"2024-03-05T10:20:30Z\"", true, "when", "\"2024-03-05T10:20:30.000Z\"");
        // 10:20:30 at five and a half hours ahead of UTC is 04:50:30 in UTC, and that is what gets
        // written, with a Z.
        row("date-time with an offset is written in UTC", ",\"strict_when\":\"2024-03-05T10:20:30+05:30\"", true, "strict_when", "\"2024-03-05T04:50:30.000Z\"");
        row("strict date-time given empty text", ",\"strict_when\":\"\"", false, "", "");
        row("strict date-time given a word", ",\"strict_when\":\"soon\"", false, "", "");
        row("strict date-time that does not exist", ",\"strict_when\":\"2024-02-30 10:20:30\"", false, "", "");
        // Strict concerns the text of a date, not its presence: null is still accepted and stays
        // unset.
        row("strict date-time null", ",\"strict_when\":null", true, "strict_when", "null");
        row("strict date alone", ",\"strict_when\":\"2024-03-05\"", true, "strict_when", "\"2024-03-05T00:00:00.000\"");
        // This rule lies between the two others: empty or blank text means no date, but a word
        // that is no date still fails.
        row("empty date-time read as absent", ",\"maybe_when\":\"\"", true, "maybe_when", "null");
        row("blank date-time read as absent", ",\"maybe_when\":\"  \"", true, "maybe_when", "null");
        row("absent-when-empty date-time given a word", ",\"maybe_when\":\"x\"", false, "", "");
        // The seconds may be left out and count as zero.
        row("absent-when-empty date-time with a blank", ",\"maybe_when\":\"2024-03-05 10:20\"", true, "maybe_when", "\"2024-03-05T10:20:00.000\"");
        // Absent and null both end as an empty list, so this member is written as [] and not as
        // null like other optionals.
        row("optional list or empty, absent", "", true, "filled", "[]");
        row("optional list or empty, null", ",\"filled\":null", true, "filled", "[]");
        row("optional list or empty, given", ",\"filled\":[{\"id\":\"1\"}]", true, "filled", "[{\"id\":\"1\",\"name\":\"\"}]");
        row("shared record absent", "", true, "shared_leaf", "null");
        row("shared record present", ",\"shared_leaf\":{\"id\":\"7\"}", true, "shared_leaf", "{\"id\":\"7\",\"name\":\"\"}");
        row("shared record of the wrong type", ",\"shared_leaf\":[]", false, "", "");
        // The inner lists must not be flattened into one, and the empty second group has to stay
        // as well.
        row("lists of lists keep their grouping", ",\"groups\":[[{\"id\":\"a\"}],[]]", true, "groups", "[[{\"id\":\"a\",\"name\":\"\"}],[]]");
        row("null inner list refused", ",\"groups\":[[{}],null]", false, "", "");
        row("null record in an inner list refused", ",\"groups\":[[null]]", false, "", "");
        row("lists of lists given a record", ",\"groups\":[{}]", false, "", "");
        // The record starts with "0" in this member. Neither a missing key nor a null may clear
        // it; only a real text replaces it.
        row("default text kept when absent", "", true, "zero", "\"0\"");
        row("default text kept when null", ",\"zero\":null", true, "zero", "\"0\"");
        row("default text replaced", ",\"zero\":\"5\"", true, "zero", "\"5\"");
        // The last value decides alone. The earlier "x" has the wrong type for count, yet its
        // error is dropped; in the next row the good 3 cannot save the later "x".
        row("a member given twice counts with its last value", ",\"count\":\"x\",\"count\":3", true, "count", "3");
        row("a good member given again badly", ",\"count\":3,\"count\":\"x\"", false, "", "");
        row("escaped key", ",\"te\\u0078t\":\"v\"", true, "text", "\"v\"");
        row("escapes in text", ",\"text\":\"a\\n\\u00e9\\/\\q\"", true, "text", "\"a\\n\xC3\xA9/q\"");
        // These two rows bypass row(), because its fixed start already supplies the required
        // "branch".
        QTest::newRow("required nested record missing") << QByteArray("{}") << false << QString() << QByteArray();
        QTest::newRow("required nested record of the wrong type") << QByteArray("{\"branch\":[]}") << false << QString() << QByteArray();
    }
    void memberRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, member);
        QFETCH(QByteArray, expected);
        const auto direct = fromJsonText<testrecords::Every>(body);
        const auto decoded = testrecords::viaDocument<testrecords::Every>(body);
        QCOMPARE(direct.ok(), ok);
        QCOMPARE(decoded.ok(), ok);
        if (!ok) {
            QVERIFY(!direct.error().isEmpty());
            return;
        }
        // Both readings go through the same comparison, so a rule that is broken in only one of
        // them still shows.
        for (const auto *r : {&direct, &decoded}) {
            const QJsonValue v = toJsonValue(r->value()).toObject().value(member);
            // QJsonDocument holds only an object or a list at its top, so the value is wrapped in
            // a list and the brackets are cut off again: [100] gives 100.
            const QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
            QCOMPARE(text.mid(1, text.size() - 2), expected);
        }
    }

    // A member read but never written; a shared record stays one object across copies.
    void unwrittenAndSharedMembers()
    {
        const QByteArray body = "{\"branch\":{},\"hidden\":\"h\",\"shared_leaf\":{\"id\":\"1\"}}";
        for (const auto &r : {fromJsonText<testrecords::Every>(body), testrecords::viaDocument<testrecords::Every>(body)}) {
            QVERIFY(r.ok());
            QCOMPARE(r->hidden, std::optional<QString>(QStringLiteral("h")));
            const QJsonObject written = toJsonValue(r.value()).toObject();
            // toJsonValue has to leave the key out altogether; a null in its place would still
            // count as contained.
            QVERIFY(!written.contains(QStringLiteral("hidden")));
            QVERIFY(written.contains(QStringLiteral("shared_leaf")));
            testrecords::Every copy = r.value();
            // shared_leaf is reached through a pointer that the copy shares, so the new name must
            // show in the original too. Whoever edits a copy therefore edits this part of the
            // original.
            copy.shared_leaf->name = QStringLiteral("renamed");
            QCOMPARE(r->shared_leaf->name, QStringLiteral("renamed"));
        }
        // The rules hold for nulls too: an absent hidden member is not written either.
        QVERIFY(!toJsonValue(testrecords::Every{}).toObject().contains(QStringLiteral("hidden")));
    }

    void failureNamesWhere()
    {
        // The bad id sits in the second leaf of the second branch. Positions count from zero, so
        // the path reads branches[1].leaves[1].id.
        const QByteArray body = "{\"branch\":{},\"branches\":[{},{\"leaves\":[{\"name\":\"a\"},{\"id\":5}]}]}";
        const auto direct = fromJsonText<testrecords::Every>(body);
        const auto decoded = testrecords::viaDocument<testrecords::Every>(body);
        QVERIFY(!direct.ok());
        QVERIFY(!decoded.ok());
        // Only the path and the colon are compared, which leaves the wording of the reason free to
        // change.
        QVERIFY2(direct.error().startsWith(QLatin1String("branches[1].leaves[1].id: ")), qPrintable(direct.error()));
        QVERIFY2(decoded.error().startsWith(QLatin1String("branches[1].leaves[1].id: ")), qPrintable(decoded.error()));
    }

    // Reading straight from the text must accept and refuse exactly what
    // QJsonDocument does, and give the same record.
    void textAndDocumentReadingsAgree_data()
    {
        // There is no expected column: the decoded document is the standard, and a row only
        // supplies a body on which the two readings might part.
        QTest::addColumn<QByteArray>("body");
        auto row = [](const char *name, const QByteArray &body) { QTest::newRow(name) << body; };
        // Puts the member into an object that already has the required "branch", so a refusal
        // comes from the member itself.
        auto member = [&](const char *name, const QByteArray &m) { row(name, "{\"branch\":{}," + m + "}"); };
        row("empty", "");
        row("only space", " \n\t");
        row("top-level list", "[{\"branch\":{}}]");
        row("top-level text", "\"x\"");
        row("unclosed", "{\"branch\":{}");
        row("comma before the end", "{\"branch\":{},}");
        row("comma first", "{,\"branch\":{}}");
        row("no colon", "{\"branch\" {}}");
        row("one brace too many", "{\"branch\":{}}}");
        row("value missing", "{\"branch\":{},\"x\":}");
        // JSON counts only space, tab, line feed and carriage return as white space, so a form
        // feed after the object is stray text.
        row("form feed is not space", "{\"branch\":{}}\f");
        row("space around everything", " \r\n{ \"branch\" : { } , \"count\" : 1 } \n");
        row("byte order mark", "\xEF\xBB\xBF{\"branch\":{}}");
        row("byte order mark alone", "\xEF\xBB\xBF");
        // U+D800 is half of a surrogate pair and no character by itself. The next row gives both
        // halves, which together make one character, U+1F600.
        member("lone surrogate escape", "\"text\":\"\\ud800\"");
        member("surrogate pair escape", "\"text\":\"\\ud83d\\ude00\"");
        member("short unicode escape", "\"text\":\"\\u12\"");
        member("bad hex in escape", "\"text\":\"\\u12G4\"");
        member("unknown escape", "\"text\":\"\\a\"");
        member("escaped non-ASCII byte", "\"text\":\"\\\xC3\xA9\"");
        // EF BF BE is U+FFFE, which is no assigned character but is well-formed UTF-8, unlike the
        // byte sequences two rows further down.
        member("noncharacter", "\"text\":\"\xEF\xBF\xBE\"");
        member("four-byte character", "\"text\":\"\xF0\x9F\x98\x80\"");
        // ED A0 80 would decode to the surrogate U+D800, which UTF-8 may not encode.
        member("encoded surrogate", "\"text\":\"\xED\xA0\x80\"");
        member("overlong", "\"text\":\"\xC0\x80\"");
        // F4 90 80 80 would be U+110000, one past the last code point U+10FFFF.
        member("above the last code point", "\"text\":\"\xF4\x90\x80\x80\"");
        // E2 starts a character of three bytes, but the closing quote comes after two; the reader
        // must not swallow the quote as the third.
        member("cut short character", "\"text\":\"\xE2\x82\"");
        member("stray continuation byte", "\"text\":\"\x80\"");
        member("control character", "\"text\":\"a\x01z\"");
        row("NUL inside text", QByteArray("{\"branch\":{},\"text\":\"a\0z\"}", 27));
        member("bad byte in an unknown key", "\"\xFF\":1");
        // From here on come spellings that common number parsers accept but the JSON grammar does
        // not, mixed with correct numbers at the edges of the range.
        member("leading point", "\"amount\":.5");
        member("trailing point", "\"amount\":1.");
        member("point alone", "\"amount\":.");
        member("minus alone", "\"amount\":-");
        member("minus point", "\"amount\":-.5");
        member("plus sign", "\"amount\":+1");
        member("leading zero", "\"amount\":01");
        member("hex", "\"amount\":0x10");
        member("negative zero", "\"any_text\":-0");
        member("negative zero fraction", "\"any_text\":-0.0");
        member("exponent without digits", "\"amount\":1e");
        member("exponent only", "\"amount\":e5");
        // 1e400 is beyond the largest double, about 1.8e308, and the next row is too small for
        // one; both readings must treat them alike.
        member("overflow", "\"amount\":1e400");
        member("underflow", "\"amount\":1e-400");
        member("smallest subnormal", "\"amount\":5e-324");
        // This number does not fit into 64 bits with a sign, so it can only be held as a rounded
        // double, and the text made from it shows the rounding.
        member("20 digits", "\"any_text\":12345678901234567890");
        // 2^63-1 fits a signed 64-bit integer, but a double would round it up to 2^63, the value
        // of the next row. A path that converts too early gives a different text.
        member("19 digits", "\"any_text\":9223372036854775807");
        member("2^63", "\"any_text\":9223372036854775808");
        member("-2^63 as a double", "\"any_text\":-9223372036854775808.0");
        member("big exponent integer", "\"any_text\":1.5e+2");
        member("shortest fraction", "\"any_text\":0.1");
        member("long fraction", "\"any_text\":30.299999999999997");
        member("number glued to a word", "\"amount\":12abc");
        member("true cut short", "\"flag\":tru");
        member("null cut short", "\"flag\":nul");
        member("null for a boolean", "\"flag\":null");
        member("text for a boolean", "\"flag\":\"true\"");
        member("double for int", "\"count\":7.000");
        member("raw text", "\"raw\":\"x\"");
        member("raw nested", "\"raw\":[{\"a\":{\"b\":[1,2.5,\"c\",null,true]}}]");
        member("raw with escapes", "\"raw\":{\"k\\u0041\":\"\\ud800\"}");
        member("raw list given an object", "\"raw_list\":{}");
        member("any JSON nested", "\"any_json\":{\"b\":[1,2.5,{\"c\":\"\\u00e9\"}],\"a\":true}");
        member("any JSON broken inside", "\"any_json\":{\"b\":[1,}");
        member("nested lists in an unknown member", "\"x\":[[[],[{}]],{\"a\":[1,2,{\"b\":null}]}]");
        member("unknown member with a broken number", "\"x\":[1.2.3]");
        member("trailing comma in an unknown list", "\"x\":[1,]");
        member("empty key", "\"\":1");
        member("element missing in a list", "\"texts\":[\"a\",,\"b\"]");
        member("branches with a text element", "\"branches\":[\"x\"]");
        // The type error comes first, but the document reading fails on the broken text before it
        // looks at types, so the direct reading may not stop with a result of its own.
        member("bad member then broken text", "\"count\":\"x\",\"y\":[");
        // Everything from the first record, including the error on its title, has to give way to
        // the second one.
        member("duplicate nested record", "\"maybe_branch\":{\"title\":1},\"maybe_branch\":{\"title\":\"x\"}");
        member("duplicate list, bad last", "\"texts\":[\"a\"],\"texts\":[1]");
        // member() has already written an empty "branch", so this one is the repeat and its title
        // is the one that counts.
        member("required record given twice", "\"branch\":{\"title\":\"second\"}");
        member("date with a blank", "\"when\":\"2024-03-05 10:20:30\"");
        member("date at midnight 24", "\"when\":\"2024-03-05 24:00:00\"");
        member("date only", "\"when\":\"2024-03-05\"");
        member("date with a zone", "\"when\":\"2024-03-05T10:20:30Z\"");
        member("date with spaces", "\"when\":\" 2024-03-05 10:20:30 \"");
        member("epoch date null", "\"since\":null");
        member("strict date empty", "\"strict_when\":\"\"");
        member("date empty as absent", "\"maybe_when\":\"\"");
        member("date with an offset", "\"maybe_when\":\"2024-03-05T10:20:30-02:00\"");
        member("filled null", "\"filled\":null");
        member("shared null", "\"shared_leaf\":null");
        member("group with a null", "\"groups\":[[],null]");
        member("default text given, then null", "\"zero\":\"5\",\"zero\":null");
        // The outer object and 1023 lists make 1024 levels, and one more list in the next row
        // crosses the limit. An error of one level in the direct reader shows between these two
        // rows.
        row("deep nesting at the limit", "{\"branch\":{},\"x\":" + QByteArray(1023, '[') + QByteArray(1023, ']') + "}");
        row("deep nesting over the limit", "{\"branch\":{},\"x\":" + QByteArray(1024, '[') + QByteArray(1024, ']') + "}");
        // Objects use up the same limit as lists, so nesting must be counted for both.
        row("deep objects over the limit", "{\"branch\":{},\"x\":" + QByteArray("{\"a\":").repeated(1100) + "1" + QByteArray(1100, '}') + "}");
    }
    void textAndDocumentReadingsAgree()
    {
        QFETCH(QByteArray, body);
        // The result describes the first thing the readings disagree on and is empty when they
        // agree, so it doubles as the failure message.
        const QString diff = testrecords::compareReadings<testrecords::Every>(body);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

};

// The class with Q_OBJECT is defined in a .cpp file, so the .moc file has to be included below it,
// after the full definition.
ORVANE_TEST_MAIN(TestRecord)
#include "tst_record.moc"
