/*
 * Maps the answer's JSON to nested structs by means of tables. Each struct lists its keys and
 * members in fields(), and getRehabTenantResponseFromJson starts from the outermost one, which
 * holds the flats, parking slots, tenants and rates. The tenant's GST percent needs a step after
 * parsing, because it is read into one member and written from another.
 */
#pragma once

// The answer of "ws-get-rehab-tenent": the tenant with the allotment saved so
// far, the allotted flat, the tenant's parking slots and the project's
// stamp-duty, GST and TDS rates. Scalars are texts that may be absent, but
// for consort, paa and month_rent (any JSON value) and the two ISO dates.
// The GST percent is read from "tenant_gst_percentage" and written back as
// "tenantGstPercentage".

#include "core/Record.h"
#include "modules/sales/FlatListRecords.h"
#include "net/Operation.h"

#include <QDateTime>
#include <QJsonValue>

namespace orvane::tenants {

// The rates arrive as texts and have to be converted before any calculation. An absent rate is
// std::nullopt, which is different from a rate sent as an empty text.
struct GstStumpDuty {
    std::optional<QString> stamp_durty;
    std::optional<QString> gst_per;
    std::optional<QString> tds_percentage;
    // Static and constexpr, so the table is available without an object and is fixed at compile
    // time.
    static constexpr auto fields()
    {
        using R = GstStumpDuty;
        // Each entry ties a JSON key to a member. The quoted key has to match the server's
        // spelling exactly, while the member name is free; here the two are kept equal so that
        // they can be compared by eye.
        return std::tuple{field("stamp_durty", &R::stamp_durty), field("gst_per", &R::gst_per),
                          field("tds_percentage", &R::tds_percentage)};
    }
};

// Ids, value and parking number all stay texts, so nothing such as a leading zero is lost between
// reading and writing.
struct FlatDetail {
    std::optional<QString> mst_inventry_flat_id;
    std::optional<QString> invertry_floor_id_fk;
    std::optional<QString> inventry_flat_value;
    std::optional<QString> inventy_parking_number;
    std::optional<QString> inventry_flat_name;
    static constexpr auto fields()
    {
        using R = FlatDetail;
        // A member added above also needs an entry here, or this table will not connect it to the
        // JSON.
        return std::tuple{field("mst_inventry_flat_id", &R::mst_inventry_flat_id),
                          field("invertry_floor_id_fk", &R::invertry_floor_id_fk),
                          field("inventry_flat_value", &R::inventry_flat_value),
                          field("inventy_parking_number", &R::inventy_parking_number),
                          field("inventry_flat_name", &R::inventry_flat_name)};
    }
};

// Declarations are grouped by type but run in the order of the table below, which makes a
// forgotten entry easy to spot. The exception is tenantGstPercentage, declared last but listed
// next to the member it is copied from.
struct TenentDetail {
    std::optional<QString> tenant_id, tenant_name, tenant_pan_card, room_no, mobile, email;
    // A QJsonValue keeps whatever type was sent and is null by default. Check the type before
    // converting: toString() on a number gives an empty string, not its digits.
    QJsonValue consort, paa;
    std::optional<QString> obtain, user_residnt;
    QJsonValue month_rent;
    std::optional<QString> number_allocated, category_id_fk, status, project_id_fk, tower_id_fk;
    // Test these before use, as either may be absent. They are the only members listed with
    // StrictDate.
    std::optional<QDateTime> created_at, updated_at;
    // Areas, rates and amounts are texts here too, so the record itself does no arithmetic and
    // does not promise that they are readable as numbers.
    std::optional<QString> occu_tenant_name, occu_mobile, occu_email, tenant_user_flag, tenant_exit_area,
        tenant_proposed_area, tenant_sr_no, origin, tenant_receive_amount, proposed_consideration, proposed_rate_per_sqft,
        tenent_lamp_adjusted, balance_consideration, tenant_stampduty, tenant_stampper, tenant_remark, tenant_gst_amount,
        tenent_foc_area, tenent_mahad_area, tenent_purchase_area, tenent_foc_area_perc, registration_fees,
        tenant_gst_percentage, tenant_flag_opt, tenant_tds_amount;
    // A separate copy made once after parsing. A later change to tenant_gst_percentage does not
    // reach it, so code that edits the percent must set this member for the new value to be
    // written.
    std::optional<QString> tenantGstPercentage; // the name it is written back under

    static constexpr auto fields()
    {
        using R = TenentDetail;
        // A tuple rather than an array, because the member pointers have different types: optional
        // text, any JSON value and optional date. The flags on the two GST entries split one value
        // over two keys: "5" read from "tenant_gst_percentage" is written as "5" under
        // "tenantGstPercentage". Dropping either flag would make its key take part in both
        // directions.
        return std::tuple{field("tenant_id", &R::tenant_id),
                          field("tenant_name", &R::tenant_name),
                          field("tenant_pan_card", &R::tenant_pan_card),
                          field("room_no", &R::room_no),
                          field("mobile", &R::mobile),
                          field("email", &R::email),
                          field("consort", &R::consort),
                          field("paa", &R::paa),
                          field("obtain", &R::obtain),
                          field("user_residnt", &R::user_residnt),
                          field("month_rent", &R::month_rent),
                          field("number_allocated", &R::number_allocated),
                          field("category_id_fk", &R::category_id_fk),
                          field("status", &R::status),
                          field("project_id_fk", &R::project_id_fk),
                          field("tower_id_fk", &R::tower_id_fk),
                          field("created_at", &R::created_at, StrictDate),
                          field("updated_at", &R::updated_at, StrictDate),
                          field("occu_tenant_name", &R::occu_tenant_name),
                          field("occu_mobile", &R::occu_mobile),
                          field("occu_email", &R::occu_email),
                          field("tenant_user_flag", &R::tenant_user_flag),
                          field("tenant_exit_area", &R::tenant_exit_area),
                          field("tenant_proposed_area", &R::tenant_proposed_area),
                          field("tenant_sr_no", &R::tenant_sr_no),
                          field("origin", &R::origin),
                          field("tenant_receive_amount", &R::tenant_receive_amount),
                          field("proposed_consideration", &R::proposed_consideration),
                          field("proposed_rate_per_sqft", &R::proposed_rate_per_sqft),
                          field("tenent_lamp_adjusted", &R::tenent_lamp_adjusted),
                          field("balance_consideration", &R::balance_consideration),
                          field("tenant_stampduty", &R::tenant_stampduty),
                          field("tenant_stampper", &R::tenant_stampper),
                          field("tenant_remark", &R::tenant_remark),
                          field("tenant_gst_amount", &R::tenant_gst_amount),
                          field("tenent_foc_area", &R::tenent_foc_area),
                          field("tenent_mahad_area", &R::tenent_mahad_area),
                          field("tenent_purchase_area", &R::tenent_purchase_area),
                          field("tenent_foc_area_perc", &R::tenent_foc_area_perc),
                          field("registration_fees", &R::registration_fees),
                          field("tenant_gst_percentage", &R::tenant_gst_percentage, NotWritten),
                          field("tenantGstPercentage", &R::tenantGstPercentage, WriteOnly),
                          field("tenant_flag_opt", &R::tenant_flag_opt),
                          field("tenant_tds_amount", &R::tenant_tds_amount)};
    }
};

// The lists start empty and can be looped over without a check, but the optional members have to
// be tested before they are dereferenced.
struct GetRehabTenantResponse {
    // The code is text, so compare it with a string such as "0", not with a number.
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<FlatDetail> flat_details;
    std::optional<QString> total_tennt_paid;
    // The element type belongs to the sales module, so a change to that record also changes this
    // answer.
    QList<sales::ParkingList> parking_list;
    // A list even where one tenant is expected: make sure it is not empty before taking the first.
    QList<TenentDetail> tenent_details;
    // Absent as a whole when no rates were read, and each rate inside can be absent as well, so
    // two checks come before a value.
    std::optional<GstStumpDuty> gst_stump_duty;
    static constexpr auto fields()
    {
        using R = GetRehabTenantResponse;
        // Only the outer keys stand here; FlatDetail, TenentDetail and GstStumpDuty bring tables
        // of their own for the nested objects.
        return std::tuple{field("error_code", &R::error_code),       field("msg", &R::msg),
                          field("flat_details", &R::flat_details),   field("total_tennt_paid", &R::total_tennt_paid),
                          field("parking_list", &R::parking_list),   field("tenent_details", &R::tenent_details),
                          field("gst_stump_duty", &R::gst_stump_duty)};
    }
};

// Reads the answer; the GST percent read is also kept for writing back.
Result<GetRehabTenantResponse> getRehabTenantResponseFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<GetRehabTenantResponse> kGetRehabTenent{"ws-get-rehab-tenent"};

} // namespace orvane::tenants
