#pragma once

// The answers of the project vault: the user's acquisitions
// ("ws-acquisition-list"), the plot-payment requests ("ws-plot-payment-list")
// and an acquisition's document categories ("ws-acquisition-file-list").
// Scalars are nullable text; a list that is missing or null is empty; a value
// of another type, or a date-time text that does not parse (the empty text
// included), makes the whole answer unreadable.
//
// Two answers name a record `AcquisitionList`: each lives in the namespace of
// its answer (acquisitionlist, aquisitionfilelist).

#include "core/Envelope.h"
#include "net/Operation.h"

#include <QDateTime>

namespace orvane::legal {

namespace acquisitionlist {

// One acquisition project of the user.
struct AcquisitionListElement {
    std::optional<QString> acquisition_id;
    std::optional<QString> acquisition; // its name
    std::optional<QString> address;
    std::optional<QString> developer_id_fk;
    std::optional<QString> developer_name;

    static constexpr auto fields()
    {
        using R = AcquisitionListElement;
        return std::tuple{field("acquisition_id", &R::acquisition_id), field("acquisition", &R::acquisition),
                          field("address", &R::address), field("developer_id_fk", &R::developer_id_fk),
                          field("developer_name", &R::developer_name)};
    }
};

struct Response {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<AcquisitionListElement> acquisitionList;

    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &Response::error_code), field("msg", &Response::msg),
                          field("acquisitionList", &Response::acquisitionList, OrEmpty)};
    }
};

using AcquisitionList = OptionalEnvelope<Response>;
inline Result<AcquisitionList> acquisitionListFromJson(const QByteArray &body) { return fromJsonText<AcquisitionList>(body); }

} // namespace acquisitionlist

struct PaymentFlag {
    std::optional<QString> Pending;
    std::optional<QString> Approved;
    std::optional<QString> Hold;
    std::optional<QString> Reject;

    static constexpr auto fields()
    {
        return std::tuple{field("Pending", &PaymentFlag::Pending), field("Approved", &PaymentFlag::Approved),
                          field("Hold", &PaymentFlag::Hold), field("Reject", &PaymentFlag::Reject)};
    }
};

// One plot-payment request.
struct PlotPayemntList {
    std::optional<QString> id;
    std::optional<QString> developer_id_fk;
    std::optional<QString> plot_payment_amount;
    std::optional<QString> plot_payment_title;
    std::optional<QString> plot_payment_remark;
    std::optional<QDateTime> plot_payment_date;
    std::optional<QString> plot_payment_document;
    std::optional<QString> plot_payment_status; // "0" pending, "1" approved, "2" hold, "3" rejected
    std::optional<QString> user_id_fk;
    std::optional<QString> approved_user_id;
    std::optional<QString> plot_payment_delete_flag;
    std::optional<QString> payment_delete_user_id;
    std::optional<QString> payment_delete_resaon;
    std::optional<QDateTime> created_at;
    std::optional<QDateTime> updated_at;
    std::optional<QString> request_user;
    std::optional<QString> approved_user;
    std::optional<QString> delete_user;
    std::optional<QString> plot_payment_status_label;

    static constexpr auto fields()
    {
        using R = PlotPayemntList;
        return std::tuple{field("id", &R::id),
                          field("developer_id_fk", &R::developer_id_fk),
                          field("plot_payment_amount", &R::plot_payment_amount),
                          field("plot_payment_title", &R::plot_payment_title),
                          field("plot_payment_remark", &R::plot_payment_remark),
                          field("plot_payment_date", &R::plot_payment_date),
                          field("plot_payment_document", &R::plot_payment_document),
                          field("plot_payment_status", &R::plot_payment_status),
                          field("user_id_fk", &R::user_id_fk),
                          field("approved_user_id", &R::approved_user_id),
                          field("plot_payment_delete_flag", &R::plot_payment_delete_flag),
                          field("payment_delete_user_id", &R::payment_delete_user_id),
                          field("payment_delete_resaon", &R::payment_delete_resaon),
                          field("created_at", &R::created_at),
                          field("updated_at", &R::updated_at),
                          field("request_user", &R::request_user),
                          field("approved_user", &R::approved_user),
                          field("delete_user", &R::delete_user),
                          field("plot_payment_status_label", &R::plot_payment_status_label)};
    }
};

struct GetAcquisitionListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<PaymentFlag> payment_flag;
    QList<PlotPayemntList> plotPayemntList;

    static constexpr auto fields()
    {
        using R = GetAcquisitionListResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("payment_flag", &R::payment_flag),
                          field("plotPayemntList", &R::plotPayemntList, OrEmpty)};
    }
};

using GetAcquisitionList = OptionalEnvelope<GetAcquisitionListResponse>;
// Fails as well when a date-time text of a payment does not parse.
Result<GetAcquisitionList> getAcquisitionListFromJson(const QByteArray &body);

namespace aquisitionfilelist {

// One document of a category.
struct DocumentList {
    std::optional<QString> id;
    std::optional<QString> file_name; // a file of the folder, or a link (status "0")
    std::optional<QString> status;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &DocumentList::id), field("file_name", &DocumentList::file_name),
                          field("status", &DocumentList::status)};
    }
};

// One document category of an acquisition.
struct AcquisitionList {
    std::optional<QString> plot_category_id;
    std::optional<QString> plot_category;
    QList<DocumentList> document_list;

    static constexpr auto fields()
    {
        using R = AcquisitionList;
        return std::tuple{field("plot_category_id", &R::plot_category_id), field("plot_category", &R::plot_category),
                          field("document_list", &R::document_list, OrEmpty)};
    }
};

struct AquisitionFileListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<AcquisitionList> acquisitionList;

    static constexpr auto fields()
    {
        using R = AquisitionFileListResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("acquisitionList", &R::acquisitionList, OrEmpty)};
    }
};

using AquisitionFileList = OptionalEnvelope<AquisitionFileListResponse>;
inline Result<AquisitionFileList> aquisitionFileListFromJson(const QByteArray &body)
{
    return fromJsonText<AquisitionFileList>(body);
}

} // namespace aquisitionfilelist

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<aquisitionfilelist::AquisitionFileListResponse> kAcquisitionFileList{"ws-acquisition-file-list"};
inline constexpr Op<acquisitionlist::Response> kAcquisitionList{"ws-acquisition-list"};

} // namespace orvane::legal
