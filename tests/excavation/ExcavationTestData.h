/*
 * Builds canned JSON for FakeBackend. The entry, tile and choice functions return plain Qt JSON
 * values, and the two reply builders put such values next to error_code and msg inside one
 * "Response" object, serialise it compactly and hand it to FakeBackend::json. Numbers, ids and
 * dates are all written as JSON strings, so a test that adds data should keep to strings as well.
 * Nothing is shared between calls: each one builds its objects afresh.
 */
#pragma once

// Answers of the excavation operations for the screen tests.

#include "FakeBackend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace excavationtest {

// Only the id, the vehicle number and the documents vary; the rest is fixed, so tests can compare
// against these literals. Without documents, chalan_document is still there as an empty array.
inline QJsonObject truckEntry(const QString &id, const QString &number, const QStringList &documents = {})
{
    return QJsonObject{{"mst_excavation_id", id},
                       {"vehicel_type", "3"},
                       {"vehicel_no", number},
                       {"truck_size", "2"},
                       {"royality_type", "1"},
                       {"cum_load_value", "12.5"},
                       {"excavation_challan_no", "RC-0147"},
                       {"hiring_charges", "999"},
                       {"excavation_used_for", "Footing"},
                       {"from_excavation", "Slab 1"},
                       {"excavation_remark", "East side"},
                       {"excavation_updated_at", "2024-03-12 10:15:00"},
                       {"vehilce_type_name", "Truck / Dumper"},
                       {"truck_size_name", "16 Cum"},
                       {"type_royality_name", "Hard Rock"},
                       {"chalan_document", QJsonArray::fromStringList(documents)},
                       {"user_name", "Ravi Kumar"}};
}

// The counterpart of truckEntry for a hired vehicle: it carries the shift_ keys and leaves out
// truck_size, royality_type, cum_load_value and chalan_document altogether, so code reading it
// meets absent keys, not empty ones. Its excavation_updated_at has a "T" between date and time
// where truckEntry has a space.
inline QJsonObject shiftEntry(const QString &id)
{
    return QJsonObject{{"mst_excavation_id", id},
                       {"vehicel_type", "1"},
                       {"vehicel_no", "MH 14 ZZ 0001"},
                       {"excavation_challan_no", "RC-0152"},
                       {"hiring_charges", "18500"},
                       {"shift_required", "1 Shift"},
                       {"shift_start_date", "13-03-2024"},
                       {"shift_start_time", "8:00 AM"},
                       {"shift_end_date", "13-03-2024"},
                       {"shift_end_time", "4:00 PM"},
                       {"excavation_used_for", "Footing trench"},
                       {"from_excavation", "Slab 2"},
                       {"excavation_updated_at", "2024-03-13T18:00:00"},
                       {"vehilce_type_name", "JCB 3DX"},
                       {"user_name", "Sneha Patil"}};
}

// Ids and names agree with the type_royality list in pickLists. Soft Rock is the tile with zero
// amounts.
inline QJsonArray royaltyTiles()
{
    return QJsonArray{QJsonObject{{"id", "1"}, {"name", "Hard Rock"}, {"value", "12.5"}, {"truck_value", "1"}},
                      QJsonObject{{"id", "2"}, {"name", "Soft Rock"}, {"value", "0"}, {"truck_value", "0"}},
                      QJsonObject{{"id", "3"}, {"name", "Murrum"}, {"value", "32"}, {"truck_value", "2"}}};
}

// Ids and names agree with truck_size in pickLists; id 2 is "16 Cum", as in truckEntry.
inline QJsonArray truckChoices()
{
    return QJsonArray{QJsonObject{{"id", "1"}, {"name", "10 Cum"}, {"value", "2"}},
                      QJsonObject{{"id", "2"}, {"name", "16 Cum"}, {"value", "4"}},
                      QJsonObject{{"id", "3"}, {"name", "20 Cum"}, {"value", "0"}}};
}

// The offset goes into the reply just as given, with no check against the number of entries.
inline orvane::testing::FakeBackend::Reply entryPage(const QJsonArray &entries, const QString &offset,
                                                     const QJsonArray &filterBar = truckChoices())
{
    QJsonObject r{{"error_code", "0"}, {"msg", "ok"}, {"final_excavalion_list", entries}, {"bottom_bar", royaltyTiles()},
                  {"filter_bar", filterBar}, {"offset", offset}};
    return orvane::testing::FakeBackend::json(QJsonDocument(QJsonObject{{"Response", r}}).toJson(QJsonDocument::Compact));
}

// Ids count up from idsFrom: two names with idsFrom 201 get "201" and "202". No names give an
// empty array.
inline QJsonArray pickList(const QStringList &names, int idsFrom = 1)
{
    QJsonArray a;
    for (int i = 0; i < names.size(); ++i)
        a.append(QJsonObject{{"id", QString::number(idsFrom + i)}, {"name", names.at(i)}});
    return a;
}

// Vehicles and slabs come from the caller; sizes and royalty types are fixed, with ids 1 to 3.
inline orvane::testing::FakeBackend::Reply pickLists(const QJsonArray &vehicles, const QJsonArray &slabs)
{
    QJsonObject r{{"error_code", "0"},
                  {"msg", "ok"},
                  {"vehicle_type", vehicles},
                  {"truck_size", pickList({"10 Cum", "16 Cum", "20 Cum"})},
                  {"type_royality", pickList({"Hard Rock", "Soft Rock", "Murrum"})},
                  {"slab_details", slabs}};
    return orvane::testing::FakeBackend::json(QJsonDocument(QJsonObject{{"Response", r}}).toJson(QJsonDocument::Compact));
}

} // namespace excavationtest
