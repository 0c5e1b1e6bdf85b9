/*
 * Turns raw answer bodies into the task module's typed envelopes through one shared template, and
 * turns lists of member values into lists of shared records.
 */
#include "modules/tasks/TaskRecords.h"

namespace orvane::tasks {

Result<TaskCountModal> taskCountModalFromJson(const QByteArray &body) { return fromJsonText<TaskCountModal>(body); }

Result<GetAllMembersByProject> getAllMembersByProjectFromJson(const QByteArray &body)
{
    return fromJsonText<GetAllMembersByProject>(body);
}

Result<GetUserTaskById> getUserTaskByIdFromJson(const QByteArray &body) { return fromJsonText<GetUserTaskById>(body); }

Result<GetUserMeetingById> getUserMeetingByIdFromJson(const QByteArray &body)
{
    return fromJsonText<GetUserMeetingById>(body);
}

Result<MettingDetailsByUser> mettingDetailsByUserFromJson(const QByteArray &body)
{
    return fromJsonText<MettingDetailsByUser>(body);
}

Result<TaskExtendDetails> taskExtendDetailsFromJson(const QByteArray &body) { return fromJsonText<TaskExtendDetails>(body); }

// Each member is copied into its own heap record, so a mark set through the result does not reach
// the list passed in.
Members shareMembers(const QList<MemberDetail> &members)
{
    Members out;
    out.reserve(members.size());
    for (const MemberDetail &m : members)
        out.append(std::make_shared<MemberDetail>(m));
    return out;
}

// The copies keep isSelected too: a member marked in the source starts out marked in its copy, and
// the two change separately after that.
Members copyMembers(const QList<MemberDetail> &members)
{
    Members out;
    out.reserve(members.size());
    for (const MemberDetail &m : members)
        out.append(std::make_shared<MemberDetail>(MemberDetail::from(m)));
    return out;
}

} // namespace orvane::tasks
