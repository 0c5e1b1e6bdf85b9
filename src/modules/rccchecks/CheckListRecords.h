#pragma once

// The records of a slab checklist: the form's template with its answers
// ("ws-project-slab-check-list-new", posted back to "ws-project-slab-check") and
// the checklists already saved or submitted for a slab
// ("ws-project-get-slab-check-list"). Every scalar is nullable text; a number
// where text belongs fails the whole answer. Members keep the server's spelling.
// The masonry and finishing checklists read the same records.

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::rccchecks {

// One yes/no item of a checklist group.
struct ListElement {
    std::optional<QString> name;
    std::optional<QString> id;         // key for laying saved answers over the template
    std::optional<QString> check_flag; // "1" Yes, "2" No, "0" or absent: unanswered
    std::optional<QString> check_remark;

    // Client side only, never read from or written to JSON.
    bool edited = false;   // the user changed the item on this form
    bool disabled = false; // locked: the answer cannot be changed

    static constexpr auto fields()
    {
        using R = ListElement;
        return std::tuple{field("name", &R::name), field("id", &R::id), field("check_flag", &R::check_flag),
                          field("check_remark", &R::check_remark)};
    }
};

// One group of items.
struct SlabCheckList {
    std::optional<QString> id;
    std::optional<QString> name;
    QList<ListElement> list; // absent or null: empty

    // Client side only: "1" while the group's items are shown.
    QString expandFlag = QStringLiteral("0");

    static constexpr auto fields()
    {
        using R = SlabCheckList;
        return std::tuple{field("id", &R::id), field("name", &R::name), field("list", &R::list, OrEmpty)};
    }
};

struct SlabCheckListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> remark;
    std::optional<QString> project_slab_check_id;
    QList<SlabCheckList> slab_check_list;
    QList<SlabCheckList> slab_check_list_edited; // saved answers, laid over the template
    std::optional<QString> check_list_flag;      // "1": staged checklist

    static constexpr auto fields()
    {
        using R = SlabCheckListResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("remark", &R::remark),
                          field("project_slab_check_id", &R::project_slab_check_id),
                          field("slab_check_list", &R::slab_check_list, OrEmpty),
                          field("slab_check_list_edited", &R::slab_check_list_edited, OrEmpty),
                          field("check_list_flag", &R::check_list_flag)};
    }
};

// {"Response": ...}; without a response the answer counts as a failure.
using ProjectSlabCheckList = OptionalEnvelope<SlabCheckListResponse>;

// A file attached to a saved checklist (media folder "images/slab-check-document").
struct SlabCheckDocument {
    std::optional<QString> document_id;
    std::optional<QString> document_name;

    static constexpr auto fields()
    {
        return std::tuple{field("document_id", &SlabCheckDocument::document_id),
                          field("document_name", &SlabCheckDocument::document_name)};
    }
};

// One saved or submitted checklist of a slab.
struct CheckList {
    std::optional<QString> user_name;
    std::optional<QString> company_name;
    std::optional<QString> project_slab_check_id;
    std::optional<QString> project_slab_check_no;
    std::optional<QString> project_slab_check_date;
    std::optional<QString> salb_check_pdf; // file in "images/project-slab-check"
    std::optional<QString> project_slab_save_status; // "0": saved, editable; else submitted
    std::optional<QString> project_slab_remark;
    QList<SlabCheckDocument> slab_check_document;
    std::optional<QString> web_check_list_url; // not empty: edited on this web page
    std::optional<QString> web_check_type;
    std::optional<QString> checklist_type;
    std::optional<QString> category_name;

    bool isSaved() const { return project_slab_save_status == QStringLiteral("0"); }

    static constexpr auto fields()
    {
        using R = CheckList;
        return std::tuple{field("user_name", &R::user_name),
                          field("company_name", &R::company_name),
                          field("project_slab_check_id", &R::project_slab_check_id),
                          field("project_slab_check_no", &R::project_slab_check_no),
                          field("project_slab_check_date", &R::project_slab_check_date),
                          field("salb_check_pdf", &R::salb_check_pdf),
                          field("project_slab_save_status", &R::project_slab_save_status),
                          field("project_slab_remark", &R::project_slab_remark),
                          field("slab_check_document", &R::slab_check_document, OrEmpty),
                          field("web_check_list_url", &R::web_check_list_url),
                          field("web_check_type", &R::web_check_type),
                          field("checklist_type", &R::checklist_type),
                          field("category_name", &R::category_name)};
    }
};

struct GetAllCheckListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> slab_check_path;
    std::optional<QString> edit_flag;
    QList<CheckList> check_list;
    std::optional<QString> web_check_list_url; // the slab's detailed checklist page

    static constexpr auto fields()
    {
        using R = GetAllCheckListResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("slab_check_path", &R::slab_check_path),
                          field("edit_flag", &R::edit_flag),
                          field("check_list", &R::check_list, OrEmpty),
                          field("web_check_list_url", &R::web_check_list_url)};
    }
};

using GetAllCheckList = OptionalEnvelope<GetAllCheckListResponse>;

// Top-level readers: the body must be a JSON object.
Result<ProjectSlabCheckList> projectSlabCheckListFromJson(const QByteArray &body);
Result<GetAllCheckList> getAllCheckListFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Operation kGetArchitechCertificateReport{"ws-get-architech-certificate-report"};
inline constexpr Operation kGetLabSlabReport{"ws-get-lab-slab-report"};
inline constexpr Operation kSetArchitechCertificateReport{"ws-set-architech-certificate-report"};
inline constexpr Operation kSetLabSlabReport{"ws-set-lab-slab-report"};
inline constexpr Operation kProjectSlabCheckListNew{"ws-project-slab-check-list-new"};
inline constexpr Operation kProjectSlabCheck{"ws-project-slab-check"};
inline constexpr Operation kProjectGetSlabCheckList{"ws-project-get-slab-check-list"};
inline constexpr Operation kGetSlabReportOk{"ws-get-slab-report-ok"};
inline constexpr Operation kSetSlabReportOk{"ws-set-slab-report-ok"};

// The three operations of one trade's checklists; their names follow the
// server's pattern "ws-project-<trade>-check-list-new" (template),
// "ws-project-<trade>-check" (save), "ws-project-get-<trade>-check-list"
// (list), each declared in the trade's records header.
struct ChecklistOperations {
    Operation templateOperation;
    Operation saveOperation;
    Operation listOperation;
};

} // namespace orvane::rccchecks
