/*
 * Holds the typed shape of two server answers, the delivery details of an order and a vendor's
 * quotation file, and ties each to its operation name. In each record a fields() table pairs the
 * JSON keys with the members, and the parse helpers read a body through that table inside an
 * OptionalEnvelope. The Op constants carry the response type along with the name, so a request
 * made with one delivers the matching record. The records hold no logic of their own.
 */
#pragma once

// The delivered quantities of one purchase order (ws-po-delivery-details) and
// the vendor's quotation of an order (ws-po-vendor-quotation-pdf).

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

namespace orvane::accounts {

namespace delivery {
// One grade of the order with what was ordered and delivered.
struct OrderDetail {
    // Quantities and prices in this record are text, like the ids, so a caller has to convert them
    // before calculating and must decide what an absent value means.
    std::optional<QString> casting_unit;
    std::optional<QString> supplie_id;
    std::optional<QString> order_quantity;
    std::optional<QString> casting_for;
    std::optional<QString> unit_price;
    std::optional<QString> grade_type_id_fk;
    // The capital F is part of the key on the wire, as is the spelling of supplie_id; the strings
    // in fields() must keep both exactly.
    std::optional<QString> grade_id_Fk;
    std::optional<QString> grade_name;
    std::optional<QString> grade_id;
    std::optional<QString> casting_unit_name;
    std::optional<QString> casting_unit_id;
    std::optional<QString> delivery_quantity;
    // A member added above takes part in the mapping when it also gets an entry here.
    static constexpr auto fields()
    {
        using R = OrderDetail;
        return std::tuple{
            field("casting_unit", &R::casting_unit),         field("supplie_id", &R::supplie_id),
            field("order_quantity", &R::order_quantity),     field("casting_for", &R::casting_for),
            field("unit_price", &R::unit_price),             field("grade_type_id_fk", &R::grade_type_id_fk),
            field("grade_id_Fk", &R::grade_id_Fk),           field("grade_name", &R::grade_name),
            field("grade_id", &R::grade_id),                 field("casting_unit_name", &R::casting_unit_name),
            field("casting_unit_id", &R::casting_unit_id),   field("delivery_quantity", &R::delivery_quantity),
        };
    }
};
} // namespace delivery

struct PoDeliveryDetailsResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // A plain list, not an optional one, so the type itself cannot tell a missing list from an
    // empty one.
    QList<delivery::OrderDetail> order_details;
    std::optional<QString> checked_by;
    // Same names as in OrderDetail, but these two belong to the answer as a whole and not to one
    // of its lines.
    std::optional<QString> delivery_quantity;
    std::optional<QString> order_quantity;
    static constexpr auto fields()
    {
        using R = PoDeliveryDetailsResponse;
        return std::tuple{field("error_code", &R::error_code),       field("msg", &R::msg),
                          field("order_details", &R::order_details), field("checked_by", &R::checked_by),
                          field("delivery_quantity", &R::delivery_quantity), field("order_quantity", &R::order_quantity)};
    }
};
using PoDeliveryDetails = OptionalEnvelope<PoDeliveryDetailsResponse>;
// Parsing can fail, so the caller has to test the Result before it reads the envelope inside.
inline Result<PoDeliveryDetails> poDeliveryDetailsFromJson(const QByteArray &body) { return fromJsonText<PoDeliveryDetails>(body); }

struct PoVendorQuotationPdfResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> quote_file_name;
    std::optional<QString> quote_file_path;
    static constexpr auto fields()
    {
        using R = PoVendorQuotationPdfResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("quote_file_name", &R::quote_file_name),
                          field("quote_file_path", &R::quote_file_path)};
    }
};
using PoVendorQuotationPdf = OptionalEnvelope<PoVendorQuotationPdfResponse>;
inline Result<PoVendorQuotationPdf> poVendorQuotationPdfFromJson(const QByteArray &body)
{
    return fromJsonText<PoVendorQuotationPdf>(body);
}

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<PoDeliveryDetailsResponse> kPoDeliveryDetails{"ws-po-delivery-details"};
inline constexpr Op<PoVendorQuotationPdfResponse> kPoVendorQuotationPdf{"ws-po-vendor-quotation-pdf"};

} // namespace orvane::accounts
