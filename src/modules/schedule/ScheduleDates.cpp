/*
 * Reads server texts into calendar days and writes days as JSON, request and display text. Readers
 * return nothing for text that is no date, and writers return empty text for an invalid day; only
 * formatDate also blanks the sentinels.
 */
#include "modules/schedule/ScheduleDates.h"

#include "core/Record.h"

namespace orvane::schedule {

std::optional<QDate> readDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Ten characters must be a plain date: "2024-02-30" gives nothing and is not tried as a
    // date-time.
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            return d;
        return std::nullopt;
    }
    const QDateTime dt = detail::parseDateTime(t);
    if (!dt.isValid())
        return std::nullopt;
    return dt.date();
}

std::optional<QDate> dateOr(const std::optional<QString> &text, const QDate &whenEmpty)
{
    // Empty text is settled before readDate, so a result of nothing means wrong text, provided
    // whenEmpty is a valid day.
    if (!text || text->trimmed().isEmpty())
        return whenEmpty;
    return readDate(*text);
}

static QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString isoDate(const QDate &d)
{
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + QLatin1Char('-') + two(d.month()) +
           QLatin1Char('-') + two(d.day());
}

QString formatDate(const QDate &d)
{
    if (!d.isValid() || isSentinel(d))
        return QString();
    return QString::number(d.year()) + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day());
}

QString shownDate(const QDate &d)
{
    return d.isValid() ? two(d.day()) + QLatin1Char('/') + two(d.month()) + QLatin1Char('/') + QString::number(d.year()) : QString();
}

QString dashDate(const QDate &d)
{
    return d.isValid() ? two(d.day()) + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + QString::number(d.year()) : QString();
}

} // namespace orvane::schedule
