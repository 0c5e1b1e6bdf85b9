#pragma once

// Records of the daily progress reports: the slab's report list
// ("ws-get-project-dpr-list"), the data a report starts from
// ("ws-get-project-dpr-contractor"), a stored report read back for editing
// ("ws-project-dpr-details") and the server preview ("ws-dpr-preview-html").
// Members keep the server's key spelling; the field tables are in the order
// the records are written back, because the element records travel inside the
// save, preview and generation requests as JSON text.
//
// The finishing reports use these same records and parsers.

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::dpr {

// ---- the report list --------------------------------------------------------

// One report of the list.
struct ProjctDprList {
    std::optional<QString> mst_project_dpr_id;
    std::optional<QString> user_id_fk;
    std::optional<QString> project_id_fk;
    std::optional<QString> towar_id_fk;
    std::optional<QString> slab_id_fk;
    std::optional<QString> consultant_json;
    std::optional<QString> drp_work_json;
    std::optional<QString> drp_labour_json;
    std::optional<QString> dpr_activity_json;
    std::optional<QString> dpr_order_delivered;
    std::optional<QString> drp_sr_no;
    std::optional<QString> drp_start_no;
    std::optional<QDateTime> drp_issue_date;
    std::optional<QString> drp_total_man_power;
    std::optional<QDateTime> drp_updated_at;
    std::optional<QDateTime> drp_created_at;
    std::optional<QString> drp_status; // "1": generated, its PDF exists
    std::optional<QString> drp_file_name;
    std::optional<QString> drp_upload_doc;
    std::optional<QString> drp_work_type;
    std::optional<QString> drop_user_id_fk;
    std::optional<QString> dpr_today_plan_activity;
    std::optional<QString> dpr_yesterday_activity;
    std::optional<QString> dpr_difficulti_requirement;
    std::optional<QString> file_delete;
    std::optional<QString> user_name;
    QList<QString> upload_image; // documents uploaded with the report

    bool isGenerated() const { return drp_status.value_or(QString()) == QLatin1String("1"); }

    static constexpr auto fields()
    {
        using R = ProjctDprList;
        return std::tuple{
            field("mst_project_dpr_id", &R::mst_project_dpr_id),
            field("user_id_fk", &R::user_id_fk),
            field("project_id_fk", &R::project_id_fk),
            field("towar_id_fk", &R::towar_id_fk),
            field("slab_id_fk", &R::slab_id_fk),
            field("consultant_json", &R::consultant_json),
            field("drp_work_json", &R::drp_work_json),
            field("drp_labour_json", &R::drp_labour_json),
            field("dpr_activity_json", &R::dpr_activity_json),
            field("dpr_order_delivered", &R::dpr_order_delivered),
            field("drp_sr_no", &R::drp_sr_no),
            field("drp_start_no", &R::drp_start_no),
            field("drp_issue_date", &R::drp_issue_date),
            field("drp_total_man_power", &R::drp_total_man_power),
            field("drp_updated_at", &R::drp_updated_at),
            field("drp_created_at", &R::drp_created_at),
            field("drp_status", &R::drp_status),
            field("drp_file_name", &R::drp_file_name),
            field("drp_upload_doc", &R::drp_upload_doc),
            field("drp_work_type", &R::drp_work_type),
            field("drop_user_id_fk", &R::drop_user_id_fk),
            field("dpr_today_plan_activity", &R::dpr_today_plan_activity),
            field("dpr_yesterday_activity", &R::dpr_yesterday_activity),
            field("dpr_difficulti_requirement", &R::dpr_difficulti_requirement),
            field("file_delete", &R::file_delete),
            field("user_name", &R::user_name),
            field("upload_image", &R::upload_image, OrEmpty),
        };
    }
};

struct GetProjectDprListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> active_contractor;
    std::optional<QString> skilled_labour;
    std::optional<QString> unskilled_labour;
    QList<ProjctDprList> projct_dpr_list;
    std::optional<QString> offset; // the next page's offset

    static constexpr auto fields()
    {
        using R = GetProjectDprListResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("active_contractor", &R::active_contractor),
                          field("skilled_labour", &R::skilled_labour),
                          field("unskilled_labour", &R::unskilled_labour),
                          field("projct_dpr_list", &R::projct_dpr_list, OrEmpty),
                          field("offset", &R::offset)};
    }
};

struct GetProjectDprList {
    std::optional<GetProjectDprListResponse> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &GetProjectDprList::Response)}; }
};

// ---- the data a report starts from ------------------------------------------

// One activity (a contractor's skill, or one typed by the user).
struct Skill {
    std::optional<QString> mst_work_name; // its name is also its identity
    std::optional<QString> mst_work_id;   // empty for a typed activity
    bool isSelected = false;              // chosen on this report (false after reading)

    static constexpr auto fields()
    {
        return std::tuple{field("mst_work_name", &Skill::mst_work_name), field("mst_work_id", &Skill::mst_work_id),
                          field("isSelected", &Skill::isSelected)};
    }
};

// One contractor that can be named on the report.
struct ContrctorList {
    std::optional<QString> company_id;
    std::optional<QString> company_name;
    QList<Skill> skill;
    bool isSelected = false;
    QString count; // head count as typed; absent or null reads ""

    static constexpr auto fields()
    {
        using R = ContrctorList;
        return std::tuple{field("company_id", &R::company_id), field("company_name", &R::company_name),
                          field("skill", &R::skill, OrEmpty), field("isSelected", &R::isSelected),
                          field("count", &R::count, OrEmpty)};
    }
};

// One labour category with its head count and work report. Every key reads
// "" when absent or null.
struct CustomType {
    QString name;
    QString id;
    QString value;       // the head count typed
    QString flag;        // "true" while its work report is open
    QString description; // the work report

    static constexpr auto fields()
    {
        using R = CustomType;
        return std::tuple{field("name", &R::name, OrEmpty), field("id", &R::id, OrEmpty),
                          field("value", &R::value, OrEmpty), field("flag", &R::flag, OrEmpty),
                          field("description", &R::description, OrEmpty)};
    }
};

// One work-progress line.
struct WorkProgress {
    std::optional<QString> id; // its position as text, "1" first
    std::optional<QString> title;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &WorkProgress::id), field("title", &WorkProgress::title)};
    }
};

// One planned activity: a row of yesterday's plan or of today's.
struct DprYesterdayActivity {
    std::optional<QString> id;
    std::optional<QString> targetdate; // "yyyy-MM-dd", empty when none
    std::optional<QString> description;
    std::optional<QString> dpr_flag; // yesterday: "1" done; today: "1" typed here, "0" copied
    QString planText;                // what was typed into the row since the form opened (never sent)

    static constexpr auto fields()
    {
        using R = DprYesterdayActivity;
        return std::tuple{field("id", &R::id), field("targetdate", &R::targetdate),
                          field("description", &R::description), field("dpr_flag", &R::dpr_flag)};
    }
};

// One material delivered at the site.
struct OrderDeliveredList {
    std::optional<QString> name;
    std::optional<QString> total_quantity;
    std::optional<QString> consume_quantity;
    std::optional<QString> unit;

    static constexpr auto fields()
    {
        using R = OrderDeliveredList;
        return std::tuple{field("name", &R::name), field("total_quantity", &R::total_quantity),
                          field("consume_quantity", &R::consume_quantity), field("unit", &R::unit)};
    }
};

// One contract's progress.
struct ContractProgress {
    std::optional<QString> trans_work_id;
    std::optional<QString> mst_company_name;
    std::optional<QString> total_percentage;
    std::optional<QString> quantification;
    std::optional<QString> wo_total_percentage;
    std::optional<QString> wo_total_quantification;
    std::optional<QString> skill_name;

    static constexpr auto fields()
    {
        using R = ContractProgress;
        return std::tuple{field("trans_work_id", &R::trans_work_id),
                          field("mst_company_name", &R::mst_company_name),
                          field("total_percentage", &R::total_percentage),
                          field("quantification", &R::quantification),
                          field("wo_total_percentage", &R::wo_total_percentage),
                          field("wo_total_quantification", &R::wo_total_quantification),
                          field("skill_name", &R::skill_name)};
    }
};

// One masonry item (the finishing reports' slab numbers).
struct MasnoryList {
    bool isSelected = false;
    std::optional<QString> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &MasnoryList::id), field("name", &MasnoryList::name),
                          field("isSelected", &MasnoryList::isSelected)};
    }
};

// One stock row of the raw-material inventory.
struct DprStockList {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> stock_in;
    std::optional<QString> stock_consume;
    std::optional<QString> stock_remain;

    static constexpr auto fields()
    {
        using R = DprStockList;
        return std::tuple{field("id", &R::id), field("name", &R::name), field("stock_in", &R::stock_in),
                          field("stock_consume", &R::stock_consume), field("stock_remain", &R::stock_remain)};
    }
};

// One team member on site.
struct DprStaffList {
    std::optional<QString> id = QStringLiteral("1");
    std::optional<QString> in_time = QString();
    std::optional<QString> out_time = QString();
    std::optional<QString> staff_name = QString();

    static constexpr auto fields()
    {
        using R = DprStaffList;
        return std::tuple{field("id", &R::id), field("in_time", &R::in_time), field("out_time", &R::out_time),
                          field("staff_name", &R::staff_name)};
    }
};

struct ResponseGetProjectDprContractor {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<DprYesterdayActivity> dpr_yesterday_activity;
    QList<ContrctorList> contrctor_list;
    QList<CustomType> custom_type;
    QList<OrderDeliveredList> order_delivered_list;
    QList<ContractProgress> contract_progress;
    QList<WorkProgress> work_progress;
    QList<MasnoryList> masnory_list;
    QList<DprYesterdayActivity> dpr_finishing_yesterday_activity;
    QList<DprStockList> dpr_stock_list;

    static constexpr auto fields()
    {
        using R = ResponseGetProjectDprContractor;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("dpr_yesterday_activity", &R::dpr_yesterday_activity, OrEmpty),
                          field("contrctor_list", &R::contrctor_list, OrEmpty),
                          field("custom_type", &R::custom_type, OrEmpty),
                          field("order_delivered_list", &R::order_delivered_list, OrEmpty),
                          field("contract_progress", &R::contract_progress, OrEmpty),
                          field("work_progress", &R::work_progress, OrEmpty),
                          field("masnory_list", &R::masnory_list, OrEmpty),
                          field("dpr_finishing_yesterday_activity", &R::dpr_finishing_yesterday_activity, OrEmpty),
                          field("dpr_stock_list", &R::dpr_stock_list, OrEmpty)};
    }
};

struct GetProjectDprContractor {
    std::optional<ResponseGetProjectDprContractor> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &GetProjectDprContractor::Response)}; }
};

// ---- a stored report ----------------------------------------------------------

struct ProjectDprDetails {
    std::optional<QString> mst_project_dpr_id;
    std::optional<QString> user_id_fk;
    std::optional<QString> project_id_fk;
    std::optional<QString> towar_id_fk;
    std::optional<QString> slab_id_fk;
    QList<ContrctorList> consultant_json;
    QList<WorkProgress> drp_work_json;
    QList<CustomType> drp_labour_json;
    QList<Skill> dpr_activity_json;
    QList<QJsonValue> dpr_order_delivered; // kept as stored
    std::optional<QString> drp_sr_no;
    std::optional<QString> drp_start_no;
    std::optional<QDateTime> drp_issue_date;
    std::optional<QString> drp_total_man_power;
    std::optional<QDateTime> drp_updated_at;
    std::optional<QDateTime> drp_created_at;
    std::optional<QString> drp_status;
    QJsonValue drp_file_name; // kept as stored
    std::optional<QString> drp_upload_doc;
    std::optional<QString> drp_work_type;
    std::optional<QString> drop_user_id_fk;
    QList<DprYesterdayActivity> dpr_today_plan_activity;
    QList<DprYesterdayActivity> dpr_yesterday_activity;
    std::optional<QString> dpr_difficulti_requirement;
    std::optional<QString> file_delete;
    QList<QString> upload_image;
    std::optional<QString> dpr_visitors;
    QList<DprStaffList> dpr_staff_json;

    static constexpr auto fields()
    {
        using R = ProjectDprDetails;
        return std::tuple{
            field("mst_project_dpr_id", &R::mst_project_dpr_id),
            field("user_id_fk", &R::user_id_fk),
            field("project_id_fk", &R::project_id_fk),
            field("towar_id_fk", &R::towar_id_fk),
            field("slab_id_fk", &R::slab_id_fk),
            field("consultant_json", &R::consultant_json, OrEmpty),
            field("drp_work_json", &R::drp_work_json, OrEmpty),
            field("drp_labour_json", &R::drp_labour_json, OrEmpty),
            field("dpr_activity_json", &R::dpr_activity_json, OrEmpty),
            field("dpr_order_delivered", &R::dpr_order_delivered, OrEmpty),
            field("drp_sr_no", &R::drp_sr_no),
            field("drp_start_no", &R::drp_start_no),
            field("drp_issue_date", &R::drp_issue_date),
            field("drp_total_man_power", &R::drp_total_man_power),
            field("drp_updated_at", &R::drp_updated_at),
            field("drp_created_at", &R::drp_created_at),
            field("drp_status", &R::drp_status),
            field("drp_file_name", &R::drp_file_name),
            field("drp_upload_doc", &R::drp_upload_doc),
            field("drp_work_type", &R::drp_work_type),
            field("drop_user_id_fk", &R::drop_user_id_fk),
            field("dpr_today_plan_activity", &R::dpr_today_plan_activity, OrEmpty),
            field("dpr_yesterday_activity", &R::dpr_yesterday_activity, OrEmpty),
            field("dpr_difficulti_requirement", &R::dpr_difficulti_requirement),
            field("file_delete", &R::file_delete),
            field("upload_image", &R::upload_image, OrEmpty),
            field("dpr_visitors", &R::dpr_visitors),
            field("dpr_staff_json", &R::dpr_staff_json, OrEmpty),
        };
    }
};

// The envelope of the stored report.
struct Response {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<ProjectDprDetails> project_dpr_details;

    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &Response::error_code), field("msg", &Response::msg),
                          field("project_dpr_details", &Response::project_dpr_details)};
    }
};

struct GetEditDprResponse {
    std::optional<dpr::Response> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &GetEditDprResponse::Response)}; }
};

// ---- the server preview --------------------------------------------------------

struct ResponseDprPreviewHtml {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> dpr_html;
    std::optional<QString> filePath; // the folder of the temporary PDF
    std::optional<QString> fileName; // the temporary PDF

    static constexpr auto fields()
    {
        using R = ResponseDprPreviewHtml;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("dpr_html", &R::dpr_html), field("filePath", &R::filePath),
                          field("fileName", &R::fileName)};
    }
};

struct DprPreviewHtml {
    std::optional<ResponseDprPreviewHtml> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &DprPreviewHtml::Response)}; }
};

// ---- parsers -----------------------------------------------------------------
// Each reads the whole answer text. A value of the wrong kind anywhere, or a
// date that is present but cannot be read, fails the answer; the selection
// flags are false after reading whatever the text held.

Result<GetProjectDprList> getProjectDprListFromJson(const QByteArray &body);
Result<GetProjectDprContractor> getProjectDprContractorFromJson(const QByteArray &body);
Result<GetEditDprResponse> getEditDprResponseFromJson(const QByteArray &body);
Result<DprPreviewHtml> dprPreviewHtmlFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Operation kGetProjectDprList{"ws-get-project-dpr-list"};
inline constexpr Operation kGetProjectDprContractor{"ws-get-project-dpr-contractor"};
inline constexpr Operation kProjectDprDetails{"ws-project-dpr-details"};
inline constexpr Op<ResponseMessageSuccess> kSetProjectDpr{"ws-set-project-dpr"};
inline constexpr Op<ResponseMessageSuccess> kDprDocumentRemove{"ws-dpr-document-remove"};
inline constexpr Operation kDprPreviewHtml{"ws-dpr-preview-html"};

} // namespace orvane::dpr

Q_DECLARE_METATYPE(orvane::dpr::ProjctDprList)
