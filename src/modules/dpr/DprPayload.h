#pragma once

// The fields of a report as the server takes them, built from one DprReport in
// the order a request names (DprFieldOrders). The save, the preview and the
// generation are three orders over these keys:
//
//   user_id, project_id, towar_id, project_dpr_id, remark (""), dpr_status ("0"),
//   consultant_json      the ticked contractors with their skills, ticks and counts ("[]" for none)
//   total_man_power      labour values read as whole numbers, summed
//   drp_work_json, drp_labour_json, slab_id, slab_no, dpr_date ("yyyy-MM-dd"),
//   drp_activity_json / dpr_activity_json   the chosen activities; null while none were ever offered
//   work_type, drp_order_delivered_json,
//   dpr_difficulti_requirement, "dpr_difficulti_requirement " (the same text again),
//   visitors, dpr_today_activity, dpr_yesterday_activity,
//   dpr_staff            the staff rows given (null without staff rows)
//   dpr_stock_list, fluter ("1"), drp_contract_progress_json, temporary_file_name
//
// JSON texts are compact, keys in the records' order. Picked files go as
// "drpuploadvedio[]" (mp4, any case) or "drpuploadimg[]" parts.

#include "DprReport.h"
#include "core/FormFields.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {
class MultipartBody;
}

namespace orvane::dpr {

// A labour value read as a whole number: the whole text is the number, in
// decimal or in hexadecimal after 0x, blanks around it and a sign allowed;
// anything else (the empty text too) counts 0.
qint64 labourCount(const QString &value);
// total_man_power: the sum over every labour category.
QString totalManPower(const QList<CustomType> &labour);
// "yyyy-MM-dd" of a report date.
QString dprDateText(const QDateTime &date);

// What a request carries beside the report's lists.
struct DprTexts {
    QString userId;
    QString dprDate;
    QString workType;
    QString difficulties;
    QString visitors;
    // The team-member rows sent; nothing: "null".
    std::optional<QList<DprStaffList>> staff;
    QString temporaryFileName;
};

// The value of one payload key.
QString dprValue(const QString &key, const DprReport &report, const DprTexts &texts);
// The fields of `order`, in that order.
FormFields dprFields(const QStringList &order, const DprReport &report, const DprTexts &texts);

// The part name of a picked file.
QString dprFilePartName(const QString &path);
// The multipart request: the fields, then one part per picked file (file
// name = the last part of its path). False when a file cannot be read.
bool dprMultipart(const FormFields &fields, const QStringList &pickedFiles, MultipartBody &out);

} // namespace orvane::dpr
