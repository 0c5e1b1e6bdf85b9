/*
 * Turns the bodies of the slab report answers into records. The two answers with typed dates go
 * through readWithDates, which decodes the record and then checks the raw date texts; the OK
 * report keeps its dates as text and needs no second pass.
 */
#include "ReportRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvane::rccchecks {

namespace {

// The engine reads an unreadable date as "no date"; these answers must fail
// instead, so the date texts are checked on the decoded JSON first.
std::optional<QString> unreadableDate(const QByteArray &body, const char *listKey, std::initializer_list<const char *> dateKeys)
{
    // A missing list, or one that is not an array, is no date error and returns nothing.
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonValue list = doc.object().value(QStringLiteral("Response")).toObject().value(QLatin1String(listKey));
    if (!list.isArray())
        return std::nullopt;
    const QJsonArray items = list.toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        for (const char *key : dateKeys) {
            const QJsonValue v = item.value(QLatin1String(key));
            // Only strings are tested, so null or absent dates pass. A created date of "soon" in
            // the second lab report gives
            // "Response.lab_report_list[1].lab_testing_report_created_at: not a date".
            if (v.isString() && !detail::parseDateTime(v.toString()).isValid())
                return QStringLiteral("Response.%1[%2].%3: not a date").arg(QLatin1String(listKey)).arg(i).arg(QLatin1String(key));
        }
    }
    return std::nullopt;
}

template <class Root>
Result<Root> readWithDates(const QByteArray &body, const char *listKey, std::initializer_list<const char *> dateKeys)
{
    auto root = fromJsonText<Root>(body);
    // Decoding errors are returned first, so the date check only sees bodies that fit the record.
    if (!root)
        return root;
    if (auto why = unreadableDate(body, listKey, dateKeys))
        return Result<Root>::failure(*why);
    return root;
}

} // namespace

Result<GetLabReportOk> getLabReportOkFromJson(const QByteArray &body)
{
    return fromJsonText<GetLabReportOk>(body);
}

Result<GetArchitechCertificateReport> getArchitechCertificateReportFromJson(const QByteArray &body)
{
    return readWithDates<GetArchitechCertificateReport>(body, "architech_certificate_list", {"created_at", "updated_at"});
}

Result<GetAllSlabReport> getAllSlabReportFromJson(const QByteArray &body)
{
    return readWithDates<GetAllSlabReport>(body, "lab_report_list",
                                           {"lab_testing_report_update_at", "lab_testing_report_created_at"});
}

QString videoName(const QJsonValue &entry)
{
    if (auto text = detail::scalarAsText(entry))
        return *text;
    return QString();
}

} // namespace orvane::rccchecks
