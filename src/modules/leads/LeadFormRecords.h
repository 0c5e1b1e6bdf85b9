#pragma once

// The answers the lead form reads: the save, a custom lost reason or carpet
// area (with the new entry's integer id), the duplicate-phone check, the code
// checks and the residential areas of a city.

#include "core/Record.h"
#include "net/Operation.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::leads {

// {"Response": {"error_code", "msg"}}: the save, the phone check and the code checks.
struct LeadReplyResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &LeadReplyResponse::error_code), field("msg", &LeadReplyResponse::msg)};
    }
};
using ResponseAddLeadDetailsResponse = LeadReplyResponse;
using ResponseLeadPhoneNumberResponse = LeadReplyResponse;
using VerifyEmailOtpResponse = LeadReplyResponse;

struct LeadReply {
    std::optional<LeadReplyResponse> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &LeadReply::Response)}; }
};
using AddLeadDetailsResponse = LeadReply;
using LeadPhoneNumberResponse = LeadReply;
using VerifyEmailOtp = LeadReply;

Result<LeadReply> leadReplyFromJson(const QByteArray &body);

struct LaedOtherAddResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<qint64> id;
    static constexpr auto fields()
    {
        using R = LaedOtherAddResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("id", &R::id)};
    }
};

struct LaedOtherAdd {
    std::optional<LaedOtherAddResponse> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &LaedOtherAdd::Response)}; }
};

Result<LaedOtherAdd> laedOtherAddFromJson(const QByteArray &body);

struct RegionList {
    std::optional<QString> id;
    std::optional<QString> name;
    static constexpr auto fields() { return std::tuple{field("id", &RegionList::id), field("name", &RegionList::name)}; }
};

struct ResponseRegionListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<RegionList> region_list;
    static constexpr auto fields()
    {
        using R = ResponseRegionListResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("region_list", &R::region_list, OrEmpty)};
    }
};

struct RegionListResponse {
    std::optional<ResponseRegionListResponse> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &RegionListResponse::Response)}; }
};

Result<RegionListResponse> regionListResponseFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseRegionListResponse> kLeadRegionList{"ws-lead-region-list"};
inline constexpr Op<ResponseAddLeadDetailsResponse> kSalesLeadAdd{"ws-sales-lead-add"};
inline constexpr Operation kLeadOtpVerify{"ws-lead-otp-verify"};
inline constexpr Operation kLeadEmailOtpVerify{"ws-lead-email-otp-verify"};

} // namespace orvane::leads
