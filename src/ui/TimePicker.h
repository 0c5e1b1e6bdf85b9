#pragma once

// Asking for a time of day, hours and minutes: a card with "SELECT TIME" over
// the chosen time, an hour field (1-12), a minute field (00-59), AM and PM,
// and "CANCEL" / "OK". Opened non-blocking over the window; `done` gets the
// time, or nothing when the user cancels (CANCEL, Escape, a tap outside).
// Enter is "OK" (after AM or PM was clicked too; a click on them leaves the
// focus in the time field), unless Tab has put the focus on another button.
// timeOfDayText() writes a time the way the screens show and send it.
//
// Used by the DPR team members' in and out times and the excavation shift
// times:
//
//     TimePicker::show(this, row.inTime.value_or(QTime::currentTime()), [this](std::optional<QTime> t) {
//         if (t) setInTime(TimePicker::timeOfDayText(*t));
//     });

#include "ui/OverlayDialog.h"
#include <QTime>
#include <functional>
#include <optional>

class QSpinBox;
class QPushButton;

namespace orvane::ui {

class AppText;

class TimePicker : public OverlayDialog {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<QTime>)>;

    // Opens on `initial` (seconds are dropped; an invalid time opens on now).
    static TimePicker *show(QWidget *context, const QTime &initial, Done done);

    // "9:05 AM", "12:30 AM", "1:07 PM": the hour on a 12-hour clock without a
    // leading zero, the minutes in two digits, then AM or PM.
    static QString timeOfDayText(const QTime &time);

    QTime time() const;
    void setTime(const QTime &time);
    QString headlineText() const;
    QSpinBox *hourField() const { return m_hour; }
    QSpinBox *minuteField() const { return m_minute; }
    QWidget *card() const { return m_card; }
    // Presses "OK", "CANCEL", "AM" or "PM" as a click would.
    bool press(const QString &caption);

public Q_SLOTS:
    void reject() override;
    void outsideTapped() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void dropCallbacks() override;

private:
    TimePicker(QWidget *context, const QTime &initial, Done done);
    void setPm(bool pm);
    void refresh();
    void finish(std::optional<QTime> result);

    Done m_done;
    bool m_finished = false;
    bool m_pm = false;
    QWidget *m_card = nullptr;
    AppText *m_headline = nullptr;
    QSpinBox *m_hour = nullptr;
    QSpinBox *m_minute = nullptr;
    QPushButton *m_am = nullptr;
    QPushButton *m_pmButton = nullptr;
};

} // namespace orvane::ui
