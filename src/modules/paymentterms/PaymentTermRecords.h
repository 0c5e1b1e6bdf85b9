#pragma once

// The answers of the payment-term screens and the booking previews:
//  - the templates and payment titles of a tower (ws-get-buyer-masonry-list,
//    also the answer of ws-set-sales-type);
//  - the server-made preview of a new booking (ws-template-flat-sell-before,
//    ws-template-flat-lease-before);
//  - the preview of a booking waiting for approval (ws-template-flat-sell-after,
//    also the answer of ws-set-flat-status).
// Reading is strict: a member of another JSON type than declared fails the answer.

#include "core/Envelope.h"
#include "modules/booking/BookingRecords.h"
#include "net/Operation.h"

#include <memory>

namespace orvane::paymentterms {

// One payment-term row. Written in this key order as the element of
// payment_term_json.
struct MasoryList {
    std::optional<QString> date_show;    // "1": the remark column takes a picked date
    std::optional<QString> flat_id;
    std::optional<QString> advanceFlag;  // "1": the Advance row
    std::optional<QString> masonry_id;
    std::optional<QString> payment_id;
    std::optional<QString> payment_date; // dd-MM-yyyy
    std::optional<QString> masonry_name;
    std::optional<QString> payment_name;
    std::optional<QString> payment_amount;
    std::optional<QString> masonry_percentage;
    std::optional<QString> payment_percentage;
    std::optional<QString> masnory_date;
    std::optional<QString> select_type_id;
    std::optional<QString> template_remark;
    std::optional<QString> trans_project_slab_end_date;

    static constexpr auto fields()
    {
        using R = MasoryList;
        return std::tuple{field("date_show", &R::date_show),
                          field("flat_id", &R::flat_id),
                          field("advanceFlag", &R::advanceFlag),
                          field("masonry_id", &R::masonry_id),
                          field("payment_id", &R::payment_id),
                          field("payment_date", &R::payment_date),
                          field("masonry_name", &R::masonry_name),
                          field("payment_name", &R::payment_name),
                          field("payment_amount", &R::payment_amount),
                          field("masonry_percentage", &R::masonry_percentage),
                          field("payment_percentage", &R::payment_percentage),
                          field("masnory_date", &R::masnory_date),
                          field("select_type_id", &R::select_type_id),
                          field("template_remark", &R::template_remark),
                          field("trans_project_slab_end_date", &R::trans_project_slab_end_date)};
    }
};

// Rows are shared: a template and the shown row list hold the very rows, so
// what is typed into a template's row stays in that template.
using MasoryRow = std::shared_ptr<MasoryList>;

// The row made for a new stage.
MasoryRow blankMasoryRow();

// One template.
struct DefaultMasonryList {
    std::optional<QString> name;
    QList<MasoryRow> details;

    static constexpr auto fields()
    {
        using R = DefaultMasonryList;
        return std::tuple{field("name", &R::name), field("details", &R::details)};
    }
};

// One payment title.
struct SalesType {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> select_type;
    std::optional<QString> template_remark;
    std::optional<QString> date_show;
    std::optional<qint64> key;

    static constexpr auto fields()
    {
        using R = SalesType;
        return std::tuple{field("id", &R::id),
                          field("name", &R::name),
                          field("select_type", &R::select_type),
                          field("template_remark", &R::template_remark),
                          field("date_show", &R::date_show),
                          field("key", &R::key)};
    }
};

using FinishingTypeList = booking::FinishingBookList;

struct ResponseWebgetbuyertemplate {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<MasoryRow> masory_list;
    QList<DefaultMasonryList> default_masonry_list;
    QList<SalesType> sales_type;
    QList<FinishingTypeList> finishing_type_list;

    static constexpr auto fields()
    {
        using R = ResponseWebgetbuyertemplate;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("masory_list", &R::masory_list),
                          field("default_masonry_list", &R::default_masonry_list),
                          field("sales_type", &R::sales_type),
                          field("finishing_type_list", &R::finishing_type_list)};
    }
};
using Webgetbuyertemplate = OptionalEnvelope<ResponseWebgetbuyertemplate>;

inline Result<Webgetbuyertemplate> webgetbuyertemplateFromJson(const QByteArray &body)
{
    return fromJsonText<Webgetbuyertemplate>(body);
}

// The preview of a new booking.
struct BeforeSellTemplate {
    std::optional<QString> subject;
    std::optional<QString> content;
    static constexpr auto fields()
    {
        return std::tuple{field("subject", &BeforeSellTemplate::subject), field("content", &BeforeSellTemplate::content)};
    }
};

struct ResponseWebgetSalePreview {
    std::optional<QString> msg;
    std::optional<QString> error_code;
    std::optional<BeforeSellTemplate> before_sell_template;
    std::optional<QString> filePath;
    std::optional<QString> fileName;

    static constexpr auto fields()
    {
        using R = ResponseWebgetSalePreview;
        return std::tuple{field("msg", &R::msg),
                          field("error_code", &R::error_code),
                          field("before_sell_template", &R::before_sell_template),
                          field("filePath", &R::filePath),
                          field("fileName", &R::fileName)};
    }
};
using WebgetSalePreview = OptionalEnvelope<ResponseWebgetSalePreview>;

inline Result<WebgetSalePreview> webgetSalePreviewFromJson(const QByteArray &body)
{
    return fromJsonText<WebgetSalePreview>(body);
}

// The preview of a booking waiting for approval, and the answer to the decision.
struct ResponseGetFlatTemplateAfter {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> after_temp_sell;
    std::optional<QString> filePath;
    std::optional<QString> fileName;
    std::optional<QString> parking_sold_message;

    static constexpr auto fields()
    {
        using R = ResponseGetFlatTemplateAfter;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("after_temp_sell", &R::after_temp_sell),
                          field("filePath", &R::filePath),
                          field("fileName", &R::fileName),
                          field("parking_sold_message", &R::parking_sold_message)};
    }
};
using GetFlatTemplateAfter = OptionalEnvelope<ResponseGetFlatTemplateAfter>;

inline Result<GetFlatTemplateAfter> getFlatTemplateAfterFromJson(const QByteArray &body)
{
    return fromJsonText<GetFlatTemplateAfter>(body);
}

// The document address of a preview answer: folder + "/" + file name, when
// both are given and it is a web address; nothing otherwise.
std::optional<QString> previewDocumentAddress(const std::optional<QString> &filePath, const std::optional<QString> &fileName);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseWebgetbuyertemplate> kGetBuyerMasonryList{"ws-get-buyer-masonry-list"};
inline constexpr Op<ResponseMessageSuccess> kSetFlatTenentBook{"ws-set-flat-tenent-book"};
inline constexpr Op<ResponseWebgetbuyertemplate> kSetSalesType{"ws-set-sales-type"};
inline constexpr Op<ResponseGetFlatTemplateAfter> kTemplateFlatSellAfter{"ws-template-flat-sell-after", {.needsSession = true}};
inline constexpr Op<ResponseMessageSuccess> kSetFlatLeaseBook{"ws-set-flat-lease-book"};
inline constexpr Op<ResponseWebgetSalePreview> kTemplateFlatSellBefore{"ws-template-flat-sell-before"};
inline constexpr Op<ResponseWebgetSalePreview> kTemplateFlatLeaseBefore{"ws-template-flat-lease-before"};

} // namespace orvane::paymentterms
