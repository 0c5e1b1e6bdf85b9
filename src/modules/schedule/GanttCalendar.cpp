/*
 * Splits a schedule's span into the lists the Gantt timeline draws from, and turns one activity
 * into the geometry and tooltip of its bar. The calendar constructor does the splitting once, day
 * by day for weeks and block by block for months and years; afterwards the object just hands out
 * the results. The other functions keep no state: pixel positions are day counts multiplied by the
 * width that dayWidthOf gives for the zoom. Spans include both end days, hence the recurring plus
 * one.
 */
#include "modules/schedule/GanttCalendar.h"

#include "modules/schedule/DrawerRules.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace orvane::schedule {

double dayWidthOf(const QString &zoom)
{
    if (zoom == zoomDays)
        return 40.0;
    // Seven of these days come to 79.996 pixels, close to the fixed 80-pixel week cell of the
    // timeline.
    if (zoom == zoomWeek)
        return 11.428;
    if (zoom == zoomMonth)
        return 4.0;
    if (zoom == zoomYear)
        return 2.0;
    return 0.0;
}

QString monthName(int month)
{
    static const QStringList names{QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                   QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                                   QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                                   QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString dayOfWeekName(const QDate &d)
{
    static const QStringList names{QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                                   QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    const int w = d.isValid() ? d.dayOfWeek() : 0;
    return w >= 1 && w <= 7 ? names.at(w - 1) : QString();
}

GanttCalendar::GanttCalendar(const std::optional<QDate> &start, const std::optional<QDate> &end)
{
    // Leaving here keeps the day count at 0 and the lists empty, which isEmpty reports. A start
    // equal to the end passes and counts as one day.
    if (!start || !end || !start->isValid() || !end->isValid() || *start > *end)
        return;
    m_start = *start;
    m_end = *end;
    m_days = int(m_start.daysTo(m_end)) + 1;

    // Weeks: the first day starts one, then every Monday.
    int counter = 0;
    for (int i = 0; i < m_days; ++i) {
        const QDate d = m_start.addDays(i);
        // A Monday closes the running week before opening its own, as a week's length is unknown
        // when its entry is added. If the span itself starts on a Monday, the counter is still 0
        // and there is nothing to close. From a Wednesday, 10 days give 5 (Wed to Sun) and 5 (Mon
        // to Fri), the latter closed after the loop.
        if (d.dayOfWeek() == Qt::Monday) {
            if (counter > 0)
                m_weeks.last().days = counter;
            m_weeks << WeekInfo{d, 0};
            counter = 1;
        } else {
            if (i == 0)
                m_weeks << WeekInfo{d, 0};
            ++counter;
        }
    }
    if (counter > 0 && !m_weeks.isEmpty())
        m_weeks.last().days = counter;

    // Months, clipped to the span.
    QDate first = m_start;
    while (first <= m_end) {
        // 20 January to 10 March gives 12 days, all of February, then 10 days. Blocks after the
        // first start on the 1st.
        const bool last = first.year() == m_end.year() && first.month() == m_end.month();
        const QDate monthEnd = last ? m_end : QDate(first.year(), first.month(), first.daysInMonth());
        const int days = monthEnd.day() - first.day() + 1;
        m_months << MonthInfo{monthName(first.month()), days, first.year()};
        m_monthSpans << MonthInfoForMonth{monthName(first.month()), first, monthEnd, days};
        if (last)
            break;
        first = QDate(first.year(), first.month(), 1).addMonths(1);
    }

    // Years, clipped to the span.
    QDate yearStart = m_start;
    while (yearStart <= m_end) {
        const bool last = yearStart.year() == m_end.year();
        const QDate yearEnd = last ? m_end : QDate(yearStart.year(), 12, 31);
        m_years << YearInfo{yearStart.year(), yearStart, yearEnd, int(yearStart.daysTo(yearEnd)) + 1};
        if (last)
            break;
        yearStart = QDate(yearStart.year() + 1, 1, 1);
    }
}

double marginSelected(const std::optional<QDate> &scheduleStart, const std::optional<QDate> &activityStart,
                      double dayWidth)
{
    if (!scheduleStart || !activityStart || !scheduleStart->isValid() || !activityStart->isValid())
        return 0.0;
    const double v = double(scheduleStart->daysTo(*activityStart)) * dayWidth;
    return v > 0 ? v : 0.0;
}

double scrollPositionFor(qint64 daysFromStart, double dayWidth)
{
    // Day 10 at 40 pixels scrolls to 240, leaving four days in view before the selection; day 4
    // still gives 0.
    return daysFromStart > 3 ? double(daysFromStart - 4) * dayWidth : 0.0;
}

namespace {
double numberOr0(const std::optional<QString> &text)
{
    const std::optional<double> v = percentOf(text);
    return v.value_or(0.0);
}
} // namespace

std::optional<BarGeometry> barGeometry(const PmsStructure &p, const QDate &scheduleStart, double dayWidth)
{
    const QDate start = p.startDate();
    const QDate end = p.endDate();
    if (!start.isValid() || !end.isValid() || isSentinel(start) || !scheduleStart.isValid())
        return std::nullopt;
    BarGeometry g;
    // An activity that starts before the schedule is pinned to the left edge and keeps its full
    // width.
    g.left = double(std::max<qint64>(0, scheduleStart.daysTo(start))) * dayWidth;
    // The width rests on the stored day total, not on the two dates: a total of 4 at 40 pixels
    // gives 200.
    g.width = (numberOr0(p.pms_total_days) + 1.0) * dayWidth;
    const std::optional<QDate> originalEnd = p.cmsOriginalEndDate();
    if (originalEnd && *originalEnd < end)
        g.extension = double(wholeDays(*originalEnd, end) + 1) * dayWidth;
    // 45 percent fills 0.45; 150 stops at 1, so the fill cannot outrun its track.
    g.fill = std::clamp(numberOr0(p.consume_percentage) / 100.0, 0.0, 1.0);
    return g;
}

QString barTooltip(const PmsStructure &p)
{
    const QDate start = p.startDate();
    const QDate end = p.endDate();
    QString t = p.name() + QStringLiteral(" (") + QString::number(wholeDays(start, end) + 1) + QStringLiteral("Days) (") +
                p.consume_percentage.value_or(QStringLiteral("0")) + QStringLiteral("%)\n");
    if (const WorkOrderList *wo = p.currentWorkOrder())
        t += QStringLiteral("Work Order No.: ") + wo->work_order_number.value_or(QString());
    else
        t += QStringLiteral("Work Order No.: - ");
    t += QStringLiteral("\nStart : ") + shownDate(start) + QStringLiteral("\nEnd : ") + shownDate(end);
    if (const auto os = p.cmsOriginalStartDate(); os && *os < start)
        t += QStringLiteral("\nExtended Start Date :  ") + shownDate(*os);
    if (const auto oe = p.cmsOriginalEndDate(); oe && *oe < end)
        t += QStringLiteral("\nExtended End Date :  ") + shownDate(*oe) + QStringLiteral(" Days :(") +
             QString::number(double(wholeDays(*oe, end) + 1), 'f', 1) + QStringLiteral(")");
    return t;
}

} // namespace orvane::schedule
