#pragma once

// The calendar of the Gantt timeline: the width of a day per zoom, the
// weeks, months and years of the schedule's span (calendar days, so a clock
// change never slips a day), and the geometry and texts of one bar.

#include "modules/schedule/ScheduleRecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::schedule {

inline const QString zoomDays = QStringLiteral("DAYS");
inline const QString zoomWeek = QStringLiteral("WEEK");
inline const QString zoomMonth = QStringLiteral("MONTH");
inline const QString zoomYear = QStringLiteral("YEAR");

// 40, 11.428, 4 and 2 pixels per day; 0 for any other text.
double dayWidthOf(const QString &zoom);
QString monthName(int month); // "January" ...
QString dayOfWeekName(const QDate &d); // "Mon" ...

struct WeekInfo {
    QDate start;
    int days = 0;
};
struct MonthInfo {
    QString name;
    int days = 0;
    int year = 0;
};
struct MonthInfoForMonth {
    QString name;
    QDate start;
    QDate end;
    int days = 0;
};
struct YearInfo {
    int year = 0;
    QDate start;
    QDate end;
    int days = 0;
};

// The lists of one span; empty unless both dates are set and in order.
class GanttCalendar {
public:
    GanttCalendar() = default;
    GanttCalendar(const std::optional<QDate> &start, const std::optional<QDate> &end);

    bool isEmpty() const { return m_days == 0; }
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    int dayCount() const { return m_days; }
    QDate day(int i) const { return m_start.addDays(i); }
    // Weeks start on the first day, then on Mondays.
    const QList<WeekInfo> &weeks() const { return m_weeks; }
    const QList<MonthInfo> &months() const { return m_months; }
    const QList<MonthInfoForMonth> &monthSpans() const { return m_monthSpans; }
    const QList<YearInfo> &years() const { return m_years; }

private:
    QDate m_start, m_end;
    int m_days = 0;
    QList<WeekInfo> m_weeks;
    QList<MonthInfo> m_months;
    QList<MonthInfoForMonth> m_monthSpans;
    QList<YearInfo> m_years;
};

// Where the selection band starts: whole days from the schedule start to the
// activity's start times the day width, never negative; 0 without dates.
double marginSelected(const std::optional<QDate> &scheduleStart, const std::optional<QDate> &activityStart,
                      double dayWidth);
// The horizontal scroll of a selection n days after the schedule start:
// (n - 4) x day width when n > 3, else 0.
double scrollPositionFor(qint64 daysFromStart, double dayWidth);

// One bar: left edge, width, the red extension and the texts; none for an
// activity without real dates.
struct BarGeometry {
    double left = 0;
    double width = 0;
    double extension = 0; // the red part at the right end (an extended end)
    double fill = 0;      // 0..1
};
std::optional<BarGeometry> barGeometry(const PmsStructure &p, const QDate &scheduleStart, double dayWidth);
// The bar's own tooltip.
QString barTooltip(const PmsStructure &p);

} // namespace orvane::schedule
