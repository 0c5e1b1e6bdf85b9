/*
 * Collects a deadline, a task text, participants and images and sends them as one new task. Picker
 * results are kept in m_picked, m_chosenIds and m_chosen beside the text the fields show, while
 * the member list arrives by its own request. pressAssign() checks the participants and asks for
 * confirmation, and assignTask() then packs the form into a SubmissionRequest. Both steps stop
 * when the ASSIGN button is disabled, so its enabled state is what guards against a second
 * submission. After a success a message is shown, and its callback closes the page.
 */
#include "modules/tasks/AddTaskScreen.h"

#include "core/Preferences.h"
#include "modules/tasks/MemberPicker.h"
#include "modules/tasks/TaskSubmission.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/PickedFilesStrip.h"

#include <QPointer>

namespace orvane::tasks {

AddTaskScreen::AddTaskScreen(const QString &projectId, const QString &towarId, const QString &projectName,
                             const QString &towarName, QWidget *parent)
    : TaskPage(QStringLiteral("AddTaskScreen"), projectName, towarName, parent), m_projectId(projectId), m_towarId(towarId)
{
    body()->addWidget(headingText(QStringLiteral("ADD TASK"), this));
    body()->addWidget(ruleLine(this));
    body()->addSpacing(10);

    // The second argument is true for the two fields whose tap opens a picker, and false for the
    // task field, whose text is read as it stands.
    m_deadline = new TapField(QStringLiteral("Select Deadline Date"), true, this);
    m_deadline->setObjectName(QStringLiteral("deadlineField"));
    connect(m_deadline, &TapField::tapped, this, [this] { openDeadlinePicker(); });
    body()->addWidget(labelledRow(QStringLiteral("Deadline"), m_deadline->withMessage(), this));

    m_task = new TapField(QStringLiteral("Write Task Here.."), false, this);
    m_task->setObjectName(QStringLiteral("taskField"));
    body()->addWidget(labelledRow(QStringLiteral("Task"), m_task->withMessage(), this));

    m_participants = new TapField(QStringLiteral("Select Participants"), true, this);
    m_participants->setObjectName(QStringLiteral("participantsField"));
    // The text for a failed check; pressAssign() runs validate() on this field alone.
    m_participants->setRequiredMessage(QStringLiteral("(Please Select Participants)"));
    connect(m_participants, &TapField::tapped, this, [this] { customShowUpdateDialog(); });
    body()->addWidget(labelledRow(QStringLiteral("Participants"), m_participants->withMessage(), this));

    auto *imageLabel = new ui::AppText(QStringLiteral("Add Image"), 15, this);
    imageLabel->setContentsMargins(20, 10, 20, 4);
    body()->addWidget(imageLabel);
    ui::PickedFilesStrip::Options o;
    o.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    m_images = new ui::PickedFilesStrip(o, this);
    m_images->setContentsMargins(20, 0, 20, 0);
    body()->addWidget(m_images);
    body()->addStretch(1);

    m_assign = blackBar(QStringLiteral("ASSIGN"), this, 40);
    m_assign->setObjectName(QStringLiteral("assignButton"));
    connect(m_assign, &QPushButton::clicked, this, [this] { pressAssign(); });
    body()->addWidget(m_assign);

    QPointer<AddTaskScreen> self(this);
    // The form does not wait for this answer: a participant picker opened earlier works with
    // m_members as it is at that moment. The page may be gone when the answer comes, hence the
    // guarded pointer.
    getMembersByProject(this, m_projectId, m_towarId, [self](const QList<MemberDetail> &members) {
        if (self)
            self->setMembers(members);
    });
}

void AddTaskScreen::setMembers(const QList<MemberDetail> &members) { m_members = shareMembers(members); }

void AddTaskScreen::openDeadlinePicker()
{
    const QDate today = QDate::currentDate();
    QPointer<AddTaskScreen> self(this);
    // The picker opens on the date chosen before, or on today. The limit is built from the year
    // alone: any day in 2030 gives 1 January 2050, a date that exists even when today is 29
    // February.
    ui::CalendarDateDialog::show(this, today, m_picked.value_or(today), QDate(today.year() + 20, 1, 1),
                                 [self](std::optional<QDate> day) {
                                     // Without a day the earlier deadline stays.
                                     if (self && day)
                                         self->setDeadline(*day);
                                 });
}

void AddTaskScreen::setDeadline(const QDate &date)
{
    // The date and its text are set together because assignTask() sends m_picked, not what the
    // field shows.
    m_picked = date;
    m_deadline->setText(dashDate(date));
}

ui::ChoiceDialog *AddTaskScreen::customShowUpdateDialog()
{
    QPointer<AddTaskScreen> self(this);
    return openParticipantPicker(this, PickerForm::AddTask, m_members, m_members, [self](const PickerChoice &c) {
        if (!self)
            return;
        // All three come from one choice and must be replaced together. assignTask() takes the
        // names from the field's text and the ids from m_chosenIds, so updating one alone would
        // send names with other people's ids.
        self->m_participants->setText(c.names);
        self->m_chosenIds = c.ids;
        self->m_chosen = c.chosen;
    });
}

// Here validate() returning true means the field failed its check, so the press ends there and no
// question is asked.
void AddTaskScreen::pressAssign()
{
    if (!m_assign->isEnabled())
        return; // on its way, or the task is given
    // Nobody to give the task to: say so before asking.
    if (m_participants->validate())
        return;
    QPointer<AddTaskScreen> self(this);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure you want to assign\n this task?"), [self] {
        if (self)
            self->assignTask();
    });
}

void AddTaskScreen::assignTask()
{
    // Checked again because pressAssign() looked before the question was shown, and the button may
    // have been disabled since.
    if (!m_assign->isEnabled())
        return;
    SubmissionRequest r;
    r.kind = TaskSubmission::AddTask;
    r.userId = SessionService::userId();
    // The project and tower ids go into the request and again into its entry below; keep both
    // pairs the same.
    r.projectId = m_projectId;
    r.towerId = m_towarId;
    r.entry.taskName = m_task->text();
    r.entry.assignTo = m_chosenIds;
    r.entry.assignName = m_participants->text();
    // With no date picked, this is a null QDate.
    r.entry.deadline = m_picked.value_or(QDate());
    r.entry.towarId = m_towarId;
    r.entry.projectId = m_projectId;
    r.images = m_images->paths();
    QPointer<AddTaskScreen> self(this);
    // ASSIGN is spent once the task is given.
    sendSubmission(
        this, m_assign, r,
        [self] {
            if (!self)
                return;
            // The page can also go away while the message is open, so the inner callback tests the
            // pointer once more before closing it.
            ui::PlainDialog::show(self, submissionSuccessText(TaskSubmission::AddTask), [self] {
                if (self)
                    self->close();
            });
        },
        {});
}

} // namespace orvane::tasks
