/*
 * Describes a booking and the records nested in it as plain structs whose fields() tables drive
 * both reading and writing of JSON. FlatBuyerRequest is the centre: it holds the buyers and
 * membership declared here and the charges, parking slots and flats from FlatListRecords.h.
 * Answers that list bookings store them as FlatBuyerRequestRef, so a record parsed once is passed
 * on as a pointer, and all holders see each other's changes. Nearly every member is optional, so
 * code that uses a booking has to allow for a missing value at each step.
 */
#pragma once

// The booking record of the sales side, exported by the sales module: one
// booking of a flat, plot or parking place with its buyers, charges, parking,
// chosen flats and club membership. Every sales screen that lists bookings
// parses it; a screen that opens another hands over the record itself
// (FlatBuyerRequestRef), never a copy.
//
// Reading is strict: a text member given a number, a list element that is no
// object or a date-time text that does not read fails the whole answer. The
// five lists are present (possibly empty) once read and absent (written as
// null) in a record built without them. toJsonText() writes 75 keys:
// `reserved_date` before `flat_reserved_by_name`, and `penalty_flag` is read
// but never written. Zoned times are written in UTC with "Z".

#include "core/Envelope.h"
#include "modules/sales/FlatListRecords.h"

#include <QMetaType>
#include <memory>

namespace orvane::sales {

// One buyer of a booking: 18 texts, "" when absent.
struct FlatBuyerInfo {
    // These members are plain QString, unlike the optional ones in the other records here. They
    // can be used without a presence test, but a key that was missing and one sent as "" look the
    // same afterwards.
    QString id;
    QString buyer_name;
    QString mobile_number;
    QString emailid;
    QString address;
    QString address1;
    QString address2;
    // "flatNo" and "flatArea" are in camel case while "flat_id" between them is not. JSON keys are
    // case-sensitive, so each has to stay exactly as it is.
    QString flatNo;
    QString flat_id;
    QString flatArea;
    QString bank_name;
    QString bank_account_holder_name;
    QString bank_account_no;
    QString bank_ifsc;
    QString bank_branch;
    QString pan;
    QString aadhar;
    QString gstno;

    // Returns a tuple of key and member pointer pairs, built at compile time and needing no
    // object. The pointer carries the member's type, so changing a member from QString to another
    // type also changes what the reader expects under that key.
    static constexpr auto fields()
    {
        using R = FlatBuyerInfo;
        // A new buyer member needs an entry here as well as its declaration. Without the entry it
        // compiles, but it is neither read nor written.
        return std::tuple{field("id", &R::id),
                          field("buyer_name", &R::buyer_name),
                          field("mobile_number", &R::mobile_number),
                          field("emailid", &R::emailid),
                          field("address", &R::address),
                          field("address1", &R::address1),
                          field("address2", &R::address2),
                          field("flatNo", &R::flatNo),
                          field("flat_id", &R::flat_id),
                          field("flatArea", &R::flatArea),
                          field("bank_name", &R::bank_name),
                          field("bank_account_holder_name", &R::bank_account_holder_name),
                          field("bank_account_no", &R::bank_account_no),
                          field("bank_ifsc", &R::bank_ifsc),
                          field("bank_branch", &R::bank_branch),
                          field("pan", &R::pan),
                          field("aadhar", &R::aadhar),
                          field("gstno", &R::gstno)};
    }
};

// The club membership of a booking.
struct MemberDetail {
    std::optional<QString> member_ship_id;
    std::optional<QString> flat_buyer_id_fk;
    std::optional<QString> member_ship_no;
    std::optional<QString> member_form_number;
    // Kept as text, like the spouse and child birthdays and the wedding date, so no date check
    // applies and any wording passes through unchanged. Code that needs a real date must parse it
    // and be ready for that to fail.
    std::optional<QString> member_dob;
    std::optional<QString> spouse_name;
    std::optional<QString> spouse_dob;
    std::optional<QString> child_name_1;
    std::optional<QString> child_1_dob;
    std::optional<QString> child_name_2;
    std::optional<QString> child_2_dob;
    std::optional<QString> wedding_aniversary;
    std::optional<QString> residential_address;
    std::optional<QString> correspndence_address;
    std::optional<QString> exprected_wedding_year;
    std::optional<QString> member_ship_period;
    std::optional<QString> member_ship_status;
    std::optional<QString> member_start_no;
    std::optional<QString> form_start_no;
    // Unlike the birthdays above, this and member_ship_created_at are true date-times under
    // StrictDate. A single unreadable one in a membership therefore fails the reading of the
    // booking around it, and with it the whole list.
    std::optional<QDateTime> member_ship_update_at;
    std::optional<QDateTime> member_ship_created_at;

    static constexpr auto fields()
    {
        using R = MemberDetail;
        return std::tuple{field("member_ship_id", &R::member_ship_id),
                          field("flat_buyer_id_fk", &R::flat_buyer_id_fk),
                          field("member_ship_no", &R::member_ship_no),
                          field("member_form_number", &R::member_form_number),
                          field("member_dob", &R::member_dob),
                          field("spouse_name", &R::spouse_name),
                          field("spouse_dob", &R::spouse_dob),
                          field("child_name_1", &R::child_name_1),
                          field("child_1_dob", &R::child_1_dob),
                          field("child_name_2", &R::child_name_2),
                          field("child_2_dob", &R::child_2_dob),
                          field("wedding_aniversary", &R::wedding_aniversary),
                          field("residential_address", &R::residential_address),
                          field("correspndence_address", &R::correspndence_address),
                          field("exprected_wedding_year", &R::exprected_wedding_year),
                          field("member_ship_period", &R::member_ship_period),
                          field("member_ship_status", &R::member_ship_status),
                          field("member_start_no", &R::member_start_no),
                          field("form_start_no", &R::form_start_no),
                          field("member_ship_update_at", &R::member_ship_update_at, StrictDate),
                          field("member_ship_created_at", &R::member_ship_created_at, StrictDate)};
    }
};

// One booking. Members keep the server's key spelling; the field table is in
// the order toJsonText() writes them.
struct FlatBuyerRequest {
    // Optional even though it identifies the booking: a record from emptyFlatBuyerRequest() has no
    // id until the caller sets one.
    std::optional<QString> flat_buyer_id;
    std::optional<QString> project_id_fk;
    std::optional<QString> flat_id_fk;
    std::optional<QString> user_id_fk;
    std::optional<QString> show_value;
    std::optional<QString> flat_buyer_name;
    std::optional<QString> flat_buyer_name_1;
    std::optional<QString> flat_buyer_number;
    std::optional<QString> flat_buyer_email;
    std::optional<QString> flat_area;
    std::optional<QString> flat_rate_cal;
    // Areas, rates and amounts in this record are text as received. Written back, "5.00" stays
    // "5.00", where a trip through a double could turn it into "5". Convert for arithmetic, and
    // treat absent or non-numeric text as a case of its own.
    std::optional<QString> flat_value;
    std::optional<QString> podium_id_fk;
    std::optional<QString> no_of_parking;
    std::optional<QString> flat_brokerage_value;
    std::optional<QString> flat_stamp_duty_value;
    std::optional<QString> flat_stamp_duty_actual_value;
    std::optional<QString> flat_gst_value;
    std::optional<QString> flat_total_value;
    std::optional<QString> finshing_type;
    std::optional<QString> flat_buyer_payement_type;
    std::optional<QString> flat_approved_by_id;
    // Text, not an enum, so a status this program does not know is still read and written back
    // unchanged. Comparisons need a fallback for unknown and absent values.
    std::optional<QString> buyer_flat_status;
    std::optional<QDateTime> buyer_flat_upated_at;
    std::optional<QDateTime> buyer_flat_create_at;
    std::optional<QString> flat_buyer_order_no;
    std::optional<QString> flat_buyer_serial_no;
    // Carries EmptyIsAbsent besides StrictDate, as reserved_date does: "" leaves the member
    // without a value instead of counting as an unreadable date. Text such as "soon" still fails.
    // The other date-times of this record do not have that allowance.
    std::optional<QDateTime> flat_request_date;
    std::optional<QDateTime> flat_approved_date;
    std::optional<QString> flat_allot_letter;
    std::optional<QString> flag_investor;
    std::optional<QString> aadhar_no;
    std::optional<QString> pan_no;
    std::optional<QString> flat_gst_percentage;
    std::optional<QString> flat_stump_percentage;
    std::optional<QString> flat_tds_percentage;
    std::optional<QString> flat_total_without_gst;
    std::optional<QString> flat_buyer_address1;
    std::optional<QString> flat_buyer_address2;
    std::optional<QString> flat_auto_email_send;
    std::optional<QString> request_cancelation_res;
    std::optional<QString> broker_id_fk;
    std::optional<QString> broker_percentage;
    std::optional<QString> flat_aadhar_doc;
    std::optional<QString> flat_pan_doc;
    std::optional<QString> broker_gst_per;
    std::optional<QString> broker_gst_value;
    std::optional<QString> broker_total;
    std::optional<QString> flat_buyer_doc_upload_status;
    std::optional<QString> flat_buyer_towar_id_fk;
    std::optional<QString> flat_market_value;
    std::optional<QString> flag_stump_cal;
    std::optional<QString> flat_funding_type;
    std::optional<QString> flat_booking_remark;
    std::optional<QString> bank_id_fk;
    std::optional<QString> inventry_flat_name;
    std::optional<QString> flat_approved_by_name;
    std::optional<QString> broker_name;
    std::optional<QString> gst_flat_total_value;
    // A list of groups, each a list of charges, the same type as CustomChargeGroups. The position
    // of a group has a meaning, the first being the charges added to the flat value, so do not
    // flatten, sort or drop an empty first group: the second would take its place.
    std::optional<QList<QList<CustomCharge>>> custom_charges;
    std::optional<QString> broker_total_paid;
    // Slots are held by value here, while a PodiumList holds shared ones. Marking a podium's slot
    // therefore leaves this list as it was; find the matching entry by mst_parking_id and update
    // it separately.
    std::optional<QList<ParkingList>> parking_list;
    // Each chosen flat brings its own parking_list of slot numbers and ids, separate from the
    // booking's parking_list above. A change to one does not reach the other.
    std::optional<QList<FlatList>> selected_flat;
    std::optional<QString> doc_upload;
    std::optional<QString> flat_requested_by_name;
    std::optional<QString> re_approved_reson;
    std::optional<QString> flat_total_value_with_gst;
    // A list although the record describes one membership, so it may be empty. Check for that
    // before taking the first element, and check first that the optional has a value, as it has
    // none in a newly built record.
    std::optional<QList<MemberDetail>> member_details;
    // Also accepts "" as no date, so a booking that was never reserved can be read. Test for a
    // value rather than for a particular date.
    std::optional<QDateTime> reserved_date;
    std::optional<QString> flat_reserved_by_name;
    std::optional<QList<FlatBuyerInfo>> buyer_contact_details;
    // A text of the booking itself. Each entry of buyer_contact_details has its own mobile_number,
    // and nothing here keeps the two in step.
    std::optional<QString> mobile_number;
    std::optional<QString> tenant_id_fk;
    // The NotWritten flag lets it in but not out, so a record turned into JSON and read back has
    // lost its value. Do not rely on this member after such a round trip.
    std::optional<QString> penalty_flag;
    std::optional<QString> flat_tds_value;
    std::optional<QString> flat_booking_type;

    // The table has 76 entries, one for each member, and penalty_flag is the one that gives no
    // key, which leaves the 75 written. Adding a member without NotWritten adds a key to
    // everything sent to the server.
    static constexpr auto fields()
    {
        using R = FlatBuyerRequest;
        // The five list entries combine OrEmpty with NoNullElements. OrEmpty is why a booking that
        // has been read can be looped over without a presence test, while one from
        // emptyFlatBuyerRequest() cannot: there the optionals are empty and must be given a list
        // first.
        return std::tuple{
                          field("flat_buyer_id", &R::flat_buyer_id),
                          field("project_id_fk", &R::project_id_fk),
                          field("flat_id_fk", &R::flat_id_fk),
                          field("user_id_fk", &R::user_id_fk),
                          field("show_value", &R::show_value),
                          field("flat_buyer_name", &R::flat_buyer_name),
                          field("flat_buyer_name_1", &R::flat_buyer_name_1),
                          field("flat_buyer_number", &R::flat_buyer_number),
                          field("flat_buyer_email", &R::flat_buyer_email),
                          field("flat_area", &R::flat_area),
                          field("flat_rate_cal", &R::flat_rate_cal),
                          field("flat_value", &R::flat_value),
                          field("podium_id_fk", &R::podium_id_fk),
                          field("no_of_parking", &R::no_of_parking),
                          field("flat_brokerage_value", &R::flat_brokerage_value),
                          field("flat_stamp_duty_value", &R::flat_stamp_duty_value),
                          field("flat_stamp_duty_actual_value", &R::flat_stamp_duty_actual_value),
                          field("flat_gst_value", &R::flat_gst_value),
                          field("flat_total_value", &R::flat_total_value),
                          field("finshing_type", &R::finshing_type),
                          field("flat_buyer_payement_type", &R::flat_buyer_payement_type),
                          field("flat_approved_by_id", &R::flat_approved_by_id),
                          field("buyer_flat_status", &R::buyer_flat_status),
                          field("buyer_flat_upated_at", &R::buyer_flat_upated_at, StrictDate),
                          field("buyer_flat_create_at", &R::buyer_flat_create_at, StrictDate),
                          field("flat_buyer_order_no", &R::flat_buyer_order_no),
                          field("flat_buyer_serial_no", &R::flat_buyer_serial_no),
                          field("flat_request_date", &R::flat_request_date, StrictDate | EmptyIsAbsent),
                          field("flat_approved_date", &R::flat_approved_date, StrictDate),
                          field("flat_allot_letter", &R::flat_allot_letter),
                          field("flag_investor", &R::flag_investor),
                          field("aadhar_no", &R::aadhar_no),
                          field("pan_no", &R::pan_no),
                          field("flat_gst_percentage", &R::flat_gst_percentage),
                          field("flat_stump_percentage", &R::flat_stump_percentage),
                          field("flat_tds_percentage", &R::flat_tds_percentage),
                          field("flat_total_without_gst", &R::flat_total_without_gst),
                          field("flat_buyer_address1", &R::flat_buyer_address1),
                          field("flat_buyer_address2", &R::flat_buyer_address2),
                          field("flat_auto_email_send", &R::flat_auto_email_send),
                          field("request_cancelation_res", &R::request_cancelation_res),
                          field("broker_id_fk", &R::broker_id_fk),
                          field("broker_percentage", &R::broker_percentage),
                          field("flat_aadhar_doc", &R::flat_aadhar_doc),
                          field("flat_pan_doc", &R::flat_pan_doc),
                          field("broker_gst_per", &R::broker_gst_per),
                          field("broker_gst_value", &R::broker_gst_value),
                          field("broker_total", &R::broker_total),
                          field("flat_buyer_doc_upload_status", &R::flat_buyer_doc_upload_status),
                          field("flat_buyer_towar_id_fk", &R::flat_buyer_towar_id_fk),
                          field("flat_market_value", &R::flat_market_value),
                          field("flag_stump_cal", &R::flag_stump_cal),
                          field("flat_funding_type", &R::flat_funding_type),
                          field("flat_booking_remark", &R::flat_booking_remark),
                          field("bank_id_fk", &R::bank_id_fk),
                          field("inventry_flat_name", &R::inventry_flat_name),
                          field("flat_approved_by_name", &R::flat_approved_by_name),
                          field("broker_name", &R::broker_name),
                          field("gst_flat_total_value", &R::gst_flat_total_value),
                          field("custom_charges", &R::custom_charges, OrEmpty | NoNullElements),
                          field("broker_total_paid", &R::broker_total_paid),
                          field("parking_list", &R::parking_list, OrEmpty | NoNullElements),
                          field("selected_flat", &R::selected_flat, OrEmpty | NoNullElements),
                          field("doc_upload", &R::doc_upload),
                          field("flat_requested_by_name", &R::flat_requested_by_name),
                          field("re_approved_reson", &R::re_approved_reson),
                          field("flat_total_value_with_gst", &R::flat_total_value_with_gst),
                          field("member_details", &R::member_details, OrEmpty | NoNullElements),
                          field("reserved_date", &R::reserved_date, StrictDate | EmptyIsAbsent),
                          field("flat_reserved_by_name", &R::flat_reserved_by_name),
                          field("buyer_contact_details", &R::buyer_contact_details, OrEmpty | NoNullElements),
                          field("mobile_number", &R::mobile_number),
                          field("tenant_id_fk", &R::tenant_id_fk),
                          field("penalty_flag", &R::penalty_flag, NotWritten),
                          field("flat_tds_value", &R::flat_tds_value),
                          field("flat_booking_type", &R::flat_booking_type)};
    }
};

// A booking handed from screen to screen: the one record, shared.
using FlatBuyerRequestRef = std::shared_ptr<FlatBuyerRequest>;

// A record built without values (screens that know only the booking id).
inline FlatBuyerRequestRef emptyFlatBuyerRequest() { return std::make_shared<FlatBuyerRequest>(); }

// ws-get-broker-details: the bookings brought by one channel partner.
struct GetBrokerDetailsResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // Each element points to a record of its own. Copying this list copies the pointers, so both
    // lists refer to the same bookings; to edit a booking without touching the list, copy the
    // FlatBuyerRequest behind the pointer.
    QList<FlatBuyerRequestRef> flat_buyer_request;
    // Text and optional, so a missing offset and "" are different states. Handle both when
    // deciding whether to ask for another page.
    std::optional<QString> offset;

    static constexpr auto fields()
    {
        using R = GetBrokerDetailsResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("flat_buyer_request", &R::flat_buyer_request, NoNullElements),
                          field("offset", &R::offset)};
    }
};
using GetBrokerDetails = OptionalEnvelope<GetBrokerDetailsResponse>;

// Defined inline because several source files include this header; without it each would carry its
// own definition and the link would fail.
inline Result<GetBrokerDetails> getBrokerDetailsFromJson(const QByteArray &body)
{
    // One unreadable booking fails this call for the whole page, so the caller gets either all
    // bookings of the answer or none.
    return fromJsonText<GetBrokerDetails>(body);
}

} // namespace orvane::sales

// Registers the pointer type, not the record. A QVariant holding it keeps the booking alive and
// shares it, and taking the value out gives another reference to the same booking. The pointer can
// be null, so test it after taking it from a QVariant.
Q_DECLARE_METATYPE(orvane::sales::FlatBuyerRequestRef)
