#include "modules/tasks/MemberPicker.h"

#include <QColor>

#include "ui/ChoiceDialog.h"

namespace orvane::tasks {

namespace {

QList<ui::ChoiceDialog::Line> pickerLines(const Members &members)
{
    QList<ui::ChoiceDialog::Line> lines;
    for (const MemberRef &m : members)
        lines.append(ui::ChoiceDialog::Line(m->member_name.value_or(QString()), m->isSelected));
    return lines;
}

QList<bool> pickerMarks(const Members &members)
{
    QList<bool> marks;
    for (const MemberRef &m : members)
        marks.append(m->isSelected);
    return marks;
}

} // namespace

ui::ChoiceDialog *openParticipantPicker(QWidget *page, PickerForm form, const Members &pageMembers, const Members &shown,
                                        std::function<void(const PickerChoice &choice)> onConfirm)
{
    // The New meeting page shows a list of its own holding the same records.
    const Members list = form == PickerForm::NewMeeting ? Members(pageMembers) : shown;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Participants");
    o.lines = pickerLines(list);
    o.closeOnOutsideTap = false;
    o.buttons = {form == PickerForm::AddTask ? QStringLiteral("OK") : QStringLiteral("Close")};
    o.contentSize = form == PickerForm::NewMeeting ? QSize(400, 360) : QSize(400, 300);
    // The Add task picker has a bold text title of its own; the New meeting
    // picker's empty circles are grey (black at 45 %), the others' black.
    o.titleBand = form != PickerForm::AddTask;
    o.emptyMarkColor = form == PickerForm::NewMeeting ? ui::Theme::color(ui::Role::MemberEmptyMark) : QColor(Qt::black);
    if (form != PickerForm::AddTask) {
        o.search.shown = true;
        o.search.label = QStringLiteral("Search by Name");
        o.search.hint = QStringLiteral("Search by Name");
        if (form == PickerForm::NewMeeting) {
            o.search.matches = [](const ui::ChoiceDialog::Line &line, const QString &text) {
                MemberDetail m;
                m.member_name = line.text; // a nameless member shows as "" and never matches a real text
                return newMeetingSearchMatches(m, text);
            };
        } else {
            o.search.matches = [](const ui::ChoiceDialog::Line &line, const QString &text) {
                MemberDetail m;
                m.member_name = line.text;
                return meetingTaskSearchMatches(m, text);
            };
        }
    }
    return ui::ChoiceDialog::open(
        page, o,
        [list, pageMembers, form](ui::ChoiceDialog *d, int line) {
            const MemberRef &m = list.at(line);
            m->isSelected = !m->isSelected;
            if (form == PickerForm::NewMeeting) {
                // The first member of the page's list with that id takes the same mark.
                for (const MemberRef &p : pageMembers) {
                    if (p->member_id == m->member_id) {
                        p->isSelected = m->isSelected;
                        break;
                    }
                }
                d->setMarks(pickerMarks(list));
            }
            return m->isSelected;
        },
        [pageMembers, onConfirm](const QString &) {
            if (onConfirm)
                onConfirm(confirmPicker(pageMembers));
        });
}

} // namespace orvane::tasks
