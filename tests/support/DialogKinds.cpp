/*
 * Opens a dialog by its kind's name and wraps it in one common form, so a test can press, fill in
 * and read back any kind without knowing its class. Each branch builds the dialog, points its
 * callbacks at the caller's list and then sets the closures that drive it. Kinds with a field also
 * get enter, entered and the outcome expected in the list when the button is pressed after enter.
 * The order for a test is therefore open, enter, check entered, press, then look in the list.
 */
#include "DialogKinds.h"

#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/CardDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/DatePicker.h"
#include "ui/TimePicker.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace orvane::testing {

using namespace orvane::ui;

// The callbacks write through the raw `ran` pointer, so the list must outlive the dialog. A name
// that matches no branch gives back an empty OpenedDialog, whose dialog is null and whose
// pressButton must not be called.
OpenedDialog openDialogKind(const QString &kind, QWidget *context, QStringList *ran)
{
    OpenedDialog o;
    if (kind == QLatin1String("message alert")) {
        auto *a = MessageAlert::show(context, QStringLiteral("Saved"), [ran] { *ran << QStringLiteral("close"); });
        // The press closure holds the plain pointer, unlike the QPointer members beside it, so
        // check that `dialog` is still set before calling it.
        o = {a, a->card(), [a] { return a->press(QStringLiteral("CLOSE")); }};
    } else if (kind == QLatin1String("confirm alert")) {
        auto *a = MessageAlert::confirm(context, QStringLiteral("Are you sure you want to logout?"),
                                        [ran] { *ran << QStringLiteral("yes"); }, [ran] { *ran << QStringLiteral("no"); });
        o = {a, a->card(), [a] { return a->press(QStringLiteral("YES")); }};
    } else if (kind == QLatin1String("plain dialog")) {
        auto *d = PlainDialog::confirm(context, QStringLiteral("Delete it?"), [ran] { *ran << QStringLiteral("yes"); },
                                       [ran] { *ran << QStringLiteral("no"); });
        o = {d, d->card(), [d] { return d->press(QStringLiteral("Yes")); }};
    } else if (kind == QLatin1String("card dialog") || kind == QLatin1String("card dialog, no outside tap")) {
        CardDialog::Options opts;
        opts.title = QStringLiteral("SELECT CONTRACTOR");
        // Both names share this branch; the shorter one alone lets an outside tap close the
        // dialog.
        opts.closeOnOutsideTap = kind == QLatin1String("card dialog");
        auto *d = new CardDialog(context, opts);
        auto *remark = new QLineEdit(d->bodyWidget());
        remark->setObjectName(QStringLiteral("remark"));
        remark->setPlaceholderText(QStringLiteral("Remark"));
        d->body()->addWidget(remark);
        // The field is a child of the dialog's body and is deleted with it. The QPointer then
        // turns null, so the closures below read an empty text instead of a dead widget.
        QPointer<QLineEdit> field(remark);
        d->addButton(QStringLiteral("SUBMIT"), [ran, field] { *ran << QStringLiteral("submit ") + (field ? field->text() : QString()); },
                     CardDialog::ButtonLook::black(), true);
        // Recorded apart from the button's own entry, so a test can tell a submit from a mere
        // closing. Using the dialog as context ends the connection with it.
        QObject::connect(d, &CardDialog::closed, d, [ran] { *ran << QStringLiteral("closed"); });
        d->present();
        // This assignment replaces the whole struct, which resets enter, entered and
        // enteredOutcome; they have to be set after it.
        o = {d, d->card(), [d] { return d->press(QStringLiteral("SUBMIT")); }};
        o.enter = [field] {
            if (field)
                QTest::keyClicks(field, QStringLiteral("Rain on site"));
        };
        o.entered = [field]() -> QString { return field ? field->text() : QString(); };
        o.enteredOutcome = QStringLiteral("submit Rain on site");
    } else if (kind == QLatin1String("choice dialog") || kind == QLatin1String("choice dialog, no outside tap")) {
        ChoiceDialog::Options opts;
        opts.title = QStringLiteral("Select Flats Number");
        opts.lines = ChoiceDialog::linesOf({QStringLiteral("A-101"), QStringLiteral("A-102")});
        opts.buttons = {QStringLiteral("CLOSE")};
        opts.closeOnOutsideTap = kind == QLatin1String("choice dialog");
        opts.search.shown = true;
        opts.search.hint = QStringLiteral("Search");
        auto *d = ChoiceDialog::open(
            context, opts,
            [ran](ChoiceDialog *, int line) {
                *ran << QStringLiteral("line %1").arg(line);
                return true;
            },
            [ran](const QString &caption) { *ran << caption; });
        QObject::connect(d, &QDialog::finished, d, [ran] { *ran << QStringLiteral("finished"); });
        // Line numbers count from 0 in the full list, so 1 is A-102. That is also the line the
        // search text "102" matches, so the tap works on a line that is still shown after enter().
        o = {d, d->card(), [d] { return d->tapLine(1); }};
        QPointer<ChoiceDialog> dialog(d);
        o.enter = [dialog] {
            if (dialog)
                QTest::keyClicks(dialog->searchField(), QStringLiteral("102"));
        };
        // The search and the lines it leaves.
        o.entered = [dialog]() -> QString {
            if (!dialog)
                return QString();
            // shownLines() gives numbers into the full list, which are turned back into texts
            // here. With A-102 alone left by the search, the result is "102: A-102".
            QStringList shown;
            for (int line : dialog->shownLines())
                shown << dialog->lines().value(line);
            return dialog->searchField()->text() + QStringLiteral(": ") + shown.join(QLatin1Char(','));
        };
        o.enteredOutcome = QStringLiteral("line 1");
    } else if (kind == QLatin1String("date picker")) {
        // The callback's day is optional: a chosen one is recorded as an ISO date such as
        // 2024-05-01, an absent one as "none".
        auto *d = showAutoFormatDatePicker(context, QDate(2000, 1, 1), QDate(2024, 5, 1), QDate(2101, 1, 1),
                                           [ran](std::optional<QDate> day) { *ran << (day ? day->toString(Qt::ISODate) : QStringLiteral("none")); });
        o = {d, d->card(), [d] { return d->press(QStringLiteral("OK")); }};
        QPointer<AutoFormatDatePickerDialog> dialog(d);
        o.enter = [dialog] {
            if (!dialog)
                return;
            dialog->setShowCalendar(false); // the pencil: the typed view
            // The initial date cleared, then the new one typed.
            QLineEdit *field = dialog->field();
            field->setFocus();
            // Select all and delete first, or the typed digits would be mixed with the initial
            // date. They are then given as day, month, year: 15 08 2024 is expected back as
            // 2024-08-15.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QStringLiteral("15082024"));
        };
        // The typed view, with what was typed in it.
        o.entered = [dialog]() -> QString {
            // The marker shows that the dialog has gone back to its calendar, which an empty text
            // could not tell apart from a cleared field.
            return !dialog ? QString() : dialog->showsCalendar() ? QStringLiteral("(calendar)") : dialog->field()->text();
        };
        o.enteredOutcome = QStringLiteral("2024-08-15");
    } else if (kind == QLatin1String("calendar")) {
        auto *d = CalendarDateDialog::show(context, QDate(2000, 1, 1), QDate(2024, 5, 1), QDate(2101, 1, 1),
                                           [ran](std::optional<QDate> day) { *ran << (day ? day->toString(Qt::ISODate) : QStringLiteral("none")); });
        o = {d, d->card(), [d] { return d->press(QStringLiteral("OK")); }};
        QPointer<CalendarDateDialog> dialog(d);
        o.enter = [dialog] {
            // The day is set by a call, not by mouse, so this doesn't depend on where the calendar
            // draws it. It lies in another month than the initial 1 May.
            if (dialog)
                dialog->pickDay(QDate(2024, 8, 15));
        };
        o.entered = [dialog]() -> QString { return dialog ? dialog->calendar()->selectedDate().toString(Qt::ISODate) : QString(); };
        o.enteredOutcome = QStringLiteral("2024-08-15");
    } else if (kind == QLatin1String("time picker")) {
        // The starting time is 9:05. enter() changes the minutes alone, so the hour stays and the
        // outcome is 9:42 AM.
        auto *d = TimePicker::show(context, QTime(9, 5), [ran](std::optional<QTime> t) {
            *ran << (t ? TimePicker::timeOfDayText(*t) : QStringLiteral("none"));
        });
        o = {d, d->card(), [d] { return d->press(QStringLiteral("OK")); }};
        QPointer<TimePicker> dialog(d);
        o.enter = [dialog] {
            if (!dialog)
                return;
            QSpinBox *minutes = dialog->minuteField();
            minutes->setFocus();
            // With the old minutes selected, the typed 42 replaces them instead of being added to
            // their digits.
            minutes->selectAll();
            QTest::keyClicks(minutes, QStringLiteral("42"));
        };
        o.entered = [dialog]() -> QString { return dialog ? TimePicker::timeOfDayText(dialog->time()) : QString(); };
        o.enteredOutcome = QStringLiteral("9:42 AM");
    }
    return o;
}

// The two "no outside tap" names are left out, though openDialogKind() accepts them; a test that
// loops over this list doesn't cover them. A new kind needs an entry here as well as a branch
// above.
const QStringList &dialogKinds()
{
    static const QStringList kinds = {QStringLiteral("message alert"), QStringLiteral("confirm alert"),
                                      QStringLiteral("plain dialog"),  QStringLiteral("card dialog"),
                                      QStringLiteral("choice dialog"), QStringLiteral("date picker"),
                                      QStringLiteral("calendar"),      QStringLiteral("time picker")};
    return kinds;
}

} // namespace orvane::testing
