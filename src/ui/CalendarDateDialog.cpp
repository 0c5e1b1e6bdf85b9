/*
 * Narrows the base picker to whole days: each QDate goes to it as midnight of that day, and the
 * base's calendar holds the one selection that is read and changed here.
 */
#include "ui/CalendarDateDialog.h"

#include <QCalendarWidget>

namespace orvane::ui {

CalendarDateDialog::CalendarDateDialog(QWidget *context, const QDate &firstDate, const QDate &initialDate,
                                       const QDate &lastDate, Done done)
    : AutoFormatDatePickerDialog(context, QDateTime(firstDate, QTime(0, 0)), QDateTime(initialDate, QTime(0, 0)),
                                 QDateTime(lastDate, QTime(0, 0)), std::move(done))
{
    setObjectName(QStringLiteral("CalendarDateDialog"));
    useCalendarOnly();
}

CalendarDateDialog *CalendarDateDialog::show(QWidget *context, const QDate &firstDate, const QDate &initialDate,
                                             const QDate &lastDate, Done done)
{
    auto *d = new CalendarDateDialog(context, firstDate, initialDate, lastDate, std::move(done));
    d->open();
    return d;
}

QDate CalendarDateDialog::selectedDate() const { return calendar()->selectedDate(); }

void CalendarDateDialog::pickDay(const QDate &day)
{
    // A day outside the bounds leaves the current selection as it was; it is not moved to the
    // nearest bound.
    if (!withinBounds(day))
        return;
    calendar()->setSelectedDate(day);
}

} // namespace orvane::ui
