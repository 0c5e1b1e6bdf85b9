/*
 * Builds two modal forms that share one layout of title, start date and end date: one sends a new
 * parent activity, the other edits the first header record already fetched. Date fields open a
 * calendar when tapped, and the day picked goes both into a shared date holder and, as text, into
 * the field. The send button passes the holders and the title to the provider, then marks itself
 * busy until the answer arrives. Success finishes the dialog; a refusal puts its message in the
 * form and frees the button. Handlers watch the dialog and the provider through QPointer, since
 * either may be gone when a picker or a request answers.
 */
#include "modules/schedule/HeaderDialogs.h"

#include "modules/schedule/ScheduleWidgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvane::schedule::HeaderDialogs {

namespace {

// The widgets and dates of one form, passed around by value. Copies still point at the same
// widgets, which belong to the form's body.
struct HeaderForm {
    QWidget *body = nullptr;
    QLineEdit *title = nullptr;
    TapLineEdit *start = nullptr;
    TapLineEdit *end = nullptr;
    QLabel *titleError = nullptr;
    QLabel *startError = nullptr;
    QLabel *endError = nullptr;
    QLabel *error = nullptr;
    // The dates sit behind shared pointers because the tap handlers and the send handler each
    // capture a copy: a day written by one must be seen by the others. An empty optional means no
    // day has been chosen.
    std::shared_ptr<std::optional<QDate>> startDate = std::make_shared<std::optional<QDate>>();
    std::shared_ptr<std::optional<QDate>> endDate = std::make_shared<std::optional<QDate>>();
};

// Lays the form out inside the dialog's card, each field followed by its own error line and the
// general error line last. Both dates start empty, so a dialog that edits existing data has to
// fill the holders as well as the field texts.
HeaderForm buildForm(ScheduleDialog *d)
{
    HeaderForm f;
    f.body = new QWidget(d->card());
    f.body->setFixedWidth(500);
    auto *lay = new QVBoxLayout(f.body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(6);
    f.title = scheduleField(QStringLiteral("Please Enter Title"), f.body);
    f.title->setObjectName(QStringLiteral("headerTitle"));
    f.start = new TapLineEdit(QStringLiteral("Select Start Date"), f.body);
    f.start->setObjectName(QStringLiteral("headerStart"));
    f.end = new TapLineEdit(QStringLiteral("Select End Date"), f.body);
    f.end->setObjectName(QStringLiteral("headerEnd"));
    f.titleError = errorLine(f.body);
    f.startError = errorLine(f.body);
    f.endError = errorLine(f.body);
    f.error = errorLine(f.body);
    lay->addWidget(f.title);
    lay->addWidget(f.titleError);
    lay->addSpacing(8);
    lay->addWidget(f.start);
    lay->addWidget(f.startError);
    lay->addSpacing(8);
    lay->addWidget(f.end);
    lay->addWidget(f.endError);
    lay->addWidget(f.error);
    d->content()->addWidget(f.body);
    return f;
}

} // namespace

// Returns the opened dialog, or null without a provider. The form's fields are not checked here:
// empty dates travel to the provider as empty optionals, and whatever it reports back goes to the
// general error line.
ScheduleDialog *addNewPmsModal(QWidget *context, FetchApiProvider *fetch)
{
    if (!fetch)
        return nullptr;
    auto *d = new ScheduleDialog(context, QStringLiteral("CREATE NEW PARENT"), true);
    d->setObjectName(QStringLiteral("newParentDialog"));
    HeaderForm f = buildForm(d);
    QPointer<ScheduleDialog> dialog(d);
    const auto startDate = f.startDate;
    const auto endDate = f.endDate;
    TapLineEdit *start = f.start;
    TapLineEdit *end = f.end;
    QObject::connect(start, &TapLineEdit::tapped, d, [=] {
        endDate->reset(); // a new start clears the end
        end->clear();
        // With no start chosen yet the calendar opens on today; otherwise it opens on the chosen
        // day.
        pickCalendarDate(dialog, noStartDate(), startDate->value_or(QDate::currentDate()), noEndDate(), [=](std::optional<QDate> day) {
            // An empty answer or the day already held changes nothing. Comparing a date with an
            // empty optional gives unequal, so a first pick always passes.
            if (!dialog || !day || *day == *startDate)
                return;
            *startDate = day;
            start->setText(shownDate(*day));
        });
    });
    QObject::connect(end, &TapLineEdit::tapped, d, [=] {
        // The start date is the lower bound here, which keeps the end from falling before it. For
        // a start of 10 March the calendar begins and opens on 10 March; without a start it opens
        // on today.
        pickCalendarDate(dialog, startDate->value_or(noStartDate()), startDate->value_or(QDate::currentDate()), noEndDate(),
                         [=](std::optional<QDate> day) {
                             if (!dialog || !day || *day == *endDate)
                                 return;
                             *endDate = day;
                             end->setText(shownDate(*day));
                         });
    });
    d->addButton(QStringLiteral("CLOSE"), [dialog] {
        if (dialog)
            dialog->finish();
    });
    QPushButton *add = d->addButton(QStringLiteral("ADD"), {});
    QPointer<FetchApiProvider> provider(fetch);
    QLineEdit *title = f.title;
    QLabel *error = f.error;
    QObject::connect(add, &QPushButton::clicked, d, [=] {
        // The provider's flag covers a request already under way, so a second press sends nothing.
        if (!provider || provider->isAddingPms)
            return;
        // Removes the message of the previous attempt, so an old refusal doesn't stand beside a
        // new request.
        setError(error, QString());
        // The dialog closes on success; an answer the provider finds wanting
        // leaves ADD for another try.
        provider->addNewPms(*endDate, *startDate, title->text(), ui::RoadOptions().noLoading().button(add).repeats(),
                            [=](bool ok, const QString &message) {
                                if (!dialog)
                                    return;
                                setBusy(add, false);
                                if (ok)
                                    dialog->finish();
                                else
                                    setError(error, message);
                            });
        setBusy(add, true);
    });
    d->open();
    return d;
}

// Returns null when there is no provider, no header record, or a record lacking either date. Past
// those checks both dates are known to be present, which the double dereferences further down rely
// on.
ScheduleDialog *updatePmsInfoModal(QWidget *context, FetchApiProvider *fetch)
{
    if (!fetch || fetch->projectPmsInfoList.isEmpty())
        return nullptr;
    // This reference into the provider's list is read only while the form is being filled. The
    // handlers work from the form's own copies, so a later change to the list can't leave them
    // with a dangling reference.
    const ProjectPmsInfo &info = fetch->projectPmsInfoList.first();
    if (!info.startDate() || !info.endDate())
        return nullptr;
    auto *d = new ScheduleDialog(context, QStringLiteral("UPDATE"), true);
    d->setObjectName(QStringLiteral("updateHeaderDialog"));
    HeaderForm f = buildForm(d);
    *f.startDate = info.startDate();
    *f.endDate = info.endDate();
    f.title->setText(info.project_pms_name.value_or(QString()));
    f.start->setText(shownDate(**f.startDate));
    f.end->setText(shownDate(**f.endDate));
    QPointer<ScheduleDialog> dialog(d);
    const auto startDate = f.startDate;
    const auto endDate = f.endDate;
    TapLineEdit *start = f.start;
    TapLineEdit *end = f.end;
    QObject::connect(start, &TapLineEdit::tapped, d, [=] {
        // The current end is the upper bound, so moving the start can't pass it and the end can
        // stay as it is, unlike in the add dialog, where tapping the start clears it.
        pickCalendarDate(dialog, noStartDate(), startDate->value_or(QDate::currentDate()), endDate->value_or(noEndDate()),
                         [=](std::optional<QDate> day) {
                             if (!dialog || !day || *day == *startDate)
                                 return;
                             *startDate = day;
                             start->setText(shownDate(*day));
                         });
    });
    QObject::connect(end, &TapLineEdit::tapped, d, [=] {
        const QDate first = startDate->value_or(noStartDate());
        const QDate today = QDate::currentDate();
        // Opens on today unless that lies before the first allowed day. With a start of 10 March
        // and today 3 March it opens on 10 March; with today 20 March it opens on 20 March.
        const QDate initial = startDate->has_value() && today < **startDate ? **startDate : today;
        pickCalendarDate(dialog, first, initial, noEndDate(), [=](std::optional<QDate> day) {
            if (!dialog || !day || *day == *endDate)
                return;
            *endDate = day;
            end->setText(shownDate(*day));
        });
    });
    d->addButton(QStringLiteral("CLOSE"), [dialog] {
        if (dialog)
            dialog->finish();
    });
    QPushButton *update = d->addButton(QStringLiteral("UPDATE"), {});
    QPointer<FetchApiProvider> provider(fetch);
    const HeaderForm form = f;
    QObject::connect(update, &QPushButton::clicked, d, [=] {
        if (!provider || provider->isAddingPms || isBusy(update))
            return;
        // Each press rewrites the error lines of all the fields, so a field filled in since the
        // last press loses its message.
        setError(form.titleError, form.title->text().isEmpty() ? QStringLiteral("(Title Cannot Be Empty)") : QString());
        setError(form.startError, form.start->text().isEmpty() ? QStringLiteral("(Start Date Cannot Be Empty)") : QString());
        // A missing start takes precedence over a missing end, because the end's range depends on
        // the start.
        setError(form.endError, form.start->text().isEmpty()  ? QStringLiteral("(Please Select Start Date First)")
                                : form.end->text().isEmpty() ? QStringLiteral("(End Date Cannot Be Empty)")
                                                             : QString());
        setError(form.error, QString());
        // The holders are tested as well as the texts, since the call below dereferences both and
        // an empty optional there would be undefined behaviour.
        if (form.title->text().isEmpty() || form.start->text().isEmpty() || form.end->text().isEmpty() || !*startDate || !*endDate)
            return;
        // The dialog waits for the answer, so a refusal can be shown in it.
        provider->updatePmsDetails(**endDate, **startDate, form.title->text(), ui::RoadOptions().noLoading().button(update).repeats(),
                                   [=](bool ok, const QString &message) {
                                       // The answer may come after the dialog was closed, and then
                                       // the button and error line no longer exist.
                                       if (!dialog)
                                           return;
                                       setBusy(update, false);
                                       if (ok)
                                           dialog->finish();
                                       else
                                           setError(form.error, message);
                                   });
        setBusy(update, true);
    });
    d->open();
    return d;
}

} // namespace orvane::schedule::HeaderDialogs
