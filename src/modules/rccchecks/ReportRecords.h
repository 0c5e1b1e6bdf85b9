#pragma once

// Records of the slab reports: the OK report of one stage check
// ("ws-get-slab-report-ok"), the architect certificates
// ("ws-get-architech-certificate-report") and the lab reports
// ("ws-get-lab-slab-report") of a slab. Members keep the server's spelling.

#include "core/Envelope.h"
#include "core/Record.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::rccchecks {

// What the backend stored for one stage check of a slab.
struct SlabReport {
    std::optional<QString> slab_start_date;
    std::optional<QString> slab_report_review;
    std::optional<QString> slab_report_ok_id;
    std::optional<QString> submit_date;
    std::optional<QString> est_complet_date;
    QList<QString> image;           // file names in "images/slabreport"
    QList<QJsonValue> report_vedio; // file names, as the server sends them
    std::optional<QString> image_path;

    static constexpr auto fields()
    {
        using R = SlabReport;
        return std::tuple{field("slab_start_date", &R::slab_start_date),
                          field("slab_report_review", &R::slab_report_review),
                          field("slab_report_ok_id", &R::slab_report_ok_id),
                          field("submit_date", &R::submit_date),
                          field("est_complet_date", &R::est_complet_date),
                          field("image", &R::image, OrEmpty),
                          field("report_vedio", &R::report_vedio, OrEmpty),
                          field("image_path", &R::image_path)};
    }
};

struct GetLabReportOkResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<SlabReport> slab_report;
    std::optional<QString> is_expire;

    static constexpr auto fields()
    {
        using R = GetLabReportOkResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("slab_report", &R::slab_report, OrEmpty), field("is_expire", &R::is_expire)};
    }
};

using GetLabReportOk = OptionalEnvelope<GetLabReportOkResponse>;

// One architect certificate of a slab.
struct ArchitechCertificateList {
    std::optional<QString> id;
    std::optional<QString> architech_certificate_report; // file name
    std::optional<QString> project_slab_id_fk;
    std::optional<QString> architech_certificate_remark;
    std::optional<QString> user_id_fk;
    std::optional<QString> architech_certificate_status;
    std::optional<QString> file_delete;
    std::optional<QDateTime> created_at;
    std::optional<QDateTime> updated_at;

    static constexpr auto fields()
    {
        using R = ArchitechCertificateList;
        return std::tuple{field("id", &R::id),
                          field("architech_certificate_report", &R::architech_certificate_report),
                          field("project_slab_id_fk", &R::project_slab_id_fk),
                          field("architech_certificate_remark", &R::architech_certificate_remark),
                          field("user_id_fk", &R::user_id_fk),
                          field("architech_certificate_status", &R::architech_certificate_status),
                          field("file_delete", &R::file_delete),
                          field("created_at", &R::created_at),
                          field("updated_at", &R::updated_at)};
    }
};

struct GetArchitechCertificateReportResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ArchitechCertificateList> architech_certificate_list;
    std::optional<QString> file_path; // the documents' folder address

    static constexpr auto fields()
    {
        using R = GetArchitechCertificateReportResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("architech_certificate_list", &R::architech_certificate_list, OrEmpty),
                          field("file_path", &R::file_path)};
    }
};

using GetArchitechCertificateReport = OptionalEnvelope<GetArchitechCertificateReportResponse>;

// One lab testing report of a slab (media folder "images/lab-report").
struct LabReportList {
    std::optional<QString> lab_testing_report_id;
    std::optional<QString> lab_testing_report; // file name
    std::optional<QString> project_slab_id_fk;
    std::optional<QString> lab_testing_remarks;
    QJsonValue user_id_fk;
    std::optional<QString> lab_testing_report_status;
    std::optional<QDateTime> lab_testing_report_update_at;
    std::optional<QDateTime> lab_testing_report_created_at;

    static constexpr auto fields()
    {
        using R = LabReportList;
        return std::tuple{field("lab_testing_report_id", &R::lab_testing_report_id),
                          field("lab_testing_report", &R::lab_testing_report),
                          field("project_slab_id_fk", &R::project_slab_id_fk),
                          field("lab_testing_remarks", &R::lab_testing_remarks),
                          field("user_id_fk", &R::user_id_fk),
                          field("lab_testing_report_status", &R::lab_testing_report_status),
                          field("lab_testing_report_update_at", &R::lab_testing_report_update_at),
                          field("lab_testing_report_created_at", &R::lab_testing_report_created_at)};
    }
};

struct GetAllSlabReportResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<LabReportList> lab_report_list;

    static constexpr auto fields()
    {
        using R = GetAllSlabReportResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("lab_report_list", &R::lab_report_list, OrEmpty)};
    }
};

using GetAllSlabReport = OptionalEnvelope<GetAllSlabReportResponse>;

// Top-level readers: the body must be a JSON object. A date text that is not
// ISO 8601 fails the whole answer, as a wrong type does.
Result<GetLabReportOk> getLabReportOkFromJson(const QByteArray &body);
Result<GetArchitechCertificateReport> getArchitechCertificateReportFromJson(const QByteArray &body);
Result<GetAllSlabReport> getAllSlabReportFromJson(const QByteArray &body);

// A video entry of a slab report as a file name ("" for null or a structure).
QString videoName(const QJsonValue &entry);

} // namespace orvane::rccchecks
