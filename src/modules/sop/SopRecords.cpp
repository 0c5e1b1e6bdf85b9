/*
 * Converts SOP answers and checklists between JSON text and records, and reads and writes their
 * dates. parseDate() does the reading of date text, and SopDate::fromText() passes its result or
 * error message on to its caller.
 */
#include "modules/sop/SopRecords.h"

#include "core/Format.h"

namespace orvane::sop {

ParsedSopDate parseDate(const std::optional<QString> &text)
{
    ParsedSopDate out;
    if (!text || text->isEmpty())
        return out;
    const QStringList parts = text->split(QLatin1Char('-'));
    const auto fail = [&] {
        out.error = QStringLiteral("Invalid date format: ") + *text;
        return out;
    };
    // Parts after the third are ignored: "5-3-2024-x" still reads as 5 March 2024.
    if (parts.size() < 3)
        return fail();
    bool ok = false;
    const int year = parts.at(2).toInt(&ok, 10);
    if (!ok)
        return fail();
    const int month = parts.at(1).toInt(&ok, 10);
    if (!ok)
        return fail();
    const int day = parts.at(0).toInt(&ok, 10);
    if (!ok)
        return fail();
    // Out-of-range months and days carry over: day 0 is the last day of the month before.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    // For 31-02-2024 the sum above goes from 1 January to 1 February, then 30 days on to 2 March.
    // Year 0 does not exist in QDate, so it stays invalid and fails here.
    if (!date.isValid())
        return fail();
    out.date = QDateTime(date, QTime(0, 0));
    return out;
}

bool SopDate::fromText(const QString &text, SopDate &out, QString &why)
{
    // Empty text succeeds and clears `out` to an invalid value, meaning no date; on failure `out`
    // is left untouched and only `why` is set.
    const ParsedSopDate parsed = parseDate(text);
    if (!parsed.error.isEmpty()) {
        why = parsed.error;
        return false;
    }
    out.value = parsed.date.value_or(QDateTime());
    return true;
}

std::optional<QString> SopDate::toText() const
{
    if (!value.isValid())
        return std::nullopt;
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString formatDate(const QDate &date) { return englishDate(date, QString::fromLatin1(kDashDate)); }

Result<SopDetailsModal> sopDetailsModalFromJson(const QByteArray &body) { return fromJsonText<SopDetailsModal>(body); }

QByteArray sopDetailsText(const QList<SopDetailsStructure> &sections) { return toJsonText(sections); }

Result<SopDocUpload> sopDocUploadFromJson(const QByteArray &body) { return fromJsonText<SopDocUpload>(body); }

Result<SopListModal> sopListModalFromJson(const QByteArray &body) { return fromJsonText<SopListModal>(body); }

Result<SopUserListModal> sopUserListModalFromJson(const QByteArray &body) { return fromJsonText<SopUserListModal>(body); }

Result<SopTrackModal> sopTrackModalFromJson(const QByteArray &body) { return fromJsonText<SopTrackModal>(body); }

QString countPair(const Text &first, const Text &second)
{
    // Only an absent count becomes a dash: "3" and nothing give "3 / -", while empty text stays
    // empty.
    return first.value_or(QStringLiteral("-")) + QStringLiteral(" / ") + second.value_or(QStringLiteral("-"));
}

} // namespace orvane::sop
