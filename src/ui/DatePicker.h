#pragma once

// Asking for one date between two bounds: a month calendar or a typed
// dd/mm/yyyy field whose slashes appear by themselves.

#include <QDate>
#include <QDateTime>
#include "ui/OverlayDialog.h"
#include <QString>
#include <functional>
#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvane::ui {

class AppText;

// The typed field's input formatter: on a deletion the new text stands; on any
// other edit only the digits count (at most 8) and they are written as
// dd/mm/yyyy, with the cursor at the end.
class DateAutoSlashFormatter {
public:
    struct Value {
        QString text;
        int cursor = 0;
    };
    static Value formatEditUpdate(const Value &oldValue, const Value &newValue);
    static QString format(const QString &oldText, const QString &newText)
    {
        return formatEditUpdate({oldText, int(oldText.size())}, {newText, int(newText.size())}).text;
    }
};

// Reads a typed dd/mm/yyyy date: exactly 10 characters, three parts of digits,
// month 1..12, day 1..31, and a day the month really has. Anything else: nothing.
std::optional<QDate> parseTypedDate(const QString &text);

// The dialog behind showAutoFormatDatePicker. The barrier does not close it:
// only "OK", "CANCEL" or Enter in the typed view, and Escape, which is the
// keyboard's "CANCEL". The calendar view opens with the keys on its month
// grid (the arrows move the day, Page Up and Page Down the month, Enter takes
// the day); its header shows the day selected.
class AutoFormatDatePickerDialog : public OverlayDialog {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<QDate>)>;

    AutoFormatDatePickerDialog(QWidget *context, const QDateTime &firstDate, const QDateTime &initialDate,
                               const QDateTime &lastDate, Done done);

    bool showsCalendar() const { return m_showCalendar; }
    void setShowCalendar(bool calendar);
    QString typedText() const;
    QString errorText() const { return m_errorText; }
    QString headerText() const;
    QDate initialDate() const { return m_initial; }
    QCalendarWidget *calendar() const { return m_calendar; }
    QLineEdit *field() const { return m_field; }
    QWidget *card() const { return m_card; }
    // Presses "OK" or "CANCEL" of the view on screen.
    bool press(const QString &caption);

    // The earliest and latest day that may be returned: the bounds' own days,
    // whatever their time of day.
    QDate firstAllowedDay() const;
    QDate lastAllowedDay() const;
    // Whether a day lies within them.
    bool withinBounds(const QDate &day) const;

public Q_SLOTS:
    void reject() override {} // the barrier does not close it

protected:
    // The calendar alone (CalendarDateDialog): no switch to the typed view,
    // the headline follows the picked day, Escape and a tap outside cancel.
    void useCalendarOnly();
    bool calendarOnly() const { return m_calendarOnly; }
    void keyPressEvent(QKeyEvent *e) override;
    void outsideTapped() override;
    void windowChanged() override;
    void closeEvent(QCloseEvent *e) override;
    void dropCallbacks() override;

private:
    QWidget *buildCalendarView();
    QWidget *buildTypedView();
    void markUnavailableDays(int year, int month);
    QWidget *header(const QString &iconName, const QString &tooltip, AppText **text, QToolButton **button);
    QWidget *buttonRow(QPushButton **cancel, QPushButton **ok);
    void onCalendarOk();
    void validateTyped();
    void setError(const QString &text);
    void refreshTypedHeader();
    void refreshCalendarHeader();
    void fitCard();
    void onEdited(const QString &text);
    void finish(std::optional<QDate> result);

    QDateTime m_first, m_last;
    QDate m_initial;
    Done m_done;
    bool m_finished = false;
    bool m_showCalendar = true;
    bool m_calendarOnly = false;
    QString m_errorText;
    QString m_previousText;

    QWidget *m_card = nullptr;
    QWidget *m_calendarView = nullptr;
    QWidget *m_typedView = nullptr;
    AppText *m_calendarHeader = nullptr;
    QToolButton *m_calendarSwitch = nullptr;
    AppText *m_typedHeader = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_errorLabel = nullptr;
};

// Opens the date picker over `context`'s window, non-blocking, calendar view
// first. `done` receives the date, or nothing when the user cancels. A date
// outside firstDate..lastDate is never returned: "OK" checks the bounds in
// both views (in the calendar view, an out-of-bounds typed date switches to
// the typed view with the bounds message). initialDate is kept within the
// bounds. The bounds count by day: a first bound later than midnight keeps
// its own day.
AutoFormatDatePickerDialog *showAutoFormatDatePicker(QWidget *context, const QDateTime &firstDate,
                                                     const QDateTime &initialDate, const QDateTime &lastDate,
                                                     AutoFormatDatePickerDialog::Done done);
AutoFormatDatePickerDialog *showAutoFormatDatePicker(QWidget *context, const QDate &firstDate, const QDate &initialDate,
                                                     const QDate &lastDate, AutoFormatDatePickerDialog::Done done);

} // namespace orvane::ui
