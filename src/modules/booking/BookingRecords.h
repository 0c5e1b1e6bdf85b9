/*
 * Holds plain records for the booking answers and the buyer step, with little behaviour of their
 * own. Each JSON record lists its members in a static fields() table that pairs a name in the JSON
 * with a pointer to the member, and fromJsonText() reads an answer by its envelope type. The
 * operation constants at the end tie a server operation to the record its answer is read into.
 * Numbers mostly stay texts, as the server sends them, and are parsed where they are used, as
 * recalculate() does. A member added to a record needs a line in its table as well.
 */
#pragma once

// The answers the booking screens read, exported by the booking module for
// the screens that book, list and preview (payment terms, booking records,
// tenants):
//  - the flat list of a project (ws-get-flat-list-by-project): flats, podiums,
//    charge groups, brokers, finishing types and the project's percentages;
//  - the payment details of one booking (ws-get-buyer-payments-details): the
//    booking record, its schedule, payments, totals, documents and buyers;
//  - the buyers and picked identity documents of the buyer step.
// The flat, charge and parking records themselves are the sales module's
// (modules/sales/FlatListRecords.h), the booking record too.
//
// Reading is strict: a text member given a number, a list element that is no
// object or a date-time text that does not read (the empty one too) fails
// the whole answer.

#include "core/Envelope.h"
#include "modules/sales/FlatBuyerRequest.h"
#include "net/Operation.h"

#include <QDateTime>

namespace orvane::booking {

using sales::CustomCharge;
using sales::CustomChargeGroups;
using sales::FlatBuyerInfo;
using sales::FlatBuyerRequest;
using sales::FlatBuyerRequestRef;
using sales::FlatList;
using sales::ParkingList;
using sales::PodiumList;

// The project's percentages (decimal texts).
struct Percentagate {
    // Needed only while the stamp-duty box is on: "5" on a basis of 4550000 gives a duty of
    // 227500. Without a readable value recalculate() then stops.
    std::optional<QString> stamp_durty;
    // The project's own GST rate, from which recalculate() takes defaultGstValue; the gstValue
    // beside it uses the percentage in the form's field. It has to be a number even when the two
    // are equal, or nothing is recalculated.
    std::optional<QString> gst_per;
    // toggleTds() treats a missing value as "0", but an empty text is no number and keeps the box
    // from flipping.
    std::optional<QString> tds_percentage;
    // Neither this percentage nor the next one is read by recalculate(), which knows only gst_per
    // and the percentage on the form.
    std::optional<QString> residential_percentage;
    std::optional<QString> commertial_percentage; // a single commercial flat (floor type "1")

    // The quoted names are the server's, odd spellings included. Changing "stamp_durty" in the
    // quotes would cut the member off from the answer, while renaming the C++ member alone would
    // not.
    static constexpr auto fields()
    {
        using R = Percentagate;
        return std::tuple{field("stamp_durty", &R::stamp_durty),
                          field("gst_per", &R::gst_per),
                          field("tds_percentage", &R::tds_percentage),
                          field("residential_percentage", &R::residential_percentage),
                          field("commertial_percentage", &R::commertial_percentage)};
    }
};

// A finishing type ("Raw", "Finished", ...).
struct FinishingBookList {
    std::optional<QString> mst_finishing_id;
    std::optional<QString> mst_finishing_name;
    std::optional<QString> mst_finishing_status;
    // Absent is allowed, since the member is optional, but an empty text fails the whole flat list
    // and not just this finishing type.
    std::optional<QDateTime> mst_finishing_update_at;
    std::optional<QDateTime> mst_finishing_created_at;

    static constexpr auto fields()
    {
        using R = FinishingBookList;
        // StrictDate goes on the two date-time members; the text members need no flag.
        return std::tuple{field("mst_finishing_id", &R::mst_finishing_id),
                          field("mst_finishing_name", &R::mst_finishing_name),
                          field("mst_finishing_status", &R::mst_finishing_status),
                          field("mst_finishing_update_at", &R::mst_finishing_update_at, StrictDate),
                          field("mst_finishing_created_at", &R::mst_finishing_created_at, StrictDate)};
    }
};

// A broker (channel partner) offered to a booking.
struct BorkerList {
    std::optional<QString> company_name;
    std::optional<QString> broker_id;
    // A decimal text like the project's percentages, so it has to be parsed before any arithmetic,
    // and a bare JSON number in its place fails the answer.
    std::optional<QString> brokerage_percent;

    static constexpr auto fields()
    {
        using R = BorkerList;
        return std::tuple{field("company_name", &R::company_name),
                          field("broker_id", &R::broker_id),
                          field("brokerage_percent", &R::brokerage_percent)};
    }
};

// Brings the form's choices and its pricing data in one answer: the flats, percentages and booking
// type have their counterparts among the inputs of BookingFigures, where recalculate() reads them.
struct ResponseGetFlatListByProject {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<FinishingBookList> finishing_book_list;
    QList<PodiumList> podium_list;
    // When this is absent, recalculate() gives up at once and leaves the figures as they were, so
    // no total can be worked out for the project.
    std::optional<Percentagate> percentagate;
    // Picked flats are found here by flat_id. A picked id without a record adds nothing to the
    // per-flat and floor-rise charges, and two records with the same id both count.
    QList<FlatList> flat_list;
    // The position of a group carries its meaning, so the groups must not be sorted or have empty
    // ones dropped before they are split.
    CustomChargeGroups custom_charges; // first group added to the flat value, the rest one-time
    QList<BorkerList> borker_list;
    std::optional<QString> average_price;
    // "1" alone makes BookingFigures::isLease() true; with another value a booking becomes a lease
    // once its monthly value is filled.
    std::optional<QString> booking_type; // "0" sale only, "1" lease only, else both

    // The five lists carry NoNullElements and the single members no flag. The lists are not
    // optional, so after reading, an absent list cannot be told from an empty one.
    static constexpr auto fields()
    {
        using R = ResponseGetFlatListByProject;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("finishing_book_list", &R::finishing_book_list, NoNullElements),
                          field("podium_list", &R::podium_list, NoNullElements),
                          field("percentagate", &R::percentagate),
                          field("flat_list", &R::flat_list, NoNullElements),
                          field("custom_charges", &R::custom_charges, NoNullElements),
                          field("borker_list", &R::borker_list, NoNullElements),
                          field("average_price", &R::average_price),
                          field("booking_type", &R::booking_type)};
    }
};
using GetFlatListByProject = OptionalEnvelope<ResponseGetFlatListByProject>;

// Reads a body already at hand, without touching the network. The Result has to be checked before
// the envelope is used, as one bad member fails the whole text. Being inline, it can be defined in
// a header that several sources include.
inline Result<GetFlatListByProject> getFlatListByProjectFromJson(const QByteArray &body)
{
    return fromJsonText<GetFlatListByProject>(body);
}

// One instalment of a booking's schedule. The two schedule dates are written
// as the date alone.
struct BuyerPaymentDetail {
    std::optional<QString> mst_flat_payment_id;
    std::optional<QString> flat_buyer_id_fk;
    std::optional<QString> masonry_id_fk;
    // Read as a date and time but written back without the time, so a time of day is lost once the
    // record is written and read again.
    std::optional<QDateTime> flat_payment_date;
    std::optional<QDateTime> flat_payment_end_date;
    std::optional<QString> flat_payment_test;
    // Percentage and amounts are separate texts; nothing in this record derives one from the other
    // or keeps them in step when one is changed.
    std::optional<QString> flat_payment_percentage;
    std::optional<QString> flat_payment_amount;
    std::optional<QString> flat_gst_per_value;
    std::optional<QString> flat_payment_gst_amount;
    // A text, so it must be turned into a number before sorting by it: compared as texts, "10"
    // comes before "2".
    std::optional<QString> flat_payment_order;
    std::optional<QString> flat_payment_active;
    std::optional<QString> flat_payment_done_status; // "1" paid
    std::optional<QString> payment_force_status;
    // Unlike the two schedule dates, this one and the next are not flagged to be written as the
    // date alone.
    std::optional<QDateTime> flat_payment_update_at;
    std::optional<QDateTime> flat_payment_created_at;
    std::optional<QString> flat_payment_demand_send;
    std::optional<QString> flat_payment_select_type;
    std::optional<QString> flat_payment_template_remark;
    std::optional<QString> flat_payment_date_type;

    // Flags are combined with |: the schedule dates are read strictly and also written in the
    // short form. Dropping WrittenAsDate would change what is sent, not what is accepted.
    static constexpr auto fields()
    {
        using R = BuyerPaymentDetail;
        return std::tuple{field("mst_flat_payment_id", &R::mst_flat_payment_id),
                          field("flat_buyer_id_fk", &R::flat_buyer_id_fk),
                          field("masonry_id_fk", &R::masonry_id_fk),
                          field("flat_payment_date", &R::flat_payment_date, StrictDate | WrittenAsDate),
                          field("flat_payment_end_date", &R::flat_payment_end_date, StrictDate | WrittenAsDate),
                          field("flat_payment_test", &R::flat_payment_test),
                          field("flat_payment_percentage", &R::flat_payment_percentage),
                          field("flat_payment_amount", &R::flat_payment_amount),
                          field("flat_gst_per_value", &R::flat_gst_per_value),
                          field("flat_payment_gst_amount", &R::flat_payment_gst_amount),
                          field("flat_payment_order", &R::flat_payment_order),
                          field("flat_payment_active", &R::flat_payment_active),
                          field("flat_payment_done_status", &R::flat_payment_done_status),
                          field("payment_force_status", &R::payment_force_status),
                          field("flat_payment_update_at", &R::flat_payment_update_at, StrictDate),
                          field("flat_payment_created_at", &R::flat_payment_created_at, StrictDate),
                          field("flat_payment_demand_send", &R::flat_payment_demand_send),
                          field("flat_payment_select_type", &R::flat_payment_select_type),
                          field("flat_payment_template_remark", &R::flat_payment_template_remark),
                          field("flat_payment_date_type", &R::flat_payment_date_type)};
    }
};

// One payment received. `deleted_reson` is kept as whatever JSON came.
struct FlatPaymentHistory {
    std::optional<QString> mst_flat_buyer_payment_id;
    std::optional<QString> flat_buyer_id_fk;
    std::optional<QString> flat_buyer_payment_amount;
    // A plain text without StrictDate, so a date in an unexpected form does not fail the answer
    // here, as it would in the QDateTime members. It has to be parsed, with a check, before it is
    // compared or reformatted.
    QString flat_buyer_payment_date; // "" when absent
    std::optional<QString> flat_buyer_payement_mode;
    std::optional<QString> flat_buyer_payment_status;
    std::optional<QDateTime> flat_buyer_payment_update_at;
    std::optional<QDateTime> flat_buyer_payment_created_at;
    std::optional<QString> flat_buyer_payment_remarks;
    std::optional<QString> flat_buyer_payment_type;
    std::optional<QString> custom_charges_id_fk;
    std::optional<QString> demand_note_id_fk;
    // Also kept as text, and apart from flat_buyer_payment_date: the two come from different JSON
    // members and either may be empty.
    QString payment_date; // "" when absent
    std::optional<QString> cumulative_id_fk;
    std::optional<QString> project_bank_id_fk;
    // The one date of this record that is written without its time; the update and creation times
    // are read just as strictly but carry no such flag.
    std::optional<QDateTime> payment_recived_dt;
    std::optional<QString> flat_buyer_flag;
    std::optional<QString> flat_buyer_delect_status;
    std::optional<QString> flat_payment_request_user_id;
    std::optional<QString> flat_payment_delect_user_id;
    // May hold a text, a number, an object or null, so its type has to be checked first.
    // QJsonValue::toString() gives an empty text for anything that is not a string, which would
    // hide a reason sent in another form.
    QJsonValue deleted_reson;
    std::optional<QString> flat_buyer_penatilty_status;
    std::optional<QString> flat_panalty_id_fk;
    std::optional<QString> custom_charges_name;
    std::optional<QString> title;
    std::optional<QString> demand_number;

    // The two text dates and deleted_reson stand here without flags on purpose of their types:
    // they take what came, while the three QDateTime members are strict.
    static constexpr auto fields()
    {
        using R = FlatPaymentHistory;
        return std::tuple{field("mst_flat_buyer_payment_id", &R::mst_flat_buyer_payment_id),
                          field("flat_buyer_id_fk", &R::flat_buyer_id_fk),
                          field("flat_buyer_payment_amount", &R::flat_buyer_payment_amount),
                          field("flat_buyer_payment_date", &R::flat_buyer_payment_date),
                          field("flat_buyer_payement_mode", &R::flat_buyer_payement_mode),
                          field("flat_buyer_payment_status", &R::flat_buyer_payment_status),
                          field("flat_buyer_payment_update_at", &R::flat_buyer_payment_update_at, StrictDate),
                          field("flat_buyer_payment_created_at", &R::flat_buyer_payment_created_at, StrictDate),
                          field("flat_buyer_payment_remarks", &R::flat_buyer_payment_remarks),
                          field("flat_buyer_payment_type", &R::flat_buyer_payment_type),
                          field("custom_charges_id_fk", &R::custom_charges_id_fk),
                          field("demand_note_id_fk", &R::demand_note_id_fk),
                          field("payment_date", &R::payment_date),
                          field("cumulative_id_fk", &R::cumulative_id_fk),
                          field("project_bank_id_fk", &R::project_bank_id_fk),
                          field("payment_recived_dt", &R::payment_recived_dt, StrictDate | WrittenAsDate),
                          field("flat_buyer_flag", &R::flat_buyer_flag),
                          field("flat_buyer_delect_status", &R::flat_buyer_delect_status),
                          field("flat_payment_request_user_id", &R::flat_payment_request_user_id),
                          field("flat_payment_delect_user_id", &R::flat_payment_delect_user_id),
                          field("deleted_reson", &R::deleted_reson),
                          field("flat_buyer_penatilty_status", &R::flat_buyer_penatilty_status),
                          field("flat_panalty_id_fk", &R::flat_panalty_id_fk),
                          field("custom_charges_name", &R::custom_charges_name),
                          field("title", &R::title),
                          field("demand_number", &R::demand_number)};
    }
};

// A booking's totals.
struct PaymentBottomBar {
    // Four independent texts; nothing here checks that received and balance add up to the total.
    // Each may be absent even when the bar itself is present.
    std::optional<QString> total_flat_amount;
    std::optional<QString> received;
    std::optional<QString> balance;
    std::optional<QString> overdue;

    static constexpr auto fields()
    {
        using R = PaymentBottomBar;
        return std::tuple{field("total_flat_amount", &R::total_flat_amount),
                          field("received", &R::received),
                          field("balance", &R::balance),
                          field("overdue", &R::overdue)};
    }
};

// A registration document (media folder "images/flat-register-document/").
struct ArrRegistrationDoc {
    // Only the file name; the media folder has to be put in front of it to reach the document.
    std::optional<QString> flat_doc_name;
    static constexpr auto fields() { return std::tuple{field("flat_doc_name", &ArrRegistrationDoc::flat_doc_name)}; }
};

// A payment mode.
struct PaymentType {
    // Both parts are optional, so a mode may arrive with a name and no id, or the reverse.
    std::optional<QString> id;
    std::optional<QString> name;
    static constexpr auto fields() { return std::tuple{field("id", &PaymentType::id), field("name", &PaymentType::name)}; }
};

// One booking in full. The form prefills from it, and the booking screens also find the schedule,
// the payments received and the totals here. The amounts at this level are texts beside the
// booking record and are not updated when that record changes.
struct ResponseGetBuyerPaymentsDetails {
    // The list may be empty, so it has to be checked before its first element is taken.
    QList<FlatBuyerRequestRef> flat_buyer_details; // the form uses the first
    std::optional<QString> error_code;
    std::optional<QString> other_charges_flag;
    std::optional<QString> msg;
    std::optional<QString> flat_area;
    std::optional<QString> flat_rate_cal;
    std::optional<QString> flat_value;
    std::optional<QString> no_of_parking;
    QList<BuyerPaymentDetail> buyer_payment_details;
    // Two levels may be missing: the bar as a whole, then each total inside it.
    std::optional<PaymentBottomBar> payment_bottom_bar;
    QList<FlatPaymentHistory> flat_payment_history;
    // Not to be mixed up with buyer_payment_details, the schedule list, whose name differs only by
    // the final 1. It is the one member at this level held as a number.
    std::optional<qint64> buyer_payment_details1; // a JSON integer
    QList<PaymentType> payment_type;
    std::optional<QString> flat_payment_amount;
    QList<ArrRegistrationDoc> arr_registration_doc;
    // This and the next two are amounts; the matching percentages follow in the same order of
    // stamp duty, GST and TDS. The server writes "stump" here but "stamp_durty" in the project's
    // percentages, so one spelling cannot be copied to the other.
    std::optional<QString> flat_stump_duty;
    std::optional<QString> flat_gst_amount;
    std::optional<QString> flat_tds_amount;
    std::optional<QString> flat_stump_percentage;
    std::optional<QString> flat_gst_percentage;
    std::optional<QString> flat_tds_percentage;
    std::optional<QString> flat_total_amount_due;
    // The same group type as in the flat list, so code that splits or prices charges can take them
    // from either answer.
    CustomChargeGroups custom_charges;
    std::optional<QString> total_gst_paid;
    std::optional<QString> total_gst_payable;
    std::optional<QString> total_gst_generated;
    std::optional<QString> total_gst_generated_histry;
    std::optional<QString> total_gst_due;
    // These have the element type of the shared BuyerContacts list, which carries the buyers from
    // the form to the steps after it.
    QList<FlatBuyerInfo> buyer_contact_details;

    // The seven lists carry NoNullElements. No date rule is needed at this level, as the dates sit
    // in the nested records and follow their own tables.
    static constexpr auto fields()
    {
        using R = ResponseGetBuyerPaymentsDetails;
        return std::tuple{field("flat_buyer_details", &R::flat_buyer_details, NoNullElements),
                          field("error_code", &R::error_code),
                          field("other_charges_flag", &R::other_charges_flag),
                          field("msg", &R::msg),
                          field("flat_area", &R::flat_area),
                          field("flat_rate_cal", &R::flat_rate_cal),
                          field("flat_value", &R::flat_value),
                          field("no_of_parking", &R::no_of_parking),
                          field("buyer_payment_details", &R::buyer_payment_details, NoNullElements),
                          field("payment_bottom_bar", &R::payment_bottom_bar),
                          field("flat_payment_history", &R::flat_payment_history, NoNullElements),
                          field("buyer_payment_details1", &R::buyer_payment_details1),
                          field("payment_type", &R::payment_type, NoNullElements),
                          field("flat_payment_amount", &R::flat_payment_amount),
                          field("arr_registration_doc", &R::arr_registration_doc, NoNullElements),
                          field("flat_stump_duty", &R::flat_stump_duty),
                          field("flat_gst_amount", &R::flat_gst_amount),
                          field("flat_tds_amount", &R::flat_tds_amount),
                          field("flat_stump_percentage", &R::flat_stump_percentage),
                          field("flat_gst_percentage", &R::flat_gst_percentage),
                          field("flat_tds_percentage", &R::flat_tds_percentage),
                          field("flat_total_amount_due", &R::flat_total_amount_due),
                          field("custom_charges", &R::custom_charges, NoNullElements),
                          field("total_gst_paid", &R::total_gst_paid),
                          field("total_gst_payable", &R::total_gst_payable),
                          field("total_gst_generated", &R::total_gst_generated),
                          field("total_gst_generated_histry", &R::total_gst_generated_histry),
                          field("total_gst_due", &R::total_gst_due),
                          field("buyer_contact_details", &R::buyer_contact_details, NoNullElements)};
    }
};
using GetBuyerPaymentsDetails = OptionalEnvelope<ResponseGetBuyerPaymentsDetails>;

// The counterpart of getFlatListByProjectFromJson() for one booking. A single unreadable date in
// one instalment or payment fails the whole answer, so no partly filled booking comes back.
inline Result<GetBuyerPaymentsDetails> getBuyerPaymentsDetailsFromJson(const QByteArray &body)
{
    return fromJsonText<GetBuyerPaymentsDetails>(body);
}

// One buyer of the buyer step (built by the step, never read from an answer).
// Written with the PAN file name before the Aadhaar file name.
struct BuyerListDetail {
    std::optional<QString> buyer_name;
    std::optional<QString> mobile_number;
    std::optional<QString> emailid;
    std::optional<QString> address;
    std::optional<QString> flatNo;
    std::optional<QString> flatArea;
    std::optional<QString> flat_id;
    // The buyer's position as text. It has to agree with the number in BuyerUploadFiles::index,
    // because the file parts are named by that: buyer "1" belongs with "pan_image_1".
    std::optional<QString> index; // "0", "1", ...
    std::optional<QString> pan;
    std::optional<QString> aadhar;
    // Declared before the PAN file name but listed after it in fields(); the table's order is the
    // one that counts for writing, so the two must not be aligned by moving table lines.
    std::optional<QString> aadharfileName;
    std::optional<QString> panfileName;

    static constexpr auto fields()
    {
        using R = BuyerListDetail;
        return std::tuple{field("buyer_name", &R::buyer_name),
                          field("mobile_number", &R::mobile_number),
                          field("emailid", &R::emailid),
                          field("address", &R::address),
                          field("flatNo", &R::flatNo),
                          field("flatArea", &R::flatArea),
                          field("flat_id", &R::flat_id),
                          field("index", &R::index),
                          field("pan", &R::pan),
                          field("aadhar", &R::aadhar),
                          field("panfileName", &R::panfileName),
                          field("aadharfileName", &R::aadharfileName)};
    }
};

// A picked identity document of buyer `index`: sent as the file part
// "pan_image_<index>" or "aadhar_image_<index>".
struct BuyerUploadFiles {
    QString name;
    // Counts from 0, so an entry whose index was not set would pass for the first buyer's
    // document.
    int index = 0;
    QString path; // the picked file
    qint64 size = 0;

    // The prefix has to bring its own final underscore: "aadhar_image_" with index 2 gives
    // "aadhar_image_2".
    QString partName(const QString &prefix) const { return prefix + QString::number(index); }
};

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseGetBuyerPaymentsDetails> kGetBuyerPaymentsDetails{"ws-get-buyer-payments-details"};
// The type in the angle brackets fixes which record the answer is read into, so name and type must
// be changed together.
inline constexpr Op<ResponseGetFlatListByProject> kGetFlatListByProject{"ws-get-flat-list-by-project"};
// This operation and the next two share one answer type, so the compiler will not notice when one
// is used in place of another; only the name tells them apart.
inline constexpr Op<ResponseMessageSuccess> kSetFlatBookNew{"ws-set-flat-book-new"};
inline constexpr Op<ResponseMessageSuccess> kSetFlatMemberBook{"ws-set-flat-member-book"};
inline constexpr Op<ResponseMessageSuccess> kSetFlatStatus{"ws-set-flat-status"};

} // namespace orvane::booking
