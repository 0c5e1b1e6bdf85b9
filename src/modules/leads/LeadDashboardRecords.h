/*
 * Describes two server answers as plain structs, each listing its JSON keys against its members in
 * a static fields() tuple. The parsers declared here start from the outermost struct and give back
 * the nested ones filled in. Counts and percentages stay text after parsing; dashboardNumber turns
 * them into numbers, and leadSharePoints builds on it. Single values and nested objects are
 * optional, so a caller has to test each level before going down, while lists are plain and have
 * no separate missing state.
 */
#pragma once

// The lead dashboard's answer ("ws-salesLeadDashbord", root "response" in
// lower case) and the lead PDF's answer ("ws-slaseLeadPdf"), with the shares
// the dashboard's doughnut is drawn from.

#include "core/Record.h"
#include "ui/charts/ChartData.h"
#include "net/Operation.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::leads {

// leadSharePoints divides success_lead and fail_lead by total_lead. conversion_rate plays no part
// in those shares.
struct LeadModule {
    std::optional<QString> total_lead;
    std::optional<QString> success_lead;
    std::optional<QString> fail_lead;
    std::optional<QString> conversion_rate;
    // Each string is the JSON key and each pointer the member tied to it. A new member needs an
    // entry here as well, or nothing connects it to the answer. Renaming a member is harmless as
    // long as its string stays the same.
    static constexpr auto fields()
    {
        using R = LeadModule;
        return std::tuple{field("total_lead", &R::total_lead), field("success_lead", &R::success_lead),
                          field("fail_lead", &R::fail_lead), field("conversion_rate", &R::conversion_rate)};
    }
};

// Six counters kept as text. Each is optional on its own, so one can be missing while the others
// are set.
struct FollowUp {
    std::optional<QString> total_follow;
    std::optional<QString> luractive;
    std::optional<QString> enquiry;
    std::optional<QString> potential;
    std::optional<QString> total_misslead;
    std::optional<QString> walk_in;
    static constexpr auto fields()
    {
        using R = FollowUp;
        return std::tuple{field("total_follow", &R::total_follow), field("luractive", &R::luractive),
                          field("enquiry", &R::enquiry), field("potential", &R::potential),
                          field("total_misslead", &R::total_misslead), field("walk_in", &R::walk_in)};
    }
};

// One potential client. The row number that PotentialCleint shows has no key here.
struct Potential {
    std::optional<QString> lead_buyer_name;
    std::optional<QString> lead_requirement;
    std::optional<QString> lead_budget_value;
    static constexpr auto fields()
    {
        using R = Potential;
        return std::tuple{field("lead_buyer_name", &R::lead_buyer_name), field("lead_requirement", &R::lead_requirement),
                          field("lead_budget_value", &R::lead_budget_value)};
    }
};

// The list sits one level below potential_client in the response, so that optional has to be
// tested before the list is read.
struct PotentialClient {
    QList<Potential> potential;
    static constexpr auto fields() { return std::tuple{field("potential", &PotentialClient::potential, OrEmpty)}; }
};

// A lead source or a lost reason: the same keys.
struct GetLeadSource {
    std::optional<QString> name;
    std::optional<QString> tot_source;
    std::optional<QString> tot_lead;
    std::optional<QString> percent;
    // Reason is an alias and not a type of its own, so changing a key here changes how both
    // sources and lost reasons are read.
    static constexpr auto fields()
    {
        using R = GetLeadSource;
        return std::tuple{field("name", &R::name), field("tot_source", &R::tot_source), field("tot_lead", &R::tot_lead),
                          field("percent", &R::percent)};
    }
};
using Reason = GetLeadSource;

// Sources come wrapped in this object, whereas the response's reason member is a bare list of the
// same entries.
struct LeadSource {
    QList<GetLeadSource> getLeadSource;
    static constexpr auto fields() { return std::tuple{field("getLeadSource", &LeadSource::getLeadSource, OrEmpty)}; }
};

// One budget band. percentage is text and has to be converted before it can be drawn as a column.
struct Budget {
    std::optional<QString> lead_budget_id_fk;
    std::optional<QString> name;
    std::optional<QString> percentage;
    static constexpr auto fields()
    {
        using R = Budget;
        return std::tuple{field("lead_budget_id_fk", &R::lead_budget_id_fk), field("name", &R::name),
                          field("percentage", &R::percentage)};
    }
};

// Serves both sales executives and channel partners. ActiveSalesExecutive::setData takes two lists
// of this one type, so the compiler cannot catch them being passed in the wrong order.
struct Active {
    std::optional<QString> name;
    std::optional<QString> tot_lead;
    std::optional<QString> follow_up;
    std::optional<QString> success;
    std::optional<QString> miss_lead;
    static constexpr auto fields()
    {
        using R = Active;
        return std::tuple{field("name", &R::name), field("tot_lead", &R::tot_lead), field("follow_up", &R::follow_up),
                          field("success", &R::success), field("miss_lead", &R::miss_lead)};
    }
};

// error_code and msg sit beside the data, and every other member may be missing or empty. A body
// that parses is therefore no proof that there is anything to show.
struct ResSalesLeadDashbordResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<LeadModule> lead_module;
    std::optional<FollowUp> followUp;
    std::optional<PotentialClient> potential_client;
    std::optional<LeadSource> lead_source;
    QList<Active> active_sales_exe;
    QList<Active> active_chennel_part;
    QList<Budget> budget;
    QList<Reason> reason;
    static constexpr auto fields()
    {
        using R = ResSalesLeadDashbordResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("lead_module", &R::lead_module),
                          field("followUp", &R::followUp),
                          field("potential_client", &R::potential_client),
                          field("lead_source", &R::lead_source),
                          field("active_sales_exe", &R::active_sales_exe, OrEmpty),
                          field("active_chennel_part", &R::active_chennel_part, OrEmpty),
                          field("budget", &R::budget, OrEmpty),
                          field("reason", &R::reason, OrEmpty)};
    }
};

// The outermost object. JSON keys are case-sensitive, so this "response" and the "Response" of
// SlaseLeadPdf cannot be exchanged.
struct ResSalesLeadDashbord {
    std::optional<ResSalesLeadDashbordResponse> response;
    static constexpr auto fields() { return std::tuple{field("response", &ResSalesLeadDashbord::response)}; }
};

Result<ResSalesLeadDashbord> resSalesLeadDashbordFromJson(const QByteArray &body);

// A count as the dashboard reads it: a decimal number, 0 when missing or not a number.
double dashboardNumber(const std::optional<QString> &text);

// The doughnut's three points: "Total" 100 (yellow), "Successful" s / t x 100
// (green), "Canceled" c / t x 100 (red), at full precision. Without totals, or
// with a total of 0, both shares are 0 (never NaN or infinite).
QList<ui::ChartData> leadSharePoints(const std::optional<LeadModule> &totals);

// ---- the lead PDF ------------------------------------------------------------------

struct Filename {
    std::optional<QString> filePath;
    std::optional<QString> fileName;
    static constexpr auto fields()
    {
        return std::tuple{field("filePath", &Filename::filePath), field("fileName", &Filename::fileName)};
    }
};

// Reaching the path takes three tests in turn: Response, then filename, then filePath. fileName is
// optional separately from filePath.
struct SlaseLeadPdfResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<Filename> filename;
    static constexpr auto fields()
    {
        using R = SlaseLeadPdfResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("filename", &R::filename)};
    }
};

struct SlaseLeadPdf {
    std::optional<SlaseLeadPdfResponse> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &SlaseLeadPdf::Response)}; }
};

Result<SlaseLeadPdf> slaseLeadPdfFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Operation kLeadEmailOtpRequest{"ws-lead-email-otp-request"};
// inline constexpr lets several source files include these definitions without duplicate symbols
// at link time.
inline constexpr Operation kLeadOtherAdd{"ws-lead-other-add"};
inline constexpr Operation kLeadPhoneExit{"ws-lead-phone-exit"};
inline constexpr Operation kLeadSmsOtpRequest{"ws-lead-sms-otp-request"};
inline constexpr Operation kResendOtp{"ws-resend-otp"};
inline constexpr Operation kSalesLeadDashbord{"ws-salesLeadDashbord"};
inline constexpr Operation kSlaseLeadPdf{"ws-slaseLeadPdf"};

} // namespace orvane::leads
