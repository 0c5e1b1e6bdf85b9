/*
 * Builds the form for one meeting task and sends it, either creating the meeting together with the
 * task or adding the task to an existing meeting. The two pickers write the visible field text and
 * also the values behind it, and submit reads both. Control runs from pressAssign through the
 * field checks and a question to submit, and after a success through a message to
 * finishAfterSubmission, which leaves the page. The callbacks hold a QPointer, since the page may
 * be destroyed while a dialog or a request is still open.
 */
#include "modules/tasks/AssignMeeting.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/tasks/MemberPicker.h"
#include "modules/tasks/TaskSubmission.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"

#include <QPointer>

namespace orvane::tasks {

AssignMeeting::AssignMeeting(bool isNew, const Members &members, const std::optional<QString> &meetingTitle,
                             const QString &projectId, const QString &projectName, const QString &towarId,
                             const QString &towarName, const std::optional<MettingDatum> &dataa, QWidget *parent)
    : TaskPage(QStringLiteral("AssignMeeting"), projectName, towarName, parent), m_isNew(isNew), m_members(members),
      m_title(meetingTitle), m_projectId(projectId), m_projectName(projectName), m_towarId(towarId),
      m_towarName(towarName), m_meeting(dataa)
{
    // The picker starts with nobody marked, on the handed records themselves.
    for (const MemberRef &m : std::as_const(m_members))
        m->isSelected = false;

    body()->addWidget(headingText(QStringLiteral("ADD TASK"), this));
    body()->addWidget(ruleLine(this));
    body()->addSpacing(10);

    m_deadline = new TapField(QStringLiteral("Select Deadline Date"), true, this);
    m_deadline->setObjectName(QStringLiteral("deadlineField"));
    m_deadline->setRequiredMessage(QStringLiteral("(Deadline Cannot be Empty)"));
    connect(m_deadline, &TapField::tapped, this, [this] { openDeadlinePicker(); });
    body()->addWidget(labelledRow(QStringLiteral("Deadline"), m_deadline->withMessage(), this));

    m_assign = new TapField(QStringLiteral("Select Participants"), true, this);
    m_assign->setObjectName(QStringLiteral("assignField"));
    m_assign->setRequiredMessage(QStringLiteral("(Please Select Participants)"));
    connect(m_assign, &TapField::tapped, this, [this] { customShowUpdateDialog(); });
    body()->addWidget(labelledRow(QStringLiteral("Assign To"), m_assign->withMessage(), this));

    m_task = new TapField(QStringLiteral("Write Task Here ..."), false, this);
    m_task->setObjectName(QStringLiteral("taskField"));
    m_task->setRequiredMessage(QStringLiteral("(Please Enter Task)"));
    m_task->withMessage()->setContentsMargins(20, 8, 20, 0);
    body()->addWidget(m_task->withMessage());

    auto *imageLabel = new ui::AppText(QStringLiteral("Add Image"), 15, this);
    imageLabel->setContentsMargins(20, 10, 20, 4);
    body()->addWidget(imageLabel);
    ui::PickedFilesStrip::Options o;
    o.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    m_images = new ui::PickedFilesStrip(o, this);
    m_images->setContentsMargins(20, 0, 20, 0);
    body()->addWidget(m_images);
    body()->addStretch(1);

    m_button = blackBar(QStringLiteral("ASSIGN"), this, 44);
    m_button->setObjectName(QStringLiteral("assignButton"));
    connect(m_button, &QPushButton::clicked, this, [this] { pressAssign(); });
    body()->addWidget(m_button);
}

// Offers the days from today to 1 January twenty years on: on 15 March 2025 the last day is 1
// January 2045. The calendar opens on the day picked before, or on today when there is none.
void AssignMeeting::openDeadlinePicker()
{
    const QDate today = QDate::currentDate();
    QPointer<AssignMeeting> self(this);
    ui::CalendarDateDialog::show(this, today, m_picked.value_or(today), QDate(today.year() + 20, 1, 1),
                                 [self](std::optional<QDate> day) {
                                     // An empty answer leaves the earlier deadline as it was.
                                     if (self && day)
                                         self->setDeadline(*day);
                                 });
}

// Sets the date and its text together. The request carries m_picked, not the text, so changing the
// field alone would send another day than the one shown. 5 March 2025 appears as "05 03 2025".
void AssignMeeting::setDeadline(const QDate &date)
{
    m_picked = date;
    m_deadline->setText(englishDate(date, QStringLiteral("dd MM yyyy")));
}

ui::ChoiceDialog *AssignMeeting::customShowUpdateDialog()
{
    QPointer<AssignMeeting> self(this);
    return openParticipantPicker(this, PickerForm::MeetingTask, m_members, m_members, [self](const PickerChoice &c) {
        if (!self)
            return;
        // The answer is kept in three forms: names for the field and for assignName, ids for
        // assignTo, and the records themselves. Replacing them together keeps the shown names and
        // the sent ids in step.
        self->m_assign->setText(c.names);
        self->m_chosenIds = c.ids;
        self->m_chosen = c.chosen;
    });
}

// Sends nothing itself: the fields are checked before the question is put, and the request starts
// from the answer's callback.
void AssignMeeting::pressAssign()
{
    if (!m_button->isEnabled())
        return; // on its way, or the task is given
    if (!ui::validateFields(this))
        return;
    QPointer<AssignMeeting> self(this);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure you want to assign\n this task?"), [self] {
        if (self)
            self->submit();
    });
}

void AssignMeeting::submit()
{
    // Tested a second time because the question was open in between, and a submission may have
    // started since pressAssign looked at the button.
    if (!m_button->isEnabled())
        return;
    SubmissionRequest r;
    // The kind goes with the branch below: a new meeting carries its title, participants and
    // creation date, an existing one carries its id.
    r.kind = m_isNew ? TaskSubmission::NewMeeting : TaskSubmission::MeetingTask;
    r.userId = SessionService::userId();
    r.projectId = m_projectId;
    r.towerId = m_towarId;
    r.entry.taskName = m_task->text();
    r.entry.assignTo = m_chosenIds;
    r.entry.assignName = m_assign->text();
    // The fields are not checked here, so calling submit directly without a deadline sends a null
    // date.
    r.entry.deadline = m_picked.value_or(QDate());
    r.entry.towarId = m_towarId;
    r.entry.projectId = m_projectId;
    r.images = m_images->paths();
    if (m_isNew) {
        r.meetingTitle = m_title.value_or(QString());
        QStringList ids;
        // Every member handed to the page takes part in the meeting, whoever gets the task: ids 4,
        // 7 and 9 give "4,7,9". A record without an id still takes its place, as in "4,,9".
        for (const MemberRef &m : std::as_const(m_members))
            ids.append(m->member_id.value_or(QString()));
        r.participantIds = ids.join(QLatin1Char(','));
        r.createdOn = QDate::currentDate();
    } else {
        // A missing meeting or a missing meeting id is sent as "0", not as empty text.
        r.meetingId = m_meeting && m_meeting->metting_id ? *m_meeting->metting_id : QStringLiteral("0");
    }
    QPointer<AssignMeeting> self(this);
    // ASSIGN is spent once the task is given.
    sendSubmission(
        this, m_button, r,
        [self] {
            if (!self)
                return;
            // The meeting task wording is used in both modes, whatever r.kind was. The page is
            // left from this callback, so the user sees the message first.
            ui::PlainDialog::show(self, submissionSuccessText(TaskSubmission::MeetingTask), [self] {
                if (self)
                    self->finishAfterSubmission();
            });
        },
        {});
}

void AssignMeeting::finishAfterSubmission()
{
    // This page and the one that opened it (the New meeting page or the
    // meeting details), never the bottom page; a page pushed meanwhile from
    // outside stays.
    auto &nav = ui::Navigator::instance();
    QWidget *opener = nav.openerOf(this);
    // With pages [home, New meeting, this] the opener stands at index 1, so both upper pages go.
    // With [home, this] the opener is the bottom page and just this one closes. value(0) gives
    // null on an empty list, so no size check is needed.
    if (opener && opener != nav.pages().value(0))
        nav.popPage(opener);
    else
        close();
}

} // namespace orvane::tasks
