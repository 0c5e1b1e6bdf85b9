/*
 * Holds the task module's decisions apart from its widgets: where a dashboard tile leads, how
 * counts add up, who matches a search, and what is sent when tasks, participants or shares are
 * submitted. The pickers share one path: pages set isSelected on shared member records, and
 * confirmPicker or markedIds later reads those marks in list order and joins the ids with commas.
 * For a submission, one TaskSubmission value picks the JSON shape, the operation and the success
 * text, so the same kind must be passed to all three.
 */
#include "modules/tasks/TaskRules.h"

#include "core/Format.h"
#include "modules/dpr/Dpr.h"
#include "modules/leads/Leads.h"
#include "modules/legal/Legal.h"

namespace orvane::tasks {

namespace {


// Filled by position in taskDetailsJson, so the member order must match the braces there. Most
// members are QString, and a swap would compile unnoticed.
struct QuickTaskEntry {
    QString task_name;
    QString assign_to;
    QString deadline;
    std::optional<QString> towar_id;
    std::optional<QString> project_id;
    QString assign_name;
    static constexpr auto fields()
    {
        using R = QuickTaskEntry;
        return std::tuple{field("task_name", &R::task_name),   field("assign_to", &R::assign_to),
                          field("deadline", &R::deadline),     field("towar_id", &R::towar_id),
                          field("project_id", &R::project_id), field("assign_name", &R::assign_name)};
    }
};

// The same six keys as QuickTaskEntry in another order, also filled by position.
struct MeetingTaskEntry {
    QString assign_name;
    QString deadline;
    QString assign_to;
    QString task_name;
    std::optional<QString> towar_id;
    std::optional<QString> project_id;
    static constexpr auto fields()
    {
        using R = MeetingTaskEntry;
        return std::tuple{field("assign_name", &R::assign_name), field("deadline", &R::deadline),
                          field("assign_to", &R::assign_to),     field("task_name", &R::task_name),
                          field("towar_id", &R::towar_id),       field("project_id", &R::project_id)};
    }
};

} // namespace

// Reads a count in base 10: "12" gives 12 and "010" gives 10. Absent, empty, fractional or
// overflowing text gives 0, but a negative number is kept.
int wholeCount(const Text &count)
{
    if (!count)
        return 0;
    bool ok = false;
    const int v = count->toInt(&ok, 10);
    return ok ? v : 0;
}

// Sums over all modules, not just the user's own entry: totals of "5", "x" and "3" give 8.
TaskStats calculateTaskStats(const QList<TaskArr> &entries)
{
    TaskStats s;
    for (const TaskArr &e : entries) {
        if (!e.details)
            continue;
        s.total += wholeCount(e.details->total_my_task);
        s.completed += wholeCount(e.details->comp_my_task);
        s.pending += wholeCount(e.details->pend_my_task);
        s.extended += wholeCount(e.details->extended_task);
    }
    return s;
}

// An id outside "2" to "7" matches no branch and returns the target as default-constructed, so a
// caller must check kind before opening anything.
TileTarget tileTargetFor(const QString &id, const ProjectContext &context, const QString &assigneeId)
{
    TileTarget t;
    const auto screen = [&](ui::ScreenDoor door) {
        t.kind = TileTarget::Kind::Screen;
        t.screen = std::move(door);
        t.context = context;
        // Set after the copy of the context, which would otherwise overwrite it.
        t.context.origin = QStringLiteral("Project");
    };
    const auto route = [&](const QString &name, const std::optional<QString> &flag) {
        t.kind = TileTarget::Kind::Route;
        t.route = name;
        t.args.project_id = context.projectId;
        t.args.project_name = context.projectName;
        t.args.towar_name = context.towerName;
        t.args.response.towar_id = context.towerId;
        t.args.response.assign_to_id = assigneeId;
        t.args.response.flag_redirect = flag;
    };
    if (id == QLatin1String("2")) {
        screen(dpr::TaskListArgs{.assignToId = assigneeId});
    } else if (id == QLatin1String("3")) {
        route(QStringLiteral("/poRequestedViewScreen"), QStringLiteral("Verified"));
    } else if (id == QLatin1String("4")) {
        route(QStringLiteral("/woRequestedViewScreen"), QStringLiteral("RequestedNew"));
    } else if (id == QLatin1String("5")) {
        screen(leads::SalesLeadsArgs{.assignToId = assigneeId});
    } else if (id == QLatin1String("6")) {
        route(QStringLiteral("/sopScreen"), std::nullopt);
    } else if (id == QLatin1String("7")) {
        screen(legal::TrackPermissionArgs{.assigneeId = assigneeId, .assigneeName = QString()});
    }
    return t;
}

// Choosing the active filter again clears it: "1" then "1" gives empty, while "1" then "0" gives
// "0". An empty choice always clears.
QString nextFilterStatus(const QString &current, const QString &chosen)
{
    if (chosen.isEmpty())
        return QString();
    return current == chosen ? QString() : chosen;
}

// Blank text is replaced, not extended, so no comma leads the result: "" and "7" give "7", then
// "9" gives "7,9". An empty value after "7" still adds its comma.
QString appendJoined(const QString &text, const QString &value)
{
    if (text.trimmed().isEmpty())
        return value;
    return text + QLatin1Char(',') + value;
}

PickerChoice confirmPicker(const Members &members)
{
    PickerChoice c;
    for (const MemberRef &m : members) {
        if (!m || !m->isSelected)
            continue;
        c.ids = appendJoined(c.ids, textOf(m->member_id));
        c.names = appendJoined(c.names, textOf(m->member_name));
        // Keeps the shared record itself, so later changes to the member show in the choice too.
        c.chosen.append(m);
    }
    return c;
}

// Blank text matches everyone. Otherwise the typed text is used untrimmed, and a member without a
// name never matches.
bool newMeetingSearchMatches(const MemberDetail &member, const QString &text)
{
    if (text.trimmed().isEmpty())
        return true;
    return member.member_name && member.member_name->toLower().contains(text.toLower());
}

// Only truly empty text matches everyone here; a single space has to occur in the name, so it
// finds "Ann Lee" but not "Ann".
bool meetingTaskSearchMatches(const MemberDetail &member, const QString &text)
{
    return text.isEmpty() || textOf(member.member_name).toLower().contains(text.toLower());
}

bool shareSearchMatches(const MemberDetail &member, const QString &text)
{
    if (text.isEmpty())
        return true;
    const QString needle = text.toLower();
    return textOf(member.member_name).toLower().contains(needle) || textOf(member.contact_nubmer).toLower().contains(needle);
}

// Keeps list order and skips null records. A marked member without an id adds an empty entry.
QStringList markedIds(const Members &members)
{
    QStringList out;
    for (const MemberRef &m : members)
        if (m && m->isSelected)
            out.append(textOf(m->member_id));
    return out;
}

// The first text lists everyone marked now, not just the newcomers; the second lists those marked
// at opening and no longer. Opening with 3 and 5 and ending with 5 and 8 gives "5,8" and "3".
ParticipantChange participantChange(const QStringList &openingIds, const Members &members)
{
    ParticipantChange c;
    const QStringList now = markedIds(members);
    for (const QString &id : now)
        c.participaint = c.participaint.trimmed().isEmpty() ? id : c.participaint + QLatin1Char(',') + id;
    QStringList removed;
    for (const QString &id : openingIds)
        if (!now.contains(id))
            removed.append(id);
    c.removed = removed.join(QLatin1Char(','));
    return c;
}

QString shareUserIds(const Members &candidates) { return markedIds(candidates).join(QLatin1Char(',')); }

// Nameless shares are skipped, so the text has no empty places between commas.
QString shareWithText(const QList<ShareDetail> &shares)
{
    QStringList names;
    for (const ShareDetail &s : shares)
        if (s.member_name && !s.member_name->isEmpty())
            names.append(*s.member_name);
    return names.join(QLatin1Char(','));
}

QString wireDate(const QDate &date) { return englishDate(date, QString::fromLatin1(kWireDate)); }
QString dashDate(const QDate &date) { return englishDate(date, QString::fromLatin1(kDashDate)); }

// Writes an array holding a single task. A quick task carries its deadline through dashDate, the
// other kinds through wireDate, so the two formats must not be exchanged.
QByteArray taskDetailsJson(TaskSubmission kind, const TaskEntry &entry)
{
    if (kind == TaskSubmission::AddTask) {
        const QuickTaskEntry e{entry.taskName, entry.assignTo, dashDate(entry.deadline),
                               entry.towarId, entry.projectId, entry.assignName};
        return toJsonText(QList<QuickTaskEntry>{e});
    }
    const MeetingTaskEntry e{entry.assignName, wireDate(entry.deadline), entry.assignTo,
                             entry.taskName, entry.towarId, entry.projectId};
    return toJsonText(QList<MeetingTaskEntry>{e});
}

// A quick task and a task added to a meeting share one operation, though taskDetailsJson writes
// them in different shapes.
Op<ResponseMessageSuccess> submissionOperation(TaskSubmission kind)
{
    return kind == TaskSubmission::NewMeeting ? kCreatNewMetting : kAddNewTaskByMetting;
}

QString submissionSuccessText(TaskSubmission kind)
{
    return kind == TaskSubmission::AddTask ? QStringLiteral("Task Added Successfully.") : QStringLiteral("Assigned Task Successfully.");
}

// Index 0 gives "task_image[0][]"; the index ties the pictures to a task, and the empty brackets
// let several parts share the name.
QString taskImagePartName(int index) { return QStringLiteral("task_image[%1][]").arg(index); }

} // namespace orvane::tasks
