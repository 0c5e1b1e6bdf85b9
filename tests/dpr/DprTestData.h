/*
 * Builds the inputs that report tests share: the arguments naming one slab, and server answers
 * written out as JSON text. The list answers are put together row by row, so a test chooses how
 * many reports there are, where their serial numbers start and which paging offset is sent. The
 * contractor answer and the stored report are fixed texts that belong together: company 701 and
 * activity 32 occur in both, so a change to one has to be checked against the other. No state is
 * kept between calls.
 */
#pragma once

// Answers and arguments the report tests share: Slab 8 of Skyline Heights,
// Tower A, with three contractors.

#include "core/NotificationArgs.h"

#include <QByteArray>
#include <QString>

namespace orvane::dprtest {

inline NotificationArgs slabArgs()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = QStringLiteral("Tower A");
    a.response.towar_id = QStringLiteral("201");
    a.response.slab_id = QStringLiteral("208");
    a.response.slab_no = QStringLiteral("Slab 8");
    return a;
}

// One report of the list; `generated` gives it a PDF.
inline QByteArray reportRow(int number, bool generated, const QByteArray &documents = "[]")
{
    // The id is 5000 plus the serial number, so report 23 is 5023. The day is one digit after a
    // fixed 0, and 1 + number % 9 stays within 1 to 9: report 23 gives 2024-03-06. The documents
    // go in unquoted, so they must already be a JSON array.
    return QByteArray(R"({"mst_project_dpr_id":")") + QByteArray::number(5000 + number) + R"(","drp_sr_no":")"
        + QByteArray::number(number) + R"(","drp_status":")" + (generated ? "1" : "0") + R"(","drp_file_name":")"
        + (generated ? QByteArray("dpr-slab8-000") + QByteArray::number(number) + ".pdf" : QByteArray()) + R"(",)"
        + R"("drp_work_type":"Shuttering","user_name":"Asha Patil","drp_created_at":"2024-03-0)"
        + QByteArray::number(1 + number % 9) + R"( 18:05:00","upload_image":)" + documents + "}";
}

// A page of `rows` reports from `first` on; `offset` null leaves the key out.
inline QByteArray reportPage(int first, int rows, const char *offset, bool generatedFirst = false)
{
    // Serial numbers count upwards: first 4 with 3 rows gives 4, 5 and 6. Zero rows leave an empty
    // array.
    QByteArray list;
    for (int i = 0; i < rows; ++i)
        list += (i ? "," : "") + reportRow(first + i, generatedFirst && i == 0);
    QByteArray out = R"({"Response":{"error_code":"0","msg":"ok","active_contractor":"3","skilled_labour":"14",)"
                     R"("unskilled_labour":"9","projct_dpr_list":[)" + list + "]";
    // The offset is sent as text. An empty string still writes the key, which differs from null.
    if (offset)
        out += QByteArray(R"(,"offset":")") + offset + "\"";
    return out + "}}";
}

// Shuttering is offered twice, as 31 by Alpha and as 41 by Beta, which gives tests one activity
// name under two ids.
inline QByteArray contractorData()
{
    return R"({"Response":{"error_code":"0","msg":"ok",)"
           R"("dpr_yesterday_activity":[{"id":"1","targetdate":"2024-03-23","description":"Shuttering of beams B1-B6","dpr_flag":"0"},)"
           R"({"id":"2","targetdate":"2024-03-24","description":"Bar bending for slab east bay","dpr_flag":"0"}],)"
           R"("contract_progress":[{"trans_work_id":"881","mst_company_name":"Alpha Builders","total_percentage":"100",)"
           R"("quantification":"62","wo_total_percentage":"100","wo_total_quantification":"58","skill_name":"Shuttering"}],)"
           R"("contrctor_list":[{"company_id":"701","company_name":"Alpha Builders","skill":[{"mst_work_name":"Shuttering","mst_work_id":"31"},)"
           R"({"mst_work_name":"Bar Bending","mst_work_id":"32"}]},)"
           R"({"company_id":"702","company_name":"Beta Works","skill":[{"mst_work_name":"Shuttering","mst_work_id":"41"},)"
           R"({"mst_work_name":"Concreting","mst_work_id":"42"}]},)"
           R"({"company_id":"703","company_name":"Gamma Formwork","skill":[{"mst_work_name":"Deshuttering","mst_work_id":"51"}]}],)"
           R"("custom_type":[{"name":"Mason","id":"11"},{"name":"Helper","id":"12"},{"name":"Bar Bender","id":"13"}],)"
           R"("order_delivered_list":[{"name":"M25 Concrete","total_quantity":"36","consume_quantity":"30","unit":"cum"}],)"
           R"("work_progress":[],"dpr_stock_list":[{"id":"1","name":"Cement","stock_in":"400","stock_consume":"120","stock_remain":"280"}]}})";
}

// A stored report: Alpha (12) and a contractor no longer offered, one empty staff row, two documents.
inline QByteArray storedReport()
{
    // Company 799 is the one that contractorData() does not offer. Both stored contractors have
    // empty skill lists, so activity 32 can only be matched through the offered contractors.
    return R"({"Response":{"error_code":"0","msg":"ok","project_dpr_details":{"mst_project_dpr_id":"5022",)"
           R"("consultant_json":[{"company_id":"701","company_name":"Alpha Builders","skill":[],"isSelected":true,"count":"12"},)"
           R"({"company_id":"799","company_name":"Delta Scaffolds","skill":[],"isSelected":true,"count":"4"}],)"
           R"("drp_work_json":[{"id":"1","title":"Rebar of the east bay tied"}],)"
           R"("drp_labour_json":[{"name":"Mason","id":"11","value":"6","flag":"","description":""}],)"
           R"("dpr_activity_json":[{"mst_work_name":"Bar Bending","mst_work_id":"32","isSelected":true}],)"
           R"("drp_status":"0","drp_work_type":"Slab pour","dpr_difficulti_requirement":"Crane late",)"
           R"("dpr_today_plan_activity":[{"id":"1","targetdate":"2024-03-25","description":"Pour east bay","dpr_flag":"1"}],)"
           R"("upload_image":["slab8-rebar-east.jpg","slab8-pour-card.pdf"],"dpr_visitors":"Consultant",)"
           R"("dpr_staff_json":[{"id":"1","in_time":"","out_time":"","staff_name":""}]}}})";
}

} // namespace orvane::dprtest
