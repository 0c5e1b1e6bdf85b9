#pragma once

// Records of the excavation log of a slab: the pick lists of the slab's tower
// ("ws-default-excavation-value") and one page of vehicle entries with the
// totals bar and the truck-size filter ("ws-excavation-list").
//
// Every scalar is a JSON string or null; a value of another kind, a list
// element that is not an object, or a date-time that does not read makes the
// whole answer unreadable.

#include "core/Record.h"
#include "core/Result.h"
#include "net/Operation.h"
#include "core/Envelope.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::excavation {

// Vehicle entries come in two kinds: a truck entry (vehicle-type id exactly
// "3") and a hired-vehicle entry (any other id, a missing one included). The
// log, the detail page and the add-vehicle form all ask this one test.
bool isTruckEntry(const std::optional<QString> &vehicleTypeId);

// One entry of the vehicle-type, truck-size or royalty-type list.
struct TruckSize {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> value;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &TruckSize::id), field("name", &TruckSize::name), field("value", &TruckSize::value)};
    }
};

// One slab a vehicle entry can be booked against. `selected` is "1" when the
// user chose the slab, "0" otherwise (also when the server leaves it out).
struct SlabDetail {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> selected;

    bool isSelected() const { return selected == QStringLiteral("1"); }

    static constexpr auto fields()
    {
        return std::tuple{field("id", &SlabDetail::id), field("name", &SlabDetail::name), field("selected", &SlabDetail::selected)};
    }
};

struct GetDefaultExcavationListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<TruckSize> vehicle_type;
    QList<TruckSize> truck_size;
    QList<TruckSize> type_royality;
    QList<SlabDetail> slab_details;

    static constexpr auto fields()
    {
        using R = GetDefaultExcavationListResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("vehicle_type", &R::vehicle_type), field("truck_size", &R::truck_size),
                          field("type_royality", &R::type_royality), field("slab_details", &R::slab_details)};
    }
};

struct GetDefaultExcavationList {
    std::optional<GetDefaultExcavationListResponse> Response;

    static constexpr auto fields() { return std::tuple{field("Response", &GetDefaultExcavationList::Response)}; }
};

Result<GetDefaultExcavationList> getDefaultExcavationListFromJson(const QByteArray &body);

// The `slab_json` of a new vehicle entry: the chosen slabs in list order, each
// as {"id","name","selected"} (a missing value as null); "[]" when none.
QString selectedSlabsJson(const QList<SlabDetail> &slabs);
// The names of the chosen slabs in list order joined with " ," (a missing
// name counts as empty; an empty name at the start adds nothing).
QString selectedSlabNames(const QList<SlabDetail> &slabs);
// What typing into the slab field does: the text split at ",", each piece
// trimmed; a slab is chosen when its name equals one piece exactly.
void selectTypedSlabs(QList<SlabDetail> &slabs, const QString &typed);
// Slabs the server leaves unmarked start unchosen ("0").
void markUnchosenSlabs(QList<SlabDetail> &slabs);

// A tile of the totals bar (a royalty type with its quantity and truck count)
// or a choice of the truck-size filter (with its truck count in `value`).
struct BottomBar {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> value;
    std::optional<QString> truck_value;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &BottomBar::id), field("name", &BottomBar::name), field("value", &BottomBar::value),
                          field("truck_value", &BottomBar::truck_value)};
    }
};

// One vehicle entry of the log (keys as the server spells them).
struct FinalExcavalionList {
    std::optional<QString> mst_excavation_id;
    std::optional<QString> project_id_fk;
    std::optional<QString> towar_id_fk;
    std::optional<QString> slab_id_fk;
    std::optional<QString> vehicel_type;
    std::optional<QString> vehicel_no;
    std::optional<QString> truck_size;
    std::optional<QString> royality_type;
    std::optional<QString> cum_load_value;
    std::optional<QString> excavation_challan_no;
    std::optional<QString> hiring_charges;
    std::optional<QString> shift_required;
    std::optional<QString> shift_start_date;
    std::optional<QString> shift_start_time;
    std::optional<QString> shift_end_time;
    std::optional<QString> shift_end_date;
    std::optional<QString> consum_date;
    std::optional<QString> excavation_used_for;
    std::optional<QString> from_excavation;
    std::optional<QString> user_id_fk;
    std::optional<QString> excavation_status;
    std::optional<QString> excavation_remark;
    std::optional<QString> excavation_slab_json;
    std::optional<QDateTime> excavation_created_at;
    std::optional<QDateTime> excavation_updated_at;
    std::optional<QString> vehilce_type_name;
    std::optional<QString> truck_size_name;
    std::optional<QString> challan_no;
    std::optional<QString> type_royality_name;
    QList<QString> chalan_document;
    std::optional<QString> user_name;

    bool isTruck() const { return isTruckEntry(vehicel_type); }

    static constexpr auto fields()
    {
        using R = FinalExcavalionList;
        return std::tuple{field("mst_excavation_id", &R::mst_excavation_id),
                          field("project_id_fk", &R::project_id_fk),
                          field("towar_id_fk", &R::towar_id_fk),
                          field("slab_id_fk", &R::slab_id_fk),
                          field("vehicel_type", &R::vehicel_type),
                          field("vehicel_no", &R::vehicel_no),
                          field("truck_size", &R::truck_size),
                          field("royality_type", &R::royality_type),
                          field("cum_load_value", &R::cum_load_value),
                          field("excavation_challan_no", &R::excavation_challan_no),
                          field("hiring_charges", &R::hiring_charges),
                          field("shift_required", &R::shift_required),
                          field("shift_start_date", &R::shift_start_date),
                          field("shift_start_time", &R::shift_start_time),
                          field("shift_end_time", &R::shift_end_time),
                          field("shift_end_date", &R::shift_end_date),
                          field("consum_date", &R::consum_date),
                          field("excavation_used_for", &R::excavation_used_for),
                          field("from_excavation", &R::from_excavation),
                          field("user_id_fk", &R::user_id_fk),
                          field("excavation_status", &R::excavation_status),
                          field("excavation_remark", &R::excavation_remark),
                          field("excavation_slab_json", &R::excavation_slab_json),
                          field("excavation_created_at", &R::excavation_created_at, StrictDate),
                          field("excavation_updated_at", &R::excavation_updated_at, StrictDate),
                          field("vehilce_type_name", &R::vehilce_type_name),
                          field("truck_size_name", &R::truck_size_name),
                          field("challan_no", &R::challan_no),
                          field("type_royality_name", &R::type_royality_name),
                          field("chalan_document", &R::chalan_document),
                          field("user_name", &R::user_name)};
    }
};

struct GetExcavationListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<FinalExcavalionList> final_excavalion_list;
    std::optional<QString> total_value;
    std::optional<QString> hard_rock;
    std::optional<QString> soft_rock;
    std::optional<QString> murram_rock;
    std::optional<QString> sand_rock;
    QList<BottomBar> bottom_bar;
    QList<BottomBar> filter_bar;
    std::optional<QString> offset;

    static constexpr auto fields()
    {
        using R = GetExcavationListResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("final_excavalion_list", &R::final_excavalion_list), field("total_value", &R::total_value),
                          field("hard_rock", &R::hard_rock), field("soft_rock", &R::soft_rock),
                          field("murram_rock", &R::murram_rock), field("sand_rock", &R::sand_rock),
                          field("bottom_bar", &R::bottom_bar), field("filter_bar", &R::filter_bar), field("offset", &R::offset)};
    }
};

struct GetExcavationList {
    std::optional<GetExcavationListResponse> Response;

    static constexpr auto fields() { return std::tuple{field("Response", &GetExcavationList::Response)}; }
};

Result<GetExcavationList> getExcavationListFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<GetDefaultExcavationListResponse> kDefaultExcavationValue{"ws-default-excavation-value"};
inline constexpr Op<ResponseMessageSuccess> kExcavationAdd{"ws-excavation-add", {.success = only200Statuses}};
inline constexpr Op<GetExcavationListResponse> kExcavationList{"ws-excavation-list"};

} // namespace orvane::excavation
