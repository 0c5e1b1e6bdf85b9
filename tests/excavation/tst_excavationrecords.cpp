// Reading the excavation answers: the tower's pick lists and one page of the
// slab's vehicle entries, with the kinds of values that make an answer
// unreadable; the one vehicle-kind test; the chosen slabs sent back.

#include "TestMain.h"

#include "modules/excavation/ExcavationRecords.h"

#include <QTest>
#include <QTimeZone>

using namespace orvane;
using namespace orvane::excavation;

namespace {
// Puts both arguments into the answer as raw JSON, unquoted, so a row can pass a list, null or a
// malformed value. The default truck size is readable, so a call that gives only slabs tests
// nothing but the slab list.
QByteArray pickLists(const QByteArray &slabs, const QByteArray &trucks = "[{\"id\":\"1\",\"name\":\"10 Cum\",\"value\":\"10\"}]")
{
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"vehicle_type\":[{\"id\":\"1\",\"name\":\"JCB 3DX\"},"
           "{\"id\":\"2\",\"name\":\"Poclain PC210\"},{\"id\":\"3\",\"name\":\"Truck / Dumper\"}],\"truck_size\":"
           + trucks + ",\"type_royality\":[{\"id\":\"5\",\"name\":\"Hard Rock\"}],\"slab_details\":" + slabs + "}}";
}

// The argument lands straight after the vehicle type inside the one entry, so it has to begin with
// a comma. For example ",\"hiring_charges\":18500" becomes one more member of that entry. The
// lists and the offset around it stay readable.
QByteArray entryPage(const QByteArray &entryMembers)
{
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"final_excavalion_list\":[{\"mst_excavation_id\":\"9\","
           "\"vehicel_type\":\"3\"" + entryMembers + "}],\"bottom_bar\":[{\"id\":\"5\",\"name\":\"Hard Rock\",\"value\":\"12.5\","
           "\"truck_value\":\"1\"}],\"filter_bar\":[{\"id\":\"1\",\"name\":\"10 Cum\",\"value\":\"4\"}],\"offset\":\"20\"}}";
}
} // namespace

// Qt Test runs a test once for each row of the function with the same name plus _data. Tests
// without such a function run once.
class TstExcavationRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pickListsRead_data()
    {
        QTest::addColumn<QByteArray>("slabs");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstSelected");
        // The text null becomes a JSON null in the slab list's place. It must read as an empty
        // list and not make the answer unreadable.
        QTest::newRow("no slab list") << QByteArray("null") << 0 << QString();
        QTest::newRow("selected left out") << QByteArray("[{\"id\":\"3001\",\"name\":\"Slab 1\"}]") << 1 << "0";
        // A null and a missing "selected" must both come out as "0", so later code meets a plain
        // "not chosen" instead of an empty optional.
        QTest::newRow("selected null") << QByteArray("[{\"id\":\"3001\",\"name\":\"Slab 1\",\"selected\":null}]") << 1 << "0";
        QTest::newRow("chosen by the server") << QByteArray("[{\"id\":\"3001\",\"name\":\"Slab 1\",\"selected\":\"1\"}]") << 1 << "1";
    }

    void pickListsRead()
    {
        QFETCH(QByteArray, slabs);
        QFETCH(int, count);
        QFETCH(QString, firstSelected);
        const auto r = getDefaultExcavationListFromJson(pickLists(slabs));
        QVERIFY2(r.ok(), qPrintable(r.error()));
        // Response is dereferenced only after ok() has been checked; a failed read has no value to
        // look into.
        const GetDefaultExcavationListResponse &resp = *r.value().Response;
        QCOMPARE(resp.vehicle_type.size(), 3);
        QCOMPARE(resp.vehicle_type.at(2).name.value_or(QString()), QStringLiteral("Truck / Dumper"));
        QCOMPARE(resp.truck_size.at(0).value.value_or(QString()), QStringLiteral("10"));
        QCOMPARE(resp.slab_details.size(), count);
        // With no slabs there is no first entry to look at, and at(0) on an empty list would stop
        // the run.
        if (count)
            QCOMPARE(resp.slab_details.at(0).selected.value_or(QString()), firstSelected);
    }

    // In the rows built with the two helpers only one value is wrong, so a refusal can be put down
    // to that value. Numbers are refused where text is expected, even where the digits would make
    // sense, as in a slab id of 3001.
    void unreadableAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a number in the truck sizes") << pickLists("[]", "[12]");
        QTest::newRow("a number as a name") << pickLists("[]", "[{\"id\":\"1\",\"name\":10}]");
        QTest::newRow("a slab id as a number") << pickLists("[{\"id\":3001,\"name\":\"Slab 1\"}]");
        QTest::newRow("not an object") << QByteArray("[]");
        QTest::newRow("a number among the challan documents") << entryPage(",\"chalan_document\":[\"a.pdf\",7]");
        // An empty date is refused, while entryPageRead() shows that a missing date is accepted.
        // The two cases must stay apart.
        QTest::newRow("an empty creation date") << entryPage(",\"excavation_created_at\":\"\"");
        QTest::newRow("a creation date that is no date") << entryPage(",\"excavation_created_at\":\"yesterday\"");
        QTest::newRow("a number as hiring charges") << entryPage(",\"hiring_charges\":18500");
        QTest::newRow("an entry that is no object") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"final_excavalion_list\":[\"x\"]}}");
    }

    void unreadableAnswers()
    {
        QFETCH(QByteArray, body);
        // The reader is chosen by the key found in the body. Pick lists and the bare "[]" lack
        // that key, so they go to the pick list reader.
        if (body.contains("final_excavalion_list"))
            QVERIFY(!getExcavationListFromJson(body).ok());
        else
            QVERIFY(!getDefaultExcavationListFromJson(body).ok());
    }

    void entryPageRead()
    {
        // The entry already has vehicle type "3" from the helper. The two dates differ on purpose,
        // one with a blank and one with a T before the time, and the null document list must read
        // as empty.
        const auto r = getExcavationListFromJson(entryPage(
            ",\"vehicel_no\":\"MH 12 AB 4521\",\"cum_load_value\":\"12.5\",\"excavation_created_at\":\"2024-03-12 09:40:00\","
            "\"excavation_updated_at\":\"2024-03-12T10:15:00\",\"chalan_document\":null,\"user_name\":\"Ravi Kumar\""));
        QVERIFY2(r.ok(), qPrintable(r.error()));
        const GetExcavationListResponse &resp = *r.value().Response;
        QCOMPARE(resp.offset.value_or(QString()), QStringLiteral("20"));
        QCOMPARE(resp.bottom_bar.at(0).truck_value.value_or(QString()), QStringLiteral("1"));
        QCOMPARE(resp.filter_bar.at(0).value.value_or(QString()), QStringLiteral("4"));
        const FinalExcavalionList &e = resp.final_excavalion_list.at(0);
        QVERIFY(e.isTruck());
        QCOMPARE(e.vehicel_no.value_or(QString()), QStringLiteral("MH 12 AB 4521"));
        QVERIFY(e.chalan_document.isEmpty());
        // A date-time without a zone is local time; a blank may stand before the time.
        QVERIFY(e.excavation_created_at);
        // A QDateTime built from a date and a time alone is in local time, so this holds in
        // whatever zone the test runs.
        QCOMPARE(*e.excavation_created_at, QDateTime(QDate(2024, 3, 12), QTime(9, 40)));
        QCOMPARE(*e.excavation_updated_at, QDateTime(QDate(2024, 3, 12), QTime(10, 15)));

        // Lists left out read as empty; an entry without dates has none.
        const auto bare = getExcavationListFromJson("{\"Response\":{\"error_code\":\"0\",\"final_excavalion_list\":[{}]}}");
        // An entry with no members at all is still readable: its fields are optional.
        QVERIFY2(bare.ok(), qPrintable(bare.error()));
        QVERIFY(bare.value().Response->bottom_bar.isEmpty());
        QVERIFY(bare.value().Response->filter_bar.isEmpty());
        QVERIFY(!bare.value().Response->final_excavalion_list.at(0).excavation_updated_at);
        // Without a vehicle type the entry does not count as a truck.
        QVERIFY(!bare.value().Response->final_excavalion_list.at(0).isTruck());
    }

    void vehicleKinds_data()
    {
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<bool>("truck");
        QTest::newRow("3") << std::optional<QString>(QStringLiteral("3")) << true;
        QTest::newRow("2") << std::optional<QString>(QStringLiteral("2")) << false;
        // The id is compared exactly and not trimmed, so "3 " is not the truck id.
        QTest::newRow("3 with a blank") << std::optional<QString>(QStringLiteral("3 ")) << false;
        QTest::newRow("missing") << std::optional<QString>() << false;
    }

    void vehicleKinds()
    {
        QFETCH(std::optional<QString>, id);
        QFETCH(bool, truck);
        QCOMPARE(isTruckEntry(id), truck);
    }

    void chosenSlabsSentBack()
    {
        // The members are id, name and selected. This slab has no name, and it is chosen so that
        // its missing name reaches the output.
        SlabDetail a{QStringLiteral("3001"), std::nullopt, QStringLiteral("1")};
        SlabDetail b{QStringLiteral("3002"), QStringLiteral("Slab 2"), QStringLiteral("0")};
        SlabDetail c{QStringLiteral("3003"), QStringLiteral("Slab 3"), QStringLiteral("1")};
        // Only slabs with selected "1" are written, in list order: a and c stay, b goes. A missing
        // name is written as null, so the three members are present in both objects.
        QCOMPARE(selectedSlabsJson({a, b, c}),
                 QStringLiteral("[{\"id\":\"3001\",\"name\":null,\"selected\":\"1\"},{\"id\":\"3003\",\"name\":\"Slab 3\",\"selected\":\"1\"}]"));
        // With nothing chosen the result is an empty JSON array, not an empty string, and an empty
        // list gives the same.
        QCOMPARE(selectedSlabsJson({b}), QStringLiteral("[]"));
        QCOMPARE(selectedSlabsJson({}), QStringLiteral("[]"));
    }
};

ORVANE_TEST_MAIN(TstExcavationRecords)
#include "tst_excavationrecords.moc"
