/*
 * Defines the typed records that the tenant answers are read into. A record pairs its members with
 * JSON keys in a static fields() tuple, through which fromJsonText() fills it from the body. Each
 * answer is nested: TenantRoot holds the optional Response, which carries error_code, msg and the
 * payload's own lists or objects. Amounts, counts and flags stay texts here; tenantRows(),
 * residenceLabel(), receiptFlag() and consentShares() interpret the ones they need. The Op
 * constants at the end tie each payload type to its server operation.
 */
#pragma once

// Answer records of the tenant screens: the tenant list page
// ("ws-project-tenant-list"), a tenant's rent payments
// ("ws-tenant-payment-list") and the tenant dashboard ("ws-tenant-dashbord").
// Keys keep the server's spelling. Every scalar is a text that may be absent
// (a number where a text belongs makes the answer unreadable); a list missing
// or null is empty.

#include "core/Record.h"
#include "net/Operation.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::tenants {

// The one known value of `obtain_name`.
enum class ObtainName { RENT };
// "Rent" (exactly) gives RENT; any other value, a non-text included, nothing.
std::optional<ObtainName> obtainNameOf(const QJsonValue &value);
// The way back from obtainNameOf(): RENT gives "Rent", which obtainNameOf() reads as RENT again.
QString obtainNameText(ObtainName value);

// One entry of filter_arr. The three texts are independent, so an entry may have a title and still
// lack an id or a type.
struct FilterArr {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> type;
    static constexpr auto fields()
    {
        using R = FilterArr;
        return std::tuple{field("id", &R::id), field("title", &R::title), field("type", &R::type)};
    }
};

// One tenant of the list. tenantRows() takes the detail rows from it, residenceLabel() the
// coloured label and receiptFlag() the receipt switch, so look at those three before changing a
// member's meaning.
struct TenantListElement {
    std::optional<QString> tenant_id;
    std::optional<QString> tenant_name;
    std::optional<QString> mobile;
    std::optional<QString> email;
    std::optional<QString> room_no;
    std::optional<QString> obtain;
    // As a raw QJsonValue it may hold a number or an object without making the whole answer
    // unreadable, which the text members do not allow; such a value just yields no ObtainName.
    QJsonValue obtain_name; // kept as it came; read with obtainNameOf()
    std::optional<QString> user_residnt;
    // residenceLabel() compares this text exactly: "Resident" and "Non-Resident" get theme
    // colours, while any other text, or none, falls back to label_color.
    std::optional<QString> user_residnt_name;
    std::optional<QString> number_allocated;
    std::optional<QString> number_allocated_details;
    std::optional<QString> category_id_fk;
    // The bare figure without a unit: tenantRows() appends " Sq.Ft.", so "450" is shown as "450
    // Sq.Ft.". The proposed area below is treated the same way.
    std::optional<QString> area_in_sqft;
    std::optional<QString> proposed_area_in_sqft;
    std::optional<QString> total_number_of_year;
    // Shown in the currency format when it reads as a number; a text such as "NA" is shown
    // unchanged.
    std::optional<QString> month_rent;
    std::optional<QString> category_name;
    std::optional<QString> doc_name_1;
    std::optional<QString> doc_name_2;
    std::optional<QString> doc_name_3;
    std::optional<QString> doc_name_4;
    // Read as a flag, not as a name: receiptFlag() is true for exactly "1" and false for anything
    // else, absent included.
    std::optional<QString> doc_name_5;
    // tenantRows() reads each entry as an object with year_name, amount_per_year and paid. Keeping
    // the array raw lets amount_per_year be a text or a number, where a typed text member would
    // refuse the number.
    QJsonArray details; // the rent years, kept as they came
    std::optional<QString> month_rent_grand_tot;
    // Exactly "0" leaves the row out of tenantRows(); an absent value or "0.00" still gives a row.
    // shifting_charges follows the same rule.
    std::optional<QString> brokerage;
    std::optional<QString> shifting_charges;
    std::optional<QString> demolition_dt;
    std::optional<QString> tenant_flag_opt;
    // Hexadecimal text with or without "#": six digits are an opaque colour, eight have the alpha
    // first, so "80FF0000" is a half-transparent red.
    std::optional<QString> label_color;
    std::optional<QString> corpus_amount;

    // Evaluated from the raw value at each call, so it follows a later change of obtain_name;
    // nothing is cached.
    std::optional<ObtainName> obtainName() const { return obtainNameOf(obtain_name); }

    // The quoted text is the JSON key and the pointer is the member that receives its value. Only
    // the key has to match the server, and a member without an entry here is not filled from an
    // answer.
    static constexpr auto fields()
    {
        using R = TenantListElement;
        return std::tuple{field("tenant_id", &R::tenant_id),
                          field("tenant_name", &R::tenant_name),
                          field("mobile", &R::mobile),
                          field("email", &R::email),
                          field("room_no", &R::room_no),
                          field("obtain", &R::obtain),
                          field("obtain_name", &R::obtain_name),
                          field("user_residnt", &R::user_residnt),
                          field("user_residnt_name", &R::user_residnt_name),
                          field("number_allocated", &R::number_allocated),
                          field("number_allocated_details", &R::number_allocated_details),
                          field("category_id_fk", &R::category_id_fk),
                          field("area_in_sqft", &R::area_in_sqft),
                          field("proposed_area_in_sqft", &R::proposed_area_in_sqft),
                          field("total_number_of_year", &R::total_number_of_year),
                          field("month_rent", &R::month_rent),
                          field("category_name", &R::category_name),
                          field("doc_name_1", &R::doc_name_1),
                          field("doc_name_2", &R::doc_name_2),
                          field("doc_name_3", &R::doc_name_3),
                          field("doc_name_4", &R::doc_name_4),
                          field("doc_name_5", &R::doc_name_5),
                          field("details", &R::details),
                          field("month_rent_grand_tot", &R::month_rent_grand_tot),
                          field("brokerage", &R::brokerage),
                          field("shifting_charges", &R::shifting_charges),
                          field("demolition_dt", &R::demolition_dt),
                          field("tenant_flag_opt", &R::tenant_flag_opt),
                          field("label_color", &R::label_color),
                          field("corpus_amount", &R::corpus_amount)};
    }
};

// Payload of the tenant list page. The totals and counts are texts, so convert them before adding
// or comparing: as texts, "9" sorts after "10".
struct ResponseTenantList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<FilterArr> filter_arr;
    std::optional<QString> total_tenants;
    std::optional<QString> signed_consents;
    std::optional<QString> registered_paa;
    std::optional<QString> type;
    QList<TenantListElement> tenant_list;
    std::optional<QString> transit_count;
    std::optional<QString> rental_count;
    std::optional<QString> tenant_link;
    static constexpr auto fields()
    {
        using R = ResponseTenantList;
        return std::tuple{field("error_code", &R::error_code),       field("msg", &R::msg),
                          field("offset", &R::offset),               field("filter_arr", &R::filter_arr),
                          field("total_tenants", &R::total_tenants), field("signed_consents", &R::signed_consents),
                          field("registered_paa", &R::registered_paa), field("type", &R::type),
                          field("tenant_list", &R::tenant_list),     field("transit_count", &R::transit_count),
                          field("rental_count", &R::rental_count),   field("tenant_link", &R::tenant_link)};
    }
};

// One payment of a tenant. paid_amount is a text like the rest, so summing payments needs a
// conversion that copes with absent and non-numeric values.
struct TenantPaymentListElement {
    std::optional<QString> trans_tenant_payement_id;
    std::optional<QString> tenant_pay_name;
    std::optional<QString> tenant_pay_delete_remark;
    // The key says "puch" while tenant_date_punch below says "punch"; aligning the two would break
    // the match with the server's key.
    std::optional<QString> tenant_pay_puch_user_id;
    std::optional<QString> tenant_pay_delete_user_id;
    std::optional<QString> trans_tenant_pay_status;
    std::optional<QString> paid_amount;
    std::optional<QString> remark;
    std::optional<QString> tenant_date_punch;
    std::optional<QString> tenant_pay_mode;
    std::optional<QString> tenant_invoice_sr_no;
    std::optional<QString> payment_receipt;
    static constexpr auto fields()
    {
        using R = TenantPaymentListElement;
        return std::tuple{field("trans_tenant_payement_id", &R::trans_tenant_payement_id),
                          field("tenant_pay_name", &R::tenant_pay_name),
                          field("tenant_pay_delete_remark", &R::tenant_pay_delete_remark),
                          field("tenant_pay_puch_user_id", &R::tenant_pay_puch_user_id),
                          field("tenant_pay_delete_user_id", &R::tenant_pay_delete_user_id),
                          field("trans_tenant_pay_status", &R::trans_tenant_pay_status),
                          field("paid_amount", &R::paid_amount),
                          field("remark", &R::remark),
                          field("tenant_date_punch", &R::tenant_date_punch),
                          field("tenant_pay_mode", &R::tenant_pay_mode),
                          field("tenant_invoice_sr_no", &R::tenant_invoice_sr_no),
                          field("payment_receipt", &R::payment_receipt)};
    }
};

// Payload of a tenant's payments. An empty tenant_payment_list may mean that there are no payments
// or that the key was missing or null; the record cannot tell these apart.
struct TenantPaymentListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<TenantPaymentListElement> tenant_payment_list;
    std::optional<QString> invoice_path;
    static constexpr auto fields()
    {
        using R = TenantPaymentListResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("tenant_payment_list", &R::tenant_payment_list), field("invoice_path", &R::invoice_path)};
    }
};

// Tenant counts of the dashboard, as texts. Nothing here checks that recidential and
// non_recidential add up to total_tenant.
struct TenantTab {
    std::optional<QString> total_tenant;
    std::optional<QString> recidential;
    std::optional<QString> non_recidential;
    static constexpr auto fields()
    {
        using R = TenantTab;
        return std::tuple{field("total_tenant", &R::total_tenant), field("recidential", &R::recidential),
                          field("non_recidential", &R::non_recidential)};
    }
};

// Source of the two consent shares. The numbers are texts, and consentShares() trims and converts
// them, so " 30 " counts as 30.
struct TenantPie {
    std::optional<QString> paaa;
    std::optional<QString> consents;
    // Has no part in the shares: consentShares() divides by tototal, so mixing up the two would
    // change the percentages.
    std::optional<QString> tot;
    std::optional<QString> tototal;
    static constexpr auto fields()
    {
        using R = TenantPie;
        return std::tuple{field("paaa", &R::paaa), field("consents", &R::consents), field("tot", &R::tot),
                          field("tototal", &R::tototal)};
    }
};

// One named rent line of the dashboard. The balance is the server's own text and is not worked out
// here from total and paid, so the three need not agree.
struct TenantRent {
    std::optional<QString> name;
    std::optional<QString> total;
    std::optional<QString> paid;
    std::optional<QString> balance;
    static constexpr auto fields()
    {
        using R = TenantRent;
        return std::tuple{field("name", &R::name), field("total", &R::total), field("paid", &R::paid),
                          field("balance", &R::balance)};
    }
};

// One named additional-area total; the dashboard payload holds a list of these under the equally
// spelled key tenant_addintiona_area.
struct TenantAddintionaArea {
    std::optional<QString> name;
    std::optional<QString> total;
    static constexpr auto fields()
    {
        using R = TenantAddintionaArea;
        return std::tuple{field("name", &R::name), field("total", &R::total)};
    }
};

// Payload of the dashboard. tenant_tab and tenant_pie are single objects that may be absent and
// must be tested before they are dereferenced; the two lists can be walked without a test.
struct ResTenantDashbordResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<TenantTab> tenant_tab;
    std::optional<TenantPie> tenant_pie;
    QList<TenantRent> tenant_rent;
    QList<TenantAddintionaArea> tenant_addintiona_area;
    std::optional<QString> tenant_module;
    static constexpr auto fields()
    {
        using R = ResTenantDashbordResponse;
        return std::tuple{field("error_code", &R::error_code),   field("msg", &R::msg),
                          field("tenant_tab", &R::tenant_tab),   field("tenant_pie", &R::tenant_pie),
                          field("tenant_rent", &R::tenant_rent), field("tenant_addintiona_area", &R::tenant_addintiona_area),
                          field("tenant_module", &R::tenant_module)};
    }
};

// The root of an answer: Response absent when its key is missing or null.
template <class P>
struct TenantRoot {
    // Reading can succeed and still leave this empty, so a caller has to check the Result first
    // and then Response before using the payload.
    std::optional<P> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &TenantRoot::Response)}; }
};
using TenantList = TenantRoot<ResponseTenantList>;
using TenantPaymentList = TenantRoot<TenantPaymentListResponse>;
using ResTenantDashbord = TenantRoot<ResTenantDashbordResponse>;

// This and the next two functions forward to fromJsonText() with their own root type, so they
// share one set of reading rules and return the root, not the bare payload.
Result<TenantList> tenantListFromJson(const QByteArray &body);
Result<TenantPaymentList> tenantPaymentListFromJson(const QByteArray &body);
Result<ResTenantDashbord> resTenantDashbordFromJson(const QByteArray &body);

// The dashboard's consent shares: paaa and consents over tototal, times 100,
// unrounded (absent counts as 0). A total of 0, absent or not a number gives 0.
struct ConsentShares {
    // A percentage that is not limited to 100: a paaa of "90" over a tototal of "60" gives 150.
    // The same holds for consents.
    double paaa = 0;
    double consents = 0;
};
// Takes tenant_pie as it stands in the dashboard payload, so the caller need not test it: an
// absent pie gives 0 for both shares.
ConsentShares consentShares(const std::optional<TenantPie> &pie);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseTenantList> kProjectTenantList{"ws-project-tenant-list"};
// The one operation of the three that sets needsSession; the others keep the default options. The
// type parameter is the payload inside Response, not the TenantRoot that the reading functions
// return.
inline constexpr Op<ResTenantDashbordResponse> kTenantDashbord{"ws-tenant-dashbord", {.needsSession = true}};
inline constexpr Op<TenantPaymentListResponse> kTenantPaymentList{"ws-tenant-payment-list"};

} // namespace orvane::tenants
