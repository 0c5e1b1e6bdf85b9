/*
 * Describes the JSON answers about units, inventory PDFs and parking as plain structs. In each
 * struct, fields() pairs a JSON key with the member that holds its value, and the FromJson
 * functions pass the raw body to fromJsonText, which works from those pairs. The status answer
 * nests from the response through a floor entry and its floor to the units and their bookings.
 * Ids, flags and amounts arrive as optional text, so a caller has to deal with a missing value and
 * do its own conversion. The Op constants at the end tie an operation's name to its response
 * struct.
 */
#pragma once

// The answer of ws-get-flat-status-new: every unit of a project or tower by
// floor, with its bookings, the tenants a rehab flat can be given and the
// podiums with their parking slots. Read by the available inventory and its
// tenant assignment.

#include "core/Envelope.h"
#include "modules/sales/FlatBuyerRequest.h"
#include "modules/sales/FlatListRecords.h"
#include "net/Operation.h"

namespace orvane::sales::flatstatus {

// One unit of a floor.
struct FlatDetail {
    // Each text is optional, so reading one with * or -> needs a check first. FlatTile goes
    // through value_or(QString()) and shows an empty text in place of a missing one.
    std::optional<QString> floor_type_id;
    std::optional<QString> inventy_parking_number;
    std::optional<QString> flat_name;
    std::optional<QString> flat_id;
    std::optional<QString> inventry_flat_name;
    std::optional<QString> flat_area;
    std::optional<QString> inventry_flat_type;
    std::optional<QString> floor_number;
    std::optional<QString> masnory_name;
    std::optional<QString> available_park;
    std::optional<QString> is_parking;
    std::optional<QString> registration_doc;
    std::optional<QString> flat_type;
    std::optional<QString> tenent_id;
    std::optional<QString> available_status;
    // Bookings are held through a handle that can be null, not inline like the units of a floor.
    // The list may be empty, in which case firstBooking() returns nullptr, so its callers must
    // check before they dereference.
    QList<FlatBuyerRequestRef> flat_buyer_details;
    CustomChargeGroups custom_charges;
    std::optional<QString> tenent_payment_flag;
    std::optional<QString> flat_buyer_id;

    // The client's own mark: picked for booking. Never read or written.
    bool selected = false;

    // The first booking record, if any.
    FlatBuyerRequestRef firstBooking() const { return flat_buyer_details.isEmpty() ? nullptr : flat_buyer_details.first(); }

    // The strings are the server's keys, odd spellings included. A member can be renamed freely as
    // long as its string stays; changing a string makes the reader look for another key. A new
    // member also needs an entry here, otherwise it keeps its default, which is how selected stays
    // out of the JSON.
    static constexpr auto fields()
    {
        using R = FlatDetail;
        return std::tuple{field("floor_type_id", &R::floor_type_id),
                          field("inventy_parking_number", &R::inventy_parking_number),
                          field("flat_name", &R::flat_name),
                          field("flat_id", &R::flat_id),
                          field("inventry_flat_name", &R::inventry_flat_name),
                          field("flat_area", &R::flat_area),
                          field("inventry_flat_type", &R::inventry_flat_type),
                          field("floor_number", &R::floor_number),
                          field("masnory_name", &R::masnory_name),
                          field("available_park", &R::available_park),
                          field("is_parking", &R::is_parking),
                          field("registration_doc", &R::registration_doc),
                          field("flat_type", &R::flat_type),
                          field("tenent_id", &R::tenent_id),
                          field("available_status", &R::available_status),
                          field("flat_buyer_details", &R::flat_buyer_details, NoNullElements),
                          field("custom_charges", &R::custom_charges, NoNullElements),
                          field("tenent_payment_flag", &R::tenent_payment_flag),
                          field("flat_buyer_id", &R::flat_buyer_id)};
    }
};

// The floor's own id and name stand here, while each unit carries a floor_type_id and floor_number
// of its own. Nothing in these structs checks that the two agree.
struct FloorDetails {
    std::optional<QString> mst_inventry_floor_id;
    std::optional<QString> floor_name;
    std::optional<QString> masonry_id_fk;
    // Units are held by value and QList copies on write. Setting selected on a unit of a copied
    // list changes that copy alone, so a pick has to be written to the list the screen keeps.
    QList<FlatDetail> flat_details;

    static constexpr auto fields()
    {
        using R = FloorDetails;
        return std::tuple{field("mst_inventry_floor_id", &R::mst_inventry_floor_id),
                          field("floor_name", &R::floor_name),
                          field("masonry_id_fk", &R::masonry_id_fk),
                          field("flat_details", &R::flat_details, NoNullElements)};
    }
};

// One floor.
struct FlatAvailableList {
    // The floor sits one level down and may be missing even though the entry itself is there.
    // Loops over flat_available_list must test it before they reach for flat_details.
    std::optional<FloorDetails> floor_details;

    static constexpr auto fields()
    {
        using R = FlatAvailableList;
        return std::tuple{field("floor_details", &R::floor_details)};
    }
};

// A tenant a rehab flat can be given: view_flag "0" may be chosen, "1" shown grey.
struct TenentList {
    std::optional<QString> name;
    std::optional<QString> id;
    // Text, not a number: compare it with "0" or "1". A missing flag equals neither.
    std::optional<QString> view_flag;

    static constexpr auto fields()
    {
        using R = TenentList;
        return std::tuple{field("name", &R::name),
                          field("id", &R::id),
                          field("view_flag", &R::view_flag)};
    }
};

struct FlatStatusResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // A unit is reached as flat_available_list[i].floor_details->flat_details[j], with the
    // optional floor tested on the way.
    QList<FlatAvailableList> flat_available_list;
    std::optional<QString> user_id;
    QList<TenentList> tenent_list;
    QList<PodiumList> podium_list;

    static constexpr auto fields()
    {
        using R = FlatStatusResponse;
        // The lists carry NoNullElements and the single texts do not; a list added to the answer
        // should follow the same pattern.
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("flat_available_list", &R::flat_available_list, NoNullElements),
                          field("user_id", &R::user_id),
                          field("tenent_list", &R::tenent_list, NoNullElements),
                          field("podium_list", &R::podium_list, NoNullElements)};
    }
};

using FlatStatus = OptionalEnvelope<FlatStatusResponse>;

// A body that parses is not yet a successful answer: error_code and msg are ordinary fields of the
// response, and judging them is left to the caller.
inline Result<FlatStatus> flatStatusFromJson(const QByteArray &body) { return fromJsonText<FlatStatus>(body); }

} // namespace orvane::sales::flatstatus

namespace orvane::sales {

// ws-available-inventery-pdf and ws-parking-inventery-pdf: the address of a PDF the server made.
struct GetAvailableInventeryPdfResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> file_path;
    std::optional<QString> file_name;

    static constexpr auto fields()
    {
        using R = GetAvailableInventeryPdfResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("file_path", &R::file_path),
                          field("file_name", &R::file_name)};
    }
};

using GetAvailableInventeryPdf = OptionalEnvelope<GetAvailableInventeryPdfResponse>;
using GetParkingInventeryPdfResponse = GetAvailableInventeryPdfResponse;
using GetParkingInventeryPdf = GetAvailableInventeryPdf;

// The parking PDF types are aliases, not structs of their own, so this function and the next
// return the same C++ type. A field added for one answer appears in the other too.
inline Result<GetAvailableInventeryPdf> getAvailableInventeryPdfFromJson(const QByteArray &body)
{
    return fromJsonText<GetAvailableInventeryPdf>(body);
}
inline Result<GetParkingInventeryPdf> getParkingInventeryPdfFromJson(const QByteArray &body)
{
    return fromJsonText<GetParkingInventeryPdf>(body);
}

// One parking place of a parking unit: available_status "1" allotted, "2" reserved;
// available_type "2" allotted to a rehab tenant.
struct FlatParking {
    std::optional<QString> parking_serial_no;
    std::optional<QString> mst_parking_id;
    std::optional<QString> inventry_allocated_id;
    std::optional<QString> parking_allowcated;
    // This code and available_type are read together: "1" here with "2" there is a place allotted
    // to a rehab tenant.
    std::optional<QString> available_status;
    std::optional<QString> flat_name;
    std::optional<QString> buyer_tenant_id;
    std::optional<QString> available_type;

    static constexpr auto fields()
    {
        using R = FlatParking;
        return std::tuple{field("parking_serial_no", &R::parking_serial_no),
                          field("mst_parking_id", &R::mst_parking_id),
                          field("inventry_allocated_id", &R::inventry_allocated_id),
                          field("parking_allowcated", &R::parking_allowcated),
                          field("available_status", &R::available_status),
                          field("flat_name", &R::flat_name),
                          field("buyer_tenant_id", &R::buyer_tenant_id),
                          field("available_type", &R::available_type)};
    }
};

struct GetParkingByFlatResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<FlatParking> flat_parking;

    static constexpr auto fields()
    {
        using R = GetParkingByFlatResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("flat_parking", &R::flat_parking, NoNullElements)};
    }
};

using GetParkingByFlat = OptionalEnvelope<GetParkingByFlatResponse>;

inline Result<GetParkingByFlat> getParkingByFlatFromJson(const QByteArray &body) { return fromJsonText<GetParkingByFlat>(body); }

} // namespace orvane::sales

namespace orvane::sales::flatstatus {

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<GetAvailableInventeryPdfResponse> kAvailableInventeryPdf{"ws-available-inventery-pdf"};
inline constexpr Op<GetParkingByFlatResponse> kGetParkingByFlat{"ws-get-parking-by-flat"};
// Has the same C++ type as kAvailableInventeryPdf, because the response types are aliases. The
// compiler cannot notice if the two are swapped; only the operation name differs.
inline constexpr Op<GetParkingInventeryPdfResponse> kParkingInventeryPdf{"ws-parking-inventery-pdf"};

} // namespace orvane::sales::flatstatus
