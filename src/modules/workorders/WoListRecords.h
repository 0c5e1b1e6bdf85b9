/*
 * Maps the JSON answers of the work-order list, preview and status calls onto plain structs. Each
 * struct pairs its server keys with its members in a static fields() table, and the Response
 * structs nest the row structs as lists. The Envelope aliases wrap the three Response structs,
 * while the Op constants at the end tie an operation's name to the type of its answer. A
 * WoOrderList row then goes to WoOrderCard::bind, which tests its flags as texts such as "1" and
 * formats its amounts and dates for display.
 */
#pragma once

// Records of the requested work-order list and of one work order's preview:
// ws-get-wo-by-status (GetProjectWoRequest, WoOrderList, ArrWoDoc),
// ws-get-wo-structure (GetWoPreviewHtml) and ws-set-contractor-wo-status
// (SetWorkOrderStatus). WoOrderList and ArrWoDoc are also what the contract
// screens hand to the preview (ArrWoDoc through toJsonText, see WorkOrders.h).

#include "core/AssingToList.h"
#include "core/Envelope.h"
#include "core/FilterList.h"
#include "net/Operation.h"

#include <QMetaType>

namespace orvane::workorders {

// One document of a work order.
struct ArrWoDoc {
    std::optional<QString> file_name;
    std::optional<QString> created_at;
    std::optional<QString> is_pdf; // "1": a ready PDF at file_path
    std::optional<QString> file_path;
    // The key is spelled out beside the member pointer, so renaming a member leaves the server's
    // key untouched. A member without an entry here is not part of the table. The return type is
    // deduced, so adding an entry needs no other change to the signature.
    static constexpr auto fields()
    {
        return std::tuple{field("file_name", &ArrWoDoc::file_name), field("created_at", &ArrWoDoc::created_at),
                          field("is_pdf", &ArrWoDoc::is_pdf), field("file_path", &ArrWoDoc::file_path)};
    }
};

// A bill-of-quantities attachment of a work order.
struct UploadNoteImage {
    std::optional<QString> image_name;
    static constexpr auto fields() { return std::tuple{field("image_name", &UploadNoteImage::image_name)}; }
};

// The count is held as text like the id and the name, so it has to be converted before any
// arithmetic or numeric comparison.
struct InvoiceFilterList {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> invoice_count;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &InvoiceFilterList::id), field("name", &InvoiceFilterList::name),
                          field("invoice_count", &InvoiceFilterList::invoice_count)};
    }
};

// One listed work order. The table is in the order the record is written back.
struct WoOrderList {
    // Amounts stay texts as sent. The card turns this one into a number through amountExclText,
    // which counts a missing value as 0.
    std::optional<QString> value_total_with_out_gst;
    std::optional<QString> po_hand_sign_img;
    // The card shows "(Draft)" when this is "1" and the list's status flag has showsDraft, which
    // WoStatusFlag::of sets for "Requested" alone.
    std::optional<QString> draft_flag;
    QList<ArrWoDoc> arr_wo_doc;
    std::optional<QString> wo_assing_to_name;
    // Read by the card when there is a re-approval reason. A day-month-year text such as
    // "12-03-2025" is reformatted, and one in another form is shown unchanged.
    std::optional<QString> re_approved_date;
    std::optional<QString> wo_verify_flag;
    std::optional<QString> wo_assign_date;
    std::optional<QString> wo_sign_date;
    std::optional<QString> company_name;
    // More than a remark: a text here turns the badge "Issued " into "Re-Issued" and "Assigned "
    // into "Re-Assigned", and brings up the re-approval date and the reason line. The member and
    // its key share this spelling, and the key must keep it to match the answer.
    std::optional<QString> re_approved_reson;
    std::optional<QString> company_id;
    std::optional<QString> wo_order_no;
    std::optional<QString> wo_order_id;
    std::optional<QString> project_id_fk;
    std::optional<QString> towar_id_fk;
    std::optional<QString> towar_id;
    std::optional<QString> grade_id;
    // This is the text the card puts on its "Grade Type" line; grade_id is not shown there.
    std::optional<QString> contract_type;
    // Shown through totalAmountText, which replaces it with a mask when the list's mask flag is
    // "1". The amount without GST takes a separate path with no mask argument.
    std::optional<QString> value_total;
    std::optional<QString> value_one;
    std::optional<QString> value_two;
    std::optional<QString> est_date;
    std::optional<QString> gst_amount;
    std::optional<QString> discount_amount;
    std::optional<QString> retention_value;
    std::optional<QString> wo_is_issued; // "0" assigned, "1" issued, "3" requested
    std::optional<QString> wo_issued_by;
    std::optional<QString> project_name;
    std::optional<QString> approved_by;
    std::optional<QString> remarks;
    std::optional<QString> is_star_marked;
    std::optional<QString> wo_checked_by_date;
    // An empty or missing name hides the whole "Checked By" line of the card, including the date
    // held in wo_checked_by_date.
    std::optional<QString> wo_checked_by;
    // The card looks only at whether this list is empty, to decide if "VIEW BOQ" is offered. The
    // image names themselves are not read there.
    QList<UploadNoteImage> upload_note_image;
    std::optional<QString> wo_assing_to;
    // Counts as a signature for the card's check mark once it holds something other than blanks,
    // and then only together with authorize_flag "1".
    std::optional<QString> wo_hand_sign_img;
    std::optional<QString> wo_hand_sign_name;
    std::optional<QString> wo_hand_sign_date;
    // Must be exactly "1" for the card to show either the signed mark or the "E-Sign" button. A
    // missing value acts like any other text and hides both.
    std::optional<QString> authorize_flag;

    static constexpr auto fields()
    {
        using R = WoOrderList;
        // The two lists carry different third arguments, OrEmpty for the documents and Required
        // for the attachments, so they are not interchangeable when entries are moved or copied.
        // The remaining entries are optional texts and need no such argument.
        return std::tuple{field("value_total_with_out_gst", &R::value_total_with_out_gst),
                          field("po_hand_sign_img", &R::po_hand_sign_img),
                          field("draft_flag", &R::draft_flag),
                          field("arr_wo_doc", &R::arr_wo_doc, OrEmpty),
                          field("wo_assing_to_name", &R::wo_assing_to_name),
                          field("re_approved_date", &R::re_approved_date),
                          field("wo_verify_flag", &R::wo_verify_flag),
                          field("wo_assign_date", &R::wo_assign_date),
                          field("wo_sign_date", &R::wo_sign_date),
                          field("company_name", &R::company_name),
                          field("re_approved_reson", &R::re_approved_reson),
                          field("company_id", &R::company_id),
                          field("wo_order_no", &R::wo_order_no),
                          field("wo_order_id", &R::wo_order_id),
                          field("project_id_fk", &R::project_id_fk),
                          field("towar_id_fk", &R::towar_id_fk),
                          field("towar_id", &R::towar_id),
                          field("grade_id", &R::grade_id),
                          field("contract_type", &R::contract_type),
                          field("value_total", &R::value_total),
                          field("value_one", &R::value_one),
                          field("value_two", &R::value_two),
                          field("est_date", &R::est_date),
                          field("gst_amount", &R::gst_amount),
                          field("discount_amount", &R::discount_amount),
                          field("retention_value", &R::retention_value),
                          field("wo_is_issued", &R::wo_is_issued),
                          field("wo_issued_by", &R::wo_issued_by),
                          field("project_name", &R::project_name),
                          field("approved_by", &R::approved_by),
                          field("remarks", &R::remarks),
                          field("is_star_marked", &R::is_star_marked),
                          field("wo_checked_by_date", &R::wo_checked_by_date),
                          field("wo_checked_by", &R::wo_checked_by),
                          field("upload_note_image", &R::upload_note_image, Required),
                          field("wo_assing_to", &R::wo_assing_to),
                          field("wo_hand_sign_img", &R::wo_hand_sign_img),
                          field("wo_hand_sign_name", &R::wo_hand_sign_name),
                          field("wo_hand_sign_date", &R::wo_hand_sign_date),
                          field("authorize_flag", &R::authorize_flag)};
    }
};

struct ResponseGetProjectWoRequest {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<InvoiceFilterList> invoice_filter_list;
    // One flag stands beside the rows rather than in each of them, which is why WoOrderCard::bind
    // takes a mask flag as a separate argument.
    std::optional<QString> wo_mask_flag;
    QList<WoOrderList> wo_order_list;
    std::optional<QString> hand_sign_url;
    static constexpr auto fields()
    {
        using R = ResponseGetProjectWoRequest;
        // The list of orders is Required here while the filter list is OrEmpty, so the two are
        // declared with different rules for the same kind of member.
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("offset", &R::offset),
                          field("invoice_filter_list", &R::invoice_filter_list, OrEmpty),
                          field("wo_mask_flag", &R::wo_mask_flag),
                          field("wo_order_list", &R::wo_order_list, Required),
                          field("hand_sign_url", &R::hand_sign_url)};
    }
};

using GetProjectWoRequest = Envelope<ResponseGetProjectWoRequest>;

// ---- ws-get-wo-structure ----
struct ResponseGetWoPreviewHtml {
    std::optional<QString> error_code;
    std::optional<QString> work_user_track;
    QList<AssingToList> assing_to_list;
    std::optional<QString> msg;
    // Unlike the optional texts around them, this and wo_file_name are plain strings. They cannot
    // tell a missing value from an empty one, and their table entries carry OrEmpty for that
    // reason.
    QString wo_pdf;
    QString wo_file_name;
    std::optional<QString> signature_upload;
    std::optional<QString> show_accounts;
    std::optional<QString> wo_order_html;
    std::optional<QString> wo_status;
    // This key and fileName are in camel case, unlike their neighbours. They are separate from
    // wo_pdf and wo_file_name, so neither pair can stand in for the other in the table.
    std::optional<QString> filePath;
    std::optional<QString> fileName;
    std::optional<QString> authorize_flag;
    static constexpr auto fields()
    {
        using R = ResponseGetWoPreviewHtml;
        return std::tuple{field("error_code", &R::error_code),
                          field("work_user_track", &R::work_user_track),
                          field("assing_to_list", &R::assing_to_list, OrEmpty),
                          field("msg", &R::msg),
                          field("wo_pdf", &R::wo_pdf, OrEmpty),
                          field("wo_file_name", &R::wo_file_name, OrEmpty),
                          field("signature_upload", &R::signature_upload),
                          field("show_accounts", &R::show_accounts),
                          field("wo_order_html", &R::wo_order_html),
                          field("wo_status", &R::wo_status),
                          field("filePath", &R::filePath),
                          field("fileName", &R::fileName),
                          field("authorize_flag", &R::authorize_flag)};
    }
};

using GetWoPreviewHtml = Envelope<ResponseGetWoPreviewHtml>;

// ---- ws-set-contractor-wo-status ----
struct ResponseSetWorkOrderStatus {
    // Both members are optional, so a caller has to allow for an answer that brings neither a code
    // nor a message.
    std::optional<QString> error_code;
    std::optional<QString> msg;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &ResponseSetWorkOrderStatus::error_code),
                          field("msg", &ResponseSetWorkOrderStatus::msg)};
    }
};

using SetWorkOrderStatus = Envelope<ResponseSetWorkOrderStatus>;

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseGetWoPreviewHtml> kGetWoStructure{"ws-get-wo-structure"};
// The answer type comes from outside this header, as does that of kWoFilterDetails; the other
// three operations use the Response structs above.
inline constexpr Op<ResponseMessageSuccess> kSetWoAssignTo{"ws-set-wo-assign-to"};
inline constexpr Op<ResponseSetWorkOrderStatus> kSetContractorWoStatus{"ws-set-contractor-wo-status"};
// Its wo_status comes from WoStatusFlag::listStatus and that of kWoFilterDetails from
// catalogueStatus. The two can differ: "Requested" gives "3" here and "1" there.
inline constexpr Op<ResponseGetProjectWoRequest> kGetWoByStatus{"ws-get-wo-by-status"};
inline constexpr Op<SalesLeadFilterResponse> kWoFilterDetails{"ws-wo-filter-details"};

} // namespace orvane::workorders

// Lets a whole order be stored in a QVariant. The macro specialises a template of Qt's own, so it
// stands outside the namespace, after the struct is complete, and uses the fully qualified name.
Q_DECLARE_METATYPE(orvane::workorders::WoOrderList)
