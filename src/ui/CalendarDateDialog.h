#pragma once

// Asking for one day with the month calendar alone: the date picker without
// its typed view. "SELECT DATE" over the picked day (it follows the pick), the
// month grid limited to firstDate..lastDate, "CANCEL" and "OK"; Escape and a
// tap outside the card cancel. Opened non-blocking; `done` gets the day, or
// nothing when cancelled.
//
// Used by deadline extensions, task and meeting deadlines, the SOP start date,
// the excavation and shift dates:
//
//     CalendarDateDialog::show(this, QDate::currentDate(), m_deadline.value_or(QDate::currentDate()),
//                              QDate(QDate::currentDate().year() + 20, 1, 1),
//                              [this](std::optional<QDate> day) { if (day) setDeadline(*day); });

#include "ui/DatePicker.h"

namespace orvane::ui {

class CalendarDateDialog : public AutoFormatDatePickerDialog {
    Q_OBJECT
public:
    // The initial day is kept within the bounds.
    static CalendarDateDialog *show(QWidget *context, const QDate &firstDate, const QDate &initialDate,
                                    const QDate &lastDate, Done done);

    QDate selectedDate() const;
    // Picks a day as a click on it would (a day outside the bounds is not taken).
    void pickDay(const QDate &day);

private:
    CalendarDateDialog(QWidget *context, const QDate &firstDate, const QDate &initialDate, const QDate &lastDate, Done done);
};

} // namespace orvane::ui
