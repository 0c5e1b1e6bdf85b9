/*
 * Configures the general daily progress report screens for finishing and creates the report list
 * of a tower. finishingDprVariant() holds the operations, the field names of each request and the
 * form switches, while finishingDprArgs() holds the project and tower. finishingDprList() joins
 * the two and has the screen registry build the widget, so this code makes no widget itself.
 */
#include "modules/finishing/FinishingDpr.h"

#include "modules/finishing/FinishingRecords.h"
#include "ui/ScreenRegistry.h"

namespace orvane::finishing {

dpr::DprVariant finishingDprVariant()
{
    dpr::DprVariant v;
    // The list, save and generate operations are finishing's own; contractor, details, document
    // removal and preview are the ones shared with the general reports.
    v.operations.list = kGetProjectFinishingDprList;
    v.operations.contractor = dpr::kGetProjectDprContractor;
    v.operations.details = dpr::kProjectDprDetails;
    v.operations.save = kSetProjectFinishingDpr;
    v.operations.documentRemove = dpr::kDprDocumentRemove;
    v.operations.preview = dpr::kDprPreviewHtml;
    v.operations.generate = kSetProjectFinishingDpr;
    // The three field lists can't be merged, because the requests differ in names as well as
    // content: the activities are "drp_activity_json" when saving and generating but
    // "dpr_activity_json" in the preview. Keep each spelling as it stands.
    v.fields.save = {"user_id", "project_id", "towar_id", "project_dpr_id", "remark", "dpr_status", "consultant_json",
                     "total_man_power", "drp_work_json", "drp_labour_json", "slab_id", "slab_no", "dpr_date",
                     "drp_activity_json", "work_type", "drp_order_delivered_json", "dpr_difficulti_requirement", "visitors",
                     "dpr_today_activity", "dpr_yesterday_activity"};
    v.fields.preview = {"user_id", "project_id", "towar_id", "remark", "consultant_json", "total_man_power",
                        "drp_work_json", "drp_labour_json", "slab_id", "slab_no", "dpr_date", "dpr_activity_json",
                        "work_type", "drp_order_delivered_json", "dpr_difficulti_requirement", "dpr_today_activity",
                        "dpr_yesterday_activity", "dpr_difficulti_requirement ", "fluter", "drp_contract_progress_json",
                        "visitors", "dpr_staff", "dpr_stock_list"};
    // Generating uses the same operation as saving, so the fields tell the two apart: this list
    // leaves out "dpr_status" and adds "temporary_file_name", "drp_contract_progress_json" and
    // "dpr_staff".
    v.fields.generate = {"project_dpr_id", "user_id", "project_id", "towar_id", "remark", "consultant_json",
                         "total_man_power", "drp_work_json", "drp_labour_json", "slab_id", "slab_no", "dpr_date",
                         "drp_activity_json", "work_type", "drp_order_delivered_json", "dpr_difficulti_requirement",
                         "dpr_today_activity", "dpr_yesterday_activity", "temporary_file_name",
                         "drp_contract_progress_json", "dpr_staff", "visitors"};
    v.slabInHeading = false;
    v.slabChoice = true;
    v.oneLineWorkType = true;
    v.activityAddButton = true;
    v.teamMembers = false;
    v.finishingYesterday = true;
    v.editWorkProgressInPlace = false;
    v.trimNewWorkProgress = false;
    v.saveNeedsSession = false;
    v.stockColumns = {{QStringLiteral("Stock In"), QStringLiteral("stock_in")},
                      {QStringLiteral("Stock Out"), QStringLiteral("stock_remain")},
                      {QStringLiteral("Consume"), QStringLiteral("stock_consume")}};
    return v;
}

NotificationArgs finishingDprArgs(const ProjectContext &context)
{
    NotificationArgs args;
    args.project_id = context.projectId;
    args.project_name = context.projectName;
    args.towar_name = context.towerName;
    args.response.towar_id = context.towerId;
    // The slab is empty here, not "0" as in the finishing checklists, so the two argument builders
    // are not interchangeable.
    args.response.slab_id = QString(); // finishing reports belong to no slab
    args.response.slab_no = QString();
    return args;
}

// The context is passed twice: inside the arguments, as the tower's names and ids, and to the
// registry itself. The result can be null, so callers must check it before use.
QWidget *finishingDprList(const ProjectContext &context)
{
    return ui::ScreenRegistry::instance().create(dpr::DprVariantArgs{.variant = finishingDprVariant(),
                                                                     .args = finishingDprArgs(context),
                                                                     .objectName = QStringLiteral("DailyProgressReportInterior")},
                                                 context);
}

} // namespace orvane::finishing
