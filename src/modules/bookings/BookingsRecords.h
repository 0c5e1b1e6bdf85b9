/*
 * Describes the server's JSON answers for the booking screens as typed records. A record pairs its
 * JSON keys with its members in a fields() tuple, and the parse functions pass a body to
 * fromJsonText, which reads it as the answer inside an OptionalEnvelope. Scalars are optional,
 * mostly text, so a missing value can be told apart from an empty one, and turning text into
 * numbers is left to the rules code. The Op constants at the end tie an operation name to the
 * record that answers it. A new key therefore needs both a member and an entry in fields().
 */
#pragma once

// The answers the booking-record screens read: the booking list, a booking's
// penalties, the cash flow per stage, the buyers by payment state, and the
// documents of a booking or of a rehab tenant. The booking itself
// (FlatBuyerRequest) is the sales module's record; the payment details of one
// booking are the booking module's (GetBuyerPaymentsDetails).

#include "core/Envelope.h"
#include "core/OrderShort.h"
#include "modules/booking/BookingRecords.h"
#include "modules/sales/FlatBuyerRequest.h"
#include "net/Operation.h"

namespace orvane::bookings {

using sales::CustomCharge;
using sales::CustomChargeGroups;
using sales::FlatBuyerInfo;
using sales::FlatBuyerRequest;
using sales::FlatBuyerRequestRef;
using sales::MemberDetail;
using booking::ArrRegistrationDoc;
using booking::BuyerPaymentDetail;
using booking::FlatPaymentHistory;
using booking::PaymentBottomBar;
using booking::ResponseGetBuyerPaymentsDetails;

// ws-get-flat-buyer-request: one page of bookings with the counters and the
// status filter's options.
struct ResponseGetSaleBuyerRequest {
    // The error code and message are ordinary fields with no condition on them, so an answer that
    // parsed well may still report an error.
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<OrderShort> order_short;
    // The three counters are text as sent. Code that wants to calculate with them has to parse
    // them and decide what an absent one means.
    std::optional<QString> total_sold;
    std::optional<QString> total_registered;
    std::optional<QString> total_unregistered;
    // Elements are FlatBuyerRequestRef, the sales module's reference type, while the rules
    // functions take a const FlatBuyerRequest &.
    QList<FlatBuyerRequestRef> flat_buyer_request;
    // The paging position also stays text, and it may be absent.
    std::optional<QString> offset;
    QList<FlatBuyerInfo> buyer_contact_details;

    // Pairs a JSON key with a pointer to the member that receives it. It is static and constexpr,
    // so it needs no record to exist. The string is what has to match the server's key letter for
    // letter; the member could be renamed without changing what is read.
    static constexpr auto fields()
    {
        using R = ResponseGetSaleBuyerRequest;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("order_short", &R::order_short, NoNullElements),
                          field("total_sold", &R::total_sold),
                          field("total_registered", &R::total_registered),
                          field("total_unregistered", &R::total_unregistered),
                          field("flat_buyer_request", &R::flat_buyer_request, NoNullElements),
                          field("offset", &R::offset),
                          field("buyer_contact_details", &R::buyer_contact_details, NoNullElements)};
    }
};
using GetSaleBuyerRequest = OptionalEnvelope<ResponseGetSaleBuyerRequest>;
// Defined in a header that several sources can include, so it must stay inline or the linker would
// meet duplicate definitions.
inline Result<GetSaleBuyerRequest> getSaleBuyerRequestFromJson(const QByteArray &body)
{
    return fromJsonText<GetSaleBuyerRequest>(body);
}

// One penalty charged on an instalment of a booking.
struct PenaltyDetail {
    std::optional<QString> penalty_generate_id;
    std::optional<QString> penalty_decrip_id;
    std::optional<QString> penalty_remark;
    // Amounts, percentages and day counts are text in this record. Anything that adds or compares
    // them must parse first and handle text that is not a number.
    std::optional<QString> penalty_bal_amt;
    std::optional<QString> penalty_perce;
    std::optional<QString> penalty_days;
    std::optional<QString> penalty_total;
    std::optional<QString> penalty_gst_perce;
    std::optional<QString> penalty_gst_amout;
    std::optional<QString> penalty_grand_tot_amt;
    std::optional<QString> flat_buyer_id_fk;
    // penaltyStatusWord turns this into the word on screen, where "3" reads "Rejected", and
    // penaltyCanChange treats "1" and "3" as final.
    std::optional<QString> penalty_status; // "0" pending, "1" approved, "2" on hold, "3" declined
    std::optional<QString> penalty_approved_by;
    // Both timestamps are read with the StrictDate option, whereas the stage dates of CashFlowList
    // use EmptyIsAbsent. The two options are not interchangeable, so check which date texts the
    // server sends before moving one across.
    std::optional<QDateTime> created_at;
    std::optional<QDateTime> updated_at;
    std::optional<QString> mst_flat_payment_id;
    std::optional<QString> demand_note_name;
    std::optional<QString> flat_payment_test;
    std::optional<QString> penalty_wavier_perc;

    static constexpr auto fields()
    {
        using R = PenaltyDetail;
        // Several keys have unusual spellings, such as penalty_decrip_id, penalty_gst_amout and
        // penalty_wavier_perc. They are part of the exchange with the server: tidying a string
        // here would leave its member unfilled.
        return std::tuple{field("penalty_generate_id", &R::penalty_generate_id),
                          field("penalty_decrip_id", &R::penalty_decrip_id),
                          field("penalty_remark", &R::penalty_remark),
                          field("penalty_bal_amt", &R::penalty_bal_amt),
                          field("penalty_perce", &R::penalty_perce),
                          field("penalty_days", &R::penalty_days),
                          field("penalty_total", &R::penalty_total),
                          field("penalty_gst_perce", &R::penalty_gst_perce),
                          field("penalty_gst_amout", &R::penalty_gst_amout),
                          field("penalty_grand_tot_amt", &R::penalty_grand_tot_amt),
                          field("flat_buyer_id_fk", &R::flat_buyer_id_fk),
                          field("penalty_status", &R::penalty_status),
                          field("penalty_approved_by", &R::penalty_approved_by),
                          field("created_at", &R::created_at, StrictDate),
                          field("updated_at", &R::updated_at, StrictDate),
                          field("mst_flat_payment_id", &R::mst_flat_payment_id),
                          field("demand_note_name", &R::demand_note_name),
                          field("flat_payment_test", &R::flat_payment_test),
                          field("penalty_wavier_perc", &R::penalty_wavier_perc)};
    }
};

struct BuyerPenaltyListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // A plain list, not an optional one, so once parsed this record cannot tell a missing list
    // from an empty one.
    QList<PenaltyDetail> penalty_details;

    static constexpr auto fields()
    {
        using R = BuyerPenaltyListResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("penalty_details", &R::penalty_details, NoNullElements)};
    }
};
using GetBuyerPenaltyList = OptionalEnvelope<BuyerPenaltyListResponse>;
inline Result<GetBuyerPenaltyList> getBuyerPenaltyListFromJson(const QByteArray &body)
{
    return fromJsonText<GetBuyerPenaltyList>(body);
}

// One construction stage of the cash flow. A stage date that is absent, empty,
// "0000-00-00" or unreadable is no date.
struct CashFlowList {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> select_type_id;
    std::optional<QString> collectable_bill;
    std::optional<QString> collected;
    // Taken as the server sends it, not worked out here as collectable_bill less collected.
    // redTotal adds up these balances.
    std::optional<QString> balance;
    std::optional<QString> order_no;
    // The comparison is with the exact text "1", so a stage without a payment type is left out of
    // the red total.
    std::optional<QString> cash_flow_payment_type; // "1": counts into the red total
    std::optional<QDateTime> start_date;           // estimated
    // When this date is present, stageDateText shows it and leaves the estimated one out. A stage
    // with both dates therefore reads as completed.
    std::optional<QDateTime> end_date;             // completed

    static constexpr auto fields()
    {
        using R = CashFlowList;
        return std::tuple{field("id", &R::id),
                          field("name", &R::name),
                          field("select_type_id", &R::select_type_id),
                          field("collectable_bill", &R::collectable_bill),
                          field("collected", &R::collected),
                          field("balance", &R::balance),
                          field("order_no", &R::order_no),
                          field("cash_flow_payment_type", &R::cash_flow_payment_type),
                          field("start_date", &R::start_date, EmptyIsAbsent),
                          field("end_date", &R::end_date, EmptyIsAbsent)};
    }
};

// Totals that arrive ready made from the server. They are separate from redTotal, which is summed
// from the stage rows and counts just those of payment type "1", so the figures need not agree.
struct SalesTotalBar {
    std::optional<QString> total_collectable_bill;
    std::optional<QString> total_collected;
    std::optional<QString> total_balance;

    static constexpr auto fields()
    {
        using R = SalesTotalBar;
        return std::tuple{field("total_collectable_bill", &R::total_collectable_bill),
                          field("total_collected", &R::total_collected),
                          field("total_balance", &R::total_balance)};
    }
};

struct ResponseGetCashFlow {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<CashFlowList> cash_flow_list;
    // Optional, unlike the stage list, so a reader must check that the totals came before using
    // them.
    std::optional<SalesTotalBar> sales_total_bar;

    static constexpr auto fields()
    {
        using R = ResponseGetCashFlow;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("cash_flow_list", &R::cash_flow_list, NoNullElements),
                          field("sales_total_bar", &R::sales_total_bar)};
    }
};
using GetCashFlow = OptionalEnvelope<ResponseGetCashFlow>;
inline Result<GetCashFlow> getCashFlowFromJson(const QByteArray &body)
{
    return fromJsonText<GetCashFlow>(body);
}

// ws-get-project-buyer-list: one page of sold bookings under a money heading.
struct ResponseWsgetprojectbuyerlist {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // The elements have the same type as the booking list's flat_buyer_request, under another key.
    // That is why bookingCard and buyerRowLines can both work from a FlatBuyerRequest.
    QList<FlatBuyerRequestRef> project_buyer_details_list;
    std::optional<QString> offset;

    static constexpr auto fields()
    {
        using R = ResponseWsgetprojectbuyerlist;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("project_buyer_details_list", &R::project_buyer_details_list, NoNullElements),
                          field("offset", &R::offset)};
    }
};
using Wsgetprojectbuyerlist = OptionalEnvelope<ResponseWsgetprojectbuyerlist>;
inline Result<Wsgetprojectbuyerlist> wsgetprojectbuyerlistFromJson(const QByteArray &body)
{
    return fromJsonText<Wsgetprojectbuyerlist>(body);
}

// One demand note or invoice of a booking (view_pdf: the file name).
struct FlatBuyer {
    std::optional<QString> title;
    std::optional<QString> amount_due;
    // Kept as text, so no date option applies to it and the record does not check that it is a
    // date.
    std::optional<QString> due_date;
    // Being a bare file name, it needs bookingDocumentAddress to add the folder. Detail has a
    // member of the same name that holds a full address and must not go through that function.
    std::optional<QString> view_pdf;

    static constexpr auto fields()
    {
        using R = FlatBuyer;
        return std::tuple{field("title", &R::title), field("amount_due", &R::amount_due),
                          field("due_date", &R::due_date), field("view_pdf", &R::view_pdf)};
    }
};

// One architect certificate file (view_pdf: its full address).
struct Detail {
    std::optional<QString> title;
    std::optional<QString> slab_name;
    std::optional<QString> certificate_remark;
    // Text here, although PenaltyDetail reads a key of the same name as a QDateTime.
    std::optional<QString> created_at;
    std::optional<QString> view_pdf;

    static constexpr auto fields()
    {
        using R = Detail;
        return std::tuple{field("title", &R::title), field("slab_name", &R::slab_name),
                          field("certificate_remark", &R::certificate_remark), field("created_at", &R::created_at),
                          field("view_pdf", &R::view_pdf)};
    }
};

// The certificates of one slab.
struct ArchCertificate {
    // The slab's name stands on the group and again on the files in details. Nothing in these
    // records makes the two agree.
    std::optional<QString> slab_name;
    QList<Detail> details;

    static constexpr auto fields()
    {
        return std::tuple{field("slab_name", &ArchCertificate::slab_name),
                          field("details", &ArchCertificate::details, NoNullElements)};
    }
};

struct ResponseGetDocumentList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // serverAddress is the check for addresses of this sort: it gives a URL for http or https with
    // a host, and nothing for other text.
    std::optional<QString> bank_letter;       // an address, used as it comes
    // A bare name has neither scheme nor host, so serverAddress would turn it down; it has to be
    // joined to a folder first.
    std::optional<QString> flat_allot_letter; // a file name
    // Demand notes and invoices share one record type, and a row does not say which list it came
    // from. Code that opens a row must remember that, because bookingDocumentAddress picks the
    // folder by kind.
    QList<FlatBuyer> flat_buyer_demand_note;
    QList<FlatBuyer> flat_buyer_invoice_data;
    // The key is spelt this way in fields() as well, and the two are best kept alike so the link
    // between them stays easy to find.
    std::optional<QString> costom_chares_letter;
    QList<ArchCertificate> arch_certificate;
    std::optional<QString> possession_letter; // an address, used as it comes

    static constexpr auto fields()
    {
        using R = ResponseGetDocumentList;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("bank_letter", &R::bank_letter),
                          field("flat_allot_letter", &R::flat_allot_letter),
                          field("flat_buyer_demand_note", &R::flat_buyer_demand_note, NoNullElements),
                          field("flat_buyer_invoice_data", &R::flat_buyer_invoice_data, NoNullElements),
                          field("costom_chares_letter", &R::costom_chares_letter),
                          field("arch_certificate", &R::arch_certificate, NoNullElements),
                          field("possession_letter", &R::possession_letter)};
    }
};
using GetDocumentList = OptionalEnvelope<ResponseGetDocumentList>;
inline Result<GetDocumentList> getDocumentListFromJson(const QByteArray &body)
{
    return fromJsonText<GetDocumentList>(body);
}

// One document of a rehab tenant, whatever its list.
struct Consent {
    // The record does not name the list that held it, so a caller that needs to know has to keep
    // that beside it.
    std::optional<QString> document_type;
    std::optional<QString> document_name;

    static constexpr auto fields()
    {
        return std::tuple{field("document_type", &Consent::document_type),
                          field("document_name", &Consent::document_name)};
    }
};

struct TenantDoc {
    // The four lists have the same element type and differ by key alone, so one piece of code can
    // show whichever list is chosen.
    QList<Consent> consent;
    QList<Consent> paaa;
    QList<Consent> personal;
    QList<Consent> tot;
    std::optional<QString> flat_allot_letter;
    std::optional<QString> flat_allot_path;

    static constexpr auto fields()
    {
        using R = TenantDoc;
        return std::tuple{field("consent", &R::consent, NoNullElements),
                          field("paaa", &R::paaa, NoNullElements),
                          field("personal", &R::personal, NoNullElements),
                          field("tot", &R::tot, NoNullElements),
                          field("flat_allot_letter", &R::flat_allot_letter),
                          field("flat_allot_path", &R::flat_allot_path)};
    }
};

struct TenantDocumentsResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // Optional, so an answer without tenant documents differs from one whose four lists are empty.
    // Test it before reading the lists.
    std::optional<TenantDoc> tenant_doc;

    static constexpr auto fields()
    {
        using R = TenantDocumentsResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("tenant_doc", &R::tenant_doc)};
    }
};
using TenantDocuments = OptionalEnvelope<TenantDocumentsResponse>;
inline Result<TenantDocuments> tenantDocumentsFromJson(const QByteArray &body)
{
    return fromJsonText<TenantDocuments>(body);
}

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseMessageSuccess> kBuyerPenaltyUpdate{"ws-buyer-penalty-update"};
// The template argument is the bare answer record, not the envelope alias that the parse function
// returns. Being inline constexpr, the constant is one object shared by the sources that include
// this header.
inline constexpr Op<BuyerPenaltyListResponse> kGetBuyerPenaltyList{"ws-get-buyer-penalty-list"};
// The operation's name says "case" where the records say cash. The string names the operation to
// the server, so it has to stay as it is.
inline constexpr Op<ResponseGetCashFlow> kGetCaseFlowDetails{"ws-get-case-flow-details"};
inline constexpr Op<ResponseGetSaleBuyerRequest> kGetFlatBuyerRequest{"ws-get-flat-buyer-request"};
inline constexpr Op<ResponseGetDocumentList> kGetFlatDemandInvoiceList{"ws-get-flat-demand-invoice-list"};
// The one operation here that sets needsSession; the other six leave the options at their
// defaults.
inline constexpr Op<ResponseWsgetprojectbuyerlist> kGetProjectBuyerList{"ws-get-project-buyer-list", {.needsSession = true}};
inline constexpr Op<TenantDocumentsResponse> kProjectTenantDoc{"ws-project-tenant-doc"};

} // namespace orvane::bookings

// Lets these records be stored in a QVariant and taken out again by type. The macro specialises a
// template of the global namespace, so it has to stand outside orvane::bookings and after the full
// definitions.
Q_DECLARE_METATYPE(orvane::bookings::PenaltyDetail)
Q_DECLARE_METATYPE(orvane::bookings::FlatBuyer)
Q_DECLARE_METATYPE(orvane::bookings::Consent)
