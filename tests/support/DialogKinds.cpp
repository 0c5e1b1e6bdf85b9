#include "DialogKinds.h"

#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/CardDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/DatePicker.h"
#include "ui/TimePicker.h"

namespace orvane::testing {

using namespace orvane::ui;

OpenedDialog openDialogKind(const QString &kind, QWidget *context, QStringList *ran)
{
    OpenedDialog o;
    if (kind == QLatin1String("message alert")) {
        auto *a = MessageAlert::show(context, QStringLiteral("Saved"), [ran] { *ran << QStringLiteral("close"); });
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
        opts.closeOnOutsideTap = kind == QLatin1String("card dialog");
        auto *d = new CardDialog(context, opts);
        d->addButton(QStringLiteral("SUBMIT"), [ran] { *ran << QStringLiteral("submit"); }, CardDialog::ButtonLook::black(), true);
        QObject::connect(d, &CardDialog::closed, d, [ran] { *ran << QStringLiteral("closed"); });
        d->present();
        o = {d, d->card(), [d] { return d->press(QStringLiteral("SUBMIT")); }};
    } else if (kind == QLatin1String("choice dialog") || kind == QLatin1String("choice dialog, no outside tap")) {
        ChoiceDialog::Options opts;
        opts.title = QStringLiteral("Select Flats Number");
        opts.lines = ChoiceDialog::linesOf({QStringLiteral("A-101"), QStringLiteral("A-102")});
        opts.buttons = {QStringLiteral("CLOSE")};
        opts.closeOnOutsideTap = kind == QLatin1String("choice dialog");
        auto *d = ChoiceDialog::open(
            context, opts,
            [ran](ChoiceDialog *, int line) {
                *ran << QStringLiteral("line %1").arg(line);
                return true;
            },
            [ran](const QString &caption) { *ran << caption; });
        QObject::connect(d, &QDialog::finished, d, [ran] { *ran << QStringLiteral("finished"); });
        o = {d, d->card(), [d] { return d->tapLine(1); }};
    } else if (kind == QLatin1String("date picker")) {
        auto *d = showAutoFormatDatePicker(context, QDate(2000, 1, 1), QDate(2024, 5, 1), QDate(2101, 1, 1),
                                           [ran](std::optional<QDate> day) { *ran << (day ? day->toString(Qt::ISODate) : QStringLiteral("none")); });
        o = {d, d->card(), [d] { return d->press(QStringLiteral("OK")); }};
    } else if (kind == QLatin1String("calendar")) {
        auto *d = CalendarDateDialog::show(context, QDate(2000, 1, 1), QDate(2024, 5, 1), QDate(2101, 1, 1),
                                           [ran](std::optional<QDate> day) { *ran << (day ? day->toString(Qt::ISODate) : QStringLiteral("none")); });
        o = {d, d->card(), [d] { return d->press(QStringLiteral("OK")); }};
    } else if (kind == QLatin1String("time picker")) {
        auto *d = TimePicker::show(context, QTime(9, 5), [ran](std::optional<QTime> t) {
            *ran << (t ? TimePicker::timeOfDayText(*t) : QStringLiteral("none"));
        });
        o = {d, d->card(), [d] { return d->press(QStringLiteral("OK")); }};
    }
    return o;
}

const QStringList &dialogKinds()
{
    static const QStringList kinds = {QStringLiteral("message alert"), QStringLiteral("confirm alert"),
                                      QStringLiteral("plain dialog"),  QStringLiteral("card dialog"),
                                      QStringLiteral("choice dialog"), QStringLiteral("date picker"),
                                      QStringLiteral("calendar"),      QStringLiteral("time picker")};
    return kinds;
}

} // namespace orvane::testing
