/*
 * Describes the server's answers as plain structs whose static fields() pairs a JSON key with a
 * member pointer, so that shared templates can handle them without code per record. Records nest:
 * an order dashboard's answer holds an optional Data, whose lists hold Approval entries. Single
 * values are optional text, so an absent value can be kept apart from an empty one, and turning
 * text into numbers is left to the code that shows it. The envelope aliases wrap the response
 * records for the parse functions, and the Op constants bind an operation name to its response
 * record at compile time.
 */
#pragma once

// The records of the account-management hub and the account dashboard.
// `Vendor` is exported: the vendor-dues list of the payments screens reads
// its rows with it.

#include "core/Envelope.h"
#include "core/FilterList.h"
#include "core/Record.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "net/Operation.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::accounts {

// ---- the hub's counts (ws-po-details-by-project) ---------------------------

// The towers of the answer are the shared purchase-order tower record.
using purchase::TowarList;

// The hub's card slots select a count through a pointer to a std::optional<QString> member of this
// struct, so a count must keep exactly that type to be usable on a card.
struct ResponseGetProjectAccountManagement {
    std::optional<QString> error_code;
    std::optional<QString> show_accounts;
    std::optional<QString> msg;
    std::optional<QString> payment_request;
    std::optional<QString> payment_approved;
    std::optional<QString> wo_raise;
    std::optional<QString> wo_generated;
    std::optional<QString> wo_issued;
    std::optional<QString> po_pending;
    // The member's spelling repeats the JSON key in fields(). Renaming the member is a matter for
    // the compiler, but a changed key string would compile and no longer match the answer.
    std::optional<QString> po_assing;
    std::optional<QString> po_issued;
    std::optional<QString> po_dispute;
    // The same two keys occur in GetProjectAccountManagementNewResponse, the answer of a different
    // operation; the two records are filled independently.
    std::optional<QString> payment_due;
    std::optional<QString> payment_overdue;
    std::optional<QString> total_cost;
    QList<TowarList> towar_list;
    // The tuple is the only link between keys and members: a member added above but not listed
    // here keeps its default value after parsing. It is static and constexpr so that templates can
    // use it without an instance.
    static constexpr auto fields()
    {
        using R = ResponseGetProjectAccountManagement;
        return std::tuple{
            field("error_code", &R::error_code),
            field("show_accounts", &R::show_accounts),
            field("msg", &R::msg),
            field("payment_request", &R::payment_request),
            field("payment_approved", &R::payment_approved),
            field("wo_raise", &R::wo_raise),
            field("wo_generated", &R::wo_generated),
            field("wo_issued", &R::wo_issued),
            field("po_pending", &R::po_pending),
            field("po_assing", &R::po_assing),
            field("po_issued", &R::po_issued),
            field("po_dispute", &R::po_dispute),
            field("payment_due", &R::payment_due),
            field("payment_overdue", &R::payment_overdue),
            field("total_cost", &R::total_cost),
            field("towar_list", &R::towar_list),
        };
    }
};
using GetProjectAccountManagement = Envelope<ResponseGetProjectAccountManagement>;
// The counts answer is wrapped in Envelope, while the other aliases of this header use
// OptionalEnvelope, so code that unwraps one does not carry over to the other unchecked.
Result<GetProjectAccountManagement> getProjectAccountManagementFromJson(const QByteArray &body);

// ---- vendor dues (ws-po-vender-payment-due-optimize) -----------------------

// One vendor with money due. Written back with all eight keys in this order,
// nulls included.
struct Vendor {
    std::optional<QString> vender_name;
    std::optional<QString> vender_id;
    std::optional<QString> grad_id_fk;
    std::optional<QString> dueamount;
    std::optional<QString> grade_name;
    std::optional<QString> pending_invoice;
    // This key and the next are in camel case, unlike the other six, and have to stay so in
    // fields().
    std::optional<QString> paidInvCount;
    std::optional<QString> totalInvCount;
    static constexpr auto fields()
    {
        // This tuple, rather than the order of the members above, is what sets the key order of
        // the written text, so entries should not be rearranged for looks.
        return std::tuple{
            field("vender_name", &Vendor::vender_name),
            field("vender_id", &Vendor::vender_id),
            field("grad_id_fk", &Vendor::grad_id_fk),
            field("dueamount", &Vendor::dueamount),
            field("grade_name", &Vendor::grade_name),
            field("pending_invoice", &Vendor::pending_invoice),
            field("paidInvCount", &Vendor::paidInvCount),
            field("totalInvCount", &Vendor::totalInvCount),
        };
    }
    // Writes through the same fields() that reading uses, so a key changed there changes both
    // directions together.
    QByteArray toJson() const { return toJsonText(*this); }
};

struct GetProjectAccountManagementNewResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // The vendor lists are plain QLists, so a missing list looks the same as an empty one, whereas
    // the three amounts below can still be told apart as absent.
    QList<Vendor> vendor_due_list;
    QList<Vendor> vendor_over_due;
    std::optional<QString> payment_due;
    std::optional<QString> payment_overdue;
    std::optional<QString> total_paid_amount;
    static constexpr auto fields()
    {
        using R = GetProjectAccountManagementNewResponse;
        return std::tuple{
            field("error_code", &R::error_code),
            field("msg", &R::msg),
            field("vendor_due_list", &R::vendor_due_list),
            field("vendor_over_due", &R::vendor_over_due),
            field("payment_due", &R::payment_due),
            field("payment_overdue", &R::payment_overdue),
            field("total_paid_amount", &R::total_paid_amount),
        };
    }
};
using GetProjectAccountManagementNew = OptionalEnvelope<GetProjectAccountManagementNewResponse>;
Result<GetProjectAccountManagementNew> getProjectAccountManagementNewFromJson(const QByteArray &body);

// ---- the dashboard (ws-developer-po-dashboard, -wo-, -raw-material-) --------

struct Approval {
    // Only the vendor cards show this text, as the row's label. The cards with fixed categories
    // ignore it and go by the entry's position in its list.
    std::optional<QString> status;
    // A number as text, which may be a count or, in the dueover list, an amount. The card builders
    // read it with countOf(), where an unusable value becomes 0.
    std::optional<QString> count;
    static constexpr auto fields()
    {
        return std::tuple{field("status", &Approval::status), field("count", &Approval::count)};
    }
};

// Both order dashboards share this record, and a list's meaning depends on which one was asked.
// Approvals has four places for purchase orders but three for work orders, and delivery holds
// delivery stages for the former and certification stages for the latter. Except in vendor, the
// position of an entry decides its category.
struct Data {
    QList<Approval> approvals;
    QList<Approval> invoices;
    QList<Approval> delivery;
    // One entry for each vendor or contractor, with the name in status and the number of orders in
    // count.
    QList<Approval> vendor;
    QList<Approval> dueover;
    QList<Approval> payments;
    static constexpr auto fields()
    {
        return std::tuple{
            field("approvals", &Data::approvals), field("invoices", &Data::invoices),
            field("delivery", &Data::delivery),   field("vendor", &Data::vendor),
            field("dueover", &Data::dueover),     field("payments", &Data::payments),
        };
    }
};

struct GetDeveloperPoDashboardResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // Has to be checked before cards are built: the card builders take a Data by reference and
    // have no case for a missing one.
    std::optional<Data> data;
    static constexpr auto fields()
    {
        using R = GetDeveloperPoDashboardResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("data", &R::data)};
    }
};
using GetDeveloperPoDashboard = OptionalEnvelope<GetDeveloperPoDashboardResponse>;
Result<GetDeveloperPoDashboard> getDeveloperPoDashboardFromJson(const QByteArray &body);

namespace rawmaterial {
// One month of a raw-material grade.
struct Detail {
    // Both quantities are text; rawMaterialChart() plots an absent or non-numeric one as 0, so the
    // month still keeps its place on the axis.
    std::optional<QString> stock_in;
    std::optional<QString> stock_out;
    // The chart labels its axis with month_name, not with this value.
    std::optional<QString> month;
    std::optional<QString> month_name;
    static constexpr auto fields()
    {
        return std::tuple{field("stock_in", &Detail::stock_in), field("stock_out", &Detail::stock_out),
                          field("month", &Detail::month), field("month_name", &Detail::month_name)};
    }
};
} // namespace rawmaterial

// One grade with its months. rawMaterialChart() makes one chart from it and plots the details in
// the order they arrive, without sorting.
struct DatumDeveloperRawMaterialDashboard {
    std::optional<QString> grade_name;
    std::optional<QString> grade_id;
    QList<rawmaterial::Detail> details;
    static constexpr auto fields()
    {
        using R = DatumDeveloperRawMaterialDashboard;
        return std::tuple{field("grade_name", &R::grade_name), field("grade_id", &R::grade_id), field("details", &R::details)};
    }
};

struct GetDeveloperRawMaterialDashboardResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // A list with one entry per grade, unlike the single optional object of the order dashboards;
    // no data simply leaves it empty.
    QList<DatumDeveloperRawMaterialDashboard> data;
    static constexpr auto fields()
    {
        using R = GetDeveloperRawMaterialDashboardResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("data", &R::data)};
    }
};
using GetDeveloperRawMaterialDashboard = OptionalEnvelope<GetDeveloperRawMaterialDashboardResponse>;
Result<GetDeveloperRawMaterialDashboard> getDeveloperRawMaterialDashboardFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseMessageSuccess> kChangePoStatus{"ws-change-po-status"};
// Op takes the bare response record, not the envelope alias that the matching parse function
// returns.
inline constexpr Op<GetDeveloperPoDashboardResponse> kDeveloperPoDashboard{"ws-developer-po-dashboard"};
inline constexpr Op<GetDeveloperRawMaterialDashboardResponse> kDeveloperRawMaterialDashboard{"ws-developer-raw-material-dashboard"};
// Has the same answer type as the purchase-order dashboard, so the compiler cannot tell the two
// answers apart. The caller must remember which operation it sent and choose workOrderCards() or
// purchaseOrderCards() to match.
inline constexpr Op<GetDeveloperPoDashboardResponse> kDeveloperWoDashboard{"ws-developer-wo-dashboard"};
inline constexpr Op<ResponseMessageSuccess> kPoApprovedByUser{"ws-po-approved-by-user"};
inline constexpr Op<ResponseGetProjectAccountManagement> kPoDetailsByProject{"ws-po-details-by-project"};
// A plain Operation binds no answer type to the name, in contrast to the Op constants around it.
inline constexpr Operation kPoDetailsByStatusLatest{"ws-po-details-by-status-latest"};
inline constexpr Op<SalesLeadFilterResponse> kPoFilterDetails{"ws-po-filter-details"};
inline constexpr Op<GetProjectAccountManagementNewResponse> kPoVenderPaymentDueOptimize{"ws-po-vender-payment-due-optimize"};
inline constexpr Op<ResponseMessageSuccess> kSendVenderRequisition{"ws-send-vender-requisition"};
inline constexpr Operation kSetPoAssignTo{"ws-set-po-assign-to"};
inline constexpr Operation kSetPoGrade{"ws-set-po-grade"};
inline constexpr Operation kSetPoVerifyFlag{"ws-set-po-verify-flag"};
inline constexpr Operation kSetPoHandSign{"ws-set-po-hand-sign"};

} // namespace orvane::accounts
