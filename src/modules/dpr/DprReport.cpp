/*
 * Derives a report's offered activities, summaries and plan rows from its lists, and refills them
 * from a stored report. activityList holds index pairs, not records: activity() resolves a pair to
 * a contractor's skill or to a typed activity, and the choosing, searching and summary methods
 * read through it. Removing or reordering contractors, skills or typed activities therefore breaks
 * the pairs until rebuildActivities() or restore() makes them anew. Both of those keep one pair
 * per name.
 */
#include "DprReport.h"

#include <QSet>

namespace orvane::dpr {

// Needs an existing activityList and an index from 0 to activityCount() - 1. The reference is to
// the stored record itself, so a tick set through it lands in the contractor's or the typed list;
// do not hold it across a change to those lists.
Skill &DprReport::activity(int index)
{
    const SkillRef r = activityList->at(index);
    if (r.contractor < 0)
        return typedActivities[r.skill];
    return contrctorList[r.contractor].skill[r.skill];
}

const Skill &DprReport::activity(int index) const
{
    // Reading through at() keeps Qt's implicitly shared lists from detaching, which operator[] in
    // the writing overload may cause.
    const SkillRef r = activityList->at(index);
    if (r.contractor < 0)
        return typedActivities.at(r.skill);
    return contrctorList.at(r.contractor).skill.at(r.skill);
}

// Walks contractors in list order and each one's skills in theirs. With Alpha offering Paint and
// Tile and Beta offering Tile and Wire, both ticked, the pairs are {0,0}, {0,1} and {1,1}. Ticks
// sit in the skill records, so a rebuild does not clear them.
void DprReport::rebuildActivities()
{
    QList<SkillRef> refs;
    QSet<QString> seen;
    bool nullSeen = false; // a skill without a name is one name of its own
    for (int c = 0; c < contrctorList.size(); ++c) {
        if (!contrctorList.at(c).isSelected)
            continue;
        const QList<Skill> &skills = contrctorList.at(c).skill;
        for (int s = 0; s < skills.size(); ++s) {
            const std::optional<QString> &name = skills.at(s).mst_work_name;
            if (name) {
                // An empty name goes into the set like any other text, so it stays distinct from a
                // missing one.
                if (seen.contains(*name))
                    continue;
                seen.insert(*name);
            } else {
                if (nullSeen)
                    continue;
                nullSeen = true;
            }
            refs.append({c, s});
        }
    }
    // The new pairs name real contractors only, so nothing would refer to the typed records any
    // more.
    typedActivities.clear();
    // An absent list must stay absent here, because addTypedActivity() takes its presence as leave
    // to add.
    if (refs.isEmpty()) {
        if (activityList)
            activityList->clear();
        return;
    }
    activityList = refs;
}

void DprReport::addTypedActivity(const QString &name)
{
    if (!activityList)
        return;
    Skill s;
    s.mst_work_name = name;
    s.mst_work_id = QString();
    s.isSelected = true;
    typedActivities.append(s);
    // The size is read after the append, so the first typed activity gets {-1, 0} and the second
    // {-1, 1}.
    activityList->append({-1, int(typedActivities.size() - 1)});
}

QList<Skill> DprReport::chosenActivities() const
{
    QList<Skill> out;
    for (int i = 0; i < activityCount(); ++i)
        if (activity(i).isSelected)
            out.append(activity(i));
    return out;
}

QString DprReport::activitySummary() const
{
    QStringList names;
    for (const Skill &s : chosenActivities())
        names << s.mst_work_name.value_or(QString());
    return names.join(QStringLiteral(", "));
}

// The results are positions in the full list, not in the filtered one, so they can be passed to
// activity() as they are.
QList<int> DprReport::matchingActivities(const QString &search) const
{
    QList<int> out;
    const QString needle = search.toLower();
    for (int i = 0; i < activityCount(); ++i) {
        const std::optional<QString> &name = activity(i).mst_work_name;
        // An activity without a name is found only by an empty search.
        if (needle.isEmpty() || (name && name->toLower().contains(needle)))
            out.append(i);
    }
    return out;
}

void DprReport::toggleContractor(int index)
{
    if (index < 0 || index >= contrctorList.size())
        return;
    ContrctorList &c = contrctorList[index];
    c.isSelected = !c.isSelected;
    if (!c.isSelected)
        c.count.clear();
    // Needed after ticking and unticking alike, since the pairs cover ticked contractors only;
    // typed activities are dropped either way.
    rebuildActivities();
}

QList<ContrctorList> DprReport::chosenContractors() const
{
    QList<ContrctorList> out;
    for (const ContrctorList &c : contrctorList)
        if (c.isSelected)
            out.append(c);
    return out;
}

QString DprReport::contractorSummary() const
{
    QStringList parts;
    for (const ContrctorList &c : contrctorList) {
        if (!c.isSelected)
            continue;
        QString part = c.company_name.value_or(QString());
        // Trimming serves the blank test alone; the count itself is shown with whatever spaces it
        // has.
        if (!c.count.trimmed().isEmpty())
            part += QStringLiteral(" (") + c.count + QStringLiteral(")");
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

DprYesterdayActivity DprReport::newPlanRow(const QString &id)
{
    DprYesterdayActivity row;
    row.id = id;
    row.targetdate = QString();
    row.description = QString();
    row.dpr_flag = QStringLiteral("1");
    return row;
}

// With one blank row in today's plan and yesterday's rows 1 and 3 flagged "1", the first copy
// replaces the blank row as id "1" and the second is appended as id "3". Ids follow yesterday's
// positions until renumberTodayPlan() makes them consecutive.
void DprReport::copyYesterdayIntoToday()
{
    for (int i = 0; i < dprYesterdayActivityList.size(); ++i) {
        const DprYesterdayActivity &y = dprYesterdayActivityList.at(i);
        if (y.dpr_flag.value_or(QString()) != QLatin1String("1"))
            continue;
        DprYesterdayActivity copy;
        copy.targetdate = y.targetdate;
        copy.description = y.description;
        // The copy does not inherit the "1" that selected its source row.
        copy.dpr_flag = QStringLiteral("0");
        // Worked out again for each copied row, because the first copy normally fills the blank
        // row and later ones must then be appended rather than replace it.
        const bool untouched = todayPlanActivityList.size() == 1
            && todayPlanActivityList.first().description.value_or(QString()).isEmpty()
            && todayPlanActivityList.first().targetdate.value_or(QString()).isEmpty();
        if (untouched) {
            copy.id = QStringLiteral("1");
            todayPlanActivityList = {copy};
        } else {
            copy.id = QString::number(i + 1);
            todayPlanActivityList.append(copy);
        }
    }
}

void DprReport::renumberTodayPlan()
{
    for (int i = 0; i < todayPlanActivityList.size(); ++i)
        todayPlanActivityList[i].id = QString::number(i + 1);
}

QList<DprStaffList> DprReport::namedStaff() const
{
    QList<DprStaffList> out;
    for (const DprStaffList &s : dprStaffList)
        if (s.staff_name != QString())
            out.append(s);
    return out;
}

bool DprReport::todayPlanMissing() const
{
    if (todayPlanActivityList.isEmpty())
        return true;
    const DprYesterdayActivity &first = todayPlanActivityList.first();
    return first.planText.isEmpty() && first.targetdate.value_or(QString()).isEmpty();
}

void DprReport::restore(const ProjectDprDetails &d, bool staff)
{
    // A stored report without staff still yields one blank row, so the list is not left empty.
    if (staff)
        dprStaffList = d.dpr_staff_json.isEmpty() ? QList<DprStaffList>{DprStaffList{}} : d.dpr_staff_json;
    visitors = d.dpr_visitors.value_or(QString());
    uploadedImageList = d.upload_image;
    workProgressList = d.drp_work_json;
    todayPlanActivityList = d.dpr_today_plan_activity;
    workType = d.drp_work_type.value_or(QString());
    difficulties = d.dpr_difficulti_requirement.value_or(QString());
    customTypeList = d.drp_labour_json;
    typedActivities.clear();
    // Present though empty, unlike after a rebuild that finds nothing: typed activities can be
    // added even if no stored contractor matches.
    activityList = QList<SkillRef>();

    // Contractors by company id; their skills, in order, make the activities.
    QList<SkillRef> working;
    QString summary;
    // Follows the stored order, not that of contrctorList, so for a name shared by two contractors
    // the one stored first supplies the record.
    for (const ContrctorList &stored : d.consultant_json) {
        int match = -1;
        for (int c = 0; c < contrctorList.size(); ++c) {
            if (contrctorList.at(c).company_id == stored.company_id) {
                match = c;
                break;
            }
        }
        if (match < 0)
            continue; // no longer offered
        ContrctorList &row = contrctorList[match];
        row.count = stored.count;
        row.isSelected = true;
        // The skills come from the contractor as offered now; of the stored one only the company
        // id and count are used.
        for (int s = 0; s < row.skill.size(); ++s)
            working.append({match, s});
        if (!summary.isEmpty())
            summary += QLatin1Char(',');
        summary += row.company_name.value_or(QString()) + QStringLiteral(" (") + row.count + QStringLiteral(")");
    }
    // The same one-per-name rule as in rebuildActivities(), applied to the pairs gathered above.
    QSet<QString> seen;
    bool nullSeen = false;
    for (const SkillRef &r : working) {
        const std::optional<QString> &name = contrctorList.at(r.contractor).skill.at(r.skill).mst_work_name;
        if (name ? seen.contains(*name) : nullSeen)
            continue;
        if (name)
            seen.insert(*name);
        else
            nullSeen = true;
        activityList->append(r);
    }
    contractorText = summary;

    // Activities by name.
    QString activities;
    if (activityCount() > 0) {
        // A flag rather than a test for empty text, so that a nameless first activity still
        // counts: a missing name followed by Paint gives ",Paint".
        bool first = true;
        for (const Skill &stored : d.dpr_activity_json) {
            for (int i = 0; i < activityCount(); ++i) {
                Skill &offered = activity(i);
                // Two missing names compare equal here. A stored activity that matches no offered
                // name is left out of both the ticks and the text.
                if (offered.mst_work_name == stored.mst_work_name) {
                    offered.isSelected = true;
                    if (!first)
                        activities += QLatin1Char(',');
                    activities += offered.mst_work_name.value_or(QString());
                    first = false;
                    break;
                }
            }
        }
    }
    activityText = activities;
}

} // namespace orvane::dpr
