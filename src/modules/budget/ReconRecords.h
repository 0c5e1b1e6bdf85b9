#pragma once

// Records of bank reconciliation: the entries of a range ("ws-case-flow-list")
// and the report of the same selection ("ws-case-flow-repo"). Members keep the
// server's key spelling. Dates are read leniently: a text the date reader
// does not take (the empty text included) is kept as an invalid date and shown
// as "-", so one bad entry never discards the whole list.

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::budget {

// One bank account of the project.
struct BankDetail {
    std::optional<QString> project_bank_id;
    std::optional<QString> project_id_fk;
    std::optional<QString> bank_name;
    std::optional<QString> account_holder_name;
    std::optional<QString> account_number;
    std::optional<QString> bank_ifsc_code;
    std::optional<QString> project_bank_status;
    std::optional<QDateTime> project_bank_update_at;
    std::optional<QDateTime> project_bank_create_at;
    std::optional<QString> address;
    std::optional<QString> address2;
    std::optional<QString> address3;
    std::optional<QString> branch;
    std::optional<QString> bank_dt_for;
    std::optional<QString> bank_tower_id_fk;

    static constexpr auto fields()
    {
        using R = BankDetail;
        return std::tuple{field("project_bank_id", &R::project_bank_id),
                          field("project_id_fk", &R::project_id_fk),
                          field("bank_name", &R::bank_name),
                          field("account_holder_name", &R::account_holder_name),
                          field("account_number", &R::account_number),
                          field("bank_ifsc_code", &R::bank_ifsc_code),
                          field("project_bank_status", &R::project_bank_status),
                          field("project_bank_update_at", &R::project_bank_update_at),
                          field("project_bank_create_at", &R::project_bank_create_at),
                          field("address", &R::address),
                          field("address2", &R::address2),
                          field("address3", &R::address3),
                          field("branch", &R::branch),
                          field("bank_dt_for", &R::bank_dt_for),
                          field("bank_tower_id_fk", &R::bank_tower_id_fk)};
    }
};

// One bank entry.
struct CaseflowList {
    std::optional<QString> id;
    std::optional<QString> transation_name;
    std::optional<QString> instument;
    std::optional<QDateTime> bank_date;
    std::optional<QString> credit_amount;
    std::optional<QString> debit_amount;
    std::optional<QString> credit_type;
    std::optional<QString> payment_type;
    std::optional<QDateTime> created_at;

    static constexpr auto fields()
    {
        using R = CaseflowList;
        return std::tuple{field("id", &R::id),
                          field("transation_name", &R::transation_name),
                          field("instument", &R::instument),
                          field("bank_date", &R::bank_date),
                          field("credit_amount", &R::credit_amount),
                          field("debit_amount", &R::debit_amount),
                          field("credit_type", &R::credit_type),
                          field("payment_type", &R::payment_type),
                          field("created_at", &R::created_at)};
    }
};

struct GetCaseFlowListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<BankDetail> bank_details;
    QList<CaseflowList> caseflow_list;
    std::optional<QString> total_credit; // balance as per company books
    std::optional<QString> total_debit;  // amount not reflected in bank
    std::optional<QString> total_count;
    std::optional<QDateTime> start_date;
    std::optional<QDateTime> end_date;

    static constexpr auto fields()
    {
        using R = GetCaseFlowListResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("bank_details", &R::bank_details),
                          field("caseflow_list", &R::caseflow_list),
                          field("total_credit", &R::total_credit),
                          field("total_debit", &R::total_debit),
                          field("total_count", &R::total_count),
                          field("start_date", &R::start_date),
                          field("end_date", &R::end_date)};
    }
};
using GetCaseFlowList = OptionalEnvelope<GetCaseFlowListResponse>;
Result<GetCaseFlowList> getCaseFlowListFromJson(const QByteArray &body);

struct GetCaseFlowDownloadResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> file_path; // the full address of the generated report

    static constexpr auto fields()
    {
        using R = GetCaseFlowDownloadResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("file_path", &R::file_path)};
    }
};
using GetCaseFlowDownload = OptionalEnvelope<GetCaseFlowDownloadResponse>;
Result<GetCaseFlowDownload> getCaseFlowDownloadFromJson(const QByteArray &body);

// A valid date of an answer, else nothing.
std::optional<QDate> validDate(const std::optional<QDateTime> &value);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<GetCaseFlowListResponse> kCaseFlowList{"ws-case-flow-list"};
inline constexpr Op<GetCaseFlowDownloadResponse> kCaseFlowRepo{"ws-case-flow-repo"};

} // namespace orvane::budget
