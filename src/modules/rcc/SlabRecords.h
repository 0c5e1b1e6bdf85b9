#pragma once

// Records of the RCC slab list ("ws-project-rcc-slab-new") and of the drawing
// revisions ("ws-project-rcc-slab-details-new", "ws-project-masonry-details-new").
// Members keep the server's key spelling. Other modules (checklists, slab
// status, masonry) use these records: keep the names stable.

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::rcc {

// A key the server must send with a value: absent or null fails the parse.
inline constexpr unsigned Strict = Required | NotNull;

// One file of a drawing revision.
struct PdfElement {
    std::optional<QString> slab_drawing_img_name; // file name on the server, with extension
    std::optional<QString> drawing_date;

    static constexpr auto fields()
    {
        return std::tuple{field("slab_drawing_img_name", &PdfElement::slab_drawing_img_name),
                          field("drawing_date", &PdfElement::drawing_date)};
    }
};

// One revision of a drawing: its PDF files and its DWG files.
struct DrawingVersion {
    std::optional<QString> name;
    std::optional<QString> pdf_remark;
    std::optional<QString> dwg_remark;
    QList<PdfElement> pdf; // absent or null: empty
    QList<PdfElement> dwg;

    static constexpr auto fields()
    {
        using R = DrawingVersion;
        return std::tuple{field("name", &R::name), field("pdf_remark", &R::pdf_remark),
                          field("dwg_remark", &R::dwg_remark), field("pdf", &R::pdf, OrEmpty),
                          field("dwg", &R::dwg, OrEmpty)};
    }
};

// A tower of the project (the slab list's tower picker).
struct TowarList {
    std::optional<QString> towar_id;
    std::optional<QString> towar_name;

    static constexpr auto fields()
    {
        return std::tuple{field("towar_id", &TowarList::towar_id), field("towar_name", &TowarList::towar_name)};
    }
};

// One stage check of a slab (handed on to the slab status screen).
struct SlabCheck {
    QString slab_check_title;
    QString slab_check_id;
    QString is_setup_done;
    QString slab_check_status_ok; // "1": reported OK
    QString slab_check_status_issue;
    QString click_active;

    static constexpr auto fields()
    {
        using R = SlabCheck;
        return std::tuple{field("slab_check_title", &R::slab_check_title, Strict),
                          field("slab_check_id", &R::slab_check_id, Strict),
                          field("is_setup_done", &R::is_setup_done, Strict),
                          field("slab_check_status_ok", &R::slab_check_status_ok, Strict),
                          field("slab_check_status_issue", &R::slab_check_status_issue, Strict),
                          field("click_active", &R::click_active, Strict)};
    }
};

// One drawing of a slab.
struct Drawing {
    QString drawing_title;
    QString drawing_id;
    QList<QString> pdf;
    QList<QString> dwg;
    QList<DrawingVersion> drawing_version;
    QString slab_check_id;
    QString submit_report; // "1": an issue report stands against the drawing
    QString issuse;        // "1": issues button; "0": greyed and inactive
    QString verify;        // "1": verified

    // Client side only: chosen in the print dialog. Never read or written as JSON.
    bool selected = false;

    static constexpr auto fields()
    {
        using R = Drawing;
        return std::tuple{field("drawing_title", &R::drawing_title, Strict),
                          field("drawing_id", &R::drawing_id, Strict),
                          field("pdf", &R::pdf, Strict),
                          field("dwg", &R::dwg, Strict | AnyText),
                          field("drawing_version", &R::drawing_version, Strict),
                          field("slab_check_id", &R::slab_check_id, Strict),
                          field("submit_report", &R::submit_report, Strict),
                          field("issuse", &R::issuse, Strict),
                          field("verify", &R::verify, Strict)};
    }
};

// One slab of the list.
struct SlabDetail {
    QString slab_id;
    QString slab_no;
    QString est_complet_date; // "21st Mar 2024"
    QString completed_date;   // same form; empty while not completed
    std::optional<QString> complet_titile;
    QString error_title;
    QString complet_status;
    QString issue_report;      // count as text
    QString issue_slab_report; // count as text
    QString order_supplies;
    QList<Drawing> drawings;
    QList<SlabCheck> slab_check;
    std::optional<QString> check_list_flag; // "0" hides the checklist mark

    static constexpr auto fields()
    {
        using R = SlabDetail;
        return std::tuple{field("slab_id", &R::slab_id, Strict),
                          field("slab_no", &R::slab_no, Strict),
                          field("est_complet_date", &R::est_complet_date, Strict),
                          field("completed_date", &R::completed_date, Strict),
                          field("complet_titile", &R::complet_titile),
                          field("error_title", &R::error_title, Strict),
                          field("complet_status", &R::complet_status, Strict),
                          field("issue_report", &R::issue_report, Strict),
                          field("issue_slab_report", &R::issue_slab_report, Strict),
                          field("order_supplies", &R::order_supplies, Strict),
                          field("drawings", &R::drawings, Strict),
                          field("slab_check", &R::slab_check, Strict),
                          field("check_list_flag", &R::check_list_flag)};
    }
};

// The payload of the slab list answer.
struct RccStructureDataResponse {
    QString error_code;
    QString msg;
    std::optional<QString> block_flag; // "1": "Order Supplies" on every card
    QList<TowarList> towar_list;       // absent or null: empty
    QList<SlabDetail> slab_details;
    QString averagedata;
    std::optional<QString> offset; // next page

    static constexpr auto fields()
    {
        using R = RccStructureDataResponse;
        return std::tuple{field("error_code", &R::error_code, Strict),
                          field("msg", &R::msg, Strict),
                          field("block_flag", &R::block_flag),
                          field("towar_list", &R::towar_list, OrEmpty),
                          field("slab_details", &R::slab_details, Strict),
                          field("averagedata", &R::averagedata, Strict),
                          field("offset", &R::offset)};
    }
};

// {"Response": RccStructureDataResponse}; the response is required.
using RccStructureData = Envelope<RccStructureDataResponse>;

// The payload of the drawing revision answer.
struct DrawingDetailsResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<DrawingVersion> drawings; // absent or null: empty
    std::optional<QString> document_path;
    std::optional<QString> drawing_flag; // "0": only the last revision may be opened

    static constexpr auto fields()
    {
        using R = DrawingDetailsResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("drawings", &R::drawings, OrEmpty), field("document_path", &R::document_path),
                          field("drawing_flag", &R::drawing_flag)};
    }
};

// {"Response": DrawingDetailsResponse}; without a response the answer holds no data.
using DrawingDetails = OptionalEnvelope<DrawingDetailsResponse>;

// Top-level readers: the body must be a JSON object.
Result<RccStructureData> rccStructureDataFromJson(const QByteArray &body);
Result<DrawingDetails> drawingDetailsFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<RccStructureDataResponse> kProjectRccSlabNew{"ws-project-rcc-slab-new"};
inline constexpr Op<DrawingDetailsResponse> kProjectRccSlabDetailsNew{"ws-project-rcc-slab-details-new"};
inline constexpr Op<DrawingDetailsResponse> kProjectMasonryDetailsNew{"ws-project-masonry-details-new"};

} // namespace orvane::rcc
