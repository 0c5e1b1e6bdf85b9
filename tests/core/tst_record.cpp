#include "core/Envelope.h"
#include "core/FilterList.h"
#include "core/NotificationArgs.h"

#include <QTest>

using namespace orvane;

namespace {
struct Item {
    std::optional<QString> id;
    QString name;
    static constexpr auto fields() { return std::tuple{field("id", &Item::id), field("name", &Item::name)}; }
};
struct Payload {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QString count;
    QList<Item> items;
    QList<Item> must;
    std::optional<Item> extra;
    static constexpr auto fields()
    {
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
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("items");
        QTest::newRow("full") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"x\",\"count\":\"3\",\"items\":[{\"id\":\"1\",\"name\":\"a\"}],\"must\":[]}}") << true << "3" << 1;
        QTest::newRow("number as text") << QByteArray("{\"Response\":{\"count\":12,\"must\":[]}}") << true << "12" << 0;
        QTest::newRow("fraction as text") << QByteArray("{\"Response\":{\"count\":30.299999999999997,\"must\":[]}}") << true << "30.299999999999997" << 0;
        QTest::newRow("null list is empty") << QByteArray("{\"Response\":{\"items\":null,\"must\":[]}}") << true << "" << 0;
        QTest::newRow("required list missing") << QByteArray("{\"Response\":{\"items\":[]}}") << false << "" << 0;
        QTest::newRow("number where text") << QByteArray("{\"Response\":{\"msg\":5,\"must\":[]}}") << false << "" << 0;
        QTest::newRow("object where list") << QByteArray("{\"Response\":{\"items\":{},\"must\":[]}}") << false << "" << 0;
        QTest::newRow("nested wrong type") << QByteArray("{\"Response\":{\"items\":[{\"id\":1}],\"must\":[]}}") << false << "" << 0;
        QTest::newRow("element not object") << QByteArray("{\"Response\":{\"items\":[\"a\"],\"must\":[]}}") << false << "" << 0;
        QTest::newRow("Response missing") << QByteArray("{\"response\":{}}") << false << "" << 0;
        QTest::newRow("Response not object") << QByteArray("{\"Response\":\"x\"}") << false << "" << 0;
        QTest::newRow("Response null") << QByteArray("{\"Response\":null}") << false << "" << 0;
        QTest::newRow("not json") << QByteArray("<html>502 Bad Gateway</html>") << false << "" << 0;
        QTest::newRow("empty body") << QByteArray() << false << "" << 0;
        QTest::newRow("top level array") << QByteArray("[1,2]") << false << "" << 0;
        QTest::newRow("invalid utf8") << QByteArray("{\"Response\":{\"msg\":\"\xff\xfe\",\"must\":[]}}") << false << "" << 0;
        QTest::newRow("deep nesting") << (QByteArray(5000, '[') + QByteArray(5000, ']')) << false << "" << 0;
        QTest::newRow("truncated") << QByteArray("{\"Response\":{\"error_code\":\"0\"") << false << "" << 0;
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
            QVERIFY(!r.error().isEmpty());
        }
    }

    void absentAndEmptyAreKeptApart()
    {
        const auto a = fromJsonText<Item>("{\"name\":\"x\"}");
        QVERIFY(a.ok());
        QVERIFY(!a->id.has_value());
        const auto b = fromJsonText<Item>("{\"id\":\"\",\"name\":null}");
        QVERIFY(b.ok());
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
        const auto broken = parseEnvelope<Payload>(big.left(big.size() - 3));
        QVERIFY(!broken.ok());
    }

    void writesKeysInTableOrder()
    {
        Payload p;
        p.error_code = QStringLiteral("0");
        p.count = QStringLiteral("2");
        p.items = {Item{QStringLiteral("z"), QStringLiteral("q\"uote")}};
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
        QTest::newRow("no Response") << QByteArray("{}") << false << false;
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
            QCOMPARE(toJsonText(r.value()).left(26), head);
        }
    }

    void notificationArgs()
    {
        const auto a = NotificationArgs::fromJson(
            QJsonDocument::fromJson("{\"project_id\":12,\"towar_name\":7,\"created_at\":\"2024-03-05 10:20:30\",\"response\":{\"towar_id\":3,\"slab_id\":\"9\"}}").object());
        QVERIFY(a.ok());
        QCOMPARE(a->project_id, QStringLiteral("12"));
        QCOMPARE(a->towar_name, QStringLiteral("7"));
        QCOMPARE(a->response.towar_id, QStringLiteral("3"));
        QCOMPARE(a->created_at->date(), QDate(2024, 3, 5));
        const QByteArray out = a->toJson();
        QVERIFY(!out.contains("towar_name"));
        const QByteArray head = "{\"msg\":\"\",\"notification_type\":\"\",\"response\":{\"project_id\":\"\",\"permission_id\":\"\",\"towar_id\":\"3\"";
        QVERIFY(out.startsWith(head));

        const QByteArray numericMsg = "{\"msg\":5}";
        QVERIFY(!NotificationArgs::fromJson(QJsonDocument::fromJson(numericMsg).object()).ok());
        const auto empty = NotificationArgs::fromJson({});
        QVERIFY(empty.ok());
        QCOMPARE(empty->created_at->toSecsSinceEpoch(), QDateTime(QDate(1970, 1, 1), QTime(0, 0)).toSecsSinceEpoch());
        QVERIFY(!empty->response.slab_id.has_value());
        const auto bad = NotificationArgs::fromJson(QJsonDocument::fromJson("{\"created_at\":\"soon\"}").object());
        QCOMPARE(bad->created_at->date(), QDate(1970, 1, 1));
        // Built directly, created_at is unset and written as null.
        const QByteArray unset = "\"created_at\":null";
        QVERIFY(NotificationArgs{}.toJson().contains(unset));
    }

    void filterGroups()
    {
        auto parsed = salesLeadFilterFromJson(
            "{\"Response\":{\"error_code\":\"0\",\"msg\":\"\",\"filter_list\":[{\"name\":\"Status\",\"id\":\"1\",\"details\":[{\"id\":\"a\",\"name\":\"A\"},{\"id\":\"b\",\"name\":\"B\"},{\"id\":\"c\",\"name\":\"C\"}]},{\"name\":\"Vendor\",\"details\":[{\"id\":\"v\",\"name\":\"V\"}]}]}}");
        QVERIFY(parsed.ok());
        QList<FilterList> groups = parsed->Response->filter_list;
        QCOMPARE(fliterlistText({}), QStringLiteral("[]"));
        groups[0].setSelected(0, true);
        groups[0].setSelected(2, true);
        groups[0].setSelected(2, true); // twice counts once
        QCOMPARE(groups[0].selectedCount, 2);
        const QString expected = QString::fromUtf8("[{\"name\":\"Status\",\"id\":\"1\",\"details\":[{\"id\":\"a\",\"name\":\"A\"},{\"id\":\"c\",\"name\":\"C\"}]},{\"name\":\"Vendor\",\"id\":null,\"details\":[]}]");
        QCOMPARE(fliterlistText(appliedFilters(groups)), expected);
        const auto noList = salesLeadFilterFromJson("{\"Response\":{\"error_code\":\"1\",\"msg\":\"none\"}}");
        QVERIFY(noList.ok());
        QVERIFY(noList->Response->filter_list.isEmpty());
        const auto noResponse = salesLeadFilterFromJson("{}");
        QVERIFY(noResponse.ok());
        QVERIFY(!noResponse->Response.has_value());
    }
};

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
