#pragma once

// The charge, parking and flat-choice records of a booking, as the flat list
// of a project (ws-get-flat-list-by-project) and the booking record carry
// them. Exported by the sales module: the booking, payment-terms, booking
// records and tenant screens read and send them too.
//
// Lists of these records go back to the server as JSON text (toJsonText of a
// QList), so the key order of each field table is part of the wire format.
// A podium shares its slots (std::shared_ptr): a list of chosen slots holds
// the very records of the podium list, and a mark set through one is seen
// through the other.

#include "core/Record.h"

#include <memory>

namespace orvane::sales {

// One extra charge of a booking. Read in the order id .. unit, selected;
// written with `selected` before `total_value` and `unit`.
struct CustomCharge {
    std::optional<QString> id;
    std::optional<QString> charges_id;  // "3" floor rise, "4" the parking charge
    std::optional<QString> name;
    std::optional<QString> value;       // rate or amount (decimal text)
    std::optional<QString> calculated;  // "0" per sq.ft., "1" per flat, "2" per parking slot
    std::optional<QString> collected;   // "0" joins the total value
    std::optional<QString> charges_gst; // GST percentage, "" for none
    std::optional<QString> selected;    // "true" when chosen
    std::optional<QString> total_value;
    std::optional<QString> unit;

    static constexpr auto fields()
    {
        using R = CustomCharge;
        return std::tuple{field("id", &R::id),
                          field("charges_id", &R::charges_id),
                          field("name", &R::name),
                          field("value", &R::value),
                          field("calculated", &R::calculated),
                          field("collected", &R::collected),
                          field("charges_gst", &R::charges_gst),
                          field("selected", &R::selected),
                          field("total_value", &R::total_value),
                          field("unit", &R::unit)};
    }
};

// One parking slot.
struct ParkingList {
    std::optional<QString> parking_serial_no;
    std::optional<QString> mst_parking_id;     // slots are matched by it everywhere
    QString selected;                          // "true" when chosen, "" when not (also when absent)
    std::optional<QString> inventry_allocated_id; // flat the slot is allotted to, "0" for none
    std::optional<QString> parking_is_allocated;  // "1" allocated

    bool isSelected() const { return selected == QLatin1String("true"); }

    static constexpr auto fields()
    {
        using R = ParkingList;
        return std::tuple{field("parking_serial_no", &R::parking_serial_no),
                          field("mst_parking_id", &R::mst_parking_id),
                          field("selected", &R::selected),
                          field("inventry_allocated_id", &R::inventry_allocated_id),
                          field("parking_is_allocated", &R::parking_is_allocated)};
    }
};

using ParkingSlot = std::shared_ptr<ParkingList>;

// One podium (parking level) with its slots.
struct PodiumList {
    std::optional<QString> flat_name;
    std::optional<QString> flat_id;
    std::optional<QString> inventry_flat_name;
    std::optional<QString> flat_area;
    QString available = QStringLiteral("0"); // slots still free; "0" when absent
    QList<ParkingSlot> parking_list;         // shared slot records

    static constexpr auto fields()
    {
        using R = PodiumList;
        return std::tuple{field("flat_name", &R::flat_name),
                          field("flat_id", &R::flat_id),
                          field("inventry_flat_name", &R::inventry_flat_name),
                          field("flat_area", &R::flat_area),
                          field("available", &R::available, KeepDefault),
                          field("parking_list", &R::parking_list, NoNullElements)};
    }
};

// A slot allotted to a chosen flat.
struct FlatListParkingList {
    std::optional<QString> parking_serial_no;
    std::optional<QString> mst_parking_id;

    static constexpr auto fields()
    {
        using R = FlatListParkingList;
        return std::tuple{field("parking_serial_no", &R::parking_serial_no), field("mst_parking_id", &R::mst_parking_id)};
    }
};

// One flat chosen for (or offered to) a booking.
struct FlatList {
    std::optional<QString> flat_name;
    std::optional<QString> flat_id_fk;
    std::optional<QString> flat_id;
    std::optional<QString> inventry_flat_name;
    std::optional<QString> flat_area;
    std::optional<QString> masonry_id_fk;
    std::optional<QString> masnory_name;
    std::optional<QString> floor_number;
    std::optional<QString> buyer_name;
    std::optional<QString> mobile_number;
    std::optional<QString> emailid;
    std::optional<QString> address;
    std::optional<QString> pan;
    std::optional<QString> aadhar;
    std::optional<bool> isSelected;                 // a JSON boolean
    std::optional<QString> inventy_parking_number;
    QList<FlatListParkingList> parking_list;        // written as [] when empty
    std::optional<QString> floor_type_id;           // "1" commercial

    static constexpr auto fields()
    {
        using R = FlatList;
        return std::tuple{field("flat_name", &R::flat_name),
                          field("flat_id_fk", &R::flat_id_fk),
                          field("flat_id", &R::flat_id),
                          field("inventry_flat_name", &R::inventry_flat_name),
                          field("flat_area", &R::flat_area),
                          field("masonry_id_fk", &R::masonry_id_fk),
                          field("masnory_name", &R::masnory_name),
                          field("floor_number", &R::floor_number),
                          field("buyer_name", &R::buyer_name),
                          field("mobile_number", &R::mobile_number),
                          field("emailid", &R::emailid),
                          field("address", &R::address),
                          field("pan", &R::pan),
                          field("aadhar", &R::aadhar),
                          field("isSelected", &R::isSelected),
                          field("inventy_parking_number", &R::inventy_parking_number),
                          field("parking_list", &R::parking_list, NoNullElements),
                          field("floor_type_id", &R::floor_type_id)};
    }
};

// Charge groups: the first "Added to Flat Value", the rest one-time charges.
using CustomChargeGroups = QList<QList<CustomCharge>>;

} // namespace orvane::sales
