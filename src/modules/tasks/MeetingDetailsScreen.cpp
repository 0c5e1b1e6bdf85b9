/*
 * Shows one meeting with its participants, shares and tasks, and lets the user change
 * participants, share the meeting, and add, open or delete tasks. The upper rows come from the
 * meeting record handed in; tasks, shares and the signed-in member's id come from a details
 * request. A second request loads the members into two separate sets of records, one for each
 * dialog, so their marks do not mix. Each load has its own counter, which drops outdated answers.
 * Deleting a task or changing participants ends by closing the page, while sharing ends by loading
 * everything again.
 */
#include "modules/tasks/MeetingDetailsScreen.h"

#include <QFontMetrics>

#include "core/Preferences.h"
#include "modules/tasks/AssignMeeting.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "modules/tasks/TaskRules.h"
#include "modules/tasks/TaskRecords.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/kit/CardFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace orvane::tasks {

namespace {


// Name over company; the signed-in member's own row is dimmed and cannot be toggled.
QList<ui::ChoiceDialog::Line> meetingMemberLines(const Members &members, const std::optional<QString> &profileId)
{
    QList<ui::ChoiceDialog::Line> lines;
    for (const MemberRef &m : members) {
        // The last argument says whether the row can be toggled. With profile id 12, member 12 is
        // locked and the others stay open; without a profile id no row is locked.
        ui::ChoiceDialog::Line l(textOf(m->member_name), m->isSelected, textOf(m->compay_name),
                                 !(profileId && m->member_id == profileId));
        // The phone number goes in as a keyword, where the share dialog's search reads it back.
        l.keywords = textOf(m->contact_nubmer);
        lines.append(l);
    }
    return lines;
}

// Gives one mark per member in list order, so mark i belongs to line i as built by
// meetingMemberLines from the same list.
QList<bool> memberMarks(const Members &members)
{
    QList<bool> marks;
    for (const MemberRef &m : members)
        marks.append(m->isSelected);
    return marks;
}

// Common settings of the participants dialog and the share dialog.
ui::ChoiceDialog::Options meetingDialogOptions(const QString &title, const QList<ui::ChoiceDialog::Line> &lines)
{
    ui::ChoiceDialog::Options o;
    o.title = title;
    o.lines = lines;
    // Both dialogs compare the pressed caption with "Add", so renaming this button without
    // changing those comparisons would make it do nothing.
    o.buttons = {QStringLiteral("Close"), QStringLiteral("Add")};
    o.closeOnOutsideTap = false;
    o.subtitleColor = ui::Theme::color(ui::Role::MutedInk);
    o.emptyMarkColor = Qt::black; // an unmarked member: a black empty circle
    o.contentSize = QSize(420, 300);
    return o;
}

} // namespace

// Lays out the page and puts off both loads until the event loop runs. m_meetingMembers is taken
// from the handed meeting and is not refreshed by those loads; it is what addTask offers as
// assignees.
MeetingDetailsScreen::MeetingDetailsScreen(const QString &projectId, const QString &towarId, const QString &projectName,
                                           const QString &towarName, const MettingDatum &meeting, QWidget *parent)
    : TaskPage(QStringLiteral("MeetingDetailsScreen"), projectName, towarName, parent), m_projectId(projectId),
      m_towarId(towarId), m_projectName(projectName), m_towarName(towarName), m_meeting(meeting),
      m_meetingMembers(shareMembers(meeting.member_details))
{
    m_share = titleBar()->addAction(QString(), QStringLiteral("Share Meeting"));
    m_share->setObjectName(QStringLiteral("shareMeeting"));
    m_share->setText(QStringLiteral("Share Meeting"));
    m_share->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui::setLook(m_share, ui::BarButton::look(ui::BarButton::defaultShape()
                                                 .toolButton()
                                                 .pad(5, 10)
                                                 .caption(14, ui::Theme::Weight::SemiBold)
                                                 .hover(ui::Role::DarkBarHover)));
    // Wide enough for its caption (the bar's actions are icon-sized).
    QFont captionFont = m_share->font();
    // Size and weight must match the caption set in the look above, or the width below is measured
    // for a different text.
    captionFont.setPixelSize(14);
    captionFont.setWeight(QFont::DemiBold);
    // A caption 100 pixels wide gives a button 132 pixels wide.
    m_share->setFixedSize(QFontMetrics(captionFont).horizontalAdvance(m_share->text()) + 32, 34);
    connect(m_share, &QToolButton::clicked, this, [this] { customShowUpdateDialogAddAssignor(); });

    auto *info = new QWidget(this);
    auto *iv = new QVBoxLayout(info);
    iv->setContentsMargins(0, 10, 0, 10);
    iv->setSpacing(0);
    iv->addWidget(labelledText(QStringLiteral("Date"), textOf(m_meeting.metting_create), info, nullptr, Qt::black, false, 200));
    // Built before its row, because labelledText takes the button as its last argument and places
    // it there.
    m_edit = greyIcon(QStringLiteral("tasks-pencil"), QStringLiteral("Add Participants"), info);
    m_edit->setObjectName(QStringLiteral("editParticipants"));
    connect(m_edit, &QToolButton::clicked, this, [this] { customShowUpdateDialog(); });
    iv->addWidget(labelledText(QStringLiteral("Participants"), textOf(m_meeting.participants), info, nullptr, Qt::black,
                               false, 200, m_edit));
    iv->addWidget(labelledText(QStringLiteral("Assignor"), textOf(m_meeting.assign_by), info, nullptr, Qt::black, false, 200));
    // Starts empty. The label is kept in m_shareWith so that the details answer can fill it in.
    iv->addWidget(labelledText(QStringLiteral("Share With"), QString(), info, &m_shareWith, Qt::black, false, 200));
    m_shareWith->setObjectName(QStringLiteral("shareWith"));
    body()->addWidget(info);

    body()->addWidget(ruleLine(this));
    auto *head = new QWidget(this);
    auto *hl = new QHBoxLayout(head);
    hl->setContentsMargins(20, 6, 20, 6);
    ui::AppText::Style hs;
    hs.fontSize = 16;
    hs.weight = 700;
    hl->addWidget(new ui::AppText(QStringLiteral("ALL TASKS"), hs, head), 1);
    QPushButton *add = outlinedButton(QStringLiteral("ADD TASK"), head);
    add->setObjectName(QStringLiteral("addMeetingTask"));
    connect(add, &QPushButton::clicked, this, [this] { addTask(); });
    hl->addWidget(add);
    body()->addWidget(head);
    body()->addWidget(ruleLine(this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_taskList = new QWidget(scroll);
    m_taskList->setObjectName(QStringLiteral("meetingTasks"));
    m_taskList->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_taskList, ui::Look(QStringLiteral("#meetingTasks")).fill(ui::Role::Surface));
    auto *tl = new QVBoxLayout(m_taskList);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    // The stretch takes up the free space below the rows and so keeps a short list at the top.
    // rebuildTasks inserts its rows ahead of it.
    tl->addStretch(1);
    scroll->setWidget(m_taskList);
    body()->addWidget(scroll, 1);

    // A zero timer fires once control is back in the event loop, after the constructor has
    // finished. With this as its context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        getMembersByProject();
        getMettingDetailsByUser();
    });
}

QString MeetingDetailsScreen::shareWith() const { return shareWithText(m_shares); }

void MeetingDetailsScreen::getMembersByProject()
{
    // Each request remembers its own number. If requests 1 and 2 are both out and 2 answers first,
    // the late answer to 1 finds the counter at 2 and is ignored.
    const quint64 asked = ++m_membersAsked;
    QPointer<MeetingDetailsScreen> self(this);
    // The tasks:: prefix is needed: inside the class the plain name finds this method, which takes
    // no arguments and hides the free function.
    tasks::getMembersByProject(this, m_projectId, m_towarId, [self, asked](const QList<MemberDetail> &members) {
        // An older answer never replaces a newer one.
        if (self && asked == self->m_membersAsked)
            self->takeMembers(members);
    });
}

// Makes two independent sets of records from one answer. Participants start with the meeting's
// present members marked; share candidates start unmarked and get their marks when the share
// dialog opens. Both earlier sets are replaced, marks included.
void MeetingDetailsScreen::takeMembers(const QList<MemberDetail> &members)
{
    m_participants = copyMembers(members);
    m_shareCandidates = copyMembers(members);
    for (const MemberRef &m : std::as_const(m_participants)) {
        m->isSelected = false;
        for (const MemberDetail &p : std::as_const(m_meeting.member_details)) {
            // Name and id must both agree. A member whose name differs between the two sources
            // stays unmarked even when the id is the same.
            if (p.member_name == m->member_name && p.member_id == m->member_id) {
                m->isSelected = true;
                break;
            }
        }
    }
    for (const MemberRef &m : std::as_const(m_shareCandidates))
        m->isSelected = false;
}

void MeetingDetailsScreen::getMettingDetailsByUser()
{
    // Works like the members counter but counts separately, so a new members request does not make
    // a details answer outdated.
    const quint64 asked = ++m_detailsAsked;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("metting_id"), meetingId()},
                            {QStringLiteral("towar_id"), m_towarId},
                            {QStringLiteral("project_id"), m_projectId}};
    QPointer<MeetingDetailsScreen> self(this);
    ui::RequestRoad::post(
        this, kMettingDetailsByUser, fields, ui::RoadOptions::quiet(),
        [self, asked](const MettingDetailsByUserResponse &r) {
            // An answer without a meeting also stops here, which leaves the tasks and shares
            // already on screen untouched.
            if (!self || asked != self->m_detailsAsked || r.metting_data.isEmpty())
                return;
            const MettingDatum &first = r.metting_data.first();
            self->m_tasks = first.task_details;
            self->m_shares = first.share_details;
            // Kept for the two member dialogs, which use it to lock the signed-in member's own
            // row.
            self->m_profileId = r.profile_id;
            // shareWith() reads m_shares, so this has to follow the assignment above.
            self->m_shareWith->setText(self->shareWith());
            self->rebuildTasks();
        });
}

// Throws all rows away and builds them again from m_tasks. The row callbacks capture a position,
// not a task, so every change to m_tasks must be followed by this call: after task 1 of 0, 1, 2 is
// removed, the row that answered for 2 has to answer for 1.
void MeetingDetailsScreen::rebuildTasks()
{
    // Deletes the rows at once rather than later, so this must not run from inside a click on one
    // of them. The delete button keeps to that, as its removal comes only after a question and a
    // server answer.
    qDeleteAll(m_taskRows);
    m_taskRows.clear();
    // The cast is unchecked and depends on the constructor giving m_taskList a QVBoxLayout.
    auto *lay = static_cast<QVBoxLayout *>(m_taskList->layout());
    for (int i = 0; i < m_tasks.size(); ++i) {
        const UserTask &t = m_tasks.at(i);
        auto *row = new ui::TapFrame(m_taskList);
        row->setObjectName(QStringLiteral("meetingTaskRow"));
        ui::setLook(row, ui::CardFrame::look(row->objectName(), taskRowShape()));
        auto *v = new QVBoxLayout(row);
        v->setContentsMargins(0, 8, 0, 8);
        v->setSpacing(0);
        auto *top = new QHBoxLayout;
        top->setContentsMargins(20, 0, 20, 4);
        ui::AppText::Style ts;
        ts.fontSize = 16;
        ts.weight = 700;
        auto *title = new ui::AppText(textOf(t.task_title), ts, row);
        title->setObjectName(QStringLiteral("meetingTaskTitle"));
        top->addWidget(title, 1);
        if (t.isCompleted())
            top->addWidget(statusMark(true, row));
        v->addLayout(top);
        QToolButton *bin = greyIcon(QStringLiteral("tasks-bin"), QStringLiteral("Delete task"), row);
        bin->setObjectName(QStringLiteral("deleteTask"));
        connect(bin, &QToolButton::clicked, this, [this, i] { askDeleteTask(i); });
        v->addWidget(labelledText(QStringLiteral("Assigned On"), textOf(t.task_create_at), row, nullptr, Qt::black, false,
                                  200, bin));
        v->addWidget(labelledText(QStringLiteral("Deadline"), textOf(t.task_deadline), row, nullptr,
                                  t.deadlineOverdue() ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black), false, 200));
        v->addWidget(labelledText(QStringLiteral("Assign To"), textOf(t.assign_to), row, nullptr, Qt::black, false, 200));
        v->addWidget(labelledText(QStringLiteral("Assignor"), textOf(t.assign_by), row, nullptr, Qt::black, false, 200));
        row->setOnTap([this, i] { openTask(i); });
        // Inserting at i keeps task order and leaves the stretch last: two tasks give row 0, row
        // 1, stretch. Appending would put the rows below the stretch.
        lay->insertWidget(i, row);
        m_taskRows.append(row);
    }
}

// Opens the task that stands at this position now; a position outside the list does nothing.
void MeetingDetailsScreen::openTask(int index)
{
    if (index < 0 || index >= m_tasks.size())
        return;
    ui::Navigator::instance().push(
        new TaskDetailsScreen(m_projectId, m_towarId, m_projectName, m_towarName, m_tasks.at(index), false));
}

// Passes false together with the meeting record, whose id the new task is sent with. The picker
// there is offered the meeting's own members, not all members of the project. After a successful
// submission that page closes this one too, unless this is the bottom page.
void MeetingDetailsScreen::addTask()
{
    ui::Navigator::instance().push(new AssignMeeting(false, m_meetingMembers, m_meeting.metting_title, m_projectId,
                                                     m_projectName, m_towarId, m_towarName, m_meeting));
}

void MeetingDetailsScreen::askDeleteTask(int index)
{
    if (index < 0 || index >= m_tasks.size())
        return;
    // The id is read before the question opens, because a details answer may replace m_tasks while
    // it waits. Position and id then travel together to deleteTask.
    const QString taskId = textOf(m_tasks.at(index).task_id);
    QPointer<MeetingDetailsScreen> self(this);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure you want to delete\n this meeting?"), [self, taskId, index] {
        if (self)
            self->deleteTask(taskId, index);
    });
}

// Takes the entry out of the list only if the same task still stands at that position. With tasks
// 11, 12, 13 and position 1, a reload to 11, 13 in the meantime puts 13 there, the ids differ, and
// nothing is removed. The position must not be negative: askDeleteTask has checked that, and just
// the upper bound is tested again here.
void MeetingDetailsScreen::deleteTask(const QString &taskId, int index)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("metting_id"), meetingId()},
                            {QStringLiteral("task_id"), taskId}};
    QPointer<MeetingDetailsScreen> self(this);
    ui::RequestRoad::post(
        this, kDeleteMettingTaskById, fields, ui::RoadOptions::quiet().alert().bodyNotRead(),
        [self, taskId, index](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The task is gone: it leaves the list at once, so nothing invites a second deletion.
            if (index < self->m_tasks.size() && textOf(self->m_tasks.at(index).task_id) == taskId) {
                self->m_tasks.removeAt(index);
                self->rebuildTasks();
            }
            // Shown whether or not the entry was still in the list; the page closes once the
            // message is dismissed.
            ui::PlainDialog::show(self, QStringLiteral("Task Deleted Successfully."), [self] {
                if (self)
                    self->close();
            });
        });
}

ui::ChoiceDialog *MeetingDetailsScreen::customShowUpdateDialog()
{
    // The ids marked at this moment are the baseline that participantChange compares with when
    // "Add" is pressed. They must be taken before the dialog opens, since toggling a line changes
    // the marks.
    const QStringList opening = markedIds(m_participants);
    // The dialog's line numbers index this list. Holding a copy keeps them valid even if a members
    // answer replaces m_participants while the dialog is open.
    const Members members = m_participants;
    const QString id = meetingId();
    QPointer<MeetingDetailsScreen> self(this);
    return ui::ChoiceDialog::open(
        this, meetingDialogOptions(QStringLiteral("Add Participants"), meetingMemberLines(members, m_profileId)),
        [members](ui::ChoiceDialog *, int line) {
            // Flips the mark on the record itself, so the "Add" callback, which holds the same
            // records, sees the final state. The line's new mark is returned to the dialog.
            members.at(line)->isSelected = !members.at(line)->isSelected;
            return members.at(line)->isSelected;
        },
        [self, opening, members, id](const QString &caption) {
            if (!self || caption != QLatin1String("Add"))
                return;
            // Works out two lists from the marks at opening and the marks now; additions and
            // removals go to the server in a single request.
            const ParticipantChange change = participantChange(opening, members);
            self->addPartipantsByMeetingId(id, change.participaint, change.removed);
        });
}

// The field names are sent exactly as spelled here, so respelling one would change the request.
void MeetingDetailsScreen::addPartipantsByMeetingId(const QString &meetingId, const QString &participants,
                                                    const QString &removed)
{
    const FormFields fields{{QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("participaint"), participants},
                            {QStringLiteral("metting_id"), meetingId},
                            {QStringLiteral("towar_id"), m_towarId},
                            {QStringLiteral("removed_participaint"), removed}};
    QPointer<MeetingDetailsScreen> self(this);
    ui::RequestRoad::post(this, kParticipaintAddByMetting, fields,
                                                  ui::RoadOptions::quiet().alert().bodyNotRead(), [self](const ResponseMessageSuccess &) {
                                                      if (!self)
                                                          return;
                                                      // The Participants row was filled once from the
                                                      // handed meeting and is not rewritten here; the page
                                                      // closes after the message instead.
                                                      ui::PlainDialog::show(self, QStringLiteral("Participants Added Successfully."), [self] {
                                                          if (self)
                                                              self->close();
                                                      });
                                                  });
}

ui::ChoiceDialog *MeetingDetailsScreen::customShowUpdateDialogAddAssignor()
{
    const Members candidates = m_shareCandidates;
    // Marks those the meeting is already shared with. This is done at opening because candidates
    // and shares come from two separate requests that may answer in either order.
    for (const MemberRef &m : candidates)
        for (const ShareDetail &s : std::as_const(m_shares))
            if (s.member_id == m->member_id) {
                m->isSelected = true;
                break;
            }
    ui::ChoiceDialog::Options o = meetingDialogOptions(QStringLiteral("Share Meeting"), meetingMemberLines(candidates, m_profileId));
    o.search.shown = true;
    o.search.label = QStringLiteral("Search by name or contact");
    o.search.hint = QStringLiteral("Search by name or contact");
    // shareSearchMatches expects a member record, so one is put together from the line: its text
    // is the name and its keywords are the phone number, as meetingMemberLines stored them.
    o.search.matches = [](const ui::ChoiceDialog::Line &line, const QString &text) {
        MemberDetail m;
        m.member_name = line.text;
        m.contact_nubmer = line.keywords;
        return shareSearchMatches(m, text);
    };
    o.contentSize = QSize(420, 400);
    const QString id = meetingId();
    QPointer<MeetingDetailsScreen> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [candidates](ui::ChoiceDialog *d, int line) {
            // Refers to the record in the captured list, so the new mark is also seen by the "Add"
            // callback, which passes the same list to shareUserIds.
            const MemberRef &m = candidates.at(line);
            m->isSelected = !m->isSelected;
            // The first candidate with that id carries the same mark.
            for (const MemberRef &c : candidates)
                if (c->member_id == m->member_id) {
                    c->isSelected = m->isSelected;
                    break;
                }
            // Two lines may have changed by one tap, so the dialog gets the marks of all lines.
            // Returning the tapped line's mark alone would leave the other one showing its old
            // state.
            d->setMarks(memberMarks(candidates));
            return m->isSelected;
        },
        [self, candidates, id](const QString &caption) {
            if (!self || caption != QLatin1String("Add"))
                return;
            self->shareMettingWithOthers(id, shareUserIds(candidates));
        });
}

// Sends the chosen ids under share_user. The page stays open afterwards, so unlike the other
// changes this one has to bring its data up to date.
void MeetingDetailsScreen::shareMettingWithOthers(const QString &meetingId, const QString &memberIds)
{
    const FormFields fields{{QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("metting_id"), meetingId},
                            {QStringLiteral("towar_id"), m_towarId},
                            {QStringLiteral("share_user"), memberIds}};
    QPointer<MeetingDetailsScreen> self(this);
    ui::RequestRoad::post(
        this, kShareMettingWithOther, fields, ui::RoadOptions::quiet().alert().bodyNotRead(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            ui::PlainDialog::show(self, QStringLiteral("Successfully shared this meeting with selected members."), [self] {
                // Checked again because the page may have been closed while the message was up.
                if (!self)
                    return;
                // The members answer brings fresh, unmarked candidates, and the details answer
                // brings the new shares and rewrites the "Share With" row. Either may come first,
                // since the marks are combined only when the share dialog opens.
                self->getMembersByProject();
                self->getMettingDetailsByUser();
            });
        });
}

} // namespace orvane::tasks
