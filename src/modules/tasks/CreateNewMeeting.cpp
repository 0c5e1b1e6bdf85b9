/*
 * Collects a new meeting's title and participants and passes them to the page that writes its
 * task; the meeting itself is created there, not here. The constructor builds the form and asks
 * for the members of the project and tower, setMembers stores the answer, and the participant
 * dialog chooses from it. Until that answer arrives the dialog is handed an empty list. addTask
 * checks the fields and pushes the next page.
 */
#include "modules/tasks/CreateNewMeeting.h"

#include "core/Format.h"
#include "modules/tasks/AssignMeeting.h"
#include "modules/tasks/MemberPicker.h"
#include "ui/Navigator.h"

#include <QDate>
#include <QPointer>

namespace orvane::tasks {

CreateNewMeeting::CreateNewMeeting(const QString &projectId, const QString &towarId, const QString &projectName,
                                   const QString &towarName, QWidget *parent)
    : TaskPage(QStringLiteral("CreateNewMeeting"), projectName, towarName, parent), m_projectId(projectId),
      m_towarId(towarId), m_projectName(projectName), m_towarName(towarName)
{
    auto *heading = headingText(QStringLiteral("CREATE MEETING"), this);
    heading->setFixedHeight(40);
    heading->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(heading);
    body()->addWidget(ruleLine(this, Qt::black));
    body()->addSpacing(10);

    // The value label comes back through m_created. showEvent writes to it without a null check,
    // so it has to be built here, before the page can show.
    body()->addWidget(labelledText(QStringLiteral("Date Of Creation"), creationText(), this, &m_created));
    m_title = new TapField(QStringLiteral("Enter Title"), false, this);
    m_title->setObjectName(QStringLiteral("meetingTitle"));
    m_title->setRequiredMessage(QStringLiteral("(Title Cannot be Empty)"));
    body()->addWidget(labelledRow(QStringLiteral("Title"), m_title->withMessage(), this));
    m_participants = new TapField(QStringLiteral("Select Participants"), true, this);
    m_participants->setObjectName(QStringLiteral("participantsField"));
    m_participants->setRequiredMessage(QStringLiteral("(Please Select Participants)"));
    connect(m_participants, &TapField::tapped, this, [this] { customShowUpdateDialog(); });
    body()->addWidget(labelledRow(QStringLiteral("Participants"), m_participants->withMessage(), this));
    body()->addStretch(1);

    QPushButton *add = blackBar(QStringLiteral("ADD TASK"), this, 44);
    add->setObjectName(QStringLiteral("addTaskButton"));
    connect(add, &QPushButton::clicked, this, [this] { addTask(); });
    body()->addWidget(add);

    // The members may arrive after the page is gone, so the callback tests self before storing
    // them.
    QPointer<CreateNewMeeting> self(this);
    getMembersByProject(this, m_projectId, m_towarId, [self](const QList<MemberDetail> &members) {
        if (self)
            self->setMembers(members);
    });
}

QString CreateNewMeeting::creationText() const
{
    return englishDate(QDate::currentDate(), QString::fromLatin1(kShortMonthDate));
}

void CreateNewMeeting::showEvent(QShowEvent *e)
{
    TaskPage::showEvent(e);
    // Taken again whenever the page shows (it may stay open past midnight).
    m_created->setText(creationText());
}

// Replaces the offered members only; names, ids and records chosen earlier stay as they are.
void CreateNewMeeting::setMembers(const QList<MemberDetail> &members) { m_members = shareMembers(members); }

ui::ChoiceDialog *CreateNewMeeting::customShowUpdateDialog()
{
    QPointer<CreateNewMeeting> self(this);
    return openParticipantPicker(this, PickerForm::NewMeeting, m_members, m_members, [self](const PickerChoice &c) {
        if (!self)
            return;
        // These three describe one choice and change together: the field shows the names, while
        // addTask hands on the records.
        self->m_participants->setText(c.names);
        self->m_chosenIds = c.ids;
        self->m_chosen = c.chosen;
    });
}

// Passes true with std::nullopt, since there is no meeting record yet and AssignMeeting works from
// the title and the chosen members instead. This page stays open beneath the new one, which
// removes both after a successful submission unless this is the bottom page.
void CreateNewMeeting::addTask()
{
    if (!ui::validateFields(this))
        return;
    // The chosen records themselves, not copies: the meeting task page clears
    // their marks and marks its assignees on them.
    ui::Navigator::instance().push(new AssignMeeting(true, m_chosen, m_title->text(), m_projectId, m_projectName,
                                                     m_towarId, m_towarName, std::nullopt));
}

} // namespace orvane::tasks
