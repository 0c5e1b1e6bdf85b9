/*
 * Shows the form that picks a schedule template, its dates and its name, for a first setup as well
 * as for a later change of template. The choice, the template lists and the mode flags live in the
 * ScheduleView, while the form holds only its field texts and the two dates. A change of choice is
 * written to the screen first, and refresh() then redraws the headings, buttons and template lines
 * from it. The buttons check the input where needed, ask for confirmation where a step is drastic,
 * and hand saving and deleting back to the screen.
 */
#include "modules/schedule/TemplateForm.h"

#include "modules/schedule/ScheduleView.h"
#include "modules/schedule/ScheduleWidgets.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/Marks.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::schedule {

namespace {

// One template line; a tap anywhere chooses it.
class TemplateLineFrame : public QFrame {
public:
    // Takes a callback instead of declaring a signal, so this local class needs no Q_OBJECT.
    TemplateLineFrame(QWidget *parent, std::function<void()> onTap) : QFrame(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Acts on the release and only inside the frame, so a press can be cancelled by dragging
        // away. The callback comes last because choosing a template rebuilds the lists, which
        // replaces this very line.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    QLabel *l = scheduleLabel(text, 14, 600, Qt::black, parent);
    // A shared minimum width lines the fields up under each other, while a caption wider than 190
    // gets the room it needs and isn't cut off.
    l->setFixedWidth(std::max(190, l->sizeHint().width()));
    return l;
}

} // namespace

// Builds all widgets once; later changes go through refresh(), which rebuilds only the template
// lines. The screen pointer is used without a null check, and already during construction, so the
// screen must have its project context and flags ready before it creates the form.
TemplateForm::TemplateForm(ScheduleView *screen, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("TemplateForm"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the host fill the viewport, so the stretches on both sides can centre the fixed-width
    // frame; when the window is too small, the area scrolls.
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto *host = new QWidget(scroll);
    host->setAutoFillBackground(true);
    QPalette hp = host->palette();
    hp.setColor(QPalette::Window, ui::Theme::color(ui::Role::ScheduleFormGround));
    host->setPalette(hp);
    auto *hl = new QHBoxLayout(host);
    hl->setContentsMargins(16, 24, 16, 24);
    scroll->setWidget(host);

    auto *frame = new ui::CardFrame(QStringLiteral("templateFrame"), ui::CardFrame::Shape().outlined(ui::Role::SoftOutline), host);
    frame->setFixedWidth(formWidth);
    hl->addStretch(1);
    hl->addWidget(frame, 0, Qt::AlignTop);
    hl->addStretch(1);
    auto *lay = new QVBoxLayout(frame);
    lay->setContentsMargins(28, 22, 28, 24);
    lay->setSpacing(12);

    m_heading = scheduleLabel(QString(), 20, 700, Qt::black, frame);
    m_heading->setObjectName(QStringLiteral("templateHeading"));
    m_heading->setAlignment(Qt::AlignCenter);
    lay->addWidget(m_heading);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // Counts the grid rows as they are filled: the name takes row 0, the dates row 1, their errors
    // row 2 and the reminders rows 3 and 4. The last widget of each row moves the counter on.
    int row = 0;
    grid->addWidget(fieldLabel(QStringLiteral("Project Name :"), frame), row, 0);
    m_projectName = scheduleField(QStringLiteral("Enter Project Name"), frame);
    m_projectName->setObjectName(QStringLiteral("projectName"));
    // The name is shown for orientation only; refresh() fills it from the screen's project
    // heading.
    m_projectName->setReadOnly(true);
    grid->addWidget(m_projectName, row++, 1, 1, 3);

    grid->addWidget(fieldLabel(QStringLiteral("Project Start Date :"), frame), row, 0);
    m_startField = new TapLineEdit(QStringLiteral("Select Project Start Date"), frame);
    m_startField->setObjectName(QStringLiteral("projectStart"));
    grid->addWidget(m_startField, row, 1);
    grid->addWidget(fieldLabel(QStringLiteral("Project End Date :"), frame), row, 2);
    m_endField = new TapLineEdit(QStringLiteral("Select Project End Date"), frame);
    m_endField->setObjectName(QStringLiteral("projectEnd"));
    grid->addWidget(m_endField, row++, 3);
    m_startError = errorLine(frame);
    m_endError = errorLine(frame);
    // The start error spans two columns, so its text may run on under the next caption; the end
    // error sits under its own field.
    grid->addWidget(m_startError, row, 1, 1, 2);
    grid->addWidget(m_endError, row++, 3);

    // Adds one reminder row with its "Days" suffix. The field comes back through a pointer to the
    // member, because the lambda creates it, and `row` is captured by reference so that both calls
    // advance the same counter.
    const auto reminder = [&](const QString &label, const QString &hint, QLineEdit **field) {
        grid->addWidget(fieldLabel(label, frame), row, 0);
        auto *box = new QWidget(frame);
        auto *bl = new QHBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        *field = scheduleField(hint, box);
        bl->addWidget(*field, 1);
        bl->addWidget(scheduleLabel(QStringLiteral("Days"), 14, 500, Qt::black, box));
        grid->addWidget(box, row++, 1, 1, 3);
    };
    reminder(QStringLiteral("Reminder (Start Date) :"), QStringLiteral("Enter Start Date"), &m_reminderStart);
    m_reminderStart->setObjectName(QStringLiteral("reminderStart"));
    reminder(QStringLiteral("Reminder (End Date) :"), QStringLiteral("Enter End Date"), &m_reminderEnd);
    m_reminderEnd->setObjectName(QStringLiteral("reminderEnd"));
    lay->addLayout(grid);

    lay->addWidget(fieldLabel(QStringLiteral("Select Template :"), frame));
    // This holder stays for the form's lifetime, while rebuildLists() empties and refills its
    // layout.
    m_lists = new QWidget(frame);
    m_listLayout = new QVBoxLayout(m_lists);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    lay->addWidget(m_lists);
    m_selectError = errorLine(frame);
    m_selectError->setObjectName(QStringLiteral("selectTemplateError"));
    lay->addWidget(m_selectError);

    auto *nameRow = new QGridLayout;
    nameRow->setHorizontalSpacing(12);
    nameRow->addWidget(fieldLabel(QStringLiteral("Template Name :"), frame), 0, 0);
    m_name = scheduleField(QStringLiteral("Enter Template Name"), frame);
    m_name->setObjectName(QStringLiteral("templateName"));
    nameRow->addWidget(m_name, 0, 1);
    m_nameError = errorLine(frame);
    nameRow->addWidget(m_nameError, 1, 1);
    lay->addLayout(nameRow);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    m_cancel = whiteButton(QStringLiteral("Cancel"), frame, 0, 44);
    m_switch = whiteButton(QStringLiteral("Switch Template"), frame, 0, 44);
    m_create = blackButton(QStringLiteral("Create Schedule Management"), frame, 0, 44);
    m_create->setObjectName(QStringLiteral("createSchedule"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_switch);
    buttons->addWidget(m_create);
    lay->addLayout(buttons);

    connect(m_startField, &TapLineEdit::tapped, this, &TemplateForm::pickStartDate);
    connect(m_endField, &TapLineEdit::tapped, this, &TemplateForm::pickEndDate);
    connect(m_cancel, &QPushButton::clicked, this, &TemplateForm::pressCancel);
    connect(m_switch, &QPushButton::clicked, this, &TemplateForm::pressSwitch);
    connect(m_create, &QPushButton::clicked, this, &TemplateForm::pressCreate);
    // Has to stay last: it writes to the heading, fields, buttons, error line and list layout
    // created above.
    refresh();
}

QString TemplateForm::heading() const { return m_heading->text(); }
QString TemplateForm::templateName() const { return m_name->text(); }
void TemplateForm::setTemplateName(const QString &name) { m_name->setText(name); }
QString TemplateForm::reminderStart() const { return m_reminderStart->text(); }
QString TemplateForm::reminderEnd() const { return m_reminderEnd->text(); }

// Replaces both dates, and a missing one empties its field. An error line is cleared only for a
// date that is present, so a complaint about a missing date stays.
void TemplateForm::setProjectDates(const std::optional<QDate> &start, const std::optional<QDate> &end)
{
    m_start = start;
    m_end = end;
    m_startField->setText(start ? shownDate(*start) : QString());
    m_endField->setText(end ? shownDate(*end) : QString());
    if (start)
        setError(m_startError, QString());
    if (end)
        setError(m_endError, QString());
}

// Unlike setProjectDates(), a missing date here keeps the one the form already has. The name is
// always replaced, even by an empty one.
void TemplateForm::takeCurrent(const std::optional<QDate> &start, const std::optional<QDate> &end, const QString &name)
{
    if (start) {
        m_start = start;
        m_startField->setText(shownDate(*start));
    }
    if (end) {
        m_end = end;
        m_endField->setText(shownDate(*end));
    }
    m_name->setText(name); // the reminders keep their text
    refresh();
}

// Brings the form in line with the screen's state. It must run after each change to the chosen
// template, the template lists, the mode or the error flag, since the form doesn't watch them.
void TemplateForm::refresh()
{
    const bool change = m_screen->isChangeTemplate;
    m_heading->setText(change ? QStringLiteral("Change Template") : QStringLiteral("Create New Template"));
    m_projectName->setText(m_screen->projectHeading());
    m_cancel->setVisible(change);
    // The presence of delete_flag counts here, not its value: a chosen template with "0" shows the
    // button too, and one without the field hides it.
    m_switch->setVisible(m_screen->selectedTemplate && m_screen->selectedTemplate->delete_flag.has_value());
    m_create->setText(change ? QStringLiteral("Create New Schedule") : QStringLiteral("Create Schedule Management"));
    // The flag alone isn't enough: once a template is chosen the message disappears, even though
    // the flag stays set.
    setError(m_selectError, m_screen->showSelectTemplateError && !m_screen->selectedTemplate
                                ? QStringLiteral("(Please Select Template)")
                                : QString());
    rebuildLists();
}

// Decides which line carries the check mark. Until the screen has a choice with an id, the
// server's selected_flag decides; after that only the id counts. With id "7" chosen, the line with
// id "7" is checked, and one flagged "1" under another id is not. A line without an id can't match
// then.
bool TemplateForm::isChosen(const ProjectDefaultLsit &t) const
{
    const auto &sel = m_screen->selectedTemplate;
    if (!sel || !sel->mst_project_pms_id)
        return t.selected_flag.value_or(QString()) == QLatin1String("1");
    return sel->mst_project_pms_id == t.mst_project_pms_id;
}

// Builds one row: number, name, note, mark and, for saved templates, a delete button. The mark is
// fixed when the row is built, so a new choice needs new rows.
QWidget *TemplateForm::templateLine(const ProjectDefaultLsit &t, int number, bool saved)
{
    const bool inUse = t.selected_flag.value_or(QString()) == QLatin1String("1");
    // The template is captured by value, because rebuildLists() passes elements of local lists
    // that are gone by the time of the tap.
    auto *line = new TemplateLineFrame(m_lists, [this, t, saved] { chooseTemplate(t, saved); });
    line->setObjectName(QStringLiteral("templateLine"));
    line->setProperty("templateName", t.project_pms_name.value_or(QString()));
    line->setMinimumHeight(44);
    // The template in use stands out in two ways: a built-in one gets a tinted ground, a saved one
    // gets a greyed name, matching the fact that tapping it does nothing.
    ui::setLook(line, ui::Look(QStringLiteral("QFrame#templateLine"))
                          .fill(!saved && inUse ? ui::Role::ScheduleTemplateInUse : ui::Role::Surface)
                          .border(QStringLiteral("bottom"), 1, ui::Role::Divider));
    auto *l = new QHBoxLayout(line);
    l->setContentsMargins(12, 6, 12, 6);
    l->setSpacing(6);
    l->addWidget(scheduleLabel(QString::number(number) + QStringLiteral(". "), 14, 500, Qt::black, line));
    const QColor nameColour = saved && inUse ? ui::Theme::color(ui::Role::MutedInk) : QColor(Qt::black);
    l->addWidget(scheduleLabel(t.project_pms_name.value_or(QString()), 14, 600, nameColour, line));
    // A saved template names the project it came from in brackets; a built-in one shows its
    // description.
    const QString note = saved ? QString(QStringLiteral(" (") + t.project_name.value_or(QString()) + QStringLiteral(")"))
                               : QString(QStringLiteral(" ") + t.project_pms_decs.value_or(QString()));
    QLabel *noteLabel = scheduleLabel(note, 13, 400, ui::Theme::color(ui::Role::MutedInk), line);
    noteLabel->setWordWrap(true);
    l->addWidget(noteLabel, 1);
    QLabel *mark = ui::markLabel(isChosen(t) ? ui::Mark::Check : ui::Mark::Circle, 22, line);
    l->addWidget(mark);
    if (saved) {
        auto *del = new QToolButton(line);
        del->setObjectName(QStringLiteral("deleteTemplate"));
        del->setFixedSize(28, 28);
        del->setAutoRaise(true);
        ui::setLook(del, ui::toolButtonLook());
        // Only a flag of "1" allows deleting. Other rows keep an empty, disabled button, so the
        // marks stay in one column.
        if (t.delete_flag.value_or(QString()) == QLatin1String("1")) {
            del->setIcon(art::icon(art::Glyph::Bin, 20, ui::Theme::color(ui::Role::Danger)));
            del->setToolTip(QStringLiteral("Delete the template"));
            connect(del, &QToolButton::clicked, this, [this, t] { askDelete(t); });
        } else {
            del->setEnabled(false); // a blank of the same width
        }
        l->addWidget(del);
    }
    return line;
}

// Redraws both lists from the screen's state. A list that was never loaded and one that is empty
// look the same: neither its band nor any line appears. Numbering starts at 1 in each list.
void TemplateForm::rebuildLists()
{
    // The old rows must go first, or each refresh would append the lists once more.
    ui::clearLayout(m_listLayout);
    const auto band = [this](const QString &text) {
        QLabel *b = scheduleLabel(text, 14, 700, Qt::black, m_lists);
        b->setObjectName(QStringLiteral("templateBand"));
        b->setAutoFillBackground(true);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Window, ui::Theme::color(ui::Role::Divider));
        b->setPalette(pal);
        b->setContentsMargins(12, 8, 12, 8);
        m_listLayout->addWidget(b);
    };
    const QList<ProjectDefaultLsit> builtIn = m_screen->defaultTemplates.value_or(QList<ProjectDefaultLsit>{});
    const QList<ProjectDefaultLsit> saved = m_screen->savedTemplates.value_or(QList<ProjectDefaultLsit>{});
    if (!builtIn.isEmpty()) {
        band(QStringLiteral("Orvane Template"));
        for (int i = 0; i < builtIn.size(); ++i)
            m_listLayout->addWidget(templateLine(builtIn.at(i), i + 1, false));
        m_listLayout->addSpacing(8);
    }
    if (!saved.isEmpty()) {
        band(QStringLiteral("Your's Saved Template"));
        for (int i = 0; i < saved.size(); ++i)
            m_listLayout->addWidget(templateLine(saved.at(i), i + 1, true));
    }
}

// Returns the message to show, or an empty string when the name is acceptable. Only the saved
// templates are compared, not the built-in ones.
QString TemplateForm::nameError(const QString &name) const
{
    if (name.isEmpty())
        return QStringLiteral("(Template Name Cannot Be Empty)");
    // Case and outer spaces don't make a name unique: " Tower Plan " clashes with a saved "tower
    // plan".
    const QString wanted = name.trimmed().toLower();
    const auto &chosen = m_screen->selectedTemplate;
    for (const ProjectDefaultLsit &t : m_screen->savedTemplates.value_or(QList<ProjectDefaultLsit>{})) {
        // Only the template in use, saved again, may keep its own name; a
        // saved draft chosen here needs a new one.
        if (chosen && chosen->selected_flag.value_or(QString()) == QLatin1String("1") && chosen->mst_project_pms_id
            && chosen->mst_project_pms_id == t.mst_project_pms_id)
            continue;
        if (t.project_pms_name.value_or(QString()).trimmed().toLower() == wanted)
            return QStringLiteral("Please write unique name");
    }
    return QString();
}

// Checks dates and name, and updates all three error lines in one go, so the user sees every
// problem at once and solved ones disappear. Whether a template is chosen isn't checked here;
// pressCreate() does that.
bool TemplateForm::validate()
{
    const QString startError = m_startField->text().isEmpty() ? QStringLiteral("(Start Date Cannot Be Empty)") : QString();
    const QString endError = m_endField->text().isEmpty() ? QStringLiteral("(End Date Cannot Be Empty)") : QString();
    const QString name = nameError(m_name->text());
    setError(m_startError, startError);
    setError(m_endError, endError);
    setError(m_nameError, name);
    return startError.isEmpty() && endError.isEmpty() && name.isEmpty();
}

// Stores the tapped template as the screen's choice and fits the fields to it. A built-in template
// keeps the dates and empties the name, so the user has to enter one. A saved one brings its own
// name and dates.
void TemplateForm::chooseTemplate(const ProjectDefaultLsit &t, bool saved)
{
    if (!saved) {
        m_screen->selectedTemplate = t;
        m_name->clear();
    } else {
        if (t.selected_flag.value_or(QString()) == QLatin1String("1"))
            return; // the template in use ignores the tap
        m_screen->selectedTemplate = t;
        // This name is already in the saved list, so nameError() asks for another before Create
        // goes through. Switch Template takes it unchanged, because pressSwitch() doesn't
        // validate.
        m_name->setText(t.project_pms_name.value_or(QString()));
        const auto start = t.project_pms_start_date ? readDate(*t.project_pms_start_date) : std::nullopt;
        const auto end = t.project_pms_end_date ? readDate(*t.project_pms_end_date) : std::nullopt;
        // A missing or unreadable date empties the stored value, so no limit from the template
        // chosen before carries over into the date pickers.
        m_start = start;
        m_end = end;
        // The fields show the saved dates as the server sent them.
        m_startField->setText(t.project_pms_start_date.value_or(QString()));
        m_endField->setText(t.project_pms_end_date.value_or(QString()));
    }
    // Must stay the last step: `t` is the copy held by the tapped line, and the refresh replaces
    // that line.
    refresh();
}

// Validates, then saves in one of three ways: at once for the template in use, after a
// confirmation in change mode, and directly for a first setup. The template in use is tested
// first, so saving it again never asks, not even in change mode.
void TemplateForm::pressCreate()
{
    ScheduleView *s = m_screen;
    // validate() stands first so that it always runs and updates the field errors, even when no
    // template is chosen.
    if (!validate() || !s->selectedTemplate) {
        // Set for any failure, also when only a date is missing; refresh() shows the template
        // message only if none is chosen.
        s->showSelectTemplateError = true;
        refresh();
        return;
    }
    // A template without the flag counts as "0", that is, not in use.
    const QString flag = s->selectedTemplate->selected_flag.value_or(QStringLiteral("0"));
    if (flag == QLatin1String("1")) {
        // The template in use, saved again: the chart comes back at once.
        s->setProjectPms(QStringLiteral("0"));
        s->isSetupPending = false;
        s->isChangeTemplate = false;
        s->showBody();
        return;
    }
    if (s->isChangeTemplate) {
        // The answer comes through a callback, and the screen may have been closed by then. The
        // guarded pointer turns null in that case and the save is skipped; the flag is captured as
        // a copy.
        QPointer<ScheduleView> screen(s);
        ui::PlainDialog::confirm(this,
                                 QStringLiteral("You are shifting to a New Template. \nOnce confirmed, you can't go back to your Old "
                                                "Template with necessary changes.\nAre you Sure?"),
                                 [screen, flag] {
                                     if (screen)
                                         screen->setProjectPms(flag);
                                 });
        return;
    }
    s->setProjectPms(flag);
}

// Moves to an already saved template as it is. It saves with "1" after the confirmation, whatever
// the template's own flag says, and neither checks nor marks the form's fields.
void TemplateForm::pressSwitch()
{
    QPointer<ScheduleView> screen(m_screen);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure, you want to shift to another saved Template?"), [screen] {
        if (screen)
            screen->setProjectPms(QStringLiteral("1"));
    });
}

// Leaves the form without saving. Both flags are cleared before the body is chosen again; the
// template picked meanwhile and the field texts aren't reset here.
void TemplateForm::pressCancel()
{
    m_screen->isSetupPending = false;
    m_screen->isChangeTemplate = false;
    m_screen->showBody();
}

void TemplateForm::askDelete(const ProjectDefaultLsit &t)
{
    QPointer<ScheduleView> screen(m_screen);
    // Only the id is kept for the callback, since the list may be rebuilt while the question is
    // open. A missing id becomes an empty string.
    const QString id = t.mst_project_pms_id.value_or(QString());
    ui::PlainDialog::confirm(this,
                             QStringLiteral("You are about to Delete the Template.\nThis change will impact on your scheduling for the "
                                            "current project if you have made any.\nDo you still want to proceed and Delete the Template?"),
                             [screen, id] {
                                 if (screen)
                                     screen->deleteProjectPms(id);
                             });
}

// Offers days up to the chosen end date, or up to the general limit while there is none. Together
// with pickEndDate(), which begins at the start date, this keeps picked dates in order.
void TemplateForm::pickStartDate()
{
    QPointer<TemplateForm> self(this);
    // The plain month calendar (not the typed-date dialog): Escape or a tap beside it cancels.
    ui::CalendarDateDialog::show(this, noStartDate(), QDate::currentDate(), m_end.value_or(noEndDate()), [self](std::optional<QDate> day) {
        // An empty day means the calendar was cancelled. Picking the same day again is ignored
        // too, so the field keeps the text it has.
        if (!self || !day || day == self->m_start)
            return;
        self->m_start = day;
        self->m_startField->setText(shownDate(*day));
        setError(self->m_startError, QString());
    });
}

void TemplateForm::pickEndDate()
{
    // The start date is the calendar's lower limit, so without one the tap does nothing and shows
    // no message.
    if (!m_start)
        return; // needs a start first
    const QDate today = QDate::currentDate();
    QPointer<TemplateForm> self(this);
    // Opens on today, or on the start date if that is later: with a start on 10 May, the calendar
    // opens on 10 May when today is 3 May, and on 20 May when today is 20 May.
    ui::CalendarDateDialog::show(this, *m_start, today > *m_start ? today : *m_start, noEndDate(), [self](std::optional<QDate> day) {
        if (!self || !day || day == self->m_end)
            return;
        self->m_end = day;
        self->m_endField->setText(shownDate(*day));
        setError(self->m_endError, QString());
    });
}

} // namespace orvane::schedule
