/*
 * Turns the server's JSON into task records and adds the date rules that the plain field mapping
 * lacks. The list and detail readers refuse a whole answer over one unreadable date, while the
 * extensions pass through unchecked. The two date helpers do not report errors: one gives no date,
 * the other today's.
 */
#include "RccTaskRecords.h"

#include "core/Format.h"

namespace orvane::dpr {

namespace {

// Absent is acceptable; sent but invalid is not.
bool taskDateUnreadable(const std::optional<QDateTime> &d) { return d.has_value() && !d->isValid(); }

} // namespace

std::optional<QDate> DprTaskList::completedOn() const
{
    const QString text = completed_date.value_or(QString()).trimmed();
    if (text.isEmpty() || text == QLatin1String("0000-00-00"))
        return std::nullopt;
    const QDateTime d = detail::parseDateTime(text);
    if (!d.isValid())
        return std::nullopt;
    return d.date();
}

Result<FetchDprTaskList> fetchDprTaskListFromJson(const QByteArray &body)
{
    auto parsed = fromJsonText<FetchDprTaskList>(body);
    // A failed parse or an answer without Response has no rows to check and goes back as it is, so
    // callers must test for both.
    if (!parsed || !parsed->Response)
        return parsed;
    const QList<DprTaskList> &rows = parsed->Response->dpr_task_list;
    // The index in the message counts from zero: the third row is reported as [2].
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (taskDateUnreadable(rows.at(i).deadline) || taskDateUnreadable(rows.at(i).assing_on))
            return Result<FetchDprTaskList>::failure(
                QStringLiteral("Response.dpr_task_list[%1]: a date that cannot be read").arg(i));
    return parsed;
}

Result<RccTaskDetail> rccTaskDetailFromJson(const QByteArray &body)
{
    auto parsed = fromJsonText<RccTaskDetail>(body);
    if (!parsed || !parsed->Response || !parsed->Response->dpr_task_details)
        return parsed;
    const DprTaskDetails &d = *parsed->Response->dpr_task_details;
    bool bad = taskDateUnreadable(d.deadline) || taskDateUnreadable(d.assing_on);
    for (const ExtendDetail &e : d.extend_details)
        bad = bad || taskDateUnreadable(e.dpr_extended_date);
    if (bad)
        return Result<RccTaskDetail>::failure(QStringLiteral("Response.dpr_task_details: a date that cannot be read"));
    return parsed;
}

Result<GetDprExtendDetails> getDprExtendDetailsFromJson(const QByteArray &body)
{
    return fromJsonText<GetDprExtendDetails>(body);
}

QString taskDateText(const std::optional<QDateTime> &date)
{
    const QDate d = date && date->isValid() ? date->date() : QDate::currentDate();
    return englishDate(d, QString::fromLatin1(kDashDate));
}

} // namespace orvane::dpr
