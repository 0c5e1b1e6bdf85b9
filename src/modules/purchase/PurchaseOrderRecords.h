#pragma once

// The small records every purchase-order answer carries under the same names:
// a vendor's contact, an order's document, a tower offered as a filter and a
// grade type. The purchase screens, the account-management lists and the
// order history read them with these one definitions.

#include "core/Record.h"
#include "net/Operation.h"

#include <QString>
#include <optional>

namespace orvane::purchase {

// One contact of an order's vendor.
struct VenderPhone {
    std::optional<QString> vender_name;
    std::optional<QString> vender_phone_number;

    static constexpr auto fields()
    {
        return std::tuple{field("vender_name", &VenderPhone::vender_name),
                          field("vender_phone_number", &VenderPhone::vender_phone_number)};
    }
};

// A purchase-order document with its details.
struct ArrPoDoc {
    std::optional<QString> file_name;
    std::optional<QString> created_at;
    std::optional<QString> is_pdf;
    std::optional<QString> file_path;

    static constexpr auto fields()
    {
        return std::tuple{field("file_name", &ArrPoDoc::file_name), field("created_at", &ArrPoDoc::created_at),
                          field("is_pdf", &ArrPoDoc::is_pdf), field("file_path", &ArrPoDoc::file_path)};
    }
};

// A tower of a project; absent or null texts read as "".
struct TowarList {
    QString towar_id;
    QString towar_name;

    static constexpr auto fields()
    {
        return std::tuple{field("towar_id", &TowarList::towar_id), field("towar_name", &TowarList::towar_name)};
    }
};

// A grade type of a material (a booking type's details, a booking's grade types).
struct GradeType {
    std::optional<QString> grade_type_id;
    std::optional<QString> grade_type_name;

    static constexpr auto fields()
    {
        return std::tuple{field("grade_type_id", &GradeType::grade_type_id), field("grade_type_name", &GradeType::grade_type_name)};
    }
};

// The operations whose answers these records are, as the server spells them.
inline constexpr Operation kCompleteChalanByOrder{"ws-complete-chalan-by-order"};
inline constexpr Operation kGetChalanByOrder{"ws-get-chalan-by-order"};
inline constexpr Operation kGetContractorByWoList{"ws-get-contractor-by-wo-list"};
inline constexpr Operation kProjectInventoryList{"ws-project-inventory-list"};
inline constexpr Operation kReviewPoStructure{"ws-review-po-structure"};
inline constexpr Operation kSetChalanByOrder{"ws-set-chalan-by-order"};
inline constexpr Operation kSetGradeUnit{"ws-set-grade-unit"};
inline constexpr Operation kSetPartialChalanByOrder{"ws-set-partial-chalan-by-order"};
inline constexpr Operation kSetRccBookingDetails{"ws-set-rcc-booking-details"};
inline constexpr Operation kSupplierBookingHistory{"ws-supplier-booking-history"};
inline constexpr Operation kUploadPoChallan{"ws-upload-po-challan"};

} // namespace orvane::purchase
