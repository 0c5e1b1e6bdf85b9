#pragma once

// The answer of ws-po-structure-by-order: the purchase order as a document,
// its price changes, the budget warnings and whether the user's signature is
// on the server. Exported: the payments screens' order preview reads it too.
// Every text may be null (an order within budget has no warnings); only an
// answer without `Response`, `price_structure` or `po_structure` is refused,
// and the order's PDF link and file name must be there.

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

namespace orvane::accounts {

struct PriceStructure {
    std::optional<QString> trans_grade_type_name;
    std::optional<QString> grade_id_fk;
    std::optional<QString> slab_supplier_id;
    std::optional<QString> unit_price;
    std::optional<QString> old_price;
    std::optional<QString> po_no;
    std::optional<QString> unit_price_percentage;
    std::optional<QString> unit_price_difference;
    std::optional<QString> average_price;
    static constexpr auto fields()
    {
        using R = PriceStructure;
        return std::tuple{field("trans_grade_type_name", &R::trans_grade_type_name), field("grade_id_fk", &R::grade_id_fk),
                          field("slab_supplier_id", &R::slab_supplier_id),           field("unit_price", &R::unit_price),
                          field("old_price", &R::old_price),                         field("po_no", &R::po_no),
                          field("unit_price_percentage", &R::unit_price_percentage), field("unit_price_difference", &R::unit_price_difference),
                          field("average_price", &R::average_price)};
    }
};

struct PoStructure {
    std::optional<QString> subject;
    QString content;
    std::optional<QString> po_status;
    static constexpr auto fields()
    {
        return std::tuple{field("subject", &PoStructure::subject), field("content", &PoStructure::content),
                          field("po_status", &PoStructure::po_status)};
    }
};

struct ResponseGetPoPreviewHtml {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QString po_pdf;
    std::optional<QString> authorize_flag;
    QString po_file_name;
    QString budget_not_set_msg;
    QString budget_over_buget;
    QList<PriceStructure> price_structure;
    QString signature_upload;
    std::optional<QString> show_accounts;
    PoStructure po_structure;
    std::optional<QString> filePath;
    std::optional<QString> fileName;
    static constexpr auto fields()
    {
        using R = ResponseGetPoPreviewHtml;
        return std::tuple{
            field("error_code", &R::error_code),
            field("msg", &R::msg),
            field("po_pdf", &R::po_pdf, Required),
            field("authorize_flag", &R::authorize_flag),
            field("po_file_name", &R::po_file_name, Required),
            field("budget_not_set_msg", &R::budget_not_set_msg),
            field("budget_over_buget", &R::budget_over_buget),
            field("price_structure", &R::price_structure, Required),
            field("signature_upload", &R::signature_upload),
            field("show_accounts", &R::show_accounts),
            field("po_structure", &R::po_structure, Required),
            field("filePath", &R::filePath),
            field("fileName", &R::fileName),
        };
    }
};
using GetPoPreviewHtml = Envelope<ResponseGetPoPreviewHtml>;
inline Result<GetPoPreviewHtml> getPoPreviewHtmlFromJson(const QByteArray &body) { return fromJsonText<GetPoPreviewHtml>(body); }

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseGetPoPreviewHtml> kPoStructureByOrder{"ws-po-structure-by-order"};

} // namespace orvane::accounts
