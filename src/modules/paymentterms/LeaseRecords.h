/*
 * Turns the reply for one lease booking into typed records. Each struct pairs its members with
 * JSON keys in a static fields() table, and the reader behind leasePreviewFromJson() uses these
 * tables, going down from the response into its nested lists. Amounts, flags and ids stay as the
 * server's text and are interpreted where they are used. The key strings are a contract with the
 * server, so a member can be renamed freely but its key cannot. Callers start at
 * leasePreviewFromJson() and must find a Response in the result before reading any member.
 */
#pragma once

// The record of a lease booking as the lease record screen reads it
// (ws-get-buyer-payments-details). Its booking entries, buyers, flats and
// payment modes are read with their own records; the schedule, payments,
// totals, documents and charges are the booking module's. Reading is strict:
// a present date that does not read (the empty text too) or a member of
// another JSON type fails the whole record.

#include "core/Envelope.h"
#include "modules/booking/BookingRecords.h"

#include <QDateTime>
#include <QJsonValue>

namespace orvane::paymentterms {

// One buyer of a lease booking.
struct BuyerContactDetail {
    // The members are optional text, which keeps an absent key apart from one sent empty. Code
    // that shows them has to choose a fallback for the absent case.
    std::optional<QString> id;
    std::optional<QString> buyer_name;
    std::optional<QString> mobile_number;
    std::optional<QString> emailid;
    // Three separate keys fill the address members; nothing here joins them or picks one.
    std::optional<QString> address;
    std::optional<QString> address1;
    std::optional<QString> address2;
    // This key and flatArea are in camel case on the wire, while flat_id between them is not. The
    // mix has to be kept in the key strings.
    std::optional<QString> flatNo;
    std::optional<QString> flat_id;
    std::optional<QString> flatArea;
    // The booking entry has bank members of its own, named buyerBank. The two sets are read from
    // different keys and are not reconciled here.
    std::optional<QString> bank_name;
    std::optional<QString> bank_account_holder_name;
    std::optional<QString> bank_account_no;
    std::optional<QString> bank_ifsc;
    std::optional<QString> bank_branch;
    // Personal data: the lease page neither shows nor logs it, and new uses should keep it out of
    // the logs too.
    std::optional<QString> pan;
    std::optional<QString> aadhar;

    // The table belongs to the type, not to an object, so it can be asked for before any record
    // exists. A member added above needs an entry here as well, or no key is tied to it.
    static constexpr auto fields()
    {
        using R = BuyerContactDetail;
        // Each entry joins a key with a pointer to the member it fills. The alias R keeps the
        // entries in the same form from struct to struct.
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
                          field("aadhar", &R::aadhar)};
    }
};

// A flat of a lease booking.
struct SelectedFlat {
    // As in the buyer record, the values are kept as optional text, numbers and ids included.
    std::optional<QString> flat_name;
    std::optional<QString> flat_id;
    // The prefix is inventry_ here and inventy_ in the parking number below. Both are the keys'
    // own spelling, and a key string changed to match the other would no longer find its value.
    std::optional<QString> inventry_flat_type;
    std::optional<QString> inventry_flat_name;
    std::optional<QString> flat_area;
    // The id is spelled masonry and the name below it masnory. Each key string has to keep its own
    // form.
    std::optional<QString> masonry_id_fk;
    std::optional<QString> inventy_parking_number;
    std::optional<QString> floor_type_id;
    std::optional<QString> masnory_name;
    std::optional<QString> floor_number;
    // The entries are kept as raw JSON, so code that uses them must test the type of each one. A
    // plain list has no state for an absent key: absent and empty look the same to the caller.
    QList<QJsonValue> parking_list;

    static constexpr auto fields()
    {
        using R = SelectedFlat;
        // The members carry the names of their keys, so each string can be checked against the
        // pointer beside it.
        return std::tuple{field("flat_name", &R::flat_name),
                          field("flat_id", &R::flat_id),
                          field("inventry_flat_type", &R::inventry_flat_type),
                          field("inventry_flat_name", &R::inventry_flat_name),
                          field("flat_area", &R::flat_area),
                          field("masonry_id_fk", &R::masonry_id_fk),
                          field("inventy_parking_number", &R::inventy_parking_number),
                          field("floor_type_id", &R::floor_type_id),
                          field("masnory_name", &R::masnory_name),
                          field("floor_number", &R::floor_number),
                          field("parking_list", &R::parking_list)};
    }
};

// A payment mode: the booking record's own.
using booking::PaymentType;

// One booking entry of a lease record (members in lower camel case of their keys).
struct FlatBuyerDetail {
    // The lease page takes the first entry of this type and reads three of its members:
    // flatGstPercentage, flatTotalWithoutGst and flatPaymentStructureType. A change to one of
    // those shows on screen at once.
    std::optional<QString> flatBuyerId;
    std::optional<QString> projectIdFk;
    std::optional<QString> flatIdFk;
    std::optional<QString> userIdFk;
    std::optional<QString> flatBuyerName;
    // The key is "flat_buyer_name_1", with an underscore before the digit, whereas the address
    // keys end in "address1" to "address3" without one. Keys therefore cannot be derived from the
    // member names by one rule.
    std::optional<QString> flatBuyerName1;
    std::optional<QString> flatBuyerNumber;
    std::optional<QString> flatBuyerEmail;
    // The page's FLAT AREA figure does not come from here but from flat_area of the whole
    // response.
    std::optional<QString> flatArea;
    std::optional<QString> flatRateCal;
    std::optional<QString> flatValue;
    std::optional<QString> podiumIdFk;
    std::optional<QString> noOfParking;
    // Amounts and percentages are text as well. They have to be parsed before any sum, with a
    // decision on what unreadable text counts as; the lease page uses 0.
    std::optional<QString> flatBrokerageValue;
    std::optional<QString> flatStampDutyValue;
    std::optional<QString> flatStampDutyActualValue;
    std::optional<QString> flatGstValue;
    std::optional<QString> flatTotalValue;
    std::optional<QString> finshingType;
    std::optional<QString> flatBuyerPayementType;
    std::optional<QString> flatApprovedById;
    // The page does not choose between preview and cancel by this member; it takes the status from
    // the record it was opened with.
    std::optional<QString> buyerFlatStatus;
    // The date members are real dates marked StrictDate in the table below, so a bad value here
    // costs the whole record and not just this member.
    std::optional<QDateTime> buyerFlatUpatedAt;
    std::optional<QDateTime> buyerFlatCreateAt;
    std::optional<QString> flatBuyerOrderNo;
    std::optional<QString> flatBuyerSerialNo;
    // These two dates also carry WrittenAsDate in the table, unlike the updated and created times
    // above.
    std::optional<QDateTime> flatRequestDate;
    std::optional<QDateTime> flatApprovedDate;
    std::optional<QString> flatAllotLetter;
    std::optional<QString> flagInvestor;
    std::optional<QString> aadharNo;
    std::optional<QString> panNo;
    // Fills the title of the G.S.T column, where an absent value is shown as 18. The response has
    // a flat_gst_percentage of its own, which that title does not use.
    std::optional<QString> flatGstPercentage;
    std::optional<QString> flatStumpPercentage;
    std::optional<QString> flatTdsPercentage;
    std::optional<QString> flatTdsValue;
    std::optional<QString> tdsActualVal;
    // Becomes the page's Total Value figure. When it is absent the page puts "0" in its place.
    std::optional<QString> flatTotalWithoutGst;
    // Three numbered keys for one address, held apart as they came.
    std::optional<QString> flatBuyerAddress1;
    std::optional<QString> flatBuyerAddress2;
    std::optional<QString> flatBuyerAddress3;
    std::optional<QString> flatBuyerGstNo;
    std::optional<QString> flatAutoEmailSend;
    // Held as raw JSON because no single type is laid down for it here. It starts as JSON null,
    // and code that uses it must test the type first.
    QJsonValue requestCancelationRes;
    std::optional<QString> brokerIdFk;
    std::optional<QString> brokerPercentage;
    std::optional<QString> flatAadharDoc;
    std::optional<QString> flatPanDoc;
    std::optional<QString> brokerGstPer;
    std::optional<QString> brokerGstValue;
    std::optional<QString> brokerTotal;
    std::optional<QString> flatBuyerDocUploadStatus;
    // "towar" is also the spelling of the key in the page's requests, towar_id.
    std::optional<QString> flatBuyerTowarIdFk;
    std::optional<QString> flatMarketValue;
    std::optional<QString> flagStumpCal;
    std::optional<QString> flatFundingType;
    std::optional<QString> flatBookingRemark;
    std::optional<QString> bankIdFk;
    // Raw JSON in spite of its name, so the strict date reading does not apply and an odd date
    // here cannot fail the record.
    QJsonValue registrationDate;
    std::optional<QString> fileDelete;
    std::optional<QString> alotFileDelete;
    std::optional<QString> panFileDelete;
    std::optional<QString> adFileDelete;
    std::optional<QString> flatBuyerStatusRemark;
    std::optional<QString> reservedById;
    // Plain text and not a date: no format is checked while reading, so parse it with care before
    // comparing or sorting. allotSendDate below is held the same way.
    std::optional<QString> reservedDate;
    // The key mixes two styles, "ledger_email_messageId", and the other message id is
    // "flatbuyer_MessageId" with a capital M. Both strings must stay exactly so.
    std::optional<QString> ledgerEmailMessageId;
    // These belong to the booking entry; the entries of buyerContactDetails bring their own bank
    // members.
    std::optional<QString> buyerBankName;
    std::optional<QString> buyerBankAccountHolderName;
    std::optional<QString> buyerBankAccountNo;
    std::optional<QString> buyerBankIfsc;
    std::optional<QString> buyerBankBranch;
    std::optional<QString> tenantIdFk;
    std::optional<QString> flatbuyerMessageId;
    // Raw JSON like registrationReceiptNo below, so a number, a text or null can be held.
    QJsonValue futureDemandDays;
    std::optional<QString> flatBuyerImg;
    std::optional<QString> allotSendDate;
    QJsonValue registrationReceiptNo;
    std::optional<QString> flatTemplateId;
    std::optional<QString> flatBookingType;
    // "1" means monthly to the lease page and any other value yearly. The choice sets the payment
    // type figure and two column titles of the schedule.
    std::optional<QString> flatPaymentStructureType;
    std::optional<QString> flatTenureDetails;
    // The page does not look at the two lease members to tell monthly from yearly;
    // flatPaymentStructureType alone decides that.
    std::optional<QString> flatLeaseMontly;
    std::optional<QString> flatLeaseYear;
    std::optional<QString> brokerName;
    // A nested list: its elements are described by the fields() table of BuyerContactDetail, so a
    // new key for a buyer is added there and not here.
    QList<BuyerContactDetail> buyerContactDetails;
    // Raw entries again, as in SelectedFlat, with no type promised for them.
    QList<QJsonValue> parkingList;
    QList<SelectedFlat> selectedFlat;
    // Lists within a list, with the inner entries left raw. The page's charges come from the typed
    // custom_charges of the response instead, so a change here does not alter them.
    QList<QList<QJsonValue>> customCharges;

    // The one table here where keys and members are named differently. A wrong pairing between two
    // text members would still compile and would put a value in the wrong place, so compare both
    // sides when editing.
    static constexpr auto fields()
    {
        using R = FlatBuyerDetail;
        // The dates are the entries with a third argument; the flags there are combined with |, as
        // for the request and approval dates.
        return std::tuple{field("flat_buyer_id", &R::flatBuyerId),
                          field("project_id_fk", &R::projectIdFk),
                          field("flat_id_fk", &R::flatIdFk),
                          field("user_id_fk", &R::userIdFk),
                          field("flat_buyer_name", &R::flatBuyerName),
                          field("flat_buyer_name_1", &R::flatBuyerName1),
                          field("flat_buyer_number", &R::flatBuyerNumber),
                          field("flat_buyer_email", &R::flatBuyerEmail),
                          field("flat_area", &R::flatArea),
                          field("flat_rate_cal", &R::flatRateCal),
                          field("flat_value", &R::flatValue),
                          field("podium_id_fk", &R::podiumIdFk),
                          field("no_of_parking", &R::noOfParking),
                          field("flat_brokerage_value", &R::flatBrokerageValue),
                          field("flat_stamp_duty_value", &R::flatStampDutyValue),
                          field("flat_stamp_duty_actual_value", &R::flatStampDutyActualValue),
                          field("flat_gst_value", &R::flatGstValue),
                          field("flat_total_value", &R::flatTotalValue),
                          field("finshing_type", &R::finshingType),
                          field("flat_buyer_payement_type", &R::flatBuyerPayementType),
                          field("flat_approved_by_id", &R::flatApprovedById),
                          field("buyer_flat_status", &R::buyerFlatStatus),
                          field("buyer_flat_upated_at", &R::buyerFlatUpatedAt, StrictDate),
                          field("buyer_flat_create_at", &R::buyerFlatCreateAt, StrictDate),
                          field("flat_buyer_order_no", &R::flatBuyerOrderNo),
                          field("flat_buyer_serial_no", &R::flatBuyerSerialNo),
                          field("flat_request_date", &R::flatRequestDate, StrictDate | WrittenAsDate),
                          field("flat_approved_date", &R::flatApprovedDate, StrictDate | WrittenAsDate),
                          field("flat_allot_letter", &R::flatAllotLetter),
                          field("flag_investor", &R::flagInvestor),
                          field("aadhar_no", &R::aadharNo),
                          field("pan_no", &R::panNo),
                          field("flat_gst_percentage", &R::flatGstPercentage),
                          field("flat_stump_percentage", &R::flatStumpPercentage),
                          field("flat_tds_percentage", &R::flatTdsPercentage),
                          field("flat_tds_value", &R::flatTdsValue),
                          field("tds_actual_val", &R::tdsActualVal),
                          field("flat_total_without_gst", &R::flatTotalWithoutGst),
                          field("flat_buyer_address1", &R::flatBuyerAddress1),
                          field("flat_buyer_address2", &R::flatBuyerAddress2),
                          field("flat_buyer_address3", &R::flatBuyerAddress3),
                          field("flat_buyer_gst_no", &R::flatBuyerGstNo),
                          field("flat_auto_email_send", &R::flatAutoEmailSend),
                          field("request_cancelation_res", &R::requestCancelationRes),
                          field("broker_id_fk", &R::brokerIdFk),
                          field("broker_percentage", &R::brokerPercentage),
                          field("flat_aadhar_doc", &R::flatAadharDoc),
                          field("flat_pan_doc", &R::flatPanDoc),
                          field("broker_gst_per", &R::brokerGstPer),
                          field("broker_gst_value", &R::brokerGstValue),
                          field("broker_total", &R::brokerTotal),
                          field("flat_buyer_doc_upload_status", &R::flatBuyerDocUploadStatus),
                          field("flat_buyer_towar_id_fk", &R::flatBuyerTowarIdFk),
                          field("flat_market_value", &R::flatMarketValue),
                          field("flag_stump_cal", &R::flagStumpCal),
                          field("flat_funding_type", &R::flatFundingType),
                          field("flat_booking_remark", &R::flatBookingRemark),
                          field("bank_id_fk", &R::bankIdFk),
                          field("registration_date", &R::registrationDate),
                          field("file_delete", &R::fileDelete),
                          field("alot_file_delete", &R::alotFileDelete),
                          field("pan_file_delete", &R::panFileDelete),
                          field("ad_file_delete", &R::adFileDelete),
                          field("flat_buyer_status_remark", &R::flatBuyerStatusRemark),
                          field("reserved_by_id", &R::reservedById),
                          field("reserved_date", &R::reservedDate),
                          field("ledger_email_messageId", &R::ledgerEmailMessageId),
                          field("buyer_bank_name", &R::buyerBankName),
                          field("buyer_bank_account_holder_name", &R::buyerBankAccountHolderName),
                          field("buyer_bank_account_no", &R::buyerBankAccountNo),
                          field("buyer_bank_ifsc", &R::buyerBankIfsc),
                          field("buyer_bank_branch", &R::buyerBankBranch),
                          field("tenant_id_fk", &R::tenantIdFk),
                          field("flatbuyer_MessageId", &R::flatbuyerMessageId),
                          field("future_demand_days", &R::futureDemandDays),
                          field("flat_buyer_img", &R::flatBuyerImg),
                          field("allot_send_date", &R::allotSendDate),
                          field("registration_receipt_no", &R::registrationReceiptNo),
                          field("flat_template_id", &R::flatTemplateId),
                          field("flat_booking_type", &R::flatBookingType),
                          field("flat_payment_structure_type", &R::flatPaymentStructureType),
                          field("flat_tenure_details", &R::flatTenureDetails),
                          field("flat_lease_montly", &R::flatLeaseMontly),
                          field("flat_lease_year", &R::flatLeaseYear),
                          field("broker_name", &R::brokerName),
                          field("buyer_contact_details", &R::buyerContactDetails),
                          field("parking_list", &R::parkingList),
                          field("selected_flat", &R::selectedFlat),
                          field("custom_charges", &R::customCharges)};
    }
};

// The record of a lease booking (ws-get-buyer-payments-details).
struct LeasePreviewResponse {
    // "0" is the success code. The lease page treats an absent code as a failure too, so the
    // members below are used after this one has been checked.
    std::optional<QString> error_code;
    // The page passes this text on as the message of the failure when the code is not "0".
    std::optional<QString> msg;
    // A booking entry has a list under the same key. The two are separate members, and neither is
    // copied into the other.
    QList<BuyerContactDetail> buyer_contact_details;
    // The page uses the first entry and ignores the rest. An empty list is accepted and leaves the
    // page's defaults in place.
    QList<FlatBuyerDetail> flat_buyer_details;
    // "1" lets the OTHER CHARGES button appear, provided the page was opened with memberShipForm
    // "0".
    std::optional<QString> other_charges_flag;
    // This one, not the area inside a booking entry, is shown as FLAT AREA.
    std::optional<QString> flat_area;
    std::optional<QString> flat_rate_cal;
    std::optional<QString> flat_value;
    std::optional<QString> no_of_parking;
    // One entry makes one row of the schedule, in the order received; the page does not sort them.
    QList<booking::BuyerPaymentDetail> buyer_payment_details;
    // Optional as a whole, so the server may leave the totals out. The page then shows zeros in
    // their place.
    std::optional<booking::PaymentBottomBar> payment_bottom_bar;
    // Not shown on the lease page itself but handed unchanged to the received payments screen.
    QList<booking::FlatPaymentHistory> flat_payment_history;
    // A whole number, although its name differs from the schedule list above by one digit. Do not
    // mix up the two keys.
    std::optional<qint64> buyer_payment_details1;
    QList<PaymentType> payment_type;
    // The subtotal on line A of the summary. The schedule's rows have a member of the same name
    // for their own amount.
    std::optional<QString> flat_payment_amount;
    // Having at least one document is what makes the booking count as registered on the page,
    // which turns the badge green and clickable.
    QList<booking::ArrRegistrationDoc> arr_registration_doc;
    std::optional<QString> flat_stump_duty;
    // Shown on line C of the summary, with the next member on line B. Both are the server's
    // figures and are not checked against the schedule's sums.
    std::optional<QString> flat_gst_amount;
    std::optional<QString> flat_tds_amount;
    std::optional<QString> flat_stump_percentage;
    // The schedule's title takes its percentage from the booking entry, so changing this value
    // does not alter it.
    std::optional<QString> flat_gst_percentage;
    std::optional<QString> flat_tds_percentage;
    // The summary's closing total, shown as sent and not recomputed from the lines above it.
    std::optional<QString> flat_total_amount_due;
    // The order of the groups carries meaning: the first holds charges added to the flat value,
    // and the page lists those after it as one-time charges.
    booking::CustomChargeGroups custom_charges;
    std::optional<QString> total_gst_paid;
    // Used in two places, as line D of the summary and as the payable figure of the received
    // payments screen.
    std::optional<QString> total_gst_payable;
    std::optional<QString> total_gst_generated;
    // The received payments screen gets this value as its generated figure; total_gst_generated
    // above is read from the reply but not used by the lease page.
    std::optional<QString> total_gst_generated_histry;
    std::optional<QString> total_gst_due;

    // Lists and nested records are entered like plain text members; the member's type, not the
    // entry, tells how the value is read.
    static constexpr auto fields()
    {
        using R = LeasePreviewResponse;
        // The keys equal the member names here, odd spellings such as "histry" included, so
        // renaming a member must leave its string alone.
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("buyer_contact_details", &R::buyer_contact_details),
                          field("flat_buyer_details", &R::flat_buyer_details),
                          field("other_charges_flag", &R::other_charges_flag),
                          field("flat_area", &R::flat_area),
                          field("flat_rate_cal", &R::flat_rate_cal),
                          field("flat_value", &R::flat_value),
                          field("no_of_parking", &R::no_of_parking),
                          field("buyer_payment_details", &R::buyer_payment_details),
                          field("payment_bottom_bar", &R::payment_bottom_bar),
                          field("flat_payment_history", &R::flat_payment_history),
                          field("buyer_payment_details1", &R::buyer_payment_details1),
                          field("payment_type", &R::payment_type),
                          field("flat_payment_amount", &R::flat_payment_amount),
                          field("arr_registration_doc", &R::arr_registration_doc),
                          field("flat_stump_duty", &R::flat_stump_duty),
                          field("flat_gst_amount", &R::flat_gst_amount),
                          field("flat_tds_amount", &R::flat_tds_amount),
                          field("flat_stump_percentage", &R::flat_stump_percentage),
                          field("flat_gst_percentage", &R::flat_gst_percentage),
                          field("flat_tds_percentage", &R::flat_tds_percentage),
                          field("flat_total_amount_due", &R::flat_total_amount_due),
                          field("custom_charges", &R::custom_charges),
                          field("total_gst_paid", &R::total_gst_paid),
                          field("total_gst_payable", &R::total_gst_payable),
                          field("total_gst_generated", &R::total_gst_generated),
                          field("total_gst_generated_histry", &R::total_gst_generated_histry),
                          field("total_gst_due", &R::total_gst_due)};
    }
};

using LeasePreviewRecord = OptionalEnvelope<LeasePreviewResponse>;

// Two levels have to be checked by the caller. The result holds an error when the body cannot be
// read as this record, and a body that does read may still carry no Response. A reply that passes
// both can still be a refusal, which error_code tells.
inline Result<LeasePreviewRecord> leasePreviewFromJson(const QByteArray &body)
{
    return fromJsonText<LeasePreviewRecord>(body);
}

} // namespace orvane::paymentterms
